// The checks and fix-ups that run between loading a template and applying
// it, and the channel-width fix-up after it was written.
#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "ConfigRuleTable.h"
#include "TemplateEngine.h"
#include "TemplateLoader.h"
#include "TemplateText.h"
#include "XmlRuleDocument.h"

namespace {

// Multi-SSIDs per band, numbered from 1; the primary SSID is not counted.
const int kMultiSsidCount = 7;

// Everything the checks need to know about one band.
struct CheckBand {
    // Also stored in the WEP key index pairs to tell the bands apart.
    int xmlId;               // inf[id=...]
    // Searched for inside keys to pick out this band's entries.
    const char* infix;       // "_80211a_"
    const char* shortWord;   // "11a"
    const char* text;        // in most problem codes
    const char* shortText;   // in the channel-width and WEP key codes
    int scrSection;
    int awsSection;
    int fltSection;
    int mulSection;          // the multi-SSID general list
    // The lists of SSIDs 1 to 7 must be consecutive sections, since SSID n is found at
    // firstSsidSection + n - 1.
    int firstSsidSection;    // the multi-SSID list of SSID 1
    // Pointers to engine members, so one check can serve both bands by reading
    // engine.*band.apMode.
    int CTemplateEngine::*apMode;
    int CTemplateEngine::*wlMode;
    int CTemplateEngine::*multiState;
    const char* dataRateKey;
    const char* beaconKey;
    const char* dtimKey;
    // Matched as part of a key, yet it does not hit the width key, where "11n" stands before
    // "Channel".
    const char* channelKey;
    const char* widthKey;
    const char* cipherKey;
    const char* wepStatusKey;
    const char* authKey;
    const char* activeKeyIndexKey;
    // The patterns with %d take the SSID number: SSID 3 on 5 GHz gives
    // "MUL_80211a_SSID3_KeyIndex".
    const char* ssidKeyIndexKey;  // formatted with the SSID number
    const char* ssidCipherKey;
    const char* ssidWepStatusKey;
    int narrowChannels[2];        // channels that need 20 MHz
    const char* narrowChannelCode;
    const char* tkipWidthCode;
    const char* wepWidthCode;
    const char* radiusCode;
    const char* ssidRadiusCode;
    // From here on, the int fields are row numbers of ConfigRuleTable and must follow the table if
    // its rows move. The rows for single SSIDs are formatted with the SSID number first.
    int radiusSourceRule;
    int ssidRadiusSourceRule;
    // Only read, to learn whether the device has the setting; the rekey rule is written when this
    // read succeeds.
    int autoRekeyProbeRule;
    int autoRekeyRule;
    int ssidAutoRekeyProbeRule;
    int ssidAutoRekeyRule;
    int aclRule;
    int multiStatusOffRule;
    int ssidStatusOffRule;
    char keyMapTag;
    // The three width rules are complete rule texts, not row numbers.
    const char* widthReadRule;
    const char* cipherReadRule;
    const char* fixWidthRule;
};

// 5 GHz first: the checks handle the bands in this order.
const CheckBand kBand5 = {
    2, "_80211a_", "11a", "5GHz", "5G",
    SECTION_SCR5, SECTION_AWS5, SECTION_FLT5, SECTION_MUL5, SECTION_MUL5_SSID1,
    &CTemplateEngine::m_nApMode5, &CTemplateEngine::m_nWlMode5, &CTemplateEngine::m_nMultiState5,
    "AWS_80211a_DataRate", "AWS_80211a_Beacon_Interval", "AWS_80211a_DTIM", "AWS_80211a_Channel",
    "AWS_80211a_11nChannel_Width", "SCR_80211a_cipher_type", "SCR_80211a_wep_status", "SCR_80211a_auth_type",
    "SCR_80211a_active_key_index", "MUL_80211a_SSID%d_KeyIndex", "MUL_80211a_SSID%d_Cipher",
    "MUL_80211a_SSID%d_Wep_Status",
    {140, 165}, "|autoSetChanWidthFor5GHz|%s|%d", "|TKIPchanWidthSetFor5GHz|%s", "|WEPChanWidthSetFor5GHz|%s",
    "|radiusSerforWlsIn5GHz|%s", "|radiusSerforMSSIDin5GHz|%s|%d",
    423, 425, 431, 427, 433, 429, 476, 419, 421, 'A',
    "e:<wlan><inf[id=2]><cwmmode>", "e:<wlan><inf[id=2]><wpa><wepmode>",
    "m:[VAL=20 MHz]:[FFN=AWS_80211a_11nChannel_Width]:[RRL=|1=Auto 20/40 MHz|0=20 MHz|]:<wlan><inf[id=2]><cwmmode>"};

// Values are matched to the fields by position, as in kBand5, so a field added to CheckBand needs
// its value at the same place in both tables.
const CheckBand kBand24 = {
    1, "_80211g_", "11g", "2.4GHz", "2.4G",
    SECTION_SCR24, SECTION_AWS24, SECTION_FLT24, SECTION_MUL24, SECTION_MUL24_SSID1,
    &CTemplateEngine::m_nApMode24, &CTemplateEngine::m_nWlMode24, &CTemplateEngine::m_nMultiState24,
    "AWS_80211g_DataRate", "AWS_80211g_Beacon_Interval", "AWS_80211g_DTIM", "AWS_80211g_Channel",
    "AWS_80211g_11nChannel_Width", "SCR_80211g_cipher_type", "SCR_80211g_wep_status", "SCR_80211g_auth_type",
    "SCR_80211g_active_key_index", "MUL_80211g_SSID%d_KeyIndex", "MUL_80211g_SSID%d_Cipher",
    "MUL_80211g_SSID%d_Wep_Status",
    {12, 13}, "|autoSetChanWidthFor24GHz|%s|%d", "|TKIPchanWidthSetFor24GHz|%s", "|WEPChanWidthSetFor24GHz|%s",
    "|radiusSerforWlsIn24GHz|%s", "|radiusSerforMSSIDin24GHz|%s|%d",
    424, 426, 432, 428, 434, 430, 474, 420, 422, 'G',
    "e:<wlan><inf[id=1]><cwmmode>", "e:<wlan><inf[id=1]><wpa><wepmode>",
    "m:[VAL=20 MHz]:[FFN=AWS_80211g_11nChannel_Width]:[RRL=|1=Auto 20/40 MHz|0=20 MHz|]:<wlan><inf[id=1]><cwmmode>"};

const CheckBand* const kBands[] = {&kBand5, &kBand24};

// A band's eleven lists: the seven SSID lists, SCR, AWS, Flt and the general list.
void EmptyBandLists(CTemplateEngine& engine, const CheckBand& band) {
    for (int i = 0; i < kMultiSsidCount; ++i) engine.SectionList(band.firstSsidSection + i).RemoveAll();
    engine.SectionList(band.scrSection).RemoveAll();
    engine.SectionList(band.awsSection).RemoveAll();
    engine.SectionList(band.fltSection).RemoveAll();
    engine.SectionList(band.mulSection).RemoveAll();
}

// The fourteen multi-SSID lists with their band and SSID number.
template <class Visit>
void ForEachMultiSsidList(CTemplateEngine& engine, Visit visit) {
    // The visitor gets the list itself and may change or empty it. SSID 3, for example, comes with
    // the section firstSsidSection + 2.
    for (const CheckBand* band : kBands)
        for (int ssid = 1; ssid <= kMultiSsidCount; ++ssid)
            visit(*band, ssid, engine.SectionList(band->firstSsidSection + ssid - 1));
}

bool ApplyWriteRule(CXmlRuleDocument& document, LPCTSTR rule) { return document.ApplyRule(rule, true); }

// Tells only whether the rule can be read; the value is dropped.
bool ReadsRule(CXmlRuleDocument& document, LPCTSTR rule) {
    CString name, value;
    return document.GetRuleValue(rule, name, value);
}

// An unreadable rule and a stored 0 both give 0. FixChannelWidth can use this because it acts only
// on 1 and 2.
int ReadRuleNumber(CXmlRuleDocument& document, LPCTSTR rule) {
    CString name, value;
    return document.GetRuleValue(rule, name, value) ? ReadDecimal(value) : 0;
}

// The channel numbers of a device's channel-list text.
std::vector<int> ReadChannelNumbers(const CString& list) {
    // Each run of digits is one number and everything else separates: "1,6,11" gives 1, 6 and 11.
    // A range is not expanded, so "1~13" gives just 1 and 13.
    std::vector<int> channels;
    for (int i = 0; i < list.GetLength();) {
        if (list[i] < '0' || list[i] > '9') {
            ++i;
            continue;
        }
        int start = i;
        while (i < list.GetLength() && list[i] >= '0' && list[i] <= '9') ++i;
        channels.push_back(ReadDecimal(list.Mid(start, i - start)));
    }
    return channels;
}

bool ListsChannel(const std::vector<int>& channels, int channel) {
    for (int listed : channels)
        if (listed == channel) return true;
    return false;
}

// A template channel is supported when it is a channel number of the list.
bool IsSupportedChannel(const CString& value, const std::vector<int>& channels) {
    // Empty values and values with anything but digits are refused before conversion, so "36x"
    // cannot pass as 36.
    if (value.IsEmpty() || value.SpanIncluding("0123456789").GetLength() != value.GetLength()) return false;
    return ListsChannel(channels, ReadDecimal(value));
}

// "Auto" names no channel number, so it is kept away from the list comparison, which would reject
// it.
bool IsFixedChannelEntry(const TemplateEntry& entry, LPCTSTR key) {
    return entry.key == key && !Contains(entry.value, "Auto");
}

// ---- CheckMultiConfigSettings steps ----------------------------------------

void DropBandOutOfApMode(CTemplateEngine& engine) {
    for (const CheckBand* band : kBands) {
        // Only 0 counts as AP mode. The -1 left by an unreadable ap_mode is treated as out of AP
        // mode.
        if (engine.*band->apMode == 0) continue;
        engine.ReportFormatted("|noSptMultiCfgSetting|%s|%s", (LPCTSTR)engine.m_strDeviceName, band->text);
        EmptyBandLists(engine, *band);
        return;  // one band at most
    }
}

void DropMultiSsidEnables(CTemplateEngine& engine) {
    // Unlike the step before, this handles both bands. If neither is in AP mode, 5 GHz has already
    // been emptied and 2.4 GHz loses its "Enable" entries here.
    for (const CheckBand* band : kBands) {
        if (engine.*band->apMode == 0) continue;
        RemoveEntries(engine.SectionList(band->mulSection), [band](const TemplateEntry& e) {
            return Contains(e.key, band->infix) && e.value == "Enable";
        });
    }
}

void CheckWirelessRanges(CTemplateEngine& engine, const CheckBand& band) {
    const CString& device = engine.m_strDeviceName;
    TemplateEntryList& list = engine.SectionList(band.awsSection);
    int wlMode = engine.*band.wlMode;
    // GetNext moves pos on before the entry is judged, so removing the entry at the saved position
    // does not disturb the walk.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        POSITION at = pos;
        const TemplateEntry& entry = list.GetNext(pos);
        bool drop = false;
        if (Contains(entry.key, band.dataRateKey)) {
            // A data rate is kept only when the device's wireless mode is 2 or 7; in other modes
            // the entry is reported and dropped.
            if (wlMode != 2 && wlMode != 7) {
                engine.ReportFormatted("|nodataRateFor11nWls|%s|%s", (LPCTSTR)device, band.text);
                drop = true;
            }
        } else if (Contains(entry.key, band.beaconKey)) {
            int interval = ReadDecimal(entry.value);
            // 25 and 500 themselves are allowed. A value of 20 is reported and its entry dropped,
            // not raised to 25.
            if (interval < 25 || interval > 500) {
                engine.ReportFormatted("|flowBeaInterRange|%s|%d|%s", (LPCTSTR)device, interval, band.text);
                drop = true;
            }
        } else if (Contains(entry.key, band.dtimKey)) {
            int dtim = ReadDecimal(entry.value);
            // 1 and 15 are still accepted.
            if (dtim < 1 || dtim > 15) {
                engine.ReportFormatted("|flowDTIMRange|%s|%d|%s", (LPCTSTR)device, dtim, band.text);
                drop = true;
            }
        }
        if (drop) list.RemoveAt(at);
    }
}

