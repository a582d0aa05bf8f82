// The wireless object: the device's current band and band count, the AP
// mode and SSID names of a band, each band's radio performance record and
// its channel and rate lists, and what the object's calls share.
#include "Wireless.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Codes.h"

using namespace aphelp;

namespace aphelp {

// Serves the wireless object's calls: reads come from the fetched state, and changes are checked
// against the known state and then staged. Calls first resolve the handle and check the band,
// partly through CheckSsid, which calls in other files share. The performance record is driven by
// the kFields table, so one list of offsets, settings and forms serves both directions. Bytes of
// that record outside the table survive a round trip because a Set also stages the whole record as
// hex text, which a Get lays down first and then overwrites with the live settings.
bool HasSsid(const TiXmlDocument& state, int band, int ssid) {
    return band >= 1 && band <= BandCount(state) && ssid >= 0 && ssid < kSsidCount;
}

// The null test has to come first, as both states are reached through the object. Callers can
// therefore pass an unchecked lookup result and use the object once AP_OK is returned.
int CheckSsid(const Object* object, int band, int ssid, SsidCheck check) {
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = check == SsidCheck::Set ? KnownState(*object) : object->fetched;
    return HasSsid(state, band, ssid) ? AP_OK : AP_ERR_BAD_VALUE;
}

}  // namespace aphelp

namespace {

const int kDefaultBand = 1;
// The kept text holds two hex digits per byte, so a valid one has 520 characters. Changing this
// size makes KeptRecord treat texts stored earlier as damaged.
const size_t kRecordSize = 260;
// Size of a caller's list buffer: at most 255 characters and the terminating zero.
const size_t kListSize = 256;
// The record as the page last sent it: the bytes no setting holds come back.
const char kKeptRecord[] = "wlan.performance";
const int kMaxSsidLength = 32;
const size_t kSsidBuffer = 256;
const int kLastApMode = 4;  // 0 Access Point to 4 AP Repeater

bool HasBand(const TiXmlDocument& state, int band) { return band >= 1 && band <= BandCount(state); }

// How a record field holds its setting's value.
enum class Form {
    Number,     // int32, the value as it stands
    Radio,      // one byte: 1 on, otherwise off; the setting 1 or 0
    DataRate,   // the rate text; the configuration's code (RateText)
    Multicast,  // the rate text; the configuration's code (MulticastRateText)
};

// A field of the performance record: its place and the band's setting,
// the 5 GHz band's own setting where it has one, its form, whether a Set
// takes it and the values the device can take (null: any).
struct PerformanceField {
    TreeField field;
    const char* setting5;
    Form form;
    bool settable;
    bool (*accepts)(int value);
};

// Zero in the width place marks an int32; text fields give their width in bytes instead, such as
// 10 for the rates.
const size_t kInt = 0;  // the width of an int32 field
const size_t kBandCountOffset = 0;

// Takes 0, 2, 4, 6, 8 and 10; a 5 or a 12 makes the whole Set fail.
bool IsUtilizationStep(int value) { return value >= 0 && value <= 10 && value % 2 == 0; }

// Offsets missing here, such as 8, 20 or 64, are filled from the kept record alone. The entries
// marked not settable are reported by a Get but ignored by a Set; the AP mode has its own call for
// changes. An entry with an accepts function must be an int32 field, because Accepts reads four
// bytes.
const PerformanceField kFields[] = {
    {{4, kInt, "wlan.apmode"}, nullptr, Form::Number, false, nullptr},
    {{12, kInt, "wlan.beacon"}, nullptr, Form::Number, true, nullptr},
    {{16, kInt, "wlan.dtim"}, nullptr, Form::Number, true, nullptr},
    {{28, kInt, "wlan.txpower"}, nullptr, Form::Number, true, IsPowerLevel},
    {{32, kInt, "wlan.acktimeout.g"}, "wlan.acktimeout.a", Form::Number, true, nullptr},
    {{36, kInt, "wlan.coexistence.lock"}, nullptr, Form::Number, false, nullptr},
    {{40, kInt, "wlan.coexistence"}, nullptr, Form::Number, true, nullptr},
    {{44, kInt, "wlan.enable"}, nullptr, Form::Radio, true, nullptr},
    {{48, kInt, "wlan.mode"}, nullptr, Form::Number, true, nullptr},
    {{52, kInt, "wlan.shortgi"}, nullptr, Form::Number, true, nullptr},
    {{56, kInt, "wlan.wmm"}, nullptr, Form::Number, true, nullptr},
    {{60, kInt, "wlan.igmp"}, nullptr, Form::Number, true, nullptr},
    {{68, kInt, "wlan.connlimit"}, nullptr, Form::Number, true, nullptr},
    {{72, kInt, "wlan.userlimit"}, nullptr, Form::Number, true, nullptr},
    {{76, kInt, "wlan.utilization"}, nullptr, Form::Number, true, IsUtilizationStep},
    {{88, 10, "wlan.rate"}, nullptr, Form::DataRate, true, nullptr},
    {{98, 10, "wlan.mcastrate"}, nullptr, Form::Multicast, true, nullptr},
};

// Only band 2 can lead to another name: the ACK timeout is wlan.acktimeout.g for band 1 and
// wlan.acktimeout.a for band 2. Get and Set both go through here, so they agree on the setting.
const char* SettingOf(const PerformanceField& f, int band) { return band == 2 && f.setting5 ? f.setting5 : f.field.name; }

// The field from the setting's value as the library gives it.
void PutField(const BlockWriter& out, const PerformanceField& f, int band, const std::string& value) {
    switch (f.form) {
    // Writes one byte only, so bytes 45 to 47 stay as the kept record had them. An empty or
    // non-numeric setting counts as off.
    case Form::Radio: out.Byte(f.field.offset, std::atoi(value.c_str()) != 0 ? 1 : 0); break;
    case Form::DataRate: PutTreeValue(out, f.field, RateText(band, value)); break;
    case Form::Multicast: PutTreeValue(out, f.field, MulticastRateText(band, value)); break;
    case Form::Number: PutTreeValue(out, f.field, value); break;
    }
}

// The setting's value from the field.
std::string SettingValue(const char* record, const PerformanceField& f, int band) {
    switch (f.form) {
    // Exactly 1 means on, so a byte of 2 is stored as "0", although a stored setting of 2 would be
    // read as on.
    case Form::Radio: return record[f.field.offset] == 1 ? "1" : "0";
    case Form::DataRate: return RateConfig(band, TreeFieldValue(record, f.field));
    case Form::Multicast: return MulticastRateConfig(band, TreeFieldValue(record, f.field));
    case Form::Number: break;
    }
    return TreeFieldValue(record, f.field);
}

bool Accepts(const char* record, const PerformanceField& f) {
    if (!f.accepts) return true;
    int32_t value = 0;
    // Copied rather than cast, because the caller's record carries no promise of alignment for an
    // int32.
    std::memcpy(&value, record + f.field.offset, sizeof value);
    return f.accepts(value);
}

const char kHexDigits[] = "0123456789abcdef";

std::string HexOf(const char* bytes, size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        // A plain char may be negative, and the shift would then give a negative index. As
        // unsigned, the byte 0xA5 gives 10 and 5, written as "a5".
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 15];
    }
    return text;
}

