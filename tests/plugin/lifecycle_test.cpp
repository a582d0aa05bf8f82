// The application object and the life-cycle exports, linked in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "DeviceHandles.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "ZRX4410App.h"

namespace {

TEST(ModuleCapsTest, ShortFormLeavesTheLongFieldsAlone) {
    PlugModuleCaps caps;
    // Fills the whole struct with a recognisable byte, so a write to a field outside the short
    // form shows up. The size has to be set after the fill, since it tells the function which form
    // the caller has room for.
    std::memset(&caps, 0x5A, sizeof caps);
    caps.size = kPlugModuleCapsShortSize;
    EXPECT_EQ(PlugGetModuleCaps(&caps), 0);
    EXPECT_STREQ(caps.modelName, "ZRX-4410");
    EXPECT_STREQ(caps.description, "QSM Module v1.05r02 (2016/05/30)");
    EXPECT_STREQ(caps.band, "2.4GHz");
    EXPECT_GT(std::strlen(caps.objectId), 0u);
    EXPECT_EQ(caps.value1, 1);
    EXPECT_EQ(caps.value2, 5);
    EXPECT_EQ(caps.value3, 109);
    EXPECT_EQ(caps.size, kPlugModuleCapsShortSize);
    // ASSERT stops at the first changed byte instead of reporting one failure per byte.
    for (size_t i = 0; i < sizeof caps.modelNameLong; ++i) ASSERT_EQ(caps.modelNameLong[i], 0x5A);
    for (size_t i = 0; i < sizeof caps.version; ++i) ASSERT_EQ(caps.version[i], 0x5A);
}

TEST(ModuleCapsTest, LongFormAddsModelAndVersion) {
    PlugModuleCaps caps = {};
    caps.size = kPlugModuleCapsLongSize;
    PlugGetModuleCaps(&caps);
    EXPECT_STREQ(caps.modelNameLong, "ZRX-4410");
    EXPECT_STREQ(caps.version, "v1.03");
}

TEST(SnmpParameterTest, StoresTheDottedAddressAndTheNumbers) {
    const unsigned char bytes[4] = {192, 168, 0, 1};
    DWORD address;
    // The address is in network byte order in memory: 192 is the lowest byte, so on Windows the
    // DWORD reads 0x0100A8C0. Building it as a number with 192 on top would give the address
    // reversed.
    std::memcpy(&address, bytes, 4);
    EXPECT_EQ(PlugSetSnmpParameter(address, "pub", "priv", 7, 1500, 9), 0);
    EXPECT_EQ(theApp.m_strDeviceAddress, "192.168.0.1");
    EXPECT_EQ(theApp.m_strCommunity1, "pub");
    EXPECT_EQ(theApp.m_strCommunity2, "priv");
    EXPECT_EQ(theApp.m_nSnmpParam, 7);
    EXPECT_EQ(theApp.m_nSnmpTimeout, 1500);
    // The parameters are stored twice, in theApp and in the globals, and the two sets have to
    // agree. The last argument is checked in g_nSnmpParam2.
    EXPECT_EQ(g_strCommunity1, "pub");
    EXPECT_EQ(g_nSnmpParam, 7);
    EXPECT_EQ(g_nSnmpTimeout, 1500);
    EXPECT_EQ(g_nSnmpParam2, 9);
}

// The fields start with recognisable "keep" texts, so a test can tell a setting that was skipped
// from one fetched as empty.
class MultiPlantTest : public ::testing::Test {
protected:
    void SetUp() override {
        theApp.m_strRegistryRoot = "SoftWare\\Korvane\\Halvard II";
        theApp.m_strAccountUser = "keep-user";
        theApp.m_strAccountPassword = "keep-password";
        theApp.m_strHostHomeDir = "keep-home";
        theApp.m_strHostText3 = "keep-extra";
        theApp.m_pHostSettings = nullptr;
    }
    void TearDown() override {
        theApp.m_pHostSettings = nullptr;
        theApp.m_hostBlock.context = 0;
    }
};

TEST_F(MultiPlantTest, TakesTheHostsSettingsInOrder) {
    host::FakeHostSettings settings;
    settings.registryRoot = "Software\\Plant7";
    settings.user = "admin";
    settings.password = "secret";
    settings.homeDir = "C:\\plant7";
    settings.extraText = "extra";
    EXPECT_EQ(PlugInitForMultiPlants(&settings), 0);
    const std::string ctx = "(" + std::to_string(settings.context) + ")";
    // FillSettingsBlock has to come first, because it supplies the context that the later calls
    // pass back. Each text then takes two calls, one for its length and one for the text itself,
    // which is why the names come in pairs.
    const std::vector<std::string> expected = {
        "FillSettingsBlock",   "GetRegistryRoot" + ctx, "GetRegistryRoot" + ctx, "GetAccount" + ctx,
        "GetAccount" + ctx,    "GetHomeDir" + ctx,      "GetHomeDir" + ctx,      "GetExtraText" + ctx,
        "GetExtraText" + ctx};
    EXPECT_EQ(settings.calls, expected);
    EXPECT_EQ(theApp.m_hostBlock.size, 812);
    EXPECT_EQ(theApp.m_hostBlock.context, settings.context);
    EXPECT_EQ(theApp.m_hostBlock.interfaceVersion, 2);
    EXPECT_EQ(theApp.m_strRegistryRoot, "Software\\Plant7");
    EXPECT_EQ(theApp.m_strAccountUser, "admin");
    EXPECT_EQ(theApp.m_strAccountPassword, "secret");
    EXPECT_EQ(theApp.m_strHostHomeDir, "C:\\plant7");
    EXPECT_EQ(theApp.m_strHostText3, "extra");
    EXPECT_EQ(theApp.m_pHostSettings, &settings);
    EXPECT_TRUE(theApp.IsMultiPlant());
}

TEST_F(MultiPlantTest, ZeroLengthsKeepWhatWasThere) {
    host::FakeHostSettings settings;
    // The password has a length, but the user's length of 0 is enough to skip the fetch, so both
    // account fields keep their old text.
    settings.user = "";  // user length 0: no account fetch
    settings.password = "secret";
    EXPECT_EQ(PlugInitForMultiPlants(&settings), 0);
    EXPECT_EQ(theApp.m_strAccountUser, "keep-user");
    EXPECT_EQ(theApp.m_strAccountPassword, "keep-password");
    EXPECT_EQ(theApp.m_strHostHomeDir, "keep-home");
    EXPECT_EQ(theApp.m_strHostText3, "") << "the extra text is fetched also for length 0";
    const std::string ctx = "(" + std::to_string(settings.context) + ")";
    // A count of 1 is the length query alone; a fetch would have made it 2.
    EXPECT_EQ(std::count(settings.calls.begin(), settings.calls.end(), "GetAccount" + ctx), 1);
    EXPECT_EQ(std::count(settings.calls.begin(), settings.calls.end(), "GetHomeDir" + ctx), 1);
}

TEST(PreTranslateTest, OnlyTabKeyDownsArePreTranslated) {
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    // Each message meets one half of the condition: first a key-down that is not Tab, then a Tab
    // that is not a key-down. Both must answer 0, and so must a null pointer.
    msg.wParam = 'A';
    EXPECT_EQ(PlugPreTranslateMsg(&msg), 0);
    msg.message = WM_CHAR;
    msg.wParam = VK_TAB;
    EXPECT_EQ(PlugPreTranslateMsg(&msg), 0);
    EXPECT_EQ(PlugPreTranslateMsg(nullptr), 0);
}

// Linked in, the module is the test program: bin's parent is the installation.
TEST(InitInstanceTest, RecordsTheParentOfTheModulesFolderWhateverTheCurrentFolder) {
    std::string program = testing_support::ProgramFolder();
    // ProgramFolder ends in a backslash. Without removing it, the search below would find that one
    // and return the program's own folder instead of its parent: "C:\x\bin\" becomes "C:\x\bin"
    // and then "C:\x".
    program.pop_back();
    const std::string installation = program.substr(0, program.find_last_of('\\'));
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    // An unrelated current folder shows that the path comes from the module's own location. It is
    // put back before the checks, so later tests run where they expect to.
    SetCurrentDirectoryA("C:\\windows\\system32");
    theApp.InitInstance();
    SetCurrentDirectoryA(saved);
    // Windows paths ignore case, and the two texts may be spelled differently.
    EXPECT_EQ(theApp.m_strInstallFolder.CompareNoCase(installation.c_str()), 0)
        << theApp.m_strInstallFolder.GetString() << " " << installation;
    EXPECT_EQ(theApp.m_pHostSettings, nullptr);
    EXPECT_EQ(theApp.m_hostBlock.context, 0);
}

}  // namespace
