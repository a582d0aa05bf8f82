/*
 * Checks the text DebugTrace sends by installing a platform that stores it, and matches it by
 * pattern because the time in it varies.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "DebugTrace.h"
#include "EnginePlatform.h"

namespace {

struct TracePlatform : IEnginePlatform {
    std::vector<std::string> traces;
    bool IsMultiPlantMode() override { return false; }
    void ReportToHost(const CString&) override {}
    void SendTrace(const CString& text) override { traces.push_back(text.GetString()); }
};

class DebugTraceTest : public ::testing::Test {
protected:
    // SetEnginePlatform returns the platform it replaces. TearDown puts that one back, so no
    // pointer to this fixture's member outlives the test.
    void SetUp() override { m_previous = SetEnginePlatform(&m_platform); }
    void TearDown() override { SetEnginePlatform(m_previous); }

    TracePlatform m_platform;
    IEnginePlatform* m_previous = nullptr;
};

TEST_F(DebugTraceTest, TimeFollowsTheLeadingLineBreaks) {
    DebugTrace("\r\n\nkey %s = %d", "SYS_Mask", 7);
    DebugTrace("plain");
    ASSERT_EQ(m_platform.traces.size(), 2u);
    EXPECT_TRUE(std::regex_match(m_platform.traces[0], std::regex("\r\n\n\\d{1,2}:\\d{1,2}:\\d{1,2} key SYS_Mask = 7")))
        << m_platform.traces[0];
    EXPECT_TRUE(std::regex_match(m_platform.traces[1], std::regex("\\d{1,2}:\\d{1,2}:\\d{1,2} plain")))
        << m_platform.traces[1];
}

TEST_F(DebugTraceTest, LongTextIsCutTo511Characters) {
    const std::string text(2000, 'x');
    DebugTrace("%s%s", text.c_str(), "end");
    ASSERT_EQ(m_platform.traces.size(), 1u);
    const std::string& line = m_platform.traces[0];
    // Compares what follows the time and its blank, so the limit covers the message alone: of 2003
    // characters 511 remain and the final word is lost.
    EXPECT_EQ(line.substr(line.find(' ') + 1), std::string(511, 'x'));
}

}  // namespace
