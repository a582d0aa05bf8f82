// The rule lookup of the template application: the key dispatch, the rule
// families of FindRuleForKey, the special keys and the write rule.
#include <cstring>
#include <vector>

#include "ConfigRuleTable.h"
#include "RuleNames.h"
#include "TemplateEngine.h"
#include "TemplateText.h"

namespace {

// ---- Key dispatch ----------------------------------------------------------

const char* const kBandwidthWords[] = {"BW_RuleType",      "BW_Band",        "BW_Ssid",
                                       "BW_DownlinkSpeed", "BW_UplinkSpeed", "BW_DownlinkSpeed_Type",
                                       "BW_UplinkSpeed_Type"};
// The same words in the order they are removed for the number.
const char* const kBandwidthStripOrder[] = {"BW_RuleType",         "BW_Band",          "BW_Ssid",
                                            "BW_DownlinkSpeed_Type", "BW_UplinkSpeed_Type", "BW_DownlinkSpeed",
                                            "BW_UplinkSpeed"};
const char* const kVlanGroupWords[] = {
    "VLAN_Vid",         "VLAN_Name",        "VLAN_Mgmt",    "VLAN_Ethernet1Vid", "VLAN_Ethernet2Vid",
    "VLAN_PrimaryGVid", "VLAN_PrimaryAVid", "VLAN_MSGvid1", "VLAN_MSGvid2",      "VLAN_MSGvid3",
    "VLAN_MSGvid4",     "VLAN_MSGvid5",     "VLAN_MSGvid6", "VLAN_MSGvid7",      "VLAN_MSAvid1",
    "VLAN_MSAvid2",     "VLAN_MSAvid3",     "VLAN_MSAvid4", "VLAN_MSAvid5",      "VLAN_MSAvid6",
    "VLAN_MSAvid7"};
const char* const kScheduleWords[] = {"SCH_Name", "SCH_Ssid",  "SCH_ItemEnable", "SCH_SUM",       "SCH_MON",
                                      "SCH_TUE",  "SCH_WED",   "SCH_THU",        "SCH_FRI",       "SCH_SAT",
                                      "SCH_START", "SCH_END",  "SCH_ALLDAT",     "SCH_OVERNIGHT", "SCH_WIRELESS"};

// The highest VLAN group a template may set.
const int kLastVlanGroupBothBands = 15;
const int kLastVlanGroup = 18;

bool HasBandwidthWord(const CString& key) { return ContainsAny(key, kBandwidthWords); }
bool HasScheduleWord(const CString& key) { return ContainsAny(key, kScheduleWords); }
bool HasVlanGroupWord(const CString& key) {
    for (const char* word : kVlanGroupWords) {
        if (std::strcmp(word, "VLAN_Mgmt") == 0 && Contains(key, "VLAN_MgmtVid")) continue;  // the fixed management VLAN
        if (Contains(key, word)) return true;
    }
    return false;
}

int NumberZero(const CString&) { return 0; }
int NumberOne(const CString&) { return 1; }
int DigitAfterSsid(const CString& key) { return DigitAfter(key, "SSID"); }
int DigitAfterUnderscoreSid(const CString& key) { return DigitAfter(key, "_SID"); }
int DigitAfterSid(const CString& key) { return DigitAfter(key, "SID"); }
int BandwidthNumber(const CString& key) { return StrippedNumber(key, kBandwidthStripOrder); }
int VlanGroupNumber(const CString& key) { return StrippedNumber(key, kVlanGroupWords); }
int ScheduleNumber(const CString& key) { return StrippedNumber(key, kScheduleWords); }

struct KeyDispatchRow {
    const char* allOf[3];                  // the key contains each of them
    bool (*hasWord)(const CString& key);   // and one of its family's words (NULL: no test)
    int (*number)(const CString& key);
    int familyCode;
    bool groupLimit;                       // passed over above the last VLAN group
};

// The first row whose test holds decides; keys that fit none take the
// per-SSID rules and the main rules.
const KeyDispatchRow kKeyDispatch[] = {
    {{"MUL", "SSID"}, nullptr, DigitAfterSsid, 0, false},
    {{"MUL"}, nullptr, NumberZero, 0, false},
    {{"CPL_80211"}, nullptr, DigitAfterUnderscoreSid, 1, false},
    {{}, HasBandwidthWord, BandwidthNumber, 4, false},
    {{"VLAN"}, HasVlanGroupWord, VlanGroupNumber, 5, true},
    {{"VLAN"}, nullptr, NumberOne, 6, false},
    {{"SCH_"}, HasScheduleWord, ScheduleNumber, 7, false},
    {{"SCH_"}, nullptr, NumberZero, 0, false},
    {{"Flt", "acl", "SID"}, nullptr, DigitAfterSid, 0, false},
};

bool RowHolds(const KeyDispatchRow& row, const CString& key) {
    for (const char* word : row.allOf)
        if (word && !Contains(key, word)) return false;
    return !row.hasWord || row.hasWord(key);
}

// The per-SSID age-out and RSSI rules, one per band and setting.
const int kFirstPerSsidRule = 176;
const int kPerSsidRuleCount = 10;
const int kMultiSsidCount = 7;

int FirstPerSsidRule(const CString& key) {
    for (int i = 0; i < kPerSsidRuleCount; ++i)
        if (Contains(ConfigRuleTable[kFirstPerSsidRule + i], key)) return i;
    return -1;
}

// ---- Rule families -----------------------------------------------------------

const int kLastMainRule = 175;

// The first rule of the range whose flat-file name is the key; formatted
// with (a, b) unless plain.
CString FindInRange(const CString& key, int first, int last, bool plain, int a = 0, int b = 0) {
    if (plain) {
        const int row = FirstRowNamed(key, first, last);
        return row >= 0 ? CString(ConfigRuleTable[row]) : CString();
    }
    for (int i = first; i <= last; ++i)
        if (FormattedRowNameMatches(i, key, a, b)) return FormatRule(i, a, b);
    return CString();
}

struct NumberedFamily {
    int familyCode;
    int first;
    int last;
    bool plain;  // unformatted; else formatted with (number, number)
};

const NumberedFamily kNumberedFamilies[] = {
    {4, 264, 270, false},  // traffic-control rules
    {5, 327, 347, false},  // VLAN groups
    {6, 305, 326, true},   // VLAN settings
    {7, 272, 286, false},  // schedule rules
};

// Captive portal: the numbered items of one SSID.
struct CaptiveItems {
    const char* suffixes[4];  // the key names P5 or P24 followed by one of them
    bool stripDigest;         // "_enc" is removed for the item number too
    int first;
    int last;
};

const CaptiveItems kCaptiveItems[] = {
    {{"_Local_Username", "_Local_Password", "_Local_Group"}, true, 287, 292},
    {{"_Local_Passcode", "_Local_Duration", "_Local_LastActiveDay", "_Local_UserLimit"}, false, 293, 300},
    {{"_IPFilter_IP", "_IPFilter_Mask"}, false, 301, 304},
};
const int kFirstCaptiveRule = 186;
const int kLastCaptiveRule = 262;

const size_t kCaptiveItemKinds = sizeof kCaptiveItems / sizeof kCaptiveItems[0];

// The item names of one SSID: for each kind of items, each suffix with the
// prefix of each band, in the order they are tried.
struct CaptiveNames {
    std::vector<CString> names[kCaptiveItemKinds];
};

CaptiveNames MakeCaptiveNames(int ssid) {
    CaptiveNames made;
    CString prefixes[2];
    prefixes[0].Format("CPL_80211a_SID%d", ssid);
    prefixes[1].Format("CPL_80211g_SID%d", ssid);
    for (size_t kind = 0; kind < kCaptiveItemKinds; ++kind) {
        for (const char* suffix : kCaptiveItems[kind].suffixes) {
            if (!suffix) continue;
            for (const CString& prefix : prefixes) made.names[kind].push_back(prefix + suffix);
        }
    }
    return made;
}

// The names of the SSIDs a key can name (one digit) are made once.
const int kNamedSsids = 10;

CString FindCaptiveRule(const CString& key, int ssid) {
    static const std::vector<CaptiveNames> cached = [] {
        std::vector<CaptiveNames> all;
        for (int i = 0; i < kNamedSsids; ++i) all.push_back(MakeCaptiveNames(i));
        return all;
    }();
    CaptiveNames other;
    if (ssid < 0 || ssid >= kNamedSsids) other = MakeCaptiveNames(ssid);
    const CaptiveNames& names = ssid >= 0 && ssid < kNamedSsids ? cached[ssid] : other;
    int id = Contains(key, "80211g") ? ssid + 1 : ssid + 9;
    for (size_t kind = 0; kind < kCaptiveItemKinds; ++kind) {
        const CaptiveItems& items = kCaptiveItems[kind];
        bool named = false;
        CString rest = key;
        for (const CString& name : names.names[kind]) {
            if (Contains(key, name)) named = true;
            rest.Replace(name, "");
        }
        if (!named) continue;
        if (items.stripDigest) rest.Replace("_enc", "");
        int item = ReadDecimal(rest);
        for (int i = items.first; i <= items.last; ++i)
            if (FormattedRowNameMatches(i, key, ssid, item, id, item)) return FormatRule(i, ssid, item, id, item);
        return CString();
    }
    return FindInRange(key, kFirstCaptiveRule, kLastCaptiveRule, false, ssid, id);
}

// Multi-SSID WEP keys address the band's shared key slot that the SSID's
// key index names.
struct MultiSsidWepBand {
    const char* bandWord;
    int bandId;
    const char* keyName;
    const char* digestName;
    int keyRule;
    int digestRule;
    int firstField;  // Wep_Status, KeyIndex, KeyType, KeySize
    int lastField;
};

const MultiSsidWepBand kMultiSsidWepBands[] = {
    {"11a", 2, "MUL_80211a_SSID%i_Key", "MUL_80211a_SSID%i_Key_enc", 440, 446, 436, 439},
    {"11g", 1, "MUL_80211g_SSID%i_Key", "MUL_80211g_SSID%i_Key_enc", 445, 447, 441, 444},
};
const int kFirstWepStatusRule = 436;
const int kLastWepStatusRule = 444;

bool IsMultiSsidWepField(const CString& key) {
    static const char* const kLongFields[] = {"KeyType", "KeySize", "Key_enc"};
    if (!Contains(key, "SSID") || !Contains(key, "MUL")) return false;
    return (ContainsAny(key, kLongFields) && key.GetLength() == 24) ||
           (Contains(key, "Key") && key.GetLength() == 20);
}

CString FindMultiSsidWepRule(const WepKeyIndexList& pairs, const CString& key, int ssid) {
    for (const MultiSsidWepBand& band : kMultiSsidWepBands) {
        if (!Contains(key, band.bandWord)) continue;
        CString keyName, digestName;
        keyName.Format(band.keyName, ssid);
        digestName.Format(band.digestName, ssid);
        CString found;
        for (POSITION pos = pairs.GetHeadPosition(); pos;) {
            const WepKeyIndexPair& pair = pairs.GetNext(pos);
            if (pair.nSsid != ssid || pair.nBand != band.bandId) continue;
            if (key == keyName) return FormatRule(band.keyRule, ssid, pair.nKeyIndex);
            if (key == digestName) return FormatRule(band.digestRule, ssid, pair.nKeyIndex);
            for (int i = band.firstField; i <= band.lastField; ++i) {
                CString rule = FormatRule(i, ssid, pair.nKeyIndex);
                if (Contains(rule, key) && !FlatFileName(rule).IsEmpty()) {
                    found = rule;  // the last pair decides
                    break;
                }
            }
        }
        return found;
    }
    return CString();
}

const int kFirstMultiSsidRule = 349;  // 348 and 378 carry no flat-file name
const int kLastMultiSsidRule = 417;
const int kMultiStatusRule24 = 378;

// What a multi-SSID row's second number adds to the SSID: the captive-portal
// SSID ids are 2.4 GHz 1-8, 5 GHz 9-16. Read from the rows once.
int SecondNumberOffset(int row) {
    static const std::vector<int> offsets = [] {
        std::vector<int> all(kLastMultiSsidRule + 1, 0);
        for (int i = kFirstMultiSsidRule; i <= kLastMultiSsidRule; ++i) {
            const char* text = ConfigRuleTable[i];
            if (!std::strstr(text, "_captivalportal")) continue;
            if (std::strstr(text, "80211a")) all[i] = 9;
            else if (std::strstr(text, "80211g")) all[i] = 1;
        }
        return all;
    }();
    return offsets[row];
}

CString FindMultiSsidRule(const WepKeyIndexList& pairs, const CString& key, int ssid) {
    if (Contains(key, "SSID") && Contains(key, "MUL") && Contains(key, "_Wep_Status")) {
        for (int i = kFirstWepStatusRule; i <= kLastWepStatusRule; ++i) {
            CString rule = FormatRule(i, ssid, ssid);
            if (Contains(rule, key)) return NameMatches(rule, key) ? rule : CString();
        }
        return CString();
    }
    if (IsMultiSsidWepField(key)) return FindMultiSsidWepRule(pairs, key, ssid);
    for (int i = kFirstMultiSsidRule; i <= kLastMultiSsidRule; ++i) {
        if (i == kMultiStatusRule24) continue;
        const int second = ssid + SecondNumberOffset(i);
        if (FormattedRowNameMatches(i, key, ssid, second)) return FormatRule(i, ssid, second);
    }
    return CString();
}

CString FindCandidate(const CTemplateEngine& engine, const CString& key, int number, int familyCode) {
    if (familyCode < 0) {
        if (number < 0 || number >= kPerSsidRuleCount) return CString();
        const int row = kFirstPerSsidRule + number;
        return FormattedRowNameMatches(row, key, familyCode + 8) ? FormatRule(row, familyCode + 8) : CString();
    }
    if (familyCode == 1) return number >= 0 ? FindCaptiveRule(key, number) : CString();
    if (number == 0) return FindInRange(key, 0, kLastMainRule, true);
    if (number < 1) return CString();
    if (familyCode == 0) return FindMultiSsidRule(engine.m_wepKeyIndexList, key, number);
    for (const NumberedFamily& family : kNumberedFamilies)
        if (family.familyCode == familyCode) return FindInRange(key, family.first, family.last, family.plain, number, number);
    return CString();
}

// ---- Special keys ------------------------------------------------------------

enum SpecialResult {
    NOT_SPECIAL,   // the next step decides
    SPECIAL_RULE,  // rule holds the rule for MakeModifyRule
    PASSED_OVER    // a special key that is not applied
};

struct ChannelKey {
    const char* key;
    int autoChannelRule;
    int channelRule;
};
const ChannelKey kChannelKeys[] = {{"AWS_80211a_Channel", 451, 453}, {"AWS_80211g_Channel", 452, 454}};
const char kFixedChannel[] = "NoAuto=";
const int kFixedChannelLength = 7;

SpecialResult MapChannelKey(CTemplateEngine& engine, TemplateEntry& entry, CString& rule) {
    for (const ChannelKey& channel : kChannelKeys) {
        if (entry.key != channel.key) continue;
        if (entry.value == "Auto") {
            entry.value = "1";
            rule = ConfigRuleTable[channel.autoChannelRule];
        } else if (Contains(entry.value, kFixedChannel)) {
            entry.value = entry.value.Mid(kFixedChannelLength);
            rule = ConfigRuleTable[channel.channelRule];
        } else {
            // Auto channel off now; the appended entry writes the channel
            // later in the same walk. It is escaped again when reached.
            engine.KeyInfoList.AddTail(
                TemplateEntry{entry.key, CString(kFixedChannel) + UnescapeTemplateValue(entry.value)});
            entry.value = "0";
            rule = ConfigRuleTable[channel.autoChannelRule];
        }
        return SPECIAL_RULE;
    }
    return NOT_SPECIAL;
}

// The primary SSIDs' WEP keys of each band.
struct PrimaryWepBand {
    const char* bandWord;
    int bandId;
    int CTemplateEngine::*activeKey;
    const char* keyPrefix;
    int keyRule;
    int digestRule;
};
const PrimaryWepBand kPrimaryWepBands[] = {
    {"11a", 2, &CTemplateEngine::m_nActiveKey5, "SCR_80211a_key", 456, 462},
    {"11g", 1, &CTemplateEngine::m_nActiveKey24, "SCR_80211g_key", 457, 463},
};
const int kDefaultKeyRule = 455;
const int kFirstKeyFieldRule = 458;  // key type and key size of each band
const int kLastKeyFieldRule = 461;

const PrimaryWepBand* BandOfKey(const CString& key) {
    for (const PrimaryWepBand& band : kPrimaryWepBands)
        if (Contains(key, band.bandWord)) return &band;
    return nullptr;
}

SpecialResult MapActiveKeyIndex(CTemplateEngine& engine, TemplateEntry& entry, CString& rule) {
    if (!Contains(entry.key, "active_key_index")) return NOT_SPECIAL;
    const PrimaryWepBand* band = BandOfKey(entry.key);
    if (!band) return PASSED_OVER;  // no band element to write
    int index = KeyIndexFromName(entry.value);
    if (index) engine.*band->activeKey = index;
    rule = FormatRule(kDefaultKeyRule, band->bandId);
    return SPECIAL_RULE;
}

// The key slot of a band's active key; passed over while it is unset.
SpecialResult ActiveSlotRule(const CTemplateEngine& engine, const PrimaryWepBand& band, int ruleIndex,
                             CString& rule) {
    int active = engine.*band.activeKey;
    if (active < 1) return PASSED_OVER;
    rule = FormatRule(ruleIndex, 1, active);
    return SPECIAL_RULE;
}

// The key names of the primary WEP keys, in the order they are tried: key
// 1-4, each band, the key and its digest twin.
struct PrimaryWepKeyName {
    CString key;
    CString digest;
    const PrimaryWepBand* band;
};

const std::vector<PrimaryWepKeyName>& PrimaryWepKeyNames() {
    static const std::vector<PrimaryWepKeyName> names = [] {
        std::vector<PrimaryWepKeyName> all;
        for (char digit = '1'; digit <= '4'; ++digit) {
            for (const PrimaryWepBand& band : kPrimaryWepBands) {
                CString key = CString(band.keyPrefix) + digit;
                all.push_back(PrimaryWepKeyName{key, key + "_enc", &band});
            }
        }
        return all;
    }();
    return names;
}

SpecialResult MapPrimaryWepKey(CTemplateEngine& engine, TemplateEntry& entry, CString& rule) {
    for (const PrimaryWepKeyName& name : PrimaryWepKeyNames()) {
        if (entry.key == name.key) return ActiveSlotRule(engine, *name.band, name.band->keyRule, rule);
        if (entry.key == name.digest) return ActiveSlotRule(engine, *name.band, name.band->digestRule, rule);
    }
    return NOT_SPECIAL;
}

SpecialResult MapPrimaryKeyField(CTemplateEngine& engine, TemplateEntry& entry, CString& rule) {
    const PrimaryWepBand* band = BandOfKey(entry.key);
    if (!band) return NOT_SPECIAL;
    for (int i = kFirstKeyFieldRule; i <= kLastKeyFieldRule; ++i) {
        if (!Contains(ConfigRuleTable[i], entry.key)) continue;
        int active = engine.*band->activeKey;
        if (active < 1) return PASSED_OVER;
        rule = FormatRule(i, active);
        return SPECIAL_RULE;
    }
    return NOT_SPECIAL;
}

// MAC lists: each band's own and per-SSID access lists, the captive-portal
// white lists (MBP).
struct MacListBand {
    int bandId;
    const char* filterWord;  // formatted with the SSID number 0-7
    const char* bypassWord;
    int firstBypassSsidId;   // captive-portal SSID id of SSID 0
};
const MacListBand kMacListBands[] = {
    {2, "Flt_80211a_filter_mac_SID%d_add", "MBP_80211a_SSID%d_mac_add", 9},
    {1, "Flt_80211g_filter_mac_SID%d_add", "MBP_80211g_SSID%d_mac_add", 1},
};
const int kFilterMacNumberPosition = 30;
const int kBypassMacNumberPosition = 24;
const int kLastBypassMac = 64;
const int kBandAclRule = 464;
const int kSsidAclRule = 471;
const int kWhiteListRule = 467;

// A MAC list word of one SSID and band, in the order the words are tried:
// SSID 0-7, each band.
struct MacListWord {
    CString word;
    int ssid;
    const MacListBand* band;
};

std::vector<MacListWord> MacListWords(const char* MacListBand::*word) {
    std::vector<MacListWord> words;
    for (int ssid = 0; ssid <= kMultiSsidCount; ++ssid) {
        for (const MacListBand& band : kMacListBands) {
            CString text;
            text.Format(band.*word, ssid);
            words.push_back(MacListWord{text, ssid, &band});
        }
    }
    return words;
}

// The first word the key holds, or NULL.
const MacListWord* FindMacListWord(const std::vector<MacListWord>& words, const CString& key) {
    for (const MacListWord& word : words)
        if (Contains(key, word.word)) return &word;
    return nullptr;
}

SpecialResult MapFilterMac(CTemplateEngine&, TemplateEntry& entry, CString& rule) {
    static const std::vector<MacListWord> words = MacListWords(&MacListBand::filterWord);
    const MacListWord* found = FindMacListWord(words, entry.key);
    if (!found) return NOT_SPECIAL;
    int mac = ReadDecimalFrom(entry.key, kFilterMacNumberPosition);
    rule = found->ssid == 0 ? FormatRule(kBandAclRule, found->band->bandId, mac)
                            : FormatRule(kSsidAclRule, found->band->bandId, found->ssid, mac);
    return SPECIAL_RULE;
}

SpecialResult MapBypassMac(CTemplateEngine&, TemplateEntry& entry, CString& rule) {
    static const std::vector<MacListWord> words = MacListWords(&MacListBand::bypassWord);
    const MacListWord* found = FindMacListWord(words, entry.key);
    if (!found) return NOT_SPECIAL;
    int mac = ReadDecimalFrom(entry.key, kBypassMacNumberPosition);
    if (mac > kLastBypassMac) return PASSED_OVER;
    rule = FormatRule(kWhiteListRule, found->band->firstBypassSsidId + found->ssid, mac);
    return SPECIAL_RULE;
}

typedef SpecialResult (*SpecialStep)(CTemplateEngine& engine, TemplateEntry& entry, CString& rule);
const SpecialStep kSpecialSteps[] = {MapChannelKey,      MapActiveKeyIndex, MapPrimaryWepKey,
                                     MapPrimaryKeyField, MapFilterMac,      MapBypassMac};

}  // namespace

