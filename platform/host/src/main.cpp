// zrxhost: the host stand-in as a command-line program.
//
//   zrxhost [--module PATH] [--device ADDRESS] [--screenshot FILE]... [--settle MS]
//           [--set PATH=VALUE]... [--page COMMAND|CAPTION] [--tab CAPTION] [demo|caps]
//
// demo (the default): sets the module up for an emulated device, opens its
//   configuration window and runs the host's message loop until the window
//   is closed. With --screenshot it waits --settle milliseconds (default
//   1500) for the window to paint, saves a picture of it to each FILE (.png
//   as PNG, anything else as BMP), closes it with PlugExit and ends.
//   --set gives the emulated device's value at a path of its tree before the
//   window opens (the device's LAN address starts as 127.0.0.1/8, so that
//   the PC reaches it on loopback and takes its log from there: under Wine
//   every loopback datagram comes from 127.0.0.1); --page selects a page
//   after it opened, by its menu command number (e.g. 32841) or by the
//   caption of its menu item (e.g. "LAN");
//   --tab then selects the tab with that caption on the shown page, as the
//   operator's click does.
// caps: prints the module's capabilities and the library calls of the set-up.
//
//   zrxhost [--module PATH] [--device ADDRESS] requests
//   zrxhost [--module PATH] parse CONFIG.qcf TEMPLATE.txt
//   zrxhost [--module PATH] [--device ADDRESS] [--multi-plant] cmd NUMBER [TEXT1 [TEXT2]]
//     command 9 takes the two job texts, "ADDRESS|NUMBER|NAME|TEXT" and
//     "TEXT|TEMPLATE PATH|LOG PATH", and configures the emulated device at
//     ADDRESS from the template.
//   zrxhost [--module PATH] upgrade [silent]
//     upgrades the selected rows of this model in the host's device list
//     (emulated devices at 127.0.0.21 to .24; with "silent" also one at .25
//     that answers nothing) and prints what the host receives.
//   zrxhost --help
//
// --fail CODE[:MESSAGE] makes the emulated device's next request fail.
// Exit codes: see HostExitCodes.h.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CommandDemo.h"
#include "HostExitCodes.h"
#include "PluginHost.h"
#include "RequestDemo.h"
#include "Screenshot.h"
#include "UpgradeDemo.h"
#include "apEmu.h"