// Turns the primary SSID's shared-key authentication into "Open System" where it cannot be kept,
// and reports one reason. Only the first matching entry is handled.
void CheckPrimarySharedKey(CTemplateEngine& engine, const CheckBand& band) {
    TemplateEntryList& scr = engine.SectionList(band.scrSection);
    POSITION pos = FindEntry(scr, [&band](const TemplateEntry& e) {
        return Contains(e.key, band.infix) && Contains(e.key, "auth_type") &&
               (e.value == "Shared Key" || e.value == "Open System / Shared Key");
    });
    if (!pos) return;
    TemplateEntry& entry = scr.GetAt(pos);
    // DropMultiSsidEnables has run by now, so "Enable" entries of a band out of AP mode no longer
    // count.
    bool templateEnablesMultiSsid = FindEntry(engine.SectionList(band.mulSection), [&band](const TemplateEntry& e) {
                                        return Contains(e.key, band.infix) && e.value == "Enable";
                                    }) != nullptr;
    // The first reason that applies wins: the template enables a multi-SSID, then the device
    // already has multi-SSID on, then the combined "Open System / Shared Key" value.
    const char* code = nullptr;
    if (templateEnablesMultiSsid)
        code = "|MSSIDTempSetShareKey|%s|%s";
    else if (engine.*band.multiState != 0)
        code = "|MSSIDDevSetShareKeyAuth|%s|%s";
    else if (entry.value == "Open System / Shared Key")
        code = "|noSptOpenSysRoShareKey|%s|%s";
    if (!code) return;  // "Shared Key" without multi-SSID stays
    entry.value = "Open System";
    engine.ReportFormatted(code, (LPCTSTR)engine.m_strDeviceName, band.text);
}

