/*
 * Converts the library's records, which hold their texts in fixed-size fields, into the
 * pointer-based forms that the host's callbacks receive. Numbers are passed on, device texts are
 * copied into the caller's arena, and fixed texts are pointed at directly. A form and its copied
 * texts come from the same arena, so they are usable only as long as it exists.
 * CompleteMultiSsidData differs in that it changes the library's entries in place and needs no
 * arena.
 */
#include "HostRecordBuilders.h"

#include <cstdio>

#include "RequestTexts.h"

namespace {

const char* const kStationPlaceholders[] = {"(NOTDONE)", "", "000000000000", "DONTSET"};

const char kBand24[] = "2.4GHz";
const char kBand5[] = "5GHz";

// Taking the field as an array reference keeps its size known to FieldText; a plain pointer
// parameter would lose it.
template <size_t N>
char* CopyField(CCallbackArena& arena, const char (&field)[N]) {
    return arena.Copy(FieldText(field));
}

char* DecimalText(CCallbackArena& arena, int32_t value) {
    // The longest value, -2147483648, needs 11 characters and the terminator, so 16 bytes hold any
    // 32-bit number.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return arena.Copy(text);
}

template <size_t N>
void WriteField(char (&field)[N], const char* text) {
    // strncpy adds no terminator when the text fills the space, so the last byte is set by hand. A
    // 10-character text in an 8-byte field keeps its first 7 characters.
    std::strncpy(field, text, N - 1);
    field[N - 1] = 0;
}

}  // namespace

// The comparison is exact and case-sensitive, and one match is enough to leave the station out.
bool IsListedStation(const MonitorStationRecord& record) {
    const CString mac = FieldText(record.mac);
    for (const char* placeholder : kStationPlaceholders)
        if (mac == placeholder) return false;
    return true;
}

PlugStationInfo* BuildStationInfo(CCallbackArena& arena, const MonitorStationRecord& record) {
    // The members zero12 and zero32 are not assigned below and keep what arena.New gives them.
    auto* info = arena.New<PlugStationInfo>();
    info->band = record.band;
    info->wirelessMode = CopyField(arena, record.wirelessMode);
    info->mac = CopyField(arena, record.mac);
    info->authentication = CopyField(arena, record.authentication);
    info->rssi = record.rssi;
    // The upper-casing works on a separate string, so the library's record stays unchanged.
    CString powerSaving = FieldText(record.powerSaving);
    powerSaving.MakeUpper();
    info->powerSaving = arena.Copy(powerSaving);
    info->ssid = CopyField(arena, record.ssid);
    info->extraText = CopyField(arena, record.extraText);
    info->extraValue = record.extraValue;
    return info;
}

PlugSystemInfo* BuildSystemInfo(CCallbackArena& arena, const SystemInfoBlock& block) {
    auto* info = arena.New<PlugSystemInfo>();
    info->firmwareVersion = CopyField(arena, block.firmwareVersion);
    info->ethernetMac = CopyField(arena, block.ethernetMac);
    info->subnetMask = CopyField(arena, block.subnetMask);
    info->gateway = CopyField(arena, block.gateway);
    return info;
}

CString BandTextsPayload(const BandTextsBlock& block) {
    CString text = FieldText(block.first);
    // Only a count of exactly 2 adds the second text: "A" and "B" give "A/B", while a count of 1
    // or 3 gives "A".
    if (block.count == 2) text += "/" + FieldText(block.second);
    return text;
}

PlugTrafficInfo* BuildTrafficInfo(CCallbackArena& arena, const TrafficBlock& block) {
    auto* info = arena.New<PlugTrafficInfo>();
    // Band 0 is the 2.4 GHz band, and every other value is reported as 5 GHz.
    info->band = block.band == 0 ? kBand24 : kBand5;
    info->empty = arena.Copy("");
    info->text120 = CopyField(arena, block.text120);
    info->text140 = CopyField(arena, block.text140);
    // The host's form holds these counters as text, so each number gets its own decimal copy in
    // the arena.
    info->value8 = DecimalText(arena, block.value8);
    info->value104 = DecimalText(arena, block.value104);
    info->value112 = DecimalText(arena, block.value112);
    return info;
}

