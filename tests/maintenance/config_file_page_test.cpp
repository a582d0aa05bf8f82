// The Configuration File page inside the real configuration window, against
// an emulated device that sends and takes real configuration files through
// the PC's transfer folder: layouts of local and remote transfer, downloads,
// uploads, rejected files and refused paths.
// Winsock before the window headers.
#include "NetFakes.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigFileDlg.h"
#include "DeviceHandles.h"
#include "HostSettings.h"
#include "MainFrm.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "TimerLog.h"
#include "ZRX4410App.h"
#include "ZRX4410View.h"
#include "afxdlgs.h"
#include "apEmu.h"
#include "resource.h"

using testing_support::PumpUntil;

namespace {

// The emulated device answers at this loopback address, and SetUp stores the same address as the
// device's static one, so what the Home page reads agrees with where the requests go.
const char kDevice[] = "127.0.0.61";
// FinishTransfer takes a transfer as ended once the wait dialog shows something else, so this copy
// has to match the page's text to the letter. With a different text the wait would end at once,
// with the transfer still running.
const char kConnectText[] = "Connect to Server, please wait...";

// A file that can't be opened gives an empty string, so a match with non-empty contents also
// proves that the file is there.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes on return, so the bytes are on disk before the page or the emulator opens the
// file.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// What the seam saw of one file dialog, copied while the dialog is at hand so that a test can
// check it after the click has returned.
struct FileDialogCall {
    BOOL open;
    DWORD flags;
    std::string filter;
};

// A test calls Open with the transfer method, then works the page's own controls. Message boxes
// and file dialogs go to the seams, which record them and answer at once, so no modal window holds
// up the test. What the device was asked to do is read from the emulator's command journal.
class ConfigFilePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time out of each other's registry settings.
        root = "Software\\ZrxTests\\ConfigFile" + std::to_string(GetCurrentProcessId());
        // Values left by a run that broke off would otherwise count as this test's settings.
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
        // The remote transfer test later asks the emulator whether the device was given exactly
        // this account.
        host::WriteHostText(root, "FtpUserName", "ftpuser");
        host::WriteHostText(root, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(root, "RemoteFtpIpAddress", "127.0.0.1");
        windows.registryRoot = root;
        folder = testing_support::MakeTempFolder("cfgfile");
        AfxSetMessageBoxSeam([this](const CString& text, const CString& caption, UINT type, UINT) {
            messages.emplace_back(text.GetString());
            captions.emplace_back(caption.GetString());
            // MB_YESNO is the value 4 and MB_OK is 0, so the bit test sends only the question
            // about replacing a file to replaceAnswer; the outcome boxes get IDOK.
            if (type & MB_YESNO) return replaceAnswer;
            return IDOK;
        });
        AfxSetFileDialogSeam([this](CFileDialog& dialog) {
            // The dialog is recorded before it is answered, so a cancelled one counts too.
            dialogs.push_back({dialog.m_bOpenFileDialog, dialog.m_dwFlags, dialog.m_strFilter.GetString()});
            // An empty chosenPath plays the user who presses Cancel.
            if (chosenPath.empty()) return static_cast<INT_PTR>(IDCANCEL);
            dialog.SetPathName(chosenPath.c_str());
            return static_cast<INT_PTR>(IDOK);
        });
        apEmuReset();
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        Set("wan/rg/inf[id=1]/static/ip", kDevice);
        Set("wan/rg/inf[id=1]/static/netmask", "255.0.0.0");
        Set("sys/name", "hall-ap");
    }
    void TearDown() override {
        // A test that failed early in Open may have no frame, or one without a window, hence both
        // checks.
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        theApp.ExitInstance();
        // Both seams hold this fixture's address, so they have to go before the fixture does.
        AfxSetMessageBoxSeam(nullptr);
        AfxSetFileDialogSeam(nullptr);
        // LoadFtpMethod takes no argument and returns nothing here, so the method it loads
        // outlives the fixture. Loading 0 while the key still exists puts local transfer back for
        // the next test.
        host::WriteHostDword(root, "FtpMethod", 0);
        LoadFtpMethod();
        host::DeleteHostKey(root);
        apEmuReset();
    }
    // The window with the host's transfer method: 0 local, 1 a remote server.
    void Open(DWORD ftpMethod) {
        host::WriteHostDword(root, "FtpMethod", ftpMethod);
        // The method is loaded before the window is created, because the page's layout depends on
        // it.
        LoadFtpMethod();
        theApp.OpenDeviceObjects(nullptr);
        // Creating the window starts reads from the device, so its address and communities have to
        // be known by then.
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 500, 0);
        theApp.CreateMainWindow();
        frame = static_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_pView, nullptr);
        page = static_cast<CConfigFileDlg*>(g_pView->GetPage(&CZRX4410View::m_pConfigFilePage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // The Home page's read gives the device's address, from which the
        // PC's address is chosen.
        ASSERT_TRUE(PumpUntil([&] { return apEmuPendingCount() == 0 && !g_strDeviceIpAddress.IsEmpty(); }));
        // The Home page's timer message is sent by hand, which spares the test the wait for its
        // period.
        g_pView->m_pHomeInfoPage->SendMessage(WM_TIMER, 1);
        page->ShowWindow(SW_SHOW);
        // Showing the page starts a read of its own. A test that clicked before its end would mix
        // that read with the transfer.
        ASSERT_TRUE(PumpUntil([&] { return page->m_bReadPending == 0; }));
        // The journal now holds the commands of the start-up reads; without them Journal() shows
        // just what the test itself causes. The timer log is not emptied here, so a timer that
        // this page set during Open would make the first FinishTransfer fail.
        apEmuClearJournals();
    }
    // The assertion returns from a void function, so a refused path or value is reported here with
    // its path and the test goes on.
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    std::string Get(const char* path) {
        // The zeroed buffer makes a read that stores nothing come back as an empty string.
        char buffer[256] = {0};
        apEmuGetValue(kDevice, path, buffer, sizeof buffer);
        return buffer;
    }
    // SendMessage returns after the page's handler has run, so the boxes and dialogs it raised are
    // already recorded when Click returns.
    void Click(int id) { page->GetDlgItem(id)->SendMessage(BM_CLICK); }
    CString Text(int id) const { return page->GetDlgItem(id)->GetWindowTextString(); }
    void SetText(int id, const char* text) { page->GetDlgItem(id)->SetWindowText(text); }
    // The control's own style bit is tested, not IsWindowVisible, which would also be false
    // whenever a parent is hidden.
    bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    CRect Rect(int id) const {
        CRect rect;
        page->GetDlgItem(id)->GetWindowRect(&rect);
        // Client coordinates of the page make the expected positions independent of where the
        // window stands on the screen.
        page->ScreenToClient(&rect);
        return rect;
    }
    // Valid just between the click that starts a transfer and the timer message that ends the
    // wait; outside that time there is no wait dialog to read.
    CString WaitText() const { return page->m_pWaitDlg->m_wndMessage.GetWindowTextString(); }
    // The transfer completes; the wait dialog shows its outcome until the
    // test runs timer 1, which the completion set with the period.
    void FinishTransfer(const char* waitText, UINT period) {
        // Call this right after the click that started the transfer. The wait dialog has to be up
        // and the main window disabled, which keeps the user from starting something else
        // meanwhile.
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_FALSE(frame->IsWindowEnabled());
        ASSERT_TRUE(PumpUntil([&] { return WaitText() != kConnectText; }));
        EXPECT_EQ(WaitText(), waitText);
        // The list must hold exactly one entry for the page: timer 1 with the expected period.
        // That is 100 ms after a download or a failure and 80000 ms, or 80 seconds, after a
        // successful upload while the device reboots. Sending the message below saves that wait.
        EXPECT_EQ(timers.Of(page), (std::vector<testing_support::TimerSet>{{1, period}}));
        // Emptied so that a second transfer in the same test again finds a single entry.
        timers.Clear();
        page->SendMessage(WM_TIMER, 1);
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        // Both name boxes end up empty after success and failure alike. A path refused before any
        // transfer stays in its box, as RefusedPathsSendNothing checks.
        EXPECT_EQ(Text(IDC_CONFIG_UPLOAD_PATH), "");
        EXPECT_EQ(Text(IDC_CONFIG_REMOTE_NAME), "");
    }
    std::string Journal() { return testing_support::Journal(apEmuCommandJournal); }
    std::string InFolder(const char* name) const { return folder + "\\" + name; }

    std::string root;
    std::string folder;
    host::HostWindows windows;
    net_fakes::FakeAdapters adapters{{{MIB_IF_TYPE_ETHERNET, {{"127.0.0.1", "255.0.0.0"}}, ""}}};
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    int replaceAnswer = IDYES;
    testing_support::TimerLog timers;
    std::vector<FileDialogCall> dialogs;
    std::string chosenPath;
    CMainFrame* frame = nullptr;
    CConfigFileDlg* page = nullptr;
};