int HexDigit(char c) {
    const char* at = std::strchr(kHexDigits, c);
    // strchr also finds the terminating zero, so a zero character needs its own test, or it would
    // pass as digit 16. Capital letters are not found and give -1, which matches what HexOf
    // writes.
    return c && at ? static_cast<int>(at - kHexDigits) : -1;
}

// The kept record's bytes; zeros for a missing or damaged one.
std::vector<char> KeptRecord(const TiXmlDocument& state, int band) {
    std::vector<char> bytes(kRecordSize, 0);
    const std::string text = ReadSetting(state, kKeptRecord, band);
    if (text.size() != 2 * kRecordSize) return bytes;
    for (size_t i = 0; i < kRecordSize; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        // One bad digit discards the bytes decoded so far, so the result is either the full record
        // or all zeros, never a mixture.
        if (high < 0 || low < 0) return std::vector<char>(kRecordSize, 0);
        // The shift binds tighter than the or: "a5" gives 10 << 4 | 5, which is 165.
        bytes[i] = static_cast<char>(high << 4 | low);
    }
    return bytes;
}

// A channel table of the tree ("1,2,3") as the library gives it ("1 2 3").
std::string BlankSeparated(std::string text) {
    for (char& c : text)
        if (c == ',') c = ' ';
    return text;
}

void CopyList(const std::string& text, char* buffer) {
    if (!buffer) return;
    // A longer text is cut to 255 characters, possibly inside an entry, to leave room for the
    // zero. A null buffer means the caller does not want this list.
    const size_t n = text.size() < kListSize - 1 ? text.size() : kListSize - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

}  // namespace

AP_API int AP_CALL apWirelessGetCurBand(AP_HANDLE handle) {
    Journal("apWirelessGetCurBand");
    Object* object = WirelessObject(handle);
    if (!object) return 0;
    // The band is the return value itself, so a wrong handle gives 0 instead of an error code. A
    // missing setting gives band 1.
    return ReadSettingInt(object->fetched, "wlan.curband", 0, 0, kDefaultBand);
}

AP_API int AP_CALL apWirelessSetCurBand(AP_HANDLE handle, int band) {
    Journal("apWirelessSetCurBand");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // The band is checked against the known state, while the Get functions check it against what
    // was fetched.
    if (!HasBand(KnownState(*object), band)) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "wlan.curband", std::to_string(band));
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetBandCount(AP_HANDLE handle) {
    Journal("apWirelessGetBandCount");
    Object* object = WirelessObject(handle);
    return object ? BandCount(object->fetched) : 0;
}