void CheckPrimaryKeySize(CTemplateEngine& engine, const CheckBand& band) {
    TemplateEntryList& scr = engine.SectionList(band.scrSection);
    POSITION pos = FindEntry(scr, [&band](const TemplateEntry& e) {
        return Contains(e.key, band.infix) && Contains(e.key, "keysize") && e.value == "152 Bits";
    });
    if (!pos) return;
    engine.ReportFormatted("|noSptKeySizeOf152Bit|%s|%s", (LPCTSTR)engine.m_strDeviceName, band.text);
    // The whole list goes, not just the key size, so none of the band's primary security settings
    // are applied. CheckCipherAgainstWidth then finds no cipher here either.
    scr.RemoveAll();
}

void CheckMultiSsidSharedKeys(CTemplateEngine& engine) {
    ForEachMultiSsidList(engine, [&engine](const CheckBand& band, int ssid, TemplateEntryList& list) {
        // Looking for part of the value catches both "Shared Key" and "Open System / Shared Key".
        // In a multi-SSID list neither is kept, whatever the device's state.
        POSITION pos = FindEntry(list, [](const TemplateEntry& e) {
            return Contains(e.key, "Security") && Contains(e.value, "Shared Key");
        });
        if (!pos) return;
        list.GetAt(pos).value = "Open System";
        engine.ReportFormatted("|noSptShareKeyInMSSID|%s|%d|%s", (LPCTSTR)engine.m_strDeviceName, ssid, band.text);
    });
}

