// Host transfer settings and reports, in both modes.
#include <gtest/gtest.h>

#include <string>

#include "HostSettings.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "ZRX4410App.h"

namespace {

// Each test gets a registry key of its own, named after the process and the test, so stored values
// cannot leak between tests. theApp is shared by all of them, so its host interface and context
// are cleared before and after.
class HostSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = "Software\\ZrxTests\\Host" + std::to_string(GetCurrentProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A process id can come round again, so a key left by a broken run is removed first.
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
        theApp.m_pHostSettings = nullptr;
        theApp.m_hostBlock.context = 0;
    }
    void TearDown() override {
        host::DeleteHostKey(root);
        theApp.m_pHostSettings = nullptr;
        theApp.m_hostBlock.context = 0;
    }
    // Sets the two fields that together switch the module to multi-plant mode. theApp keeps a bare
    // pointer to the test's local object, which is why TearDown clears it.
    void EnterMultiPlant(host::FakeHostSettings& settings) {
        theApp.m_pHostSettings = &settings;
        theApp.m_hostBlock.context = settings.context;
    }
    std::string root;
};

// The flag outlives a call: with no key, LoadFtpMethod leaves it as it was, so the first check
// relies on it starting out local. Here 3 gives a remote transfer and 0 a local one, and ending on
// 0 leaves the flag local for later tests.
TEST_F(HostSettingsTest, FtpMethodDecidesLocalTransfer) {
    LoadFtpMethod();  // no key: the flag keeps its value
    EXPECT_TRUE(IsLocalTransfer());
    ASSERT_TRUE(host::WriteHostDword(root, "FtpMethod", 3));
    LoadFtpMethod();
    EXPECT_FALSE(IsLocalTransfer());
    ASSERT_TRUE(host::WriteHostDword(root, "FtpMethod", 0));
    LoadFtpMethod();
    EXPECT_TRUE(IsLocalTransfer());
}

TEST_F(HostSettingsTest, FtpAccountFromTheRegistry) {
    // Filled beforehand, so outputs left alone can be told from outputs emptied.
    CString user("old"), password("old");
    EXPECT_EQ(GetFtpAccount(user, password), 0) << "no host key";
    EXPECT_EQ(user, "old");

    host::WriteHostText(root, "FtpUserName", "bob");
    host::WriteHostText(root, "FtpPasswordTmp", "twelve-chars");
    EXPECT_EQ(GetFtpAccount(user, password), 1);
    EXPECT_EQ(user, "bob");
    EXPECT_EQ(password, "twelve-chars");

    host::WriteHostDword(root, "FtpMethod", 1);  // key present, password removed
    HKEY key;
    RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\AdvanceSystem").c_str(), 0, KEY_WRITE, &key);
    RegDeleteValueA(key, "FtpPasswordTmp");
    RegCloseKey(key);
    // Still 1, because the result depends on the host key and not on the single values. The
    // password must not keep "twelve-chars" from the call before.
    EXPECT_EQ(GetFtpAccount(user, password), 1);
    EXPECT_EQ(password, "") << "a missing value gives an empty text";
}

TEST_F(HostSettingsTest, FtpAccountFromTheHostKeepsTwentyCharactersWhole) {
    host::FakeHostSettings settings;
    settings.user = std::string(20, 'u');
    settings.password = std::string(20, 'p');
    EnterMultiPlant(settings);
    CString user, password;
    EXPECT_EQ(GetFtpAccount(user, password), 1);
    // The host is given the text's length without room for a null: 20 characters, length 20.
    EXPECT_EQ(settings.lastUserLength, 20);
    EXPECT_EQ(settings.lastPasswordLength, 20);
    EXPECT_EQ(user, settings.user.c_str());
    EXPECT_EQ(password, settings.password.c_str());
}

TEST_F(HostSettingsTest, ReportsByCopyDataCarryTheTextLength) {
    host::HostWindows windows;
    ReportToHost("0123456789");
    ASSERT_EQ(windows.Reports().size(), 1u);
    EXPECT_EQ(windows.Reports()[0], "0123456789");
    // Ten characters, length 10: the terminating null is not counted.
    EXPECT_EQ(windows.ReportLengths()[0], 10u);
}

