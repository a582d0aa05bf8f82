/*
 * Checks CTemplateEngine's problem reports and log, its section lists and WEP state, and the
 * archiver command it builds from a template. The shared fixture installs a recording platform
 * during setup, keeps the one it displaces and puts that back in teardown, so no pointer to a
 * destroyed member stays installed. Its tests read their results from the recorded reports, from
 * task.log in the scratch folder or from the returned command. The two list tests use a bare
 * engine with neither platform nor files.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>

#include "EnginePlatform.h"
#include "EngineTestFiles.h"
#include "TemplateEngine.h"

using namespace enginetest;

namespace {

// Answers the engine's question about the mode from multiPlant, which starts as false, and copies
// every reported text into reports in order of arrival, so tests can check both content and
// number.
struct RecordingPlatform : IEnginePlatform {
    bool multiPlant = false;
    std::vector<std::string> reports;
    bool IsMultiPlantMode() override { return multiPlant; }
    void ReportToHost(const CString& text) override { reports.push_back(text.GetString()); }
};

class TemplateEngineTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        m_previous = SetEnginePlatform(&m_platform);
        m_engine.m_strLogPath = Path("task.log");
    }
    void TearDown() override {
        SetEnginePlatform(m_previous);
        ScratchTest::TearDown();
    }
    std::string Log() { return ReadBytes(FsPath("task.log")); }

    RecordingPlatform m_platform;
    IEnginePlatform* m_previous = nullptr;
    CTemplateEngine m_engine;
};

const char kProblem[] = "|flowDTIMRange|AP-1|20|5GHz";

TEST_F(TemplateEngineTest, ProblemGoesToTheHostOnlyOutsideMultiPlantMode) {
    m_engine.ReportProblem(ENGINE_WM_COPYDATA, kProblem);
    EXPECT_EQ(std::vector<std::string>{kProblem}, m_platform.reports);
    EXPECT_FALSE(fs::exists(FsPath("task.log")));
}

// Seconds since the epoch of a "[yyyy/mm/dd hh:mm:ss]" stamp in local time.
std::time_t StampTime(const std::smatch& m) {
    std::tm stamp = {};
    // tm_year counts from 1900 and tm_mon from 0, so 2024/03 becomes 124 and 2.
    stamp.tm_year = std::stoi(m[1]) - 1900;
    stamp.tm_mon = std::stoi(m[2]) - 1;
    stamp.tm_mday = std::stoi(m[3]);
    stamp.tm_hour = std::stoi(m[4]);
    stamp.tm_min = std::stoi(m[5]);
    stamp.tm_sec = std::stoi(m[6]);
    // A negative value makes mktime work out whether daylight saving applied; a fixed 0 could put
    // summer stamps an hour off.
    stamp.tm_isdst = -1;
    return std::mktime(&stamp);
}

// Groups 1 to 6 are the date and time parts StampTime reads, group 7 is the message. The dot does
// not match a carriage return, so the message comes out without one for both CR LF and LF line
// ends.
const std::regex kLogLine(
    "\\[(\\d{4})/(\\d{2})/(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})\\] \\{Message\\} (.*)\r?\n");

TEST_F(TemplateEngineTest, ProblemInMultiPlantModeAlsoGoesToTheLog) {
    m_platform.multiPlant = true;
    std::time_t before = std::time(nullptr);
    m_engine.ReportProblem(ENGINE_WM_COPYDATA, kProblem);
    std::time_t after = std::time(nullptr);

    EXPECT_EQ(std::vector<std::string>{kProblem}, m_platform.reports);
    // Kept in a variable because the match results hold iterators into this string.
    std::string log = Log();
    std::smatch m;
    // regex_match has to cover the whole log, so a second line or stray text fails here.
    ASSERT_TRUE(std::regex_match(log, m, kLogLine)) << log;
    EXPECT_EQ(kProblem, m[7].str());
    std::time_t stamped = StampTime(m);
    // The stamp has whole seconds and must lie between the two clock readings, with one second of
    // slack on either side.
    EXPECT_LE(before - 1, stamped);
    EXPECT_GE(after + 1, stamped);
}

TEST_F(TemplateEngineTest, LogLinesAreAppended) {
    EXPECT_EQ(1, m_engine.AppendLogLine("first"));
    // The percent sign checks that the text is written as it is and not used as a format string.
    EXPECT_EQ(1, m_engine.AppendLogLine("second 100%s"));
    std::string log = Log();
    std::vector<std::string> texts;
    for (std::sregex_iterator it(log.begin(), log.end(), kLogLine), end; it != end; ++it)
        texts.push_back((*it)[7]);
    EXPECT_EQ((std::vector<std::string>{"first", "second 100%s"}), texts);
}

TEST_F(TemplateEngineTest, LogLineWithoutUsableLogFileIsLost) {
    // An empty path and a path in a folder that does not exist both lose the line. The calls still
    // return 1, so the result does not tell whether anything was written, and the empty listing
    // shows that no file or folder was made.
    m_engine.m_strLogPath.Empty();
    EXPECT_EQ(1, m_engine.AppendLogLine("lost"));
    m_engine.m_strLogPath = Path("no/such/folder/task.log");
    EXPECT_EQ(1, m_engine.AppendLogLine("lost"));
    EXPECT_EQ("", Listing());
}

TEST(TemplateEngineStateTest, StartsEmptyWithTheSectionTableInPlace) {
    CTemplateEngine engine;
    EXPECT_TRUE(engine.m_strLogPath.IsEmpty());
    EXPECT_TRUE(engine.m_strDeviceName.IsEmpty());
    EXPECT_TRUE(engine.KeyInfoList.IsEmpty());
    EXPECT_TRUE(engine.m_wepKeyIndexList.IsEmpty());
    std::set<const TemplateEntryList*> lists;
    for (int i = 0; i < SECTION_COUNT; ++i) {
        ASSERT_EQ(&engine.m_sectionLists[i], engine.m_sectionTable[i]) << i;
        EXPECT_TRUE(engine.m_sectionTable[i]->IsEmpty());
        lists.insert(engine.m_sectionTable[i]);
    }
    // A set drops duplicates, so the full count proves that no two slots share a list.
    EXPECT_EQ(static_cast<size_t>(SECTION_COUNT), lists.size());
}

TEST(TemplateEngineStateTest, ResetListsEmptiesTheListsButKeepsTheWepState) {
    CTemplateEngine engine;
    for (int i = 0; i < SECTION_COUNT; ++i) engine.SectionList(i).AddTail(TemplateEntry{"k", "v"});
    engine.KeyInfoList.AddTail(TemplateEntry{"SYS_Mask", "255.0.0.0"});
    engine.m_wepKeyIndexList.AddTail(WepKeyIndexPair{2, 3});
    engine.m_nActiveKey24 = 2;
    engine.m_nActiveKey5 = 4;
    // The cleared slot shows that ResetLists sets up the table again and does not just empty the
    // lists it points to.
    engine.m_sectionTable[3] = nullptr;

    engine.ResetLists();
    EXPECT_TRUE(engine.KeyInfoList.IsEmpty());
    for (int i = 0; i < SECTION_COUNT; ++i) {
        ASSERT_EQ(&engine.m_sectionLists[i], engine.m_sectionTable[i]) << i;
        EXPECT_TRUE(engine.m_sectionLists[i].IsEmpty()) << i;
    }
    ASSERT_EQ(1, engine.m_wepKeyIndexList.GetCount());
    EXPECT_EQ(3, engine.m_wepKeyIndexList.GetHead().nKeyIndex);
    EXPECT_EQ(2, engine.m_nActiveKey24);
    EXPECT_EQ(4, engine.m_nActiveKey5);
}

// The first archive is a plain quoted argument and each further one is prefixed with -ir!. A
// template that names no archive, or only empty names, gives an empty command without being
// refused.
TEST_F(TemplateEngineTest, HtmlArchiveCommandQuotesEveryArchive) {
    const char archive[] = "C:\\t\\Temp\\udev_.tar";
    const char folder[] = "C:\\t\\tpl\\batch\\";
    const struct {
        const char* text;
        std::string command;
        bool refused;
    } cases[] = {
        {"[System]\nSYS_NTPServer=x\n", "", false},
        {"CPL_80211g_SID1_HTMLfile=\nCPL_80211a_SID1_HTMLfile=\n", "", false},
        {"[Captive]\nCPL_80211g_SID1_HTMLfile=portal\r\n",
         "a -ttar \"C:\\t\\Temp\\udev_.tar\" \"C:\\t\\tpl\\batch\\portal.tar\"", false},
        {"CPL_80211g_SID1_HTMLfile=one\nSYS_X=y\nCPL_80211a_SID2_HTMLfile=two\nCPL_80211a_SID3_HTMLfile=three\n",
         "a -ttar \"C:\\t\\Temp\\udev_.tar\" \"C:\\t\\tpl\\batch\\one.tar\" -ir!\"C:\\t\\tpl\\batch\\two.tar\""
         " -ir!\"C:\\t\\tpl\\batch\\three.tar\"",
         false},
        // values that would leave the folder or change the archiver's command line refuse the whole command
        {"CPL_80211g_SID1_HTMLfile=one\nCPL_80211g_SID2_HTMLfile=..\\..\\x\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=sub/x\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=..\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=D:x\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=a\" b\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=*\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=p?\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=a>b\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=a<b\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=a|b\n", "", true},
        {"CPL_80211g_SID1_HTMLfile=a\tb\n", "", true},
    };
    for (const auto& c : cases) {
        WriteBytes(FsPath("tpl.txt"), c.text);
        // Preset to the opposite of the expected answer, so the check fails unless the call sets
        // the flag.
        bool refused = !c.refused;
        EXPECT_EQ(c.command, m_engine.BuildHtmlArchiveCommand(Path("tpl.txt"), archive, folder, &refused).GetString())
            << c.text;
        EXPECT_EQ(refused, c.refused) << c.text;
    }
    bool refused = true;
    EXPECT_EQ("", m_engine.BuildHtmlArchiveCommand(Path("absent.txt"), archive, folder, &refused));
    EXPECT_FALSE(refused) << "an unreadable template names no archive";
}

}  // namespace