void CheckMultiSsidKeySizes(CTemplateEngine& engine) {
    // "Key" also matches the KeySize and KeyIndex entries, so the list loses its security settings
    // as a group while its other entries stay.
    static const char* const kSecurityWords[] = {"Security", "Wep_Status", "Key", "Cipher"};
    ForEachMultiSsidList(engine, [&engine](const CheckBand& band, int ssid, TemplateEntryList& list) {
        POSITION pos = FindEntry(list, [](const TemplateEntry& e) {
            return Contains(e.key, "KeySize") && Contains(e.value, "152 Bits");
        });
        if (!pos) return;
        engine.ReportFormatted("|noSptKeySizeOf152BitEamp|%s|%d|%s", (LPCTSTR)engine.m_strDeviceName, ssid,
                               band.text);
        RemoveEntries(list, [](const TemplateEntry& e) { return ContainsAny(e.key, kSecurityWords); });
    });
}

// The first AWS entry of the band with "Auto 20/40 MHz" becomes "20 MHz".
bool NarrowAutoWidth(CTemplateEngine& engine, const CheckBand& band) {
    // Returns true only when an entry was changed, which lets callers report real changes only.
    // With a single width entry, later checks find "20 MHz" and stay silent, so the same narrowing
    // is not reported twice.
    TemplateEntryList& aws = engine.SectionList(band.awsSection);
    POSITION pos = FindEntry(aws, [&band](const TemplateEntry& e) {
        return Contains(e.key, band.widthKey) && Contains(e.value, "Auto 20/40 MHz");
    });
    if (!pos) return false;
    aws.GetAt(pos).value = "20 MHz";
    return true;
}

void CheckChannelAgainstWidth(CTemplateEngine& engine, const CheckBand& band) {
    // Looks for a fixed channel that cannot be used with the wide setting, 140 or 165 on 5 GHz and
    // 12 or 13 on 2.4 GHz.
    POSITION pos = FindEntry(engine.SectionList(band.awsSection), [&band](const TemplateEntry& e) {
        int channel = ReadDecimal(e.value);
        return Contains(e.key, band.channelKey) && !Contains(e.value, "Auto") &&
               (channel == band.narrowChannels[0] || channel == band.narrowChannels[1]);
    });
    if (!pos) return;
    // The search returns only a position, so the number is read again for the message.
    int channel = ReadDecimal(engine.SectionList(band.awsSection).GetAt(pos).value);
    if (NarrowAutoWidth(engine, band))
        engine.ReportFormatted(band.narrowChannelCode, (LPCTSTR)engine.m_strDeviceName, channel);
}

void CheckCipherAgainstWidth(CTemplateEngine& engine, const CheckBand& band) {
    const char* code = nullptr;
    const TemplateEntryList& scr = engine.SectionList(band.scrSection);
    // Stops at the first entry that demands the narrow width. If TKIP and WEP are both present,
    // list order decides which one is reported.
    for (POSITION pos = scr.GetHeadPosition(); pos && !code;) {
        const TemplateEntry& entry = scr.GetNext(pos);
        if (Contains(entry.key, band.cipherKey) && entry.value == "TKIP")
            code = band.tkipWidthCode;
        else if (Contains(entry.key, band.wepStatusKey) && entry.value == "Enable")
            code = band.wepWidthCode;
    }
    // The && order matters: the width is changed only when a code was found, and the report
    // follows only when a change was made.
    if (code && NarrowAutoWidth(engine, band)) engine.ReportFormatted(code, (LPCTSTR)engine.m_strDeviceName);
}

// ---- WEP key sharing ---------------------------------------------------------

const char* const kKeySharingSentences[] = {
    "|firstKeytmpDiff|%s|%s|%s|%s",
    "In %s template, %s share the second key, the application selects %s's WEP key(%s) for AP,such case will "
    "cause template inconsistent with AP's configuration.",
    "In %s template, %s share the third key, the application selects %s's WEP key(%s) for AP,such case will "
    "cause template inconsistent with AP's configuration.",
    "In %s template, %s share the fouth key, the application selects %s's WEP key(%s) for AP,such case will "
    "cause template inconsistent with AP's configuration."};
// Two names or more.
const int kSharedKeyTextLength = 20;

// Position 0 is the primary SSID, and 1 to 7 are the multi-SSIDs, as in the key map of
// CheckWepKeySharing.
CString SsidDisplayName(int position) {
    if (position == 0) return "Primary-SSID";
    CString name;
    name.Format("MULTI-SSID%d", position);
    return name;
}

}  // namespace

// The arguments pass through an ellipsis, so no type is checked against the format: strings must
// be cast to LPCTSTR, and %d needs an int.
void CTemplateEngine::ReportFormatted(LPCTSTR format, ...) {
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    ReportProblem(ENGINE_WM_COPYDATA, text);
}

