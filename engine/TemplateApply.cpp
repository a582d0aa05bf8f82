// Writing a template into one device's configuration XML.
#include "DebugTrace.h"
#include "EnginePlatform.h"
#include "TemplateEngine.h"
#include "TemplateText.h"
#include "XmlInputChecks.h"
#include "XmlRuleDocument.h"

namespace {

// The device states read before the checks.
struct DeviceStates {
    // 1 stands for WEP and 2 for TKIP, as CheckChannelWidth reads them; 0 remains when the rule
    // gives no value.
    int cipherMode24;
    int cipherMode5;
    // True when both ap_mode values could be read, whatever they are.
    bool bothApModes;
};

// Leaves number untouched when the rule gives no value, so the caller's default survives.
bool ReadNumber(CXmlRuleDocument& document, LPCTSTR rule, int& number) {
    CString name, value;
    if (!document.GetRuleValue(rule, name, value)) return false;
    number = ReadDecimal(value);
    return true;
}

DeviceStates ReadDeviceStates(CTemplateEngine& engine, CXmlRuleDocument& document) {
    DeviceStates states = {0, 0, false};
    struct StateRule {
        const char* rule;
        int* target;
    };
    const StateRule kStates[] = {
        {"e:<wlan><inf[id=1]><wlmode>", &engine.m_nWlMode24},
        {"e:<wlan><inf[id=2]><wlmode>", &engine.m_nWlMode5},
        {"e:<wlan><inf[id=1]><multi><state>", &engine.m_nMultiState24},
        {"e:<wlan><inf[id=2]><multi><state>", &engine.m_nMultiState5},
        {"e:<wlan><inf[id=1]><wpa><wepmode>", &states.cipherMode24},
        {"e:<wlan><inf[id=2]><wpa><wepmode>", &states.cipherMode5},
    };
    for (const StateRule& state : kStates) ReadNumber(document, state.rule, *state.target);
    // Both reads finish before they are combined; joined directly by &&, a failed first read would
    // skip the second.
    bool apMode5 = ReadNumber(document, "e:<wlan><inf[id=2]><ap_mode>", engine.m_nApMode5);
    bool apMode24 = ReadNumber(document, "e:<wlan><inf[id=1]><ap_mode>", engine.m_nApMode24);
    states.bothApModes = apMode5 && apMode24;
    return states;
}

}  // namespace

int CTemplateEngine::ApplyTemplate(LPCTSTR xmlPath, LPCTSTR templatePath, const CString* channelLists) {
    // These defaults stand for whatever ReadDeviceStates cannot read. The AP modes start at -1
    // because 0 is the value the checks accept as AP mode.
    m_nMultiState24 = m_nMultiState5 = 0;
    m_nWlMode24 = m_nWlMode5 = 0;
    m_nApMode5 = m_nApMode24 = -1;
    ResetLists();

    CXmlRuleDocument document;
    if (!document.LoadXmlFile(xmlPath)) return 0;
    DeviceStates states = ReadDeviceStates(*this, document);

    LoadTemplateFile(templatePath);
    CheckChannels(document, channelLists);
    CheckChannelWidth(states.cipherMode24, 0);
    CheckChannelWidth(states.cipherMode5, 1);
    CheckMultiConfigSettings();
    bool bandwidth = HasBandwidthKeys();
    ClearAclLists(true, document);
    ResetTrafficControlRules(bandwidth, document);
    ClearVlanGroups(document);
    ClearCaptivePortalLists(document);
    DisableMultiSsids(true, document);
    CollectWepKeyIndexes();
    CheckRadiusServers(document);
    CheckAutoRekey(document);
    MapConsoleProtocol(document);
    NormalizeTemplateLists();

    // NormalizeTemplateLists fills KeyInfoList. If the checks left nothing to apply, the method
    // returns before SaveXmlFile.
    if (KeyInfoList.IsEmpty()) {
        ReportFormatted("|noValidMultiCfgSetting|%s", (LPCTSTR)m_strDeviceName);
        return 0;
    }
    // The argument selects the band: above 5 means 5 GHz, otherwise 2.4 GHz.
    CheckWepKeySharing(0);
    CheckWepKeySharing(7);
    document.EscapeXmlValues();

    // The walk reaches the entries that the channel keys append on the way.
    CStringArray rules;
    // GetNext runs after the body, so entries appended while the last one is being handled are
    // still found.
    for (POSITION pos = KeyInfoList.GetHeadPosition(); pos; KeyInfoList.GetNext(pos)) {
        TemplateEntry& entry = KeyInfoList.GetAt(pos);
        DebugTrace("KeyInfoList first = %s\n", (LPCTSTR)entry.key);  // keys only: values hold secrets
        // Template texts are in the host's code page; a UTF-8 document takes
        // them in UTF-8 (a value already in UTF-8 stays as it is).
        if (document.IsUtf8() && !IsWellFormedUtf8(entry.value.GetString(), entry.value.GetLength()))
            entry.value = GetEnginePlatform().AnsiToUtf8(entry.value);
        // Escaping follows the UTF-8 conversion and matches the document, whose values
        // EscapeXmlValues has already put in escaped form.
        entry.value = EscapeTemplateValue(entry.value);
        // The array is shared by all passes; without this, the previous key's rules would be
        // applied again.
        rules.RemoveAll();
        LookUpKeyRules(entry, states.bothApModes, rules);
        for (int i = 0; i < rules.GetSize(); ++i) document.ApplyRule(rules[i], true);
    }

    // Has to follow the walk, because it judges the width and cipher that the document holds by
    // then.
    FixChannelWidth(document);
    return document.SaveXmlFile() ? 1 : 0;
}
