// The Firmware and SSL page inside the configuration window, against an
// emulated device and the PC's transfer folder: the version, the uploads of
// each row, the certificate-then-key order, refusals, failures and Browse.
#include "PageWindowFixture.h"

#include <cstdio>

#include "FirmwareSslDlg.h"
#include "HostSettings.h"
#include "NetFakes.h"
#include "afxdlgs.h"

namespace {

const char kDevice[] = "127.0.0.43";
const char kUser[] = "ftpuser";
const char kPassword[] = "ftpsecret";

const int kPathIds[] = {IDC_FIRMWARE_PATH, IDC_LANGUAGE_PATH, IDC_CERT_PATH, IDC_KEY_PATH};

class FirmwareSslPageTest : public PageWindowFixture {
protected:
    FirmwareSslPageTest()
        : PageWindowFixture(kDevice),
          adapters({{MIB_IF_TYPE_ETHERNET, {{"127.0.0.1", "255.0.0.0"}}, ""}}) {}
    void SetUp() override {
        root = "Software\\ZrxTests\\FirmwarePage" + std::to_string(GetCurrentProcessId());
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
        windows.registryRoot = root;
        host::WriteHostDword(root, "FtpMethod", 0);
        host::WriteHostText(root, "FtpUserName", kUser);
        host::WriteHostText(root, "FtpPasswordTmp", kPassword);
        LoadFtpMethod();
        char temp[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "zrx_fw_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        PageWindowFixture::SetUp();
        ASSERT_TRUE(IsLocalTransfer());
        page = static_cast<CFirmwareSslDlg*>(ViewPage(&CZRX4410View::m_pFirmwareSslPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x40002);
    }
    void TearDown() override {
        PageWindowFixture::TearDown();
        AfxSetFileDialogSeam(nullptr);
        for (const std::string& file : files) DeleteFileA(file.c_str());
        RemoveDirectoryA(folder.c_str());
        host::DeleteHostKey(root);
    }
    std::string Write(const char* name, const std::string& content) {
        const std::string path = folder + "\\" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
        files.push_back(path);
        return path;
    }
    void Show() {
        page->ShowWindow(SW_SHOW);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
    }
    CString Text(int id) const { return page->GetDlgItem(id)->GetWindowTextString(); }
    bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    void SetPath(int id, const std::string& path) { page->GetDlgItem(id)->SetWindowText(path.c_str()); }
    std::string DeviceValue(const char* path) const {
        char value[128] = {0};
        apEmuGetValue(kDevice, path, value, sizeof value);
        return value;
    }
    std::string UploadJournal() const { return testing_support::Journal(apEmuCommandJournal); }
    // The transfer's completion, then the page's wait timer.
    void FinishTransfer(std::string* waitText) {
        FinishRequests();
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        if (waitText) *waitText = page->m_pWaitDlg->m_wndMessage.GetWindowTextString().GetString();
        page->SendMessage(WM_TIMER, CFirmwareSslDlg::kWaitTimer);
    }
    void ExpectIdle() {
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        for (int id : kPathIds) EXPECT_TRUE(Text(id).IsEmpty()) << id;
    }

    net_fakes::FakeAdapters adapters;
    host::HostWindows windows;
    std::string root, folder;
    std::vector<std::string> files;
    CFirmwareSslDlg* page = nullptr;
};

TEST_F(FirmwareSslPageTest, VersionShowsTheInitialTextUntilAReadCompletes) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/fwver", "2.10b03"));
    EXPECT_EQ(std::string(Text(IDC_FIRMWARE_VERSION)), "1.0000");
    Show();
    EXPECT_EQ(std::string(Text(IDC_FIRMWARE_VERSION)), "2.10b03");

    // A failed read keeps the text and shows the library's message.
    page->ShowWindow(SW_HIDE);
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/fwver", "3.00"));
    apEmuFailNext(AP_ERR_TIMEOUT, "No response from the device", FALSE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(std::string(Text(IDC_FIRMWARE_VERSION)), "2.10b03");
    EXPECT_EQ(std::string(StatusText()), "No response from the device");
}

TEST_F(FirmwareSslPageTest, VersionIsReadWithinItsFortyBytes) {
    EXPECT_EQ(page->m_strPagePath, "Maintenance \\ Firmware and SSL");
    const std::string longVersion(45, '7');
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/fwver", longVersion.c_str()));
    Show();
    EXPECT_EQ(std::string(Text(IDC_FIRMWARE_VERSION)), longVersion.substr(0, 40));
}

TEST_F(FirmwareSslPageTest, TheKeyRowStartsDisabled) {
    for (int id : {IDC_KEY_BROWSE, IDC_KEY_UPLOAD, IDC_KEY_PATH}) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {IDC_CERT_BROWSE, IDC_CERT_UPLOAD, IDC_FIRMWARE_UPLOAD, IDC_LANGUAGE_UPLOAD})
        EXPECT_TRUE(Enabled(id)) << id;
}

// One successful upload per row, in the order certificate before key.
struct UploadCase {
    int upload;
    int pathId;
    const char* name;
    const char* content;
    const char* journal;
    const char* waitText;
    const char* boxText;
    const char* devicePath;
    const char* deviceValue;
    bool certificateRowEnabled;
    bool keyRowEnabled;
    testing_support::TimerSet timer;  // set by the completion
};

TEST_F(FirmwareSslPageTest, EachRowUploadsItsFileAndReports) {
    const UploadCase cases[] = {
        {IDC_FIRMWARE_UPLOAD, IDC_FIRMWARE_PATH, "image.bin.v2", "ZRX-4410 firmware 2.20\nbody",
         "upgrade kind=0 pc=127.0.0.1 file=image.bin.v2 timeout=10000",
         "Upgrade firmware success ! Device reboot...", "Upgrade firmware success!", "sys/fwver", "2.20", true,
         false, {1, 80000}},
        {IDC_LANGUAGE_UPLOAD, IDC_LANGUAGE_PATH, "french.xyz", "language pack",
         "upgrade kind=13 pc=127.0.0.1 file=french.xyz timeout=4000",
         "Upgrade Language Pack success ! Device reboot...", "Upgrade Language Pack success !", "sys/langpack",
         "french.xyz", true, false, {1, 80000}},
        {IDC_CERT_UPLOAD, IDC_CERT_PATH, "server.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n",
         "upgrade kind=1 pc=127.0.0.1 file=server.pem timeout=4000",
         "Update SSL Certification success.Please update key now!",
         "Update SSL Certification success.Please update key now!", "ssl/cert", "server.pem", false, true,
         {1, 100}},
        {IDC_KEY_UPLOAD, IDC_KEY_PATH, "server-key.pem", "-----BEGIN PRIVATE KEY-----\nMIIE\n",
         "upgrade kind=2 pc=127.0.0.1 file=server-key.pem timeout=4000", "Update SSL key success.",
         "Update SSL key success,Please reboot the device for update SSL key setting! ", "ssl/key",
         "server-key.pem", true, false, {1, 100}},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.name);
        apEmuClearJournals();
        boxes.clear();
        timers.Clear();
        SetPath(c.pathId, Write(c.name, c.content));
        Click(page, c.upload);
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_FALSE(frame->IsWindowEnabled());
        EXPECT_EQ(std::string(page->m_pWaitDlg->GetWindowTextString()), "Please wait...");
        EXPECT_EQ(UploadJournal(), std::string(c.journal) + "\n");
        EXPECT_TRUE(apEmuLastTransferAccountIs(kUser, kPassword));
        std::string waitText;
        FinishTransfer(&waitText);
        EXPECT_EQ(waitText, c.waitText);
        EXPECT_EQ(timers.Of(page), std::vector<testing_support::TimerSet>{c.timer});
        EXPECT_EQ(boxes, std::vector<std::string>{c.boxText});
        EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OK));
        EXPECT_EQ(page->m_bSuccess, 1);
        EXPECT_EQ(DeviceValue(c.devicePath), c.deviceValue);
        ExpectIdle();
        EXPECT_EQ(Enabled(IDC_CERT_BROWSE), c.certificateRowEnabled);
        EXPECT_EQ(Enabled(IDC_CERT_UPLOAD), c.certificateRowEnabled);
        for (int id : {IDC_KEY_BROWSE, IDC_KEY_UPLOAD, IDC_KEY_PATH}) EXPECT_EQ(Enabled(id), c.keyRowEnabled) << id;
    }
}

