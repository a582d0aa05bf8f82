/*
 * Runs the module's firmware upgrade over a device list and prints the outcome. RunUpgrade first
 * writes a small image file, gives the emulator and the host windows the same folder, and creates
 * an emulated device for each row. Only then does it call the export, because all of this has to
 * be in place by that time. Afterwards it prints the reports and the rows, and deletes the image.
 */
#include "DemoSupport.h"
#include "UpgradeDemo.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "DeviceList.h"
#include "apEmu.h"

namespace host {

namespace {

const char kRoot[] = "SoftWare\\Korvane\\Halvard II";
const char kImageName[] = "zrx4410_fw.bin";

// The demo's devices: two of this model, one of another, one not selected.
const DeviceRow kRows[] = {
    {"127.0.0.21", "ZRX-4410", "", "00:11:22:33:44:21", "255.0.0.0", "1.00", true, ""},
    {"127.0.0.22", "ZRX-2200", "", "00:11:22:33:44:22", "255.0.0.0", "1.00", true, ""},
    {"127.0.0.23", "ZRX-4410", "", "00:11:22:33:44:23", "255.0.0.0", "1.00", false, ""},
    {"127.0.0.24", "ZRX-4410", "", "00:11:22:33:44:24", "255.0.0.0", "1.00", true, ""},
};
// Kept out of kRows because it joins the list only on request.
const DeviceRow kSilentRow = {"127.0.0.25", "ZRX-4410", "", "00:11:22:33:44:25", "255.0.0.0", "1.00", true, ""};


// Asks the emulated device itself, not the list, so PrintRows can set the real version beside the
// one shown in the list. Empty if the emulator fills in nothing.
std::string DeviceVersion(const std::string& address) {
    char buffer[64] = {0};
    apEmuGetValue(address.c_str(), "sys/fwver", buffer, sizeof buffer);
    return buffer;
}

void PrintRows(HostDeviceList& list) {
    for (int row = 0; row < list.Count(); ++row) {
        const std::string address = list.Text(row, 0);
        std::printf("  %s %-8s selected %-3s step \"%s\" progress \"%s\" FW Version \"%s\" device firmware %s\n",
                    address.c_str(), list.Text(row, 1).c_str(),
                    ListView_GetItemState(list.List()->m_hWnd, row, LVIS_SELECTED) ? "yes" : "no",
                    list.Text(row, 7).c_str(), list.Text(row, 8).c_str(), list.Text(row, 5).c_str(),
                    DeviceVersion(address).c_str());
    }
}

}  // namespace

int RunUpgrade(PluginHost& plugin, HostWindows& windows, bool withSilentDevice) {
    if (!plugin.exports.UpgradeFirmware) {
        std::fprintf(stderr, "the module lacks PlugUpgradeFirmware\n");
        return 1;
    }
    const std::string folder = TransferFolder();
    const std::string image = folder + "\\" + kImageName;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the module opens it. An older image is overwritten.
    std::ofstream(image, std::ios::binary | std::ios::trunc) << "ZRX-4410 firmware 2.20b01\r\nimage body";
    apEmuSetTransferFolder(folder.c_str());
    windows.homeDir = folder;
    // The host's transfer settings: the PC's own server on loopback.
    WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
    WriteHostText(kRoot, "FtpUserName", "zrxhost");

    HostDeviceList list(windows.Parent());
    for (const DeviceRow& row : kRows) {
        apEmuCreateDevice(row.address.c_str());
        list.Add(row);
    }
    if (withSilentDevice) {
        apEmuCreateDevice(kSilentRow.address.c_str());
        // The device has to exist before it can be silenced, so it is created like the others
        // first.
        apEmuSetSilent(kSilentRow.address.c_str(), TRUE);
        list.Add(kSilentRow);
        std::printf("device %s answers nothing\n", kSilentRow.address.c_str());
    }
    plugin.exports.ReplaceSnmpObject(nullptr);
    plugin.exports.SetSnmpParameter(AddressFromText(kRows[0].address.c_str()), "public", "private", 1, 2000, 0);

    std::printf("PlugUpgradeFirmware(0, device list, %s, 500, 500, 2, 1)\n", image.c_str());
    const int result = plugin.exports.UpgradeFirmware(0, list.List(), nullptr, image.c_str(), 500, 500, 2, 1);
    std::printf("  returns %d\n", result);
    for (const std::string& report : windows.Reports()) std::printf("  report: \"%s\"\n", report.c_str());
    std::printf("device list:\n");
    PrintRows(list);
    DeleteFileA(image.c_str());
    // Any other value gives 0, so how the single devices fared has to be read from the printed
    // rows and reports.
    return result == -1 ? 1 : 0;  // -1: no selected row of this model
}

}  // namespace host
