#include "TemplateLoader.h"

#include <cstdio>
#include <string>

#include "TemplateText.h"

namespace {

const int kBandwidthCap = 300;
const int kLastFilterMac = 256;
// Filter keys of the form Flt_80211a_filter_mac_addN carry N from here on.
const int kFilterNumberPosition = 25;
const int kPassphraseHexLength = 64;

// What the loader does with a line once its list is chosen.
enum LoadHandling {
    LOAD_PLAIN,
    LOAD_BANDWIDTH,   // the two bandwidth totals are capped
    LOAD_CAPTIVE,     // secrets get a digest twin; two counters are dropped
    LOAD_SECURITY,    // secrets and passphrases get their twins at the front
    LOAD_FILTER,      // MAC entries above the last slot are dropped
    LOAD_MULTI_SSID   // sorted by SSID; secrets of the SSID lists get twins
};

struct LoadRoute {
    const char* family;      // the key contains it
    const char* bandMarker;  // and this, when set
    int section;             // for LOAD_MULTI_SSID the band's general list
    int firstSsidSection;    // LOAD_MULTI_SSID: the band's list of SSID 1
    LoadHandling handling;
};

// The first row whose test holds decides.
const LoadRoute kLoadRoutes[] = {
    {"SYS", nullptr, SECTION_SYS, -1, LOAD_PLAIN},
    {"Arf", nullptr, SECTION_ARF, -1, LOAD_PLAIN},
    {"BW_", nullptr, SECTION_BW, -1, LOAD_BANDWIDTH},
    {"SCH_", nullptr, SECTION_SCH, -1, LOAD_PLAIN},
    {"CPL", nullptr, SECTION_CPL, -1, LOAD_CAPTIVE},
    {"AWS", "_80211a_", SECTION_AWS5, -1, LOAD_PLAIN},
    {"VLAN", nullptr, SECTION_VLAN, -1, LOAD_PLAIN},
    {"MBP_", nullptr, SECTION_MBP, -1, LOAD_PLAIN},
    {"SCR", "_80211a_", SECTION_SCR5, -1, LOAD_SECURITY},
    {"Flt", "_80211a_", SECTION_FLT5, -1, LOAD_FILTER},
    {"AWS", "_80211g_", SECTION_AWS24, -1, LOAD_PLAIN},
    {"SCR", "_80211g_", SECTION_SCR24, -1, LOAD_SECURITY},
    {"Flt", "_80211g_", SECTION_FLT24, -1, LOAD_FILTER},
    {"MUL", "_80211a_", SECTION_MUL5, SECTION_MUL5_SSID1, LOAD_MULTI_SSID},
    {"MUL", "_80211g_", SECTION_MUL24, SECTION_MUL24_SSID1, LOAD_MULTI_SSID},
};

const char* const kBandwidthTotals[] = {"BW_DownlinkBandwidth", "BW_UplinkBandwidth"};
const char* const kCaptiveSecrets[] = {"_Remote_RadiusSecret", "_Remote_SecRadiusSecret",
                                       "_Remote_ThiRadiusSecret", "_LDAP_Password", "_Local_Password"};
const char* const kCaptiveDropped[] = {"_Local_RuleSettingsNumber", "_Local_PasscodeSettingsNumber"};
const char* const kSsidWords[] = {"SSID1", "SSID2", "SSID3", "SSID4", "SSID5", "SSID6", "SSID7"};

// Which keys of a family are secrets: the WEP key by its word and exact
// length, the others by a word; passphrases also get a format twin.
struct SecretFamily {
    const char* wepKeyWord;
    int wepKeyLength;
    const char* const* words;
    size_t wordCount;
    const char* passphraseWord;
};

const char* const kSecuritySecretWords[] = {"passphrase", "radius_secret", "radius_bksecret", "radius_accsecret",
                                            "radius_bkaccsecret"};
const char* const kMultiSsidSecretWords[] = {"PassPhrase", "Radius_Secret", "Radius_bksecret", "Radius_accsecret",
                                             "Radius_bkaccsecret"};
const SecretFamily kSecuritySecrets = {"key", 15, kSecuritySecretWords, 5, "passphrase"};    // SCR_80211a_key1
const SecretFamily kMultiSsidSecrets = {"Key", 20, kMultiSsidSecretWords, 5, "PassPhrase"};  // MUL_80211a_SSID1_Key

bool IsSecret(const CString& key, const SecretFamily& family) {
    if (Contains(key, family.wepKeyWord) && key.GetLength() == family.wepKeyLength) return true;
    return ContainsAny(key, family.words, family.wordCount);
}

// Format twin values: "0" for a 64-digit key, "1" for a passphrase. The
// lenient form leaves the value empty above 64 characters.
enum FormatKind { FORMAT_STRICT, FORMAT_LENIENT };

CString PassphraseFormat(const CString& passphrase, FormatKind kind) {
    int length = passphrase.GetLength();
    if (length == kPassphraseHexLength) return "0";
    if (kind == FORMAT_LENIENT && length > kPassphraseHexLength) return "";
    return "1";
}

// Stores an entry of a list whose secrets go to the front: the secret, then
// its digest twin ahead of it; the format twin at the tail, or at the front
// ahead of the digest twin.
void StoreFrontLoaded(CTemplateEngine& engine, TemplateEntryList& list, const TemplateEntry& entry,
                      const SecretFamily& family, FormatKind kind, bool formatAtFront) {
    if (!IsSecret(entry.key, family)) {
        list.AddTail(entry);
        return;
    }
    list.AddHead(entry);
    list.AddHead(TemplateEntry{entry.key + "_enc", engine.DigestToSwappedHex(entry.value)});
    if (!Contains(entry.key, family.passphraseWord)) return;
    TemplateEntry format{entry.key + "format", PassphraseFormat(entry.value, kind)};
    if (formatAtFront)
        list.AddHead(format);
    else
        list.AddTail(format);
}

// The file's text as the C library reads it in text mode.
std::string ReadText(FILE* file) {
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    return text;
}

// The line from at without its line break; at moves past the break. False
// at the end of the text.
bool ReadLine(const std::string& text, size_t& at, CString& line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > at && text[end - 1] == '\r') --end;
    line = CString(text.data() + at, static_cast<int>(end - at));
    at = next;
    return true;
}

