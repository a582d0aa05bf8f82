// The real ZRX4410.plx, loaded and called as the host does.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "TestSupport.h"
#include "apEmu.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ModulePath() { return testing_support::ProgramFolder() + "ZRX4410.plx"; }

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        ASSERT_TRUE(plugin.Load(ModulePath())) << "error " << GetLastError();
    }
    void TearDown() override {
        plugin.Unload();
        apEmuReset();
    }
    host::PluginHost plugin;
};

TEST_F(ModuleTest, ExportsThisStepsFunctionsByPlainName) {
    for (const char* name : {"PlugGetModuleCaps", "PlugReplaceSnmpObject", "PlugSetSnmpParameter",
                             "PlugInitForMultiPlants", "PlugPreTranslateMsg", "PlugSetAsIndividual",
                             "PlugSetAsMultiple", "PlugParseFile"})
        EXPECT_NE(plugin.Find(name), nullptr) << name;
    EXPECT_EQ(plugin.exports.SetAsIndividual, plugin.exports.SetAsMultiple) << "one function";
}

TEST_F(ModuleTest, CapabilitiesInBothForms) {
    PlugModuleCaps caps;
    std::memset(&caps, 0, sizeof caps);
    caps.size = 1040;
    EXPECT_EQ(plugin.exports.GetModuleCaps(&caps), 0);
    EXPECT_STREQ(caps.modelName, "ZRX-4410");
    EXPECT_STREQ(caps.modelNameLong, "");
    caps.size = 1312;
    plugin.exports.GetModuleCaps(&caps);
    EXPECT_STREQ(caps.modelNameLong, "ZRX-4410");
    EXPECT_STREQ(caps.version, "v1.03");
}

TEST_F(ModuleTest, UnloadWithoutSetUpOnlyShutsTheLibraryDown) {
    plugin.Unload();
    EXPECT_EQ(Lines(testing_support::Journal(apEmuCallJournal)), std::vector<std::string>{"apUninitSnmpLibrary"});
}

TEST_F(ModuleTest, SetUpOpensEightSessionsAndUnloadClosesThemInOrder) {
    EXPECT_EQ(plugin.exports.ReplaceSnmpObject(nullptr), 1);
    const std::vector<std::string> opened = {
        "apInitSnmpLibrary",   "apSnmpOpenSession",    "apSnmpOpenSession",   "apSysCommandObjOpen",
        "apSnmpOpenSession",   "apSysMonitorOpen",     "apSnmpOpenSession",   "apSysDeviceInforOpen",
        "apSnmpOpenSession",   "apStatisticOpen",      "apSnmpOpenSession",   "apSysMonitorOpen",
        "apWirelessOpen",      "apSnmpOpenSession",    "apAdvInstrusionOpen", "apSnmpOpenSession",
        "apAdvFilterOpen"};
    EXPECT_EQ(Lines(testing_support::Journal(apEmuCallJournal)), opened);
    apEmuClearJournals();

    plugin.Unload();
    const std::vector<std::string> closed = {
        "apSnmpCloseSession", "apSnmpCloseSession",    "apSysCommandObjClose",     "apSnmpCloseSession",
        "apSysMonitorClose",  "apSnmpCloseSession",    "apSysDeviceInforClose",    "apSnmpCloseSession",
        "apStatisticClose",   "apSnmpCloseSession",    "apAdvInstrusionInfoClose", "apSnmpCloseSession",
        "apWirelessClose",    "apSysMonitorClose",     "apSnmpCloseSession",       "apAdvFilterClose",
        "apUninitSnmpLibrary"};
    EXPECT_EQ(Lines(testing_support::Journal(apEmuCallJournal)), closed);
}

TEST_F(ModuleTest, MultiPlantThroughTheExportTable) {
    host::FakeHostSettings settings;
    settings.registryRoot = "Software\\PlantE2E";
    settings.homeDir = "C:\\e2e";
    EXPECT_EQ(plugin.exports.InitForMultiPlants(&settings), 0);
    ASSERT_FALSE(settings.calls.empty());
    EXPECT_EQ(settings.calls.front(), "FillSettingsBlock");
    EXPECT_EQ(settings.calls.back(), "GetExtraText(" + std::to_string(settings.context) + ")");
}

TEST_F(ModuleTest, PreTranslateOfNonTabKeysGivesZero) {
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_EQ(plugin.exports.PreTranslateMsg(&msg), 0);
}

}  // namespace