TEST_F(ConfigFilePageTest, LocalTransferLayout) {
    Open(0);
    EXPECT_TRUE(Visible(IDC_CONFIG_BROWSE));
    EXPECT_FALSE(Visible(IDC_CONFIG_REMOTE_NAME));
    // With the name box hidden, the download button moves left to where that box would begin.
    EXPECT_EQ(Rect(IDC_CONFIG_DOWNLOAD).left, Rect(IDC_CONFIG_REMOTE_NAME).left);
    EXPECT_EQ(Text(IDC_CONFIG_DOWNLOAD_LABEL), "Load settings to Local Hard Drive");
    // No transfer has been started yet, which the page holds as -1.
    EXPECT_EQ(page->m_nTransferKind, -1);
}

TEST_F(ConfigFilePageTest, RemoteServerLayoutAndTypedNames) {
    Open(1);
    EXPECT_FALSE(Visible(IDC_CONFIG_BROWSE));
    EXPECT_TRUE(Visible(IDC_CONFIG_REMOTE_NAME));
    EXPECT_EQ(Rect(IDC_CONFIG_REMOTE_NAME), CRect(375, 120, 455, 140));
    // The name box ends at x = 455 and the button starts at 480, on the same top line of 120, so
    // the two stand side by side with a gap of 25.
    EXPECT_EQ(Rect(IDC_CONFIG_DOWNLOAD).TopLeft(), CPoint(480, 120));
    EXPECT_EQ(Rect(IDC_CONFIG_DOWNLOAD_LABEL).Size(), CSize(352, 18));
    EXPECT_EQ(Text(IDC_CONFIG_DOWNLOAD_LABEL), "Load settings to Remote the ftp server home directory.");

    // In this mode the page doesn't choose a folder on the PC, so the test tells the emulator
    // where the server keeps its files.
    apEmuSetTransferFolder(folder.c_str());  // the server's home directory
    SetText(IDC_CONFIG_REMOTE_NAME, "remote");
    Click(IDC_CONFIG_DOWNLOAD);
    FinishTransfer("Save Configuration file Success.", 100);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Download Configuration file success!"});
    // The typed name goes out as it is. The page adds .qcf to a local download's name, but not to
    // one on the server.
    EXPECT_EQ(Journal(), "upgrade kind=4 pc=127.0.0.1 file=remote timeout=4000\n");
    EXPECT_TRUE(Exists(InFolder("remote")));
    EXPECT_TRUE(apEmuLastTransferAccountIs("ftpuser", "ftpsecret"));

    // The typed upload name names the file in the home directory.
    Set("sys/name", "changed");
    // A bare name without extension is accepted here, while local transfer refuses a path that
    // does not end in .qcf.
    SetText(IDC_CONFIG_UPLOAD_PATH, "remote");
    Click(IDC_CONFIG_UPLOAD);
    FinishTransfer("Upgrade Configuration file success ! Device is rebooting...", 80000);
    // The name was "changed" before the upload, so reading "hall-ap" proves that the file's
    // contents took effect, not merely that the upload was accepted.
    EXPECT_EQ(Get("sys/name"), "hall-ap");
}