void CTemplateEngine::LookUpKeyRules(TemplateEntry& entry, bool bothApModes, CStringArray& rules) {
    const CString key = entry.key;
    CString out;
    for (const KeyDispatchRow& row : kKeyDispatch) {
        if (!RowHolds(row, key)) continue;
        int number = row.number(key);
        if (row.groupLimit && number > (bothApModes ? kLastVlanGroupBothBands : kLastVlanGroup)) return;
        if (FindRuleForKey(entry, out, number, row.familyCode)) rules.Add(out);
        return;
    }
    // Settings that the band and each of its multi-SSIDs carry: one write per SSID.
    int perSsid = FirstPerSsidRule(key);
    if (perSsid >= 0) {
        for (int ssid = 1; ssid <= kMultiSsidCount; ++ssid)
            if (FindRuleForKey(entry, out, perSsid, ssid - 8)) rules.Add(out);
    }
    if (FindRuleForKey(entry, out, 0, 0)) rules.Add(out);
}

bool CTemplateEngine::FindRuleForKey(TemplateEntry& entry, CString& out, int number, int familyCode) {
    CString candidate = FindCandidate(*this, entry.key, number, familyCode);
    if (!candidate.IsEmpty()) return MakeModifyRule(entry, candidate, out);
    return MapSpecialKeyRule(entry, out);
}

