// Helpers of the template loader, lookup, check and application tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "EnginePlatform.h"
#include "EngineTestFiles.h"
#include "TemplateEngine.h"
#include "XmlRuleDocument.h"

namespace enginetest {

struct RecordingPlatform : IEnginePlatform {
    std::vector<std::string> reports;
    std::vector<std::string> traces;
    bool IsMultiPlantMode() override { return false; }
    void ReportToHost(const CString& text) override { reports.push_back(text.GetString()); }
    void SendTrace(const CString& line) override { traces.push_back(line.GetString()); }
    // A platform that leaves the host's texts as they are.
    bool passAnsiThrough = false;
    CString AnsiToUtf8(const CString& text) override {
        return passAnsiThrough ? text : IEnginePlatform::AnsiToUtf8(text);
    }
};

typedef std::vector<std::pair<std::string, std::string>> Entries;

inline Entries ToEntries(const TemplateEntryList& list) {
    Entries entries;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const TemplateEntry& entry = list.GetNext(pos);
        entries.emplace_back(entry.key.GetString(), entry.value.GetString());
    }
    return entries;
}

inline std::vector<std::string> Keys(const TemplateEntryList& list) {
    std::vector<std::string> keys;
    for (auto& entry : ToEntries(list)) keys.push_back(entry.first);
    return keys;
}

inline bool HasKey(const TemplateEntryList& list, const std::string& key) {
    for (auto& entry : ToEntries(list))
        if (entry.first == key) return true;
    return false;
}

// Template lines joined with CR LF, as the host writes them.
inline std::string TemplateText(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// An engine with a recording platform and a scratch folder holding a copy
// of the device fixture.
class TemplateTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        m_previous = SetEnginePlatform(&m_platform);
        m_engine.m_strDeviceName = "AP-7";
        std::string device = ReadBytes(DataFile("engine/device.xml"));
        ASSERT_NE(std::string::npos, device.find("<cfg4410")) << "fixture not found";
        WriteBytes(FsPath("device.xml"), device);
    }
    void TearDown() override {
        SetEnginePlatform(m_previous);
        ScratchTest::TearDown();
    }

    // Changes the device copy with write rules before a test applies to it.
    void EditDevice(const std::vector<const char*>& rules) {
        CXmlRuleDocument doc;
        ASSERT_TRUE(doc.LoadXmlFile(Path("device.xml")));
        doc.EscapeXmlValues();
        for (const char* rule : rules) ASSERT_TRUE(doc.ApplyRule(rule, true)) << rule;
        ASSERT_TRUE(doc.SaveXmlFile());
    }
    void RemoveFromDevice(const char* parentRule, const char* child) {
        CXmlRuleDocument doc;
        ASSERT_TRUE(doc.LoadXmlFile(Path("device.xml")));
        doc.EscapeXmlValues();
        doc.RemoveChildren(parentRule, child);
        ASSERT_TRUE(doc.SaveXmlFile());
    }

    void WriteTemplate(const std::string& text) { WriteBytes(FsPath("template.txt"), text); }

    int Apply(const std::string& templateText, const CString* channelLists = nullptr) {
        WriteTemplate(templateText);
        return m_engine.ApplyTemplate(Path("device.xml"), Path("template.txt"), channelLists);
    }

    // The text that an "e" rule reads from the saved device XML;
    // "<none>" for a missing element, "<no text>" for an element without text.
    std::string Saved(const char* rule) {
        CXmlRuleDocument doc;
        if (!doc.LoadXmlFile(Path("device.xml"))) return "<unreadable>";
        CString name, value;
        bool hasValue = false;
        if (!doc.GetRuleValue(rule, name, value, &hasValue)) return "<none>";
        return hasValue ? std::string(value) : "<no text>";
    }

    RecordingPlatform m_platform;
    IEnginePlatform* m_previous = nullptr;
    CTemplateEngine m_engine;
};

}  // namespace enginetest
