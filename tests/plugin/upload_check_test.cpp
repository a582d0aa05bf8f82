// The check of a file before a device transfer.
#include "NetFakes.h"

#include "HostSettings.h"
#include "PluginHost.h"
#include "UploadCheck.h"
#include "ZRX4410App.h"
#include "afxwin.h"

namespace {

using namespace net_fakes;

// Gives the check a registry root of its own with a known FTP account, and a host whose home
// directory starts at "C:\old". Message boxes are recorded instead of shown, so a refusal can be
// checked by its text and its style.
class UploadCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's keys.
        // Ids are reused, so the key is deleted before it is filled, in case an aborted run left
        // one behind.
        root = "Software\\ZrxTests\\Upload" + std::to_string(GetCurrentProcessId());
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
        host::WriteHostText(root, "FtpUserName", "ftpuser");
        host::WriteHostText(root, "FtpPasswordTmp", "ftpsecret");
        windows.registryRoot = root;
        windows.homeDir = "C:\\old";
        // Answering IDOK at once keeps a box from blocking the run. The lambda holds the fixture's
        // address, so TearDown has to take it out again before the fixture is destroyed.
        AfxSetMessageBoxSeam([this](const CString& text, const CString&, UINT type, UINT) {
            messages.emplace_back(text.GetString());
            styles.push_back(type);
            return IDOK;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxSeam(nullptr);
        // Has to come before the key is deleted, since SetFtpMethod writes to that key. It undoes
        // the method 1 that the external server test loads.
        SetFtpMethod(0);
        host::DeleteHostKey(root);
    }
    void SetFtpMethod(DWORD method) {
        host::WriteHostDword(root, "FtpMethod", method);
        LoadFtpMethod();
    }
    std::string root;
    host::HostWindows windows;
    std::vector<std::string> messages;
    std::vector<UINT> styles;
};

struct KindCase {
    int kind;
    const char* path;
    int result;
    // The path is both input and output. Kinds 4 and 6 add a missing extension, so "backup"
    // becomes "backup.qcf", while "backup.qcf" stays as it is.
    const char* pathAfter;
};

const char kFormatError[] = "File format error! Please try again!";

// Extensions are compared without regard to case, as "backup.QCF" shows. Kind 0 also takes ".bin"
// inside the name, as in "image.bin.old", and kind 13 accepts an unfamiliar extension but still
// needs a folder.
TEST_F(UploadCheckTest, EachKindChecksItsNames) {
    const KindCase cases[] = {
        {0, "C:\\fw\\image.tfp", 1, "C:\\fw\\image.tfp"},
        {0, "C:\\fw\\image.bin.old", 1, "C:\\fw\\image.bin.old"},
        {0, "C:\\fw\\image.img", 0, "C:\\fw\\image.img"},
        {1, "C:\\ssl\\cert.pem", 1, "C:\\ssl\\cert.pem"},
        {2, "C:\\ssl\\key.txt", 0, "C:\\ssl\\key.txt"},
        {3, "C:\\cfg\\backup.QCF", 1, "C:\\cfg\\backup.QCF"},
        {3, "C:\\cfg\\backup.cfg", 0, "C:\\cfg\\backup.cfg"},
        {4, "C:\\cfg\\backup", 1, "C:\\cfg\\backup.qcf"},
        {4, "C:\\cfg\\backup.qcf", 1, "C:\\cfg\\backup.qcf"},
        {5, "C:\\acl\\list.ACL", 1, "C:\\acl\\list.ACL"},
        {5, "C:\\acl\\list.txt", 0, "C:\\acl\\list.txt"},
        {6, "C:\\acl\\list", 1, "C:\\acl\\list.acl"},
        {13, "C:\\lang\\pack.xyz", 1, "C:\\lang\\pack.xyz"},
        // a name that is not a plain file name, or no folder, would leave the
        // transfer folder or empty the host's home directory
        {0, "C:\\fw\\../../image.bin", 0, "C:\\fw\\../../image.bin"},
        {13, "pack.xyz", 0, "pack.xyz"},
        {4, "C:\\cfg\\", 0, "C:\\cfg\\"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.path);
        // The recorder appends, so without this a message of an earlier row would count for the
        // current one.
        messages.clear();
        CString path(c.path), user, password, pcAddress("127.0.0.3");
        EXPECT_EQ(PrepareUploadFile(path, user, password, pcAddress, c.kind), c.result);
        EXPECT_EQ(path, c.pathAfter);
        if (c.result) {
            EXPECT_TRUE(messages.empty());
            // An accepted file moves the home directory to the part before the last backslash:
            // "C:\fw\image.tfp" gives "C:\fw".
            EXPECT_EQ(windows.homeDir, std::string(c.path).substr(0, std::string(c.path).rfind('\\')));
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{kFormatError});
        }
    }
    // The styles are not cleared between rows, and the last row is a refusal, so the last entry
    // belongs to its box.
    EXPECT_EQ(styles.back(), static_cast<UINT>(MB_OK));
}