bool CTemplateEngine::MakeModifyRule(const TemplateEntry& entry, LPCTSTR rule, CString& out) {
    const size_t length = rule ? std::strlen(rule) : 0;
    if (length < 2) return false;  // no type letter and ":" to replace
    const char kHead[] = "m:[VAL=";
    const char kValueEnd[] = "]:";
    const int valueLength = entry.value.GetLength();
    const int total = static_cast<int>(sizeof kHead - 1 + valueLength + sizeof kValueEnd - 1 + (length - 2));
    CString made;
    char* at = made.GetBufferSetLength(total);
    std::memcpy(at, kHead, sizeof kHead - 1);
    at += sizeof kHead - 1;
    std::memcpy(at, entry.value.GetString(), static_cast<size_t>(valueLength));
    at += valueLength;
    std::memcpy(at, kValueEnd, sizeof kValueEnd - 1);
    at += sizeof kValueEnd - 1;
    std::memcpy(at, rule + 2, length - 2);
    made.ReleaseBuffer(total);
    out = std::move(made);
    return true;
}

bool CTemplateEngine::MapSpecialKeyRule(TemplateEntry& entry, CString& out) {
    for (SpecialStep step : kSpecialSteps) {
        CString rule;
        switch (step(*this, entry, rule)) {
        case NOT_SPECIAL:
            continue;
        case SPECIAL_RULE:
            return MakeModifyRule(entry, rule, out);
        case PASSED_OVER:
            return false;
        }
    }
    return false;
}
