// The interface list export, filling records that the host constructed.
#include <gtest/gtest.h>

#include <cstdio>

#include "PluginHost.h"
#include "TestSupport.h"

namespace {

bool IsDotted(const CString& text) {
    unsigned a, b, c, d;
    char tail;
    return std::sscanf(text, "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4;
}

TEST(InterfaceListE2eTest, TheHostKeepsItsTextsAfterTheModuleIsGone) {
    KvNetInterface records[kMaxNetInterfaces] = {};
    records[0].m_strAddress = "replaced";  // a text of the host's, given up by the module
    int count = 0;
    {
        host::PluginHost plugin;
        ASSERT_TRUE(plugin.Load(testing_support::ProgramFolder() + "ZRX4410.plx"));
        ASSERT_NE(plugin.exports.GetNetInterfaceInfo, nullptr);
        count = plugin.exports.GetNetInterfaceInfo(records);
    }  // unloaded
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(IsDotted(records[i].m_strAddress)) << records[i].m_strAddress.GetString();
        EXPECT_TRUE(IsDotted(records[i].m_strNetmask));
        EXPECT_TRUE(IsDotted(records[i].m_strNetwork));
        records[i].m_strBroadcast += "/edited";  // the host edits and frees what it got
    }
}

}  // namespace