TEST_F(FirmwareSslPageTest, RefusedFilesStartNoTransfer) {
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"", "Empty file is not accept!"},
        {Write("image.img", "ZRX-4410 firmware 2.20\n"), "File format error! Please try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        apEmuClearJournals();
        SetPath(IDC_FIRMWARE_PATH, c.path);
        Click(page, IDC_FIRMWARE_UPLOAD);
        EXPECT_EQ(boxes, std::vector<std::string>{c.message});
        EXPECT_EQ(UploadJournal(), "");
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(std::string(Text(IDC_FIRMWARE_PATH)), c.path) << "the page stays as it was";
    }
}

TEST_F(FirmwareSslPageTest, FailuresNameTheRejectedFileOrAWriteFailure) {
    const struct {
        const char* name;
        const char* content;
        bool failInCompletion;
        int code;
        const char* text;
    } cases[] = {
        {"bad.bin", "not an image", false, 500, "Wrong image file!"},
        {"good.bin", "ZRX-4410 firmware 2.30\n", true, AP_ERR_TIMEOUT, "Write file fail!Please try again!"},
        {"missing.bin", nullptr, false, AP_ERR_FILE_NOT_FOUND, "Write file fail!Please try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        timers.Clear();
        const std::string path = c.content ? Write(c.name, c.content) : folder + "\\" + c.name;
        SetPath(IDC_FIRMWARE_PATH, path);
        if (c.failInCompletion) apEmuFailNext(c.code, "No response from the device", FALSE);
        Click(page, IDC_FIRMWARE_UPLOAD);
        std::string waitText;
        FinishTransfer(&waitText);
        EXPECT_EQ(waitText, c.text);
        EXPECT_EQ(boxes, std::vector<std::string>{c.text});
        EXPECT_EQ(page->m_bSuccess, 0);
        EXPECT_EQ(page->m_nResultCode, c.code);
        EXPECT_EQ(timers.Of(page), (std::vector<testing_support::TimerSet>{{1, 100}}));
        ExpectIdle();
    }
    EXPECT_EQ(DeviceValue("sys/fwver").find("2.30"), std::string::npos);
}

TEST_F(FirmwareSslPageTest, ATransferThatDoesNotStartEndsAsAFailure) {
    SetPath(IDC_LANGUAGE_PATH, Write("pack.lng", "language pack"));
    AP_HANDLE object = page->m_hDeviceObj;
    page->m_hDeviceObj = reinterpret_cast<AP_HANDLE>(0x7777);
    Click(page, IDC_LANGUAGE_UPLOAD);
    page->m_hDeviceObj = object;
    std::string waitText;
    FinishTransfer(&waitText);
    EXPECT_EQ(waitText, "Write file fail!Please try again!");
    EXPECT_EQ(boxes, std::vector<std::string>{"Write file fail!Please try again!"});
    ExpectIdle();
}

TEST_F(FirmwareSslPageTest, BrowseFillsTheRowsPath) {
    const char kFilter[] =
        "All Files(*.*)|*.*|JPG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif|HTM File(*.htm)|*.htm|HTML File(*.html)|*.html||";
    const struct {
        int browse;
        int pathId;
        const char* filter;
        DWORD flags;
    } cases[] = {
        {IDC_FIRMWARE_BROWSE, IDC_FIRMWARE_PATH, kFilter, OFN_FILEMUSTEXIST},
        {IDC_CERT_BROWSE, IDC_CERT_PATH, kFilter, OFN_FILEMUSTEXIST},
        {IDC_KEY_BROWSE, IDC_KEY_PATH, "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT},
        {IDC_LANGUAGE_BROWSE, IDC_LANGUAGE_PATH, kFilter, OFN_FILEMUSTEXIST},
    };
    const DWORD kChecked = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browse);
        std::string filter;
        DWORD flags = 0;
        INT_PTR answer = IDOK;
        AfxSetFileDialogSeam([&](CFileDialog& dialog) {
            filter = dialog.m_strFilter.GetString();
            flags = dialog.m_dwFlags;
            if (answer == IDOK) dialog.SetPathName("C:\\files\\chosen.pem");
            return answer;
        });
        Click(page, c.browse);
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(flags & kChecked, c.flags);
        EXPECT_EQ(std::string(Text(c.pathId)), "C:\\files\\chosen.pem");
        answer = IDCANCEL;
        SetPath(c.pathId, "C:\\kept.bin");
        Click(page, c.browse);
        EXPECT_EQ(std::string(Text(c.pathId)), "C:\\kept.bin");
    }
}

TEST_F(FirmwareSslPageTest, HeadersArePaintedOnTheGreyBrush) {
    HDC dc = ::GetDC(page->m_hWnd);
    for (int id : {IDC_FIRMWARE_HEADER, IDC_SSL_HEADER, IDC_LANGUAGE_HEADER}) {
        ::SetBkColor(dc, RGB(0, 0, 0));
        LRESULT brush = page->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(page->GetDlgItem(id)->m_hWnd));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(page->m_brushHeader)) << id;
        EXPECT_EQ(::GetBkColor(dc), RGB(200, 200, 200)) << id;
    }
    LRESULT other = page->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(page->GetDlgItem(IDC_FIRMWARE_VERSION)->m_hWnd));
    EXPECT_NE(reinterpret_cast<HBRUSH>(other), static_cast<HBRUSH>(page->m_brushHeader));
    ::ReleaseDC(page->m_hWnd, dc);
}

}  // namespace