TEST_F(HostSettingsTest, MultiPlantReportsGoThroughTheHostInterfaceOnly) {
    // A host window is open as well, so the empty list below shows that the interface replaces the
    // window message and is not used beside it.
    host::HostWindows windows;
    host::FakeHostSettings settings;
    EnterMultiPlant(settings);
    ReportToHost("|PROBLEM|127.0.0.1|x");
    EXPECT_TRUE(windows.Reports().empty());
    ASSERT_EQ(settings.reports.size(), 1u);
    EXPECT_EQ(settings.reports[0], "|PROBLEM|127.0.0.1|x");
    EXPECT_EQ(settings.calls.back(), "ReportMessage(" + std::to_string(settings.context) + ")");
}

TEST_F(HostSettingsTest, InterfaceWithZeroContextKeepsRegistryBehaviour) {
    host::HostWindows windows;
    host::FakeHostSettings settings;
    theApp.m_pHostSettings = &settings;
    // The pointer alone does not switch modes. With a zero context the report still goes to the
    // host window.
    theApp.m_hostBlock.context = 0;
    ReportToHost("plain");
    EXPECT_EQ(windows.Reports().size(), 1u);
    EXPECT_TRUE(settings.reports.empty());
}

TEST_F(HostSettingsTest, HomeDirectoryExchangeWithTheHostWindow) {
    EXPECT_EQ(GetHostHomeDir(), "") << "no host window";
    SetHostHomeDir("C:\\nowhere");
    std::string stored;
    EXPECT_FALSE(host::ReadHostText(root, "homedir", stored)) << "nothing stored without a host window";

    host::HostWindows windows;
    // The directory travels through the registry value homedir, so the window must use the same
    // root as the module. A read asks the window to write its directory there; a set stores the
    // new one and notifies the window, which takes it over.
    windows.registryRoot = root;
    windows.homeDir = "C:\\tftp";
    EXPECT_EQ(GetHostHomeDir(), "C:\\tftp");
    EXPECT_EQ(windows.HomeDirWriteRequests(), 1);

    SetHostHomeDir("C:\\cfg");
    EXPECT_EQ(windows.HomeDirChangedNotices(), 1);
    ASSERT_TRUE(host::ReadHostText(root, "homedir", stored));
    EXPECT_EQ(stored, "C:\\cfg");
    EXPECT_EQ(windows.homeDir, "C:\\cfg");
}

TEST_F(HostSettingsTest, HomeDirectoryInMultiPlantMode) {
    host::FakeHostSettings settings;
    settings.homeDir = "D:\\plant";
    EnterMultiPlant(settings);
    EXPECT_EQ(GetHostHomeDir(), "D:\\plant");
    settings.homeDir.clear();
    // The host now reports length 0, so nothing is fetched and the directory from the first call
    // is returned again.
    EXPECT_EQ(GetHostHomeDir(), "D:\\plant") << "length 0 keeps the previous value";
    SetHostHomeDir("E:\\new");
    ASSERT_EQ(settings.homeDirsSet.size(), 1u);
    EXPECT_EQ(settings.homeDirsSet[0], "E:\\new");
}

TEST_F(HostSettingsTest, RemoteFtpAddressInBothModes) {
    EXPECT_EQ(GetRemoteFtpAddress(), "");
    host::WriteHostText(root, "RemoteFtpIpAddress", "127.0.0.5");
    EXPECT_EQ(GetRemoteFtpAddress(), "127.0.0.5");
    host::FakeHostSettings settings;
    EnterMultiPlant(settings);
    // The same registry value answers in multi-plant mode; the host interface is not the source
    // here.
    EXPECT_EQ(GetRemoteFtpAddress(), "127.0.0.5");
}

TEST_F(HostSettingsTest, HostWindowOfAnotherProcessIsNotTrusted) {
    // Another process owns a window titled "Halvard2": the module sends it nothing.
    std::string helper = testing_support::ProgramFolder() + "zrxhostwindow.exe";
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + helper + "\" 5000";
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // Without this wait the lookup could run before the window exists, and its null would prove
    // nothing.
    bool seen = testing_support::PumpUntil([] { return FindWindowA(nullptr, "Halvard2") != nullptr; }, 10000);
    EXPECT_TRUE(seen);
    EXPECT_EQ(FindHostParentWindow(), nullptr);
    EXPECT_EQ(GetHostHomeDir(), "");
    TerminateProcess(pi.hProcess, 0);
    // Termination is asynchronous. Waiting makes sure the window with the host's title is gone
    // before another test looks for one.
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

}  // namespace
