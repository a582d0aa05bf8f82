// The batch task's template step linked in: a device XML with text after its
// root is cut after the root's closing line and applied once more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TarArchive.h"
#include "TaskMultiConfig.h"
#include "TestSupport.h"

namespace {

const char kTemplateText[] = "[2.4GHz_WirelessSettings]\r\nAWS_80211g_SSID=Batch Office\r\n";
// An element cut short after the root: the XML cannot be read as it is.
const char kJunk[] = "<trailer>cut short\r\n";

std::string DeviceXml() {
    const char* data = std::getenv("ZRX_TEST_DATA");
    std::string xml;
    tar::ReadFile(std::string(data ? data : "tests/data") + "/engine/device.xml", xml);
    return xml;
}

// The device XML with its root's opening tag as the first line.
std::string RootFirst(std::string xml) {
    xml.erase(0, xml.find('\n') + 1);  // the declaration
    const std::string open = "<cfg4410 version=\"2.1\">";
    xml.replace(xml.find(open), open.size(), "<cfg4410>");
    return xml;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(TaskTemplateStepTest, TextAfterTheRootIsCutAndTheTemplateAppliedAgain) {
    const std::string folder = testing_support::MakeTempFolder("taskxml");
    const std::string templatePath = folder + "\\batch.txt";
    const std::string xmlPath = folder + "\\dev_1_.xml";
    ASSERT_TRUE(tar::WriteFile(templatePath, kTemplateText));
    const std::string xml = DeviceXml();
    ASSERT_FALSE(xml.empty());
    const struct {
        const char* name;
        std::string text;  // empty: no file
        int result;
        bool applied;      // the file now holds the template's SSID
        bool junkKept;
    } cases[] = {
        {"well formed", xml, 1, true, false},
        {"text after the root", RootFirst(xml) + kJunk, 1, true, false},
        // Its first line is no opening tag: no line closes it, nothing is cut.
        {"text after the root, declaration first", xml + kJunk, 0, false, true},
        {"no file", "", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(xmlPath.c_str());
        if (!c.text.empty()) ASSERT_TRUE(tar::WriteFile(xmlPath, c.text));
        CTaskMultiConfig task("127.0.0.1", 1, "dev", templatePath.c_str());
        task.m_strXmlFile = xmlPath.c_str();
        EXPECT_EQ(task.UpdateXmlByTemplate(), c.result);
        std::string after;
        tar::ReadFile(xmlPath, after);
        EXPECT_EQ(after.find("Batch Office") != std::string::npos, c.applied);
        EXPECT_EQ(after.find("cut short") != std::string::npos, c.junkKept);
        if (c.applied) EXPECT_TRUE(EndsWith(after, "</cfg4410>\n") || EndsWith(after, "</cfg4410>\r\n")) << after;
        EXPECT_EQ(GetFileAttributesA((xmlPath + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES) << "no staging file left";
    }
    for (const std::string& file : {xmlPath, templatePath}) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