AP_API int AP_CALL apWirelessGetApMode(AP_HANDLE handle, int band, int, int* mode, int* second) {
    Journal("apWirelessGetApMode");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!HasBand(object->fetched, band)) return AP_ERR_BAD_VALUE;
    if (mode) *mode = ReadSettingInt(object->fetched, "wlan.apmode", band);
    if (second) *second = ReadSettingInt(object->fetched, "wlan.apmode.second", band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetApMode(AP_HANDLE handle, int band, int, int mode) {
    Journal("apWirelessSetApMode");
    Object* object = WirelessObject(handle);
    // SSID 0 exists on any band the device has, so this is a plain check of handle and band.
    const int code = CheckSsid(object, band, 0, SsidCheck::Set);
    if (code != AP_OK) return code;
    if (mode < 0 || mode > kLastApMode) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "wlan.apmode", std::to_string(mode), band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetSSID(AP_HANDLE handle, int band, int ssid, char* text256, int* length,
                                     int* broadcast) {
    Journal("apWirelessGetSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Get);
    if (code != AP_OK) return code;
    const TiXmlDocument& state = object->fetched;
    std::string name = ReadSetting(state, SsidSetting(ssid, "wlan.ssid", "mssid.ssid"), band, ssid);
    // The cut comes before the length is reported, so length matches the text in the buffer, at
    // most 255. The length is given even when text256 is null.
    if (name.size() >= kSsidBuffer) name.resize(kSsidBuffer - 1);
    if (text256) BlockWriter(text256, kSsidBuffer).Text(0, kSsidBuffer, name);
    if (length) *length = static_cast<int>(name.size());
    const int hidden = ReadSettingInt(state, SsidSetting(ssid, "wlan.ssidhidden", "mssid.ssidhidden"), band, ssid);
    // The tree keeps the opposite of the argument: hidden 1 is broadcast 0. apWirelessSetSSID
    // inverts it the same way on the way in.
    if (broadcast) *broadcast = hidden ? 0 : 1;
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetSSID(AP_HANDLE handle, int band, int ssid, const char* text, int length,
                                     int broadcast) {
    Journal("apWirelessSetSSID");
    Object* object = WirelessObject(handle);
    const int code = CheckSsid(object, band, ssid, SsidCheck::Set);
    if (code != AP_OK) return code;
    if (!text || length < 1 || length > kMaxSsidLength) return AP_ERR_BAD_VALUE;
    // strnlen keeps the read within length, so the text needs no terminating zero. A longer text
    // is cut, "abcdef" with 3 giving "abc", while a text that ends early, "abc" with 5, fails the
    // size test below.
    const std::string name(text, strnlen(text, static_cast<size_t>(length)));
    if (static_cast<int>(name.size()) != length) return AP_ERR_BAD_VALUE;
    StageSetting(*object, SsidSetting(ssid, "wlan.ssid", "mssid.ssid"), name, band, ssid);
    StageSetting(*object, SsidSetting(ssid, "wlan.ssidhidden", "mssid.ssidhidden"), broadcast ? "0" : "1", band,
                 ssid);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetPerformance(AP_HANDLE handle, int band, int, void* record) {
    Journal("apWirelessGetPerformance");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = object->fetched;
    if (!record || !HasBand(state, band)) return AP_ERR_BAD_VALUE;
    const std::vector<char> kept = KeptRecord(state, band);
    // The kept bytes go in first and the band count and table fields over them. In the other
    // order, old values would hide the current settings.
    std::memcpy(record, kept.data(), kRecordSize);
    const BlockWriter out(record, kRecordSize);
    out.Int(kBandCountOffset, BandCount(state));
    for (const PerformanceField& f : kFields) PutField(out, f, band, ReadSetting(state, SettingOf(f, band), band));
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetPerformance(AP_HANDLE handle, int band, int, const void* record) {
    Journal("apWirelessSetPerformance");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!record || !HasBand(KnownState(*object), band)) return AP_ERR_BAD_VALUE;
    const char* bytes = static_cast<const char*>(record);
    // A separate pass over the values before anything is staged: a refused power level or
    // utilization step thus leaves no earlier field of the record staged.
    for (const PerformanceField& f : kFields)
        if (f.settable && !Accepts(bytes, f)) return AP_ERR_BAD_VALUE;
    for (const PerformanceField& f : kFields)
        if (f.settable) StageSetting(*object, SettingOf(f, band), SettingValue(bytes, f, band), band);
    // The whole record is kept, including fields a Set ignores. Those do no harm there, since a
    // Get overwrites the table's fields from their own settings.
    StageSetting(*object, kKeptRecord, HexOf(bytes, kRecordSize), band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetList(AP_HANDLE handle, int band, char* channels, char* wdsChannels,
                                     char* dataRates, char* multicastRates, void*, void*) {
    Journal("apWirelessGetList");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!HasBand(object->fetched, band)) return AP_ERR_BAD_VALUE;
    // Only the two channel tables have their commas replaced; the rate lists below are passed on
    // as they are stored.
    CopyList(BlankSeparated(ReadSetting(object->fetched, "wlan.channels", band)), channels);
    CopyList(BlankSeparated(ReadSetting(object->fetched, "wlan.wdschannels", band)), wdsChannels);
    CopyList(ReadSetting(object->fetched, "wlan.ratelist", band), dataRates);
    CopyList(ReadSetting(object->fetched, "wlan.mcastlist", band), multicastRates);
    return AP_OK;
}