void CTemplateEngine::CheckChannels(CXmlRuleDocument& document, const CString* channelLists) {
    // Without channel lists there is nothing to compare with, and the template's channels stay as
    // they are.
    if (!channelLists) return;
    std::vector<int> channels24 = ReadChannelNumbers(channelLists[0]);
    // This text serves the message only; whether a channel is supported is decided by the numbers
    // in the list.
    const char* range = ListsChannel(channels24, 12) ? "1~13" : "1~11";
    TemplateEntryList& aws24 = SectionList(SECTION_AWS24);
    POSITION pos = FindEntry(aws24, [](const TemplateEntry& e) { return IsFixedChannelEntry(e, "AWS_80211g_Channel"); });
    if (pos && !IsSupportedChannel(aws24.GetAt(pos).value, channels24)) {
        // The value is reported before RemoveAt, because it belongs to the entry being removed.
        ReportFormatted("|flowChanRangeIn24GHz|%s|%s|%s", (LPCTSTR)m_strDeviceName, range,
                        (LPCTSTR)aws24.GetAt(pos).value);
        aws24.RemoveAt(pos);
    }

    // When this row reads 1, the third channel list applies to 5 GHz. Any other value, or a failed
    // read, selects the second; the first list is for 2.4 GHz.
    const int kApplicationRule = 486;
    CString name, application;
    bool secondList = document.GetRuleValue(ConfigRuleTable[kApplicationRule], name, application) &&
                      ReadDecimal(application) == 1;
    std::vector<int> channels5 = ReadChannelNumbers(channelLists[secondList ? 2 : 1]);
    TemplateEntryList& aws5 = SectionList(SECTION_AWS5);
    pos = FindEntry(aws5, [](const TemplateEntry& e) { return IsFixedChannelEntry(e, "AWS_80211a_Channel"); });
    if (pos && !IsSupportedChannel(aws5.GetAt(pos).value, channels5)) {
        ReportFormatted("|noSptChannelValOf24GHz|%s|%s", (LPCTSTR)m_strDeviceName, (LPCTSTR)aws5.GetAt(pos).value);
        aws5.RemoveAt(pos);
    }
}

// Compares the template's width with the cipher the device has now; the template's own cipher is
// handled in CheckCipherAgainstWidth. Band 1 is 5 GHz and any other value is 2.4 GHz. With
// cipherMode 2 and band 1, for instance, "Auto 20/40 MHz" becomes "20 MHz" and TKIP is reported.
void CTemplateEngine::CheckChannelWidth(int cipherMode, int band) {
    const CheckBand& checked = band == 1 ? kBand5 : kBand24;
    const char* cipher = cipherMode == 1 ? "WEP" : cipherMode == 2 ? "TKIP" : nullptr;
    if (!cipher) return;
    if (NarrowAutoWidth(*this, checked))
        ReportFormatted("|autoSetChannelWidth|%s|%s|%s", (LPCTSTR)m_strDeviceName, checked.shortText, cipher);
}

// The steps build on each other. Bands out of AP mode lose entries first, so later steps do not
// report on them. Shared keys and key sizes come before the width checks, which then see the
// security entries that are really left.
void CTemplateEngine::CheckMultiConfigSettings() {
    DropBandOutOfApMode(*this);
    DropMultiSsidEnables(*this);
    for (const CheckBand* band : kBands)
        if (this->*band->apMode == 0) CheckWirelessRanges(*this, *band);
    for (const CheckBand* band : kBands) CheckPrimarySharedKey(*this, *band);
    for (const CheckBand* band : kBands) CheckPrimaryKeySize(*this, *band);
    CheckMultiSsidSharedKeys(*this);
    CheckMultiSsidKeySizes(*this);
    for (const CheckBand* band : kBands) CheckChannelAgainstWidth(*this, *band);
    for (const CheckBand* band : kBands) CheckCipherAgainstWidth(*this, *band);
}

// ApplyTemplate uses the answer to decide whether the device's traffic control rules are reset.
bool CTemplateEngine::HasBandwidthKeys() const {
    return FindEntry(m_sectionLists[SECTION_BW], [](const TemplateEntry& e) { return Contains(e.key, "BW_"); }) !=
           nullptr;
}

// Empties the MAC lists so that old entries do not remain beside the template's.
void CTemplateEngine::ClearAclLists(bool clear, CXmlRuleDocument& document) {
    if (!clear) return;
    const int kSsidAclRule = 478;
    for (const CheckBand* band : kBands) document.RemoveMacChildren(ConfigRuleTable[band->aclRule]);
    // One row serves both bands, formatted with band id 1 or 2 and an index from 0 to 8, which
    // makes 18 lists.
    for (int bandId = 1; bandId <= 2; ++bandId)
        for (int index = 0; index <= 8; ++index) document.RemoveMacChildren(FormatRule(kSsidAclRule, bandId, index));
}