TEST_F(UploadCheckTest, EmptyPathStopsBeforeAnything) {
    // The account starts with values of its own, so an early stop can be told from a read that
    // happened to give nothing.
    CString path, user("u"), password("p"), pcAddress;
    EXPECT_EQ(PrepareUploadFile(path, user, password, pcAddress, 0), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Empty file is not accept!"});
    EXPECT_EQ(styles[0], static_cast<UINT>(MB_OK));
    EXPECT_EQ(user, "u") << "the account is not read";
}

TEST_F(UploadCheckTest, LocalTransferFillsTheAccountAndKeepsAGivenAddress) {
    // There are no adapters to choose from and the fake counts the reads. Zero reads prove that a
    // given address skips the lookup altogether.
    FakeInterfaces interfaces({});
    CString path("C:\\fw\\image.bin"), user, password, pcAddress("127.0.0.3");
    EXPECT_EQ(PrepareUploadFile(path, user, password, pcAddress, 0), 1);
    EXPECT_EQ(user, "ftpuser");
    EXPECT_EQ(password, "ftpsecret");
    EXPECT_EQ(pcAddress, "127.0.0.3");
    EXPECT_EQ(interfaces.reads, 0);
    EXPECT_EQ(windows.HomeDirChangedNotices(), 1);
}

TEST_F(UploadCheckTest, EmptyAddressIsChosenForTheCurrentDevice) {
    FakeInterfaces interfaces({{"10.0.0.5", "255.0.0.0", 1}, {"192.168.0.10", "255.255.255.0", 1}});
    FakeEchoSocket echo({});
    g_strDeviceIpAddress = "192.168.0.50";
    g_strDeviceNetmask = "255.255.255.0";
    CString path("C:\\fw\\image.bin"), user, password, pcAddress("0.0.0.0");
    EXPECT_EQ(PrepareUploadFile(path, user, password, pcAddress, 0), 1);
    EXPECT_EQ(pcAddress, "192.168.0.10");
    // The device address and mask are globals that outlive the fixture, so the test empties them
    // itself.
    g_strDeviceIpAddress.Empty();
    g_strDeviceNetmask.Empty();
}

TEST_F(UploadCheckTest, ExternalServerTakesTheRemoteAddressAndChecksNoName) {
    SetFtpMethod(1);
    ASSERT_FALSE(IsLocalTransfer());
    host::WriteHostText(root, "RemoteFtpIpAddress", "127.0.0.4");
    // With a local transfer this name would be refused twice over, for its extension and for its
    // missing folder. The given address is there to show that it gets replaced.
    CString path("anything.img"), user, password, pcAddress("127.0.0.3");
    EXPECT_EQ(PrepareUploadFile(path, user, password, pcAddress, 0), 1);
    EXPECT_EQ(pcAddress, "127.0.0.4");
    EXPECT_EQ(user, "ftpuser");
    EXPECT_EQ(windows.HomeDirChangedNotices(), 0) << "the home directory is the server's business";
    EXPECT_TRUE(messages.empty());
}

// The path splits at the last backslash and both parts must hold up: the folder may not be empty,
// and the name may not be ".." or contain a slash or a colon.
TEST(SplitLocalPathTest, FolderAndPlainName) {
    struct Case {
        const char* path;
        bool ok;
        const char *folder, *name;
    };
    const Case cases[] = {
        {"C:\\cfg\\backup.qcf", true, "C:\\cfg", "backup.qcf"},
        {"C:\\a\\b\\c.bin", true, "C:\\a\\b", "c.bin"},
        {"C:\\cfg\\..", false, "", ""},
        {"C:\\cfg\\a/b.qcf", false, "", ""},
        {"C:\\cfg\\C:x.qcf", false, "", ""},
        {"\\x.qcf", false, "", ""},
        {"x.qcf", false, "", ""},
    };
    for (const Case& c : cases) {
        CString folder, name;
        EXPECT_EQ(SplitLocalPath(c.path, folder, name), c.ok) << c.path;
        // The two outputs are compared for accepted paths; the empty texts in the refused rows are
        // fillers.
        if (c.ok) {
            EXPECT_EQ(folder, c.folder);
            EXPECT_EQ(name, c.name);
        }
    }
}

}  // namespace
