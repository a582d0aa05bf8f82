// The flat export of a device configuration XML: the main rules, then the
// blocks whose keys or defaults the rule table alone cannot give.
#include <cstdlib>

#include "ConfigRuleTable.h"
#include "TemplateEngine.h"
#include "TemplateText.h"
#include "XmlRuleDocument.h"

namespace {

const int kMainRuleCount = 176;
const int kMaxAccessListEntries = 256;
const int kSsidCount = 7;

// Rows of the special blocks.
enum {
    ROW_CONSOLE_PROTOCOL = 448,
    ROW_TELNET_OPTION_KEY = 449,
    ROW_IS_SSH_KEY = 450,
    ROW_DEFAULT_KEY = 455,
    ROW_ACCESS_LIST_MAC = 464
};

const int kBand24 = 1;  // inf[id=1]
const int kBand5 = 2;   // inf[id=2]

struct ChannelRows {
    int autoChannelRow;
    int channelRow;
};
// 5 GHz, then 2.4 GHz.
const ChannelRows kChannelRows[] = {{451, 453}, {452, 454}};

struct WepKeyRows {
    int bandId;
    const char* activeKeyIndexKey;
    int slotRows[4];  // key, key type, key size, key digest
};
// 2.4 GHz, then 5 GHz.
const WepKeyRows kWepKeyRows[] = {
    {kBand24, "SCR_80211g_active_key_index", {457, 459, 461, 463}},
    {kBand5, "SCR_80211a_active_key_index", {456, 458, 460, 462}}};

struct AccessListRows {
    int bandId;
    int entryKeyRow;
    const char* itemsKey;
};
// 2.4 GHz, then 5 GHz.
const AccessListRows kAccessListRows[] = {{kBand24, 466, "Flt_80211g_filter_mac_Items"},
                                          {kBand5, 465, "Flt_80211a_filter_mac_Items"}};

struct MultiSsidRows {
    int statusRow;
    const char* statusKey;
    int firstSsidRow;
    int lastSsidRow;
    int updateKeyRow;  // 802.1x key update interval
    int autoRekeyRow;
    int radiusModeRow;
};
// 5 GHz, then 2.4 GHz.
const MultiSsidRows kMultiSsidRows[] = {
    {348, "MUL_80211a_Multi_Status", 349, 361, 375, 376, 377},
    {378, "MUL_80211g_Multi_Status", 379, 391, 405, 406, 407}};

struct MultiSsidWepRows {
    int wepStatusRow;
    int keyIndexRow;
    int slotRows[4];  // key type, key size, key, key digest
};
// 5 GHz, then 2.4 GHz.
const MultiSsidWepRows kMultiSsidWepRows[] = {{436, 437, {438, 439, 440, 446}},
                                              {441, 442, {443, 444, 445, 447}}};

// What a read rule found: the element, and its text when it has one.
struct RuleRead {
    bool found = false;
    bool hasText = false;
    CString name;
    CString value;
};

// A key slot or SSID number as the XML holds it; false for anything else.
bool ReadNumber(const RuleRead& read, int& number) {
    if (!read.hasText || read.value.IsEmpty() || read.value.GetLength() > 9) return false;
    for (int i = 0; i < read.value.GetLength(); ++i)
        if (read.value[i] < '0' || read.value[i] > '9') return false;
    number = std::atoi(read.value);
    return true;
}

// The blocks after the main rules, on the loaded document. The rows and
// what they read go through texts kept from read to read: hundreds of rows
// are tried per export.
class SpecialBlocks {
public:
    explicit SpecialBlocks(CXmlRuleDocument& doc) : m_doc(doc) {}

    void Export() {
        ExportConsoleProtocol();
        ExportChannels();
        try {
            ExportDefaultWepKeys();
        } catch (...) {
        }
        ExportAccessLists();
        try {
            for (const MultiSsidRows& band : kMultiSsidRows) ExportMultiSsidBand(band);
            ExportMultiSsidWep();
        } catch (...) {
        }
    }

private:
    const RuleRead& Read(RuleRead& read, LPCTSTR rule) {
        read.found = m_doc.GetRuleValue(rule, read.name, read.value, &read.hasText);
        return read;
    }
    const RuleRead& ReadRow(RuleRead& read, int row, int first, int second) {
        FormatRuleInto(m_row, row, first, second);
        return Read(read, m_row);
    }

    // The current rule's FFN, empty without one.
    LPCTSTR FfnKey() {
        if (!m_doc.GetFfnParam(m_key)) m_key.Empty();
        return m_key;
    }

    // Writes what was read under the current rule's key; true when found.
    bool ExportRead(const RuleRead& read) {
        if (!read.found) return false;
        m_doc.PutFlatEntry(read.name, read.hasText ? static_cast<LPCTSTR>(read.value) : nullptr);
        return true;
    }
    bool ExportFormattedRow(int row, int first, int second) { return ExportRead(ReadRow(m_read, row, first, second)); }