void CTemplateEngine::ResetTrafficControlRules(bool reset, CXmlRuleDocument& document) {
    // Without bandwidth keys in the template, the device keeps its present rules.
    if (!reset) return;
    const int kRuleTypeOffRule = 263;
    for (int id = 1; id <= 16; ++id) ApplyWriteRule(document, FormatRule(kRuleTypeOffRule, id));
}

// Not tied to any template key: ApplyTemplate runs it for each template.
void CTemplateEngine::ClearVlanGroups(CXmlRuleDocument& document) { document.RemoveChildren("e:<sys>", "group_vlan"); }

void CTemplateEngine::ClearCaptivePortalLists(CXmlRuleDocument& document) {
    static const LPCTSTR kListNames[] = {"white_list", "user", "serial", "ipfilter", "auth",
                                         "ldap",       "pop",  "radius", "passcode", "local"};
    // Computed from the array, so a name added above is included by itself.
    const int kListCount = static_cast<int>(sizeof(kListNames) / sizeof(kListNames[0]));
    for (int id = 1; id <= 16; ++id) {
        CString ssid;
        ssid.Format("e:<captival><ssid[id=%d]>", id);
        document.RemoveChildren(ssid, kListNames, kListCount);
    }
    // The schedule rules lie outside the SSID elements and are therefore removed once, after the
    // loop.
    document.RemoveChildren("e:<schedule>", "rule");
}

// Sets a starting point with the multi-SSIDs off; the template's entries are written later, in
// ApplyTemplate's walk, and can turn them on again.
void CTemplateEngine::DisableMultiSsids(bool disable, CXmlRuleDocument& document) {
    if (!disable) return;
    for (const CheckBand* band : kBands) {
        ApplyWriteRule(document, ConfigRuleTable[band->multiStatusOffRule]);
        // The row has two places for the SSID number, hence ssid twice.
        for (int ssid = 1; ssid <= kMultiSsidCount; ++ssid)
            ApplyWriteRule(document, FormatRule(band->ssidStatusOffRule, ssid, ssid));
    }
}

void CTemplateEngine::CollectWepKeyIndexes() {
    ForEachMultiSsidList(*this, [this](const CheckBand& band, int, TemplateEntryList& list) {
        POSITION pos = FindEntry(list, [](const TemplateEntry& e) {
            // "KeyIndex" alone is not enough: the key must also contain "SSID", from which the
            // number is read next, and "MUL".
            return Contains(e.key, "SSID") && Contains(e.key, "MUL") && Contains(e.key, "KeyIndex");
        });
        if (!pos) return;
        const TemplateEntry& entry = list.GetAt(pos);
        // Both members are overwritten for each list with such an entry, so after the loop they
        // describe the last one found. The pairs in m_wepKeyIndexList keep them all.
        m_nWepSsid = DigitAfter(entry.key, "SSID");
        m_nWepKeyIndex = KeyIndexFromName(entry.value);
        // A key index of 0 means the name was not recognised, and no pair is stored.
        if (m_nWepKeyIndex) m_wepKeyIndexList.AddTail(WepKeyIndexPair{m_nWepSsid, m_nWepKeyIndex, band.xmlId});
    });
}

// Where the template asks for "Enterprise" or "802.1x" security, reports it and writes the band's
// RADIUS source rule, first for the multi-SSIDs and then for the primary SSIDs. The template's
// entries are left unchanged.
void CTemplateEngine::CheckRadiusServers(CXmlRuleDocument& document) {
    ForEachMultiSsidList(*this, [this, &document](const CheckBand&, int ssid, TemplateEntryList& list) {
        POSITION pos = FindEntry(list, [](const TemplateEntry& e) {
            // "11a" and "11g" are found inside "80211a" and "80211g".
            return (Contains(e.key, "11a") || Contains(e.key, "11g")) && Contains(e.key, "Security") &&
                   (Contains(e.value, "Enterprise") || Contains(e.value, "802.1x"));
        });
        if (!pos) return;
        // The band is taken from the key's text and not from the list it stands in.
        const CheckBand& band = Contains(list.GetAt(pos).key, "11a") ? kBand5 : kBand24;
        ReportFormatted(band.ssidRadiusCode, (LPCTSTR)m_strDeviceName, ssid);
        ApplyWriteRule(document, FormatRule(band.ssidRadiusSourceRule, ssid, ssid));
    });
    for (const CheckBand* band : kBands) {
        POSITION pos = FindEntry(SectionList(band->scrSection), [band](const TemplateEntry& e) {
            // The primary key is compared in full, whereas the multi-SSID keys above are matched
            // by parts.
            return e.key == band->authKey && (Contains(e.value, "Enterprise") || Contains(e.value, "802.1x"));
        });
        if (!pos) continue;
        ReportFormatted(band->radiusCode, (LPCTSTR)m_strDeviceName);
        ApplyWriteRule(document, ConfigRuleTable[band->radiusSourceRule]);
    }
}