TEST_F(ConfigFilePageTest, LocalDownloadAppendsTheExtensionAndUploadRestores) {
    Open(0);
    chosenPath = InFolder("keep");
    Click(IDC_CONFIG_DOWNLOAD);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(dialogs[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(dialogs[0].filter, "(*.QCF)|*.qcf|(*.*)|*.*||");
    FinishTransfer("Save Configuration file Success.", 100);
    EXPECT_EQ(messages, std::vector<std::string>{"Download Configuration file success!"});
    EXPECT_EQ(Journal(), "upgrade kind=4 pc=127.0.0.1 file=keep.qcf timeout=4000\n");
    // The folder of the chosen path becomes the host's transfer folder, and the device is given
    // the bare file name.
    EXPECT_EQ(GetHostHomeDir(), folder.c_str());
    ASSERT_TRUE(Exists(InFolder("keep.qcf")));
    EXPECT_FALSE(Exists(InFolder("keep")));

    // The file, under an upper-case extension, puts the device back.
    ASSERT_TRUE(CopyFileA(InFolder("keep.qcf").c_str(), InFolder("backup.QCF").c_str(), FALSE));
    Set("sys/name", "changed");
    chosenPath = InFolder("backup.QCF");
    // Browse just fills the path box; nothing is sent before the Upload click.
    Click(IDC_CONFIG_BROWSE);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[1].open);
    EXPECT_NE(dialogs[1].flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_EQ(dialogs[1].filter, "Config File(*.qcf)|*.qcf||");
    EXPECT_EQ(Text(IDC_CONFIG_UPLOAD_PATH), chosenPath.c_str());
    messages.clear();
    apEmuClearJournals();
    Click(IDC_CONFIG_UPLOAD);
    FinishTransfer("Upgrade Configuration file success ! Device is rebooting...", 80000);
    EXPECT_EQ(messages, std::vector<std::string>{"Upgrade Configuration file success !"});
    EXPECT_EQ(Journal(), "upgrade kind=3 pc=127.0.0.1 file=backup.QCF timeout=5000\n");
    EXPECT_EQ(Get("sys/name"), "hall-ap");
    EXPECT_EQ(page->m_nResultCode, 0);
}

// The old file has to survive every way a download can fail and must leave no second copy behind
// when one succeeds. The folder listing after each step shows both: it names old.qcf and nothing
// else.
TEST_F(ConfigFilePageTest, ADownloadReplacesTheOldFileOnlyWhenItSucceeds) {
    Open(0);
    WriteAll(InFolder("old.qcf"), "old contents");
    chosenPath = InFolder("old.qcf");
    // A failing transfer: the old file is back, nothing else is left.
    apEmuFailNext(31, "No transfer server", FALSE);
    Click(IDC_CONFIG_DOWNLOAD);
    FinishTransfer("Save Configuration file fail,please try again !", 100);
    EXPECT_EQ(messages, std::vector<std::string>{"Download Configuration file fail,please try again !"});
    EXPECT_EQ(ReadAll(InFolder("old.qcf")), "old contents");
    EXPECT_EQ(testing_support::FolderNames(folder, true), std::vector<std::string>{"old.qcf"});

    // A transfer that does not start keeps it too.
    messages.clear();
    AP_HANDLE command = page->m_hDeviceObj;
    // This value is no open handle, so the start itself fails. The real handle goes back straight
    // after the click, since the later download needs it.
    page->m_hDeviceObj = reinterpret_cast<AP_HANDLE>(0x7777);
    Click(IDC_CONFIG_DOWNLOAD);
    page->m_hDeviceObj = command;
    // No pumping is needed: when a start fails, the outcome is in the dialog by the time the click
    // returns.
    EXPECT_EQ(WaitText(), "Save Configuration file fail,please try again !");
    page->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(ReadAll(InFolder("old.qcf")), "old contents");
    EXPECT_EQ(testing_support::FolderNames(folder, true), std::vector<std::string>{"old.qcf"});

    // A successful one replaces it, and the old copy goes.
    timers.Clear();
    // The timer log was emptied first because FinishTransfer wants a single entry and the failed
    // start did not go through it.
    Click(IDC_CONFIG_DOWNLOAD);
    FinishTransfer("Save Configuration file Success.", 100);
    const std::string downloaded = ReadAll(InFolder("old.qcf"));
    EXPECT_NE(downloaded, "old contents");
    // An unreadable file would also differ from the old contents, so the new ones must be
    // non-empty as well.
    EXPECT_FALSE(downloaded.empty());
    EXPECT_EQ(testing_support::FolderNames(folder, true), std::vector<std::string>{"old.qcf"});

    // Cancel in the save dialog: nothing happens.
    chosenPath.clear();
    apEmuClearJournals();
    Click(IDC_CONFIG_DOWNLOAD);
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    EXPECT_EQ(Journal(), "");
}

// The save dialog checks the name as chosen, "keep", which doesn't exist. The page then makes it
// "keep.qcf", which does, so the page has to ask about it itself.
TEST_F(ConfigFilePageTest, AnExtendedNameThatExistsIsAskedFor) {
    Open(0);
    WriteAll(InFolder("keep.qcf"), "old contents");
    chosenPath = InFolder("keep");
    replaceAnswer = IDNO;
    Click(IDC_CONFIG_DOWNLOAD);
    EXPECT_EQ(messages, std::vector<std::string>{"keep.qcf already exists.\nDo you want to replace it?"});
    EXPECT_EQ(captions, std::vector<std::string>{"Confirm Save As"});
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(ReadAll(InFolder("keep.qcf")), "old contents");

    messages.clear();
    replaceAnswer = IDYES;
    Click(IDC_CONFIG_DOWNLOAD);
    // Checked before the transfer is pumped to its end, because its completion adds a box of its
    // own to the list.
    EXPECT_EQ(messages, std::vector<std::string>{"keep.qcf already exists.\nDo you want to replace it?"});
    FinishTransfer("Save Configuration file Success.", 100);
    EXPECT_NE(ReadAll(InFolder("keep.qcf")), "old contents");
    EXPECT_EQ(testing_support::FolderNames(folder, true), std::vector<std::string>{"keep.qcf"});

    // The name the save dialog saw is not asked again.
    messages.clear();
    chosenPath = InFolder("keep.qcf");
    Click(IDC_CONFIG_DOWNLOAD);
    FinishTransfer("Save Configuration file Success.", 100);
    // The dialog's own overwrite prompt covers a name that already has the extension, so the only
    // box left is the outcome.
    EXPECT_EQ(messages, std::vector<std::string>{"Download Configuration file success!"});
}

TEST_F(ConfigFilePageTest, UploadFailuresByCode) {
    Open(0);
    WriteAll(InFolder("broken.qcf"), "not a configuration file");
    struct Case {
        const char* name;
        bool serverRuns;
        const char* waitText;
        const char* boxText;
        int code;
    };
    // The broken file gets a text and a code of its own. The missing one passes the extension
    // check, so its absence comes to light in the transfer and it gets the general failure text.
    const Case cases[] = {
        {"broken.qcf", true, "Wrong image file!", "Wrong image file!", 500},
        {"missing.qcf", true, "Upgrade Configuration file fail,please try again !",
         "Upgrade Configuration file fail,please try again !", AP_ERR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Set anew on each pass, so the last check sees whether this upload changed the device.
        Set("sys/name", "kept");
        SetText(IDC_CONFIG_UPLOAD_PATH, InFolder(c.name).c_str());
        Click(IDC_CONFIG_UPLOAD);
        FinishTransfer(c.waitText, 100);
        EXPECT_EQ(messages, std::vector<std::string>{c.boxText});
        EXPECT_EQ(page->m_nResultCode, c.code);
        EXPECT_EQ(Get("sys/name"), "kept");
    }
}

TEST_F(ConfigFilePageTest, RefusedPathsSendNothing) {
    Open(0);
    // The empty path and the wrong extension are told apart by message. The second file need not
    // exist, as its name alone is enough to refuse it.
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"", "Empty file is not accept!"},
        {"C:\\cfg\\backup.cfg", "File format error! Please try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        messages.clear();
        SetText(IDC_CONFIG_UPLOAD_PATH, c.path);
        Click(IDC_CONFIG_UPLOAD);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        // The refused text stays in the box, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(Text(IDC_CONFIG_UPLOAD_PATH), c.path);
    }
    // Read once after both cases, so neither may have sent a command.
    EXPECT_EQ(Journal(), "");
}

TEST_F(ConfigFilePageTest, TransferThatDoesNotStartEndsAsAFailure) {
    Open(0);
    WriteAll(InFolder("backup.qcf"), "bytes");
    // An object of another family: the library refuses to start.
    AP_HANDLE command = page->m_hDeviceObj;
    // This handle is open but belongs to the system information family, so the failure is about
    // its kind. The page's own handle is kept aside in command.
    page->m_hDeviceObj = apSysDeviceInforOpen(g_hPageSession, 0);
    SetText(IDC_CONFIG_UPLOAD_PATH, InFolder("backup.qcf").c_str());
    Click(IDC_CONFIG_UPLOAD);
    // Closed while the page's field still holds it, then replaced at once, so the page never works
    // on with a closed handle.
    apHandleClose(page->m_hDeviceObj);
    page->m_hDeviceObj = command;
    ASSERT_NE(page->m_pWaitDlg, nullptr);
    EXPECT_EQ(WaitText(), "Upgrade Configuration file fail,please try again !");
    EXPECT_EQ(page->m_nResultCode, AP_ERR_BAD_HANDLE);
    // A failed start goes through the same timer as a finished transfer, and that is what takes
    // the dialog down and enables the window.
    page->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(messages, std::vector<std::string>{"Upgrade Configuration file fail,please try again !"});
}

}  // namespace