const LoadRoute* FindRoute(const CString& key) {
    for (const LoadRoute& route : kLoadRoutes) {
        if (!Contains(key, route.family)) continue;
        if (route.bandMarker && !Contains(key, route.bandMarker)) continue;
        return &route;
    }
    return nullptr;
}

bool IsBeyondLastFilterMac(const CString& key) {
    return key.GetLength() >= kFilterNumberPosition &&
           ReadDecimalFrom(key, kFilterNumberPosition) > kLastFilterMac;
}

int SsidSection(const LoadRoute& route, const CString& key) {
    for (int i = 0; i < 7; ++i)
        if (Contains(key, kSsidWords[i])) return route.firstSsidSection + i;
    return route.section;
}

}  // namespace

CString CTemplateEngine::GetKeyPart(const CString& line) {
    int equals = line.Find('=');
    return equals < 0 ? CString() : line.Left(equals);
}

CString CTemplateEngine::GetValuePart(const CString& line) {
    int equals = line.Find('=');
    return equals < 0 ? CString() : line.Mid(equals + 1);
}

void ClampBandwidthText(TemplateEntry& entry) {
    if (ReadDecimal(entry.value) > kBandwidthCap) entry.value = "300";
}

void ClampBandwidthEntries(TemplateEntryList& list) {
    static const char* const kSpeedWords[] = {"BW_DownlinkSpeed", "BW_UplinkSpeed"};
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        TemplateEntry& entry = list.GetNext(pos);
        if (!ContainsAny(entry.key, kSpeedWords) || Contains(entry.key, "Type")) continue;
        CString word = Contains(entry.key, kSpeedWords[0]) ? kSpeedWords[0] : kSpeedWords[1];
        CString partner = word + "_Type" + entry.key.Mid(word.GetLength());
        bool inMegabits = FindEntry(list, [&partner](const TemplateEntry& e) {
                              return e.key == partner && e.value == "Mbits/sec";
                          }) != nullptr;
        if (inMegabits && ReadDecimal(entry.value) > kBandwidthCap) entry.value = "300";
    }
}

void CTemplateEngine::LoadTemplateFile(LPCTSTR templatePath) {
    if (!templatePath) return;
    FILE* file = std::fopen(templatePath, "r");
    if (!file) return;
    const std::string text = ReadText(file);
    std::fclose(file);

    CString line;
    for (size_t at = 0; ReadLine(text, at, line);) {
        if (!line.IsEmpty() && line[0] == '[') continue;  // a section header
        TemplateEntry entry{GetKeyPart(line), GetValuePart(line)};

        if (entry.key == "SYS_Password") {
            TemplateEntryList& list = SectionList(SECTION_SYS);
            list.AddTail(entry);
            list.AddTail(TemplateEntry{"SYS_Password_enc", DigestToSwappedHex(entry.value)});
            continue;
        }
        if (!IsFilled(entry)) continue;
        const LoadRoute* route = FindRoute(entry.key);
        if (!route) continue;

        TemplateEntryList& list = SectionList(route->section);
        switch (route->handling) {
        case LOAD_PLAIN:
            list.AddTail(entry);
            break;
        case LOAD_BANDWIDTH:
            for (const char* total : kBandwidthTotals)
                if (entry.key == total) ClampBandwidthText(entry);
            list.AddTail(entry);
            break;
        case LOAD_CAPTIVE:
            if (ContainsAny(entry.key, kCaptiveDropped)) break;
            list.AddTail(entry);
            if (ContainsAny(entry.key, kCaptiveSecrets))
                list.AddTail(TemplateEntry{entry.key + "_enc", DigestToSwappedHex(entry.value)});
            break;
        case LOAD_FILTER:
            if (!IsBeyondLastFilterMac(entry.key)) list.AddTail(entry);
            break;
        case LOAD_SECURITY:
            StoreFrontLoaded(*this, list, entry, kSecuritySecrets, FORMAT_STRICT, route->section == SECTION_SCR5);
            break;
        case LOAD_MULTI_SSID: {
            int section = SsidSection(*route, entry.key);
            TemplateEntryList& target = SectionList(section);
            if (section == route->section) {
                target.AddTail(entry);  // the general list has no twins
                break;
            }
            FormatKind kind = section == SECTION_MUL5_SSID1 ? FORMAT_STRICT : FORMAT_LENIENT;
            StoreFrontLoaded(*this, target, entry, kMultiSsidSecrets, kind, false);
            break;
        }
        }
    }
}