// For "Personal" security, writes the rekey rule, but only on devices whose configuration has that
// setting. The probe comes first so that the rule is not written where the read fails.
void CTemplateEngine::CheckAutoRekey(CXmlRuleDocument& document) {
    for (const CheckBand* band : kBands) {
        POSITION pos = FindEntry(SectionList(band->scrSection), [band](const TemplateEntry& e) {
            return e.key == band->authKey && Contains(e.value, "Personal");
        });
        if (pos && ReadsRule(document, ConfigRuleTable[band->autoRekeyProbeRule]))
            ApplyWriteRule(document, ConfigRuleTable[band->autoRekeyRule]);
    }
    ForEachMultiSsidList(*this, [&document](const CheckBand&, int ssid, TemplateEntryList& list) {
        POSITION pos = FindEntry(list, [](const TemplateEntry& e) {
            return (Contains(e.key, "11a") || Contains(e.key, "11g")) && Contains(e.key, "Security") &&
                   Contains(e.value, "Personal");
        });
        if (!pos) return;
        const CheckBand& band = Contains(list.GetAt(pos).key, "11a") ? kBand5 : kBand24;
        // The probe row takes the SSID number once, the write row twice.
        if (ReadsRule(document, FormatRule(band.ssidAutoRekeyProbeRule, ssid)))
            ApplyWriteRule(document, FormatRule(band.ssidAutoRekeyRule, ssid, ssid));
    });
}

// Translates the Telnet and SSH keys into the device's single console protocol value. It must run
// before NormalizeTemplateLists, which removes these keys from the SYS list.
void CTemplateEngine::MapConsoleProtocol(CXmlRuleDocument& document) {
    struct ConsoleChoice {
        const char* keyWord;
        const char* value;
        const char* protocol;
    };
    static const ConsoleChoice kChoices[] = {
        {"SYS_Telnet_option", "Disable", "Disable"}, {"SYS_IsSSH", "Disable", "Telnet"}, {"SYS_IsSSH", "Enable", "SSH"}};
    const int kConsoleProtocolRule = 435;
    const TemplateEntryList& sys = SectionList(SECTION_SYS);
    for (POSITION pos = sys.GetHeadPosition(); pos;) {
        const TemplateEntry& entry = sys.GetNext(pos);
        // The first SYS entry that matches a choice decides, so list order outranks table order:
        // "SYS_IsSSH" enabled ahead of "SYS_Telnet_option" disabled gives SSH.
        for (const ConsoleChoice& choice : kChoices) {
            if (!Contains(entry.key, choice.keyWord) || entry.value != choice.value) continue;
            CString rule;
            // The row serves as a format string and takes the protocol as its %s argument.
            rule.Format(ConfigRuleTable[kConsoleProtocolRule], choice.protocol);
            ApplyWriteRule(document, rule);
            return;
        }
    }
}

void CTemplateEngine::NormalizeTemplateLists() {
    // Bandwidth entries are clamped before they are collected, so KeyInfoList receives the
    // corrected ones.
    ClampBandwidthEntries(SectionList(SECTION_BW));
    // MapConsoleProtocol has already dealt with these two keys, so they must not reach
    // KeyInfoList.
    RemoveEntries(SectionList(SECTION_SYS), [](const TemplateEntry& e) {
        return Contains(e.key, "SYS_Telnet_option") || Contains(e.key, "SYS_IsSSH");
    });
    // The cipher and the WEP status address the same element: the cipher wins.
    for (const CheckBand* band : kBands) {
        TemplateEntryList& scr = SectionList(band->scrSection);
        if (FindKey(scr, band->cipherKey)) {
            POSITION pos = FindKey(scr, band->wepStatusKey);
            if (pos) scr.RemoveAt(pos);
        }
    }
    ForEachMultiSsidList(*this, [](const CheckBand& band, int ssid, TemplateEntryList& list) {
        CString cipher, wepStatus;
        cipher.Format(band.ssidCipherKey, ssid);
        wepStatus.Format(band.ssidWepStatusKey, ssid);
        // For SSID 3 on 5 GHz this looks for "MUL_80211a_SSID3_Cipher"; only if it exists is
        // "MUL_80211a_SSID3_Wep_Status" removed.
        if (!FindEntry(list, [&cipher](const TemplateEntry& e) { return Contains(e.key, cipher); })) return;
        POSITION pos = FindEntry(list, [&wepStatus](const TemplateEntry& e) { return Contains(e.key, wepStatus); });
        if (pos) list.RemoveAt(pos);
    });

    // KeyInfoList in application order.
    auto appendFilled = [this](int section, bool skipActiveKeys) {
        const TemplateEntryList& list = SectionList(section);
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            const TemplateEntry& entry = list.GetNext(pos);
            if (!IsFilled(entry)) continue;
            // The active key indexes are added at the head further down; taking them here too
            // would list them twice.
            if (skipActiveKeys && (entry.key == kBand5.activeKeyIndexKey || entry.key == kBand24.activeKeyIndexKey))
                continue;
            KeyInfoList.AddTail(entry);
        }
    };
    const TemplateEntryList& sys = SectionList(SECTION_SYS);
    for (POSITION pos = sys.GetHeadPosition(); pos;) {
        const TemplateEntry& entry = sys.GetNext(pos);
        // An unfilled password entry is let through as well, unlike the other SYS keys.
        if (IsFilled(entry) || entry.key == "SYS_Password") KeyInfoList.AddTail(entry);
    }
    static const int kSettingsOrder[] = {SECTION_SCR5,  SECTION_AWS5,  SECTION_FLT5,  SECTION_MUL5, SECTION_SCR24,
                                         SECTION_AWS24, SECTION_FLT24, SECTION_MUL24, SECTION_CPL};
    // The order of this table becomes the order of writing, with the 5 GHz settings ahead of the
    // 2.4 GHz ones.
    for (int section : kSettingsOrder) appendFilled(section, true);
    appendFilled(SECTION_ARF, false);
    appendFilled(SECTION_BW, false);
    for (int i = 0; i < kMultiSsidCount; ++i) appendFilled(SECTION_MUL5_SSID1 + i, false);
    for (int i = 0; i < kMultiSsidCount; ++i) appendFilled(SECTION_MUL24_SSID1 + i, false);
    // Runs through the section numbers, so every section placed between SECTION_SPARE1 and
    // SECTION_SCH is appended too.
    for (int section = SECTION_SPARE1; section <= SECTION_SCH; ++section) appendFilled(section, false);

    // The active key indexes go first: later WEP key entries use them.
    for (const CheckBand* band : kBands) {
        POSITION pos = FindKey(SectionList(band->scrSection), band->activeKeyIndexKey);
        // Each AddHead pushes the earlier one back: 5 GHz is added first, so the 2.4 GHz index
        // ends up in front.
        if (pos) KeyInfoList.AddHead(SectionList(band->scrSection).GetAt(pos));
    }
}