    void ExportConsoleProtocol() {
        const RuleRead& protocol = Read(m_read, ConfigRuleTable[ROW_CONSOLE_PROTOCOL]);
        if (!protocol.found || !protocol.hasText) return;
        LPCTSTR telnetKey = ConfigRuleTable[ROW_TELNET_OPTION_KEY];
        LPCTSTR sshKey = ConfigRuleTable[ROW_IS_SSH_KEY];
        if (protocol.value.CompareNoCase("0") == 0) {
            m_doc.PutFlatText(telnetKey, "Disable");
            return;
        }
        m_doc.PutFlatText(telnetKey, "Enable");
        if (protocol.value == "1") m_doc.PutFlatText(sshKey, "Disable");
        else if (protocol.value == "2") m_doc.PutFlatText(sshKey, "Enable");
    }

    void ExportChannels() {
        for (const ChannelRows& band : kChannelRows) {
            const RuleRead& autoChannel = Read(m_read, ConfigRuleTable[band.autoChannelRow]);
            if (!autoChannel.found) continue;
            if (autoChannel.hasText && autoChannel.value == "1") {
                m_doc.PutFlatText(FfnKey(), "Auto");
            } else {
                ExportRead(Read(m_read, ConfigRuleTable[band.channelRow]));
            }
        }
    }

    void ExportDefaultWepKeys() {
        for (const WepKeyRows& band : kWepKeyRows) {
            const RuleRead& index = ReadRow(m_index, ROW_DEFAULT_KEY, band.bandId, 0);
            if (!index.found) continue;
            m_doc.PutFlatEntry(band.activeKeyIndexKey, index.hasText ? static_cast<LPCTSTR>(index.value) : nullptr);
            int slot = 0;
            if (!ReadNumber(index, slot)) continue;
            for (int row : band.slotRows) ExportFormattedRow(row, slot, slot);
        }
    }

    void ExportAccessLists() {
        for (const AccessListRows& band : kAccessListRows) {
            int written = 0;
            for (int j = 1; j <= kMaxAccessListEntries; ++j) {
                const RuleRead& mac = ReadRow(m_read, ROW_ACCESS_LIST_MAC, band.bandId, j);
                if (!mac.found) break;
                FormatRuleInto(m_key, band.entryKeyRow, j, 0);
                m_doc.PutFlatEntry(m_key, mac.hasText ? static_cast<LPCTSTR>(mac.value) : nullptr);
                ++written;
            }
            CString count;
            count.Format("%d", written);
            m_doc.PutFlatText(band.itemsKey, count);
        }
    }

    // The row when it has a text, else the default under the row's key.
    void ExportRowOrDefault(int row, int ssid, LPCTSTR defaultValue) {
        const RuleRead& read = ReadRow(m_read, row, ssid, ssid);
        if (read.found && read.hasText) {
            ExportRead(read);
            return;
        }
        m_doc.PutFlatText(FfnKey(), defaultValue);
    }

    void ExportMultiSsidBand(const MultiSsidRows& band) {
        const RuleRead& status = Read(m_read, ConfigRuleTable[band.statusRow]);
        if (!status.found) return;
        m_doc.PutFlatEntry(band.statusKey, status.hasText ? static_cast<LPCTSTR>(status.value) : "0");
        for (int ssid = 1; ssid <= kSsidCount; ++ssid) {
            for (int row = band.firstSsidRow; row <= band.lastSsidRow; ++row) ExportFormattedRow(row, ssid, ssid);
            ExportFormattedRow(band.updateKeyRow, ssid, ssid);
            ExportRowOrDefault(band.autoRekeyRow, ssid, "Manual");
            ExportRowOrDefault(band.radiusModeRow, ssid, "External");
        }
    }

    void ExportMultiSsidWep() {
        for (int ssid = 1; ssid <= kSsidCount; ++ssid) {
            for (const MultiSsidWepRows& band : kMultiSsidWepRows) {
                ExportFormattedRow(band.wepStatusRow, ssid, ssid);
                const RuleRead& index = ReadRow(m_index, band.keyIndexRow, ssid, ssid);
                if (!ExportRead(index)) continue;
                int slot = 0;
                if (!ReadNumber(index, slot)) continue;
                for (int row : band.slotRows) ExportFormattedRow(row, ssid, slot);
            }
        }
    }

    CXmlRuleDocument& m_doc;
    CString m_row;   // the row being read
    CString m_key;   // a key written
    RuleRead m_read;
    RuleRead m_index;  // a key index or slot, kept while its rows are read
};

void ExportSpecialBlocks(CXmlRuleDocument& doc) { SpecialBlocks(doc).Export(); }

}  // namespace

bool CTemplateEngine::ExportConfigToFlatFile(LPCTSTR xmlPath, LPCTSTR flatPath) {
    CXmlRuleDocument doc;
    if (!doc.LoadXmlFile(xmlPath)) return false;
    // The export only reads: each lookup starts from the path it shares
    // with the one before.
    doc.CacheLookups(true);
    if (!doc.ExportLoadedRules(flatPath, ConfigRuleTable, kMainRuleCount)) return false;
    ExportSpecialBlocks(doc);
    return true;
}

bool CTemplateEngine::ExportConfigTextToFlatText(LPCTSTR xmlPath, std::string xmlText, std::string& flatText) {
    flatText.clear();
    CXmlRuleDocument doc;
    if (!doc.LoadXmlText(xmlPath, std::move(xmlText))) return false;
    doc.CacheLookups(true);
    doc.ExportLoadedRulesToText(&flatText, ConfigRuleTable, kMainRuleCount);
    ExportSpecialBlocks(doc);
    return true;
}