namespace {

struct Options {
    std::string modulePath;
    std::string device = "127.0.0.10";
    std::string command = "demo";
    std::vector<std::string> screenshots;
    int settleMs = 1500;
    std::vector<std::string> args;  // what follows the command
    bool multiPlant = false;
    std::vector<std::string> settings;  // PATH=VALUE of the emulated device
    std::string page;                   // menu command number or caption
    std::string tab;                    // caption of a tab of the shown page
    std::string fail;                   // CODE[:MESSAGE] for the next request
};

const char kUsage[] =
    "usage: zrxhost [--module PATH] [--device ADDRESS] [--fail CODE[:MESSAGE]] COMMAND [ARGUMENTS]\n"
    "  demo        [--screenshot FILE]... [--settle MS] [--set PATH=VALUE]... [--page PAGE] [--tab CAPTION]\n"
    "  caps\n"
    "  requests\n"
    "  parse       CONFIG.qcf TEMPLATE.txt\n"
    "  cmd         [--multi-plant] NUMBER (0-15) [TEXT1 [TEXT2]]\n"
    "  upgrade     [silent]\n"
    "  --help\n"
    "The emulated devices live at loopback addresses (127.0.0.0/8).\n";

// What a command takes and needs.
struct CommandEntry {
    const char* name;
    size_t minArgs, maxArgs;
    bool usesDevice;    // --device names the emulated device it talks to
    bool needsWindows;  // the host's windows (reports, the device list, the parent)
    std::vector<const char*> exports;
};

const std::vector<const char*> kSetUpExports = {"PlugReplaceSnmpObject", "PlugSetSnmpParameter"};

std::vector<const char*> WithSetUp(std::vector<const char*> exports) {
    exports.insert(exports.begin(), kSetUpExports.begin(), kSetUpExports.end());
    return exports;
}

const std::vector<CommandEntry>& Commands() {
    static const std::vector<CommandEntry> commands = {
        {"demo", 0, 0, true, true,
         WithSetUp({"PlugGetModuleCaps", "PlugInit", "PlugShow", "PlugExit", "PlugPreTranslateMsg"})},
        {"caps", 0, 0, true, false, WithSetUp({"PlugGetModuleCaps"})},
        {"parse", 2, 2, false, false, {"PlugParseFile"}},
        {"requests", 0, 0, true, false,
         WithSetUp({"PlugGetDeviceInfo", "PlugGetSystemInfoNewAsy", "PlugGetClinetInfor", "PlugGetChannelList",
                    "PlugGetTransPower", "PlugChangeChannel", "PlugSetTransPower", "PlugSetRogueAP",
                    "PlugGetTrafficStatsInfo", "PlugGetTrafficInfor", "PlugGetBasicConfigInfor",
                    "PlugGetBasicConfigInforNew", "PlugGetTrapLogInfo", "PlugSetTrapLogInfo", "PlugSetIP",
                    "PlugGetMULTISSIDInfor", "PlugGetSystemInfoNew", "PlugSystemCmd"})},
        {"cmd", 1, 3, true, true, WithSetUp({"PlugCmdAPI", "PlugInitForMultiPlants"})},
        {"upgrade", 0, 1, false, true, WithSetUp({"PlugUpgradeFirmware"})},
    };
    return commands;
}

const CommandEntry* FindCommand(const std::string& name) {
    for (const CommandEntry& entry : Commands())
        if (name == entry.name) return &entry;
    return nullptr;
}

int UsageError(const char* what, const std::string& detail) {
    std::fprintf(stderr, "zrxhost: %s%s\n%s", what, detail.c_str(), kUsage);
    return kHostExitUsage;
}

bool IsLoopbackText(const std::string& address) {
    unsigned a, b, c, d;
    char tail;
    return std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 &&
           c < 256 && d < 256;
}

// A command number: decimal digits only, 0 to 15.
bool IsCommandNumber(const std::string& text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::atoi(text.c_str()) <= 15;
}

// Checks what can be checked before the module is loaded.
int CheckCommandLine(const Options& options, const CommandEntry*& entry) {
    entry = FindCommand(options.command);
    if (!entry) return UsageError("unknown command ", options.command);
    if (options.args.size() < entry->minArgs) return UsageError("missing argument for ", options.command);
    if (options.args.size() > entry->maxArgs) return UsageError("too many arguments for ", options.command);
    if (options.command == "cmd" && !IsCommandNumber(options.args[0]))
        return UsageError("not a command number from 0 to 15: ", options.args[0]);
    if (options.command == "upgrade" && !options.args.empty() && options.args[0] != "silent")
        return UsageError("upgrade takes only \"silent\": ", options.args[0]);
    if (entry->usesDevice && !IsLoopbackText(options.device)) {
        std::fprintf(stderr, "zrxhost: %s is not an emulated device: they live at loopback addresses (127.0.0.0/8)\n",
                     options.device.c_str());
        return kHostExitUsage;
    }
    if (!options.fail.empty() && std::atoi(options.fail.c_str()) == 0)
        return UsageError("--fail takes a non-zero code: ", options.fail);
    return kHostExitOk;
}

// The exports the command calls, all present.
bool HasExports(const host::PluginHost& plugin, const CommandEntry& entry, const std::string& module) {
    for (const char* name : entry.exports) {
        if (!plugin.Find(name)) {
            std::fprintf(stderr, "zrxhost: %s lacks the export %s that %s calls\n", module.c_str(), name, entry.name);
            return false;
        }
    }
    return true;
}

void ArmFailure(const std::string& fail) {
    if (fail.empty()) return;
    const size_t colon = fail.find(':');
    const std::string message = colon == std::string::npos ? "Failure" : fail.substr(colon + 1);
    apEmuFailNext(std::atoi(fail.c_str()), message.c_str(), FALSE);
}

std::string ModuleBeside(const char* argv0) {
    std::string path(argv0);
    size_t cut = path.find_last_of("\\/");
    return (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "ZRX4410.plx";
}

// The menu item's text without its mnemonic marks and accelerator.
std::string MenuItemCaption(HMENU menu, int position) {
    char text[256] = {0};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    std::string caption;
    for (const char* at = text; *at && *at != '\t'; ++at)
        if (*at != '&') caption += *at;
    return caption;
}

// The command of the menu item with that caption (case ignored), 0 if none.
UINT FindMenuCommand(HMENU menu, const std::string& caption) {
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (UINT found = FindMenuCommand(sub, caption)) return found;
        } else if (!lstrcmpiA(MenuItemCaption(menu, i).c_str(), caption.c_str())) {
            return GetMenuItemID(menu, i);
        }
    }
    return 0;
}