// Reports WEP keys that several SSIDs of one band share. It first notes which key each SSID uses,
// then collects the users of each key. It reads the section lists and changes nothing.
void CTemplateEngine::CheckWepKeySharing(int bandSelector) {
    const CheckBand& band = bandSelector > 5 ? kBand5 : kBand24;
    // One character per SSID, with the primary at position 0 and multi-SSID n at position n. '0'
    // means that no key index was found.
    CString keyMap("00000000");
    keyMap += band.keyMapTag;
    for (int key = 1; key <= 4; ++key) {
        for (int ssid = 1; ssid <= kMultiSsidCount; ++ssid) {
            CString indexKey;
            indexKey.Format(band.ssidKeyIndexKey, ssid);
            const TemplateEntryList& list = SectionList(band.firstSsidSection + ssid - 1);
            POSITION pos = FindKey(list, indexKey);
            // If SSID 2 uses key 3, position 2 becomes '3'.
            if (pos && KeyIndexFromName(list.GetAt(pos).value) == key) keyMap.SetAt(ssid, static_cast<TCHAR>('0' + key));
        }
        const TemplateEntryList& scr = SectionList(band.scrSection);
        POSITION pos = FindKey(scr, band.activeKeyIndexKey);
        if (pos && KeyIndexFromName(scr.GetAt(pos).value) == key) keyMap.SetAt(0, static_cast<TCHAR>('0' + key));
    }

    for (int key = 1; key <= 4; ++key) {
        TCHAR digit = static_cast<TCHAR>('0' + key);
        CString sharing;
        // Ends as the highest-numbered multi-SSID using the key. With the primary SSID and SSID 3
        // both on key 2, the map begins "2002", sharing is "Primary-SSID MULTI-SSID3" and chosen
        // is 3.
        int chosen = 0;
        for (int position = 0; position <= kMultiSsidCount; ++position) {
            if (keyMap[position] != digit) continue;
            if (!sharing.IsEmpty()) sharing += ' ';
            sharing += SsidDisplayName(position);
            if (position > 0) chosen = position;
        }
        // The length tells one name from several: a single name has at most 12 characters, while
        // two with their space have at least 23.
        if (sharing.GetLength() <= kSharedKeyTextLength || chosen == 0) continue;
        // The key text itself never leaves the engine.
        ReportFormatted(kKeySharingSentences[key - 1], band.shortText, (LPCTSTR)sharing,
                        (LPCTSTR)SsidDisplayName(chosen), "");
    }
}

// Checks the finished document once more, since the width and the cipher may each come from the
// template or from the device. The earlier checks compared entries before anything was written.
int CTemplateEngine::FixChannelWidth(CXmlRuleDocument& document) {
    // Here 2.4 GHz comes first, unlike kBands, and the reports follow that order.
    for (const CheckBand* band : {&kBand24, &kBand5}) {
        int width = ReadRuleNumber(document, band->widthReadRule);
        int cipher = ReadRuleNumber(document, band->cipherReadRule);
        // Width 1 is "Auto 20/40 MHz" in the fix-up rule's own value list, and cipher 1 or 2 is
        // WEP or TKIP. Only that pairing is changed; an unreadable value counts as 0 and leaves
        // the band alone.
        if ((cipher != 1 && cipher != 2) || width != 1) continue;
        ApplyWriteRule(document, band->fixWidthRule);
        ReportFormatted("|autoSetChannelWidth|%s|%s|%s", (LPCTSTR)m_strDeviceName, band->shortText,
                        cipher == 1 ? "WEP" : "TKIP");
    }
    return 0;
}