PlugBasicConfig* BuildBasicConfig(CCallbackArena& arena, const BasicConfigBlock& block) {
    auto* config = arena.New<PlugBasicConfig>();
    config->one = 1;
    // This form names the 2.4 GHz band whatever the block's bandFlag holds; BuildBasicConfigNew is
    // the one that evaluates the flag.
    config->band = kBand24;
    config->authentication = block.authentication;
    // The texts for codes are stored without an arena copy here and in BuildBasicConfigNew, so the
    // lookup functions must return pointers that outlive the form.
    config->authenticationText = AuthenticationText(block.authentication);
    config->mode = block.mode;
    config->modeText = BasicModeText(block.mode);
    config->text2058 = CopyField(arena, block.text2058);
    config->text4106 = CopyField(arena, block.text4106);
    config->powerText = TransmitPowerText(block.power);
    config->power = block.power;
    return config;
}

PlugBasicConfigNew* BuildBasicConfigNew(CCallbackArena& arena, const BasicConfigBlock& block) {
    auto* config = arena.New<PlugBasicConfigNew>();
    // Number and text come from the same flag and must agree: 0 gives 1 and "2.4GHz", anything
    // else gives 2 and "5GHz".
    config->band = block.bandFlag ? 2 : 1;
    config->bandText = block.bandFlag ? kBand5 : kBand24;
    config->authentication = block.authentication;
    config->authenticationText = AuthenticationText(block.authentication);
    config->mode = block.mode;
    config->modeText = BasicModeTextNew(block.mode);
    config->text2058 = CopyField(arena, block.text2058);
    config->text4106 = CopyField(arena, block.text4106);
    config->powerText = TransmitPowerText(block.power);
    config->power = block.power;
    config->enableFlag = block.enableFlag;
    config->enableText = block.enableFlag ? "enabled" : "disabled";
    config->cipher = block.cipher;
    config->cipherText = CipherTextNew(block.cipher);
    config->radioFlag = block.radioFlag;
    config->radioText = block.radioFlag ? "on" : "off";
    config->text6232 = CopyField(arena, block.text6232);
    return config;
}

PlugTrapLogInfo* BuildTrapLogInfo(CCallbackArena& arena, const TrapLogBlock& block) {
    auto* info = arena.New<PlugTrapLogInfo>();
    info->value = block.value;
    info->first = CopyField(arena, block.first);
    info->second = CopyField(arena, block.second);
    return info;
}

// Must run once for each filled data set, because every pass lowers the indexes again: 1 becomes
// 0, and a second pass would make it -1.
void CompleteMultiSsidData(MultiSsidData& data) {
    for (int band = 0; band < 2; ++band) {
        int count = data.count[band];
        // The limit keeps the loop inside the entry array when the library reports more. A zero or
        // negative count skips the band.
        if (count > kMultiSsidEntriesPerBand) count = kMultiSsidEntriesPerBand;
        for (int i = 0; i < count; ++i) {
            MultiSsidEntry* entry = data.entries[band][i];
            // A slot within the count may be null and is passed over without ending the loop.
            if (!entry) continue;
            // Any index the library gives, the lowest one too (wrapping).
            entry->index = static_cast<int32_t>(static_cast<uint32_t>(entry->index) - 1u);
            // The texts are written into the entry's own fields and cut to their size, so they
            // live as long as the entry.
            WriteField(entry->authenticationText, MultiSsidAuthenticationText(entry->authentication));
            WriteField(entry->stateText, entry->state ? "enable" : "disable");
            WriteField(entry->cipherText, MultiSsidCipherText(entry->cipher));
        }
    }
}