// Selects the page named by --page, as the operator's menu command does.
bool SelectPage(HWND frame, const std::string& page) {
    UINT command = static_cast<UINT>(std::strtoul(page.c_str(), nullptr, 10));
    if (!command) command = FindMenuCommand(GetMenu(frame), page);
    if (!command) {
        std::fprintf(stderr, "no page %s in the window's menu\n", page.c_str());
        return false;
    }
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    std::printf("page %s selected (command %u)\n", page.c_str(), command);
    return true;
}

// The visible tab control under the window with an item of that caption.
struct TabSearch {
    std::string caption;
    HWND tab = nullptr;
    int item = -1;
};

BOOL CALLBACK FindTab(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TabSearch*>(param);
    char className[32] = {0};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, WC_TABCONTROLA) || !IsWindowVisible(window)) return TRUE;
    for (int i = 0, n = static_cast<int>(SendMessageA(window, TCM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
        char text[256] = {0};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(window, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        if (!lstrcmpiA(text, search->caption.c_str())) {
            search->tab = window;
            search->item = i;
            return FALSE;
        }
    }
    return TRUE;
}

// Selects the tab named by --tab and tells its owner, as a click does.
bool SelectTab(HWND frame, const std::string& caption) {
    TabSearch search;
    search.caption = caption;
    EnumChildWindows(frame, &FindTab, reinterpret_cast<LPARAM>(&search));
    if (!search.tab) {
        std::fprintf(stderr, "no tab %s on the shown page\n", caption.c_str());
        return false;
    }
    SendMessageA(search.tab, TCM_SETCURSEL, search.item, 0);
    NMHDR notify = {search.tab, static_cast<UINT_PTR>(GetDlgCtrlID(search.tab)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetParent(search.tab), WM_NOTIFY, notify.idFrom, reinterpret_cast<LPARAM>(&notify));
    std::printf("tab %s selected\n", caption.c_str());
    return true;
}

// The "=" that ends the path of PATH=VALUE: the first outside a [attr=value]
// filter of the path.
size_t PathEnd(const std::string& setting) {
    int depth = 0;
    for (size_t i = 0; i < setting.size(); ++i) {
        if (setting[i] == '[') ++depth;
        else if (setting[i] == ']' && depth > 0) --depth;
        else if (setting[i] == '=' && depth == 0) return i;
    }
    return std::string::npos;
}

// Sets the emulated device's values named by --set.
bool ApplySettings(const std::string& device, const std::vector<std::string>& settings) {
    for (const std::string& setting : settings) {
        const size_t eq = PathEnd(setting);
        if (eq == std::string::npos ||
            !apEmuSetValue(device.c_str(), setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str())) {
            std::fprintf(stderr, "cannot set %s\n", setting.c_str());
            return false;
        }
    }
    return true;
}

void PrintCaps(const PlugModuleCaps& caps) {
    std::printf("model:       %s\n", caps.modelName);
    std::printf("description: %s\n", caps.description);
    std::printf("band:        %s\n", caps.band);
    std::printf("object id:   %s\n", caps.objectId);
    std::printf("values:      %d %d %d\n", caps.value1, caps.value2, caps.value3);
    std::printf("long model:  %s\n", caps.modelNameLong);
    std::printf("version:     %s\n", caps.version);
}

// The host's start for one device: capabilities, library set-up, parameters.
PlugModuleCaps SetUp(host::PluginHost& plugin, const std::string& device) {
    PlugModuleCaps caps = {};
    caps.size = kPlugModuleCapsLongSize;
    plugin.exports.GetModuleCaps(&caps);
    PrintCaps(caps);

    apEmuCreateDevice(device.c_str());
    int opened = plugin.exports.ReplaceSnmpObject(nullptr);
    std::printf("device access set up: %d\n", opened);
    plugin.exports.SetSnmpParameter(host::AddressFromText(device.c_str()), "public", "private", 1, 2000, 0);
    std::printf("SNMP parameters set for %s\n", device.c_str());
    return caps;
}

int RunCaps(host::PluginHost& plugin, const Options& options) {
    SetUp(plugin, options.device);
    char journal[4096];
    apEmuCallJournal(journal, sizeof journal);
    std::printf("library calls:\n%s", journal);
    return 0;
}

// Converts a device configuration file into a template file and shows it.
int RunParse(host::PluginHost& plugin, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zrxhost parse CONFIG.qcf TEMPLATE.txt\n");
        return 2;
    }
    int result = plugin.exports.ParseFile(args[0].c_str(), args[1].c_str());
    std::printf("PlugParseFile(%s, %s) = %d\n", args[0].c_str(), args[1].c_str(), result);
    if (result != 1) {
        if (GetFileAttributesA(args[0].c_str()) == INVALID_FILE_ATTRIBUTES)
            std::fprintf(stderr, "zrxhost: %s: no such configuration file\n", args[0].c_str());
        else
            std::fprintf(stderr, "zrxhost: %s is not a configuration file the module can read, or %s cannot be "
                                 "written there\n", args[0].c_str(), args[1].c_str());
        return kHostExitFailed;
    }
    std::ifstream in(args[1], std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

bool SaveScreenshots(HWND window, const std::vector<std::string>& files) {
    host::WindowImage image;
    if (!host::CaptureWindow(window, image)) {
        std::fprintf(stderr, "cannot print the window\n");
        return false;
    }
    bool ok = true;
    for (const std::string& file : files) {
        if (host::SaveImage(image, file)) {
            std::printf("screenshot %dx%d saved to %s\n", image.width, image.height, file.c_str());
        } else {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok;
}

int RunDemo(host::PluginHost& plugin, host::HostWindows& windows, const Options& options) {
    const host::PluginExports& x = plugin.exports;
    if (!x.Init || !x.Show || !x.Exit || !x.PreTranslateMsg) {
        std::fprintf(stderr, "the module lacks the window exports\n");
        return 1;
    }
    PlugModuleCaps caps = SetUp(plugin, options.device);
    std::vector<std::string> settings = {"wan/rg/inf[id=1]/static/ip=127.0.0.1",
                                         "wan/rg/inf[id=1]/static/netmask=255.0.0.0"};
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());
    if (!ApplySettings(options.device, settings)) return 1;

    // As the real host does: its own window waits while the module's is open;
    // the module's Close gives it back.
    EnableWindow(windows.Parent(), FALSE);
    x.Init();
    x.Show();
    HWND frame = host::FindThreadWindow(caps.modelName);
    if (!frame) {
        std::fprintf(stderr, "the module opened no window titled %s\n", caps.modelName);
        EnableWindow(windows.Parent(), TRUE);
        return 1;
    }
    std::printf("configuration window of %s open\n", options.device.c_str());
    if (!options.page.empty() && !SelectPage(frame, options.page)) {
        x.Exit();
        EnableWindow(windows.Parent(), TRUE);
        return 1;
    }

    int result = 0;
    DWORD start = GetTickCount();
    bool shoot = !options.screenshots.empty();
    bool tabPending = !options.tab.empty();
    while (IsWindow(frame)) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            if (!x.PreTranslateMsg(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        // The tab once the page's selection has been handled.
        if (tabPending) {
            tabPending = false;
            if (!SelectTab(frame, options.tab)) result = 1;
            continue;
        }
        if (shoot && static_cast<int>(GetTickCount() - start) >= options.settleMs) {
            if (!SaveScreenshots(frame, options.screenshots)) result = 1;
            x.Exit();
            break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    std::printf("configuration window closed\n");
    EnableWindow(windows.Parent(), TRUE);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.modulePath = ModuleBeside(argv[0]);
    bool haveCommand = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--module") && i + 1 < argc) {
            options.modulePath = argv[++i];
        } else if (!std::strcmp(argv[i], "--device") && i + 1 < argc) {
            options.device = argv[++i];
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
            options.screenshots.push_back(argv[++i]);
        } else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) {
            options.settleMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--set") && i + 1 < argc) {
            options.settings.push_back(argv[++i]);
        } else if (!std::strcmp(argv[i], "--page") && i + 1 < argc) {
            options.page = argv[++i];
        } else if (!std::strcmp(argv[i], "--tab") && i + 1 < argc) {
            options.tab = argv[++i];
        } else if (!std::strcmp(argv[i], "--fail") && i + 1 < argc) {
            options.fail = argv[++i];
        } else if (!std::strcmp(argv[i], "--multi-plant")) {
            options.multiPlant = true;
        } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf("%s", kUsage);
            return kHostExitOk;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return UsageError("unknown or incomplete option ", argv[i]);
        } else if (!haveCommand) {
            options.command = argv[i];
            haveCommand = true;
        } else {
            options.args.push_back(argv[i]);
        }
    }

    const CommandEntry* entry = nullptr;
    if (int refused = CheckCommandLine(options, entry)) return refused;

    host::HostWindows windows;
    if (entry->needsWindows && (!windows.Parent() || !windows.HostWindow())) {
        std::fprintf(stderr, "zrxhost: no display: the host's windows cannot be created (is an X server reachable?)\n");
        return kHostExitNoDisplay;
    }
    host::PluginHost plugin;
    if (!plugin.Load(options.modulePath)) {
        std::fprintf(stderr, "zrxhost: cannot load %s (error %lu)\n", options.modulePath.c_str(), GetLastError());
        return kHostExitModule;
    }
    if (!HasExports(plugin, *entry, options.modulePath)) {
        plugin.Unload();
        return kHostExitModule;
    }
    ArmFailure(options.fail);
    int result = kHostExitUsage;
    if (options.command == "demo") {
        result = RunDemo(plugin, windows, options);
    } else if (options.command == "caps") {
        result = RunCaps(plugin, options);
    } else if (options.command == "parse") {
        result = RunParse(plugin, options.args);
    } else if (options.command == "requests") {
        result = host::RunRequests(plugin, options.device);
    } else if (options.command == "cmd") {
        result = host::RunCommand(plugin, windows, options.device, options.args, options.multiPlant);
    } else if (options.command == "upgrade") {
        const bool silent = !options.args.empty() && options.args[0] == "silent";
        result = host::RunUpgrade(plugin, windows, silent);
    }
    plugin.Unload();
    std::printf("module unloaded\n");
    return result;
}
