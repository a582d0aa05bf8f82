// The wireless object's security of each band's eight SSIDs (0 the primary,
// 1 to 7 the multi-SSIDs), kept in the SSID's elements of the configuration
// tree and numbered as the configuration numbers them.
#include <cstdio>
#include <cstring>

#include "Settings.h"
#include "Wireless.h"

using namespace aphelp;

namespace {

// The record: kind at 4, the block pointer at 8.
const size_t kRecordKind = 4;
const size_t kRecordBlock = 8;

// The areas of the security block (a Get fills them all; a Set points at
// the area of its kind) and their fields.
const size_t kWepArea = 0;
// A Get adds these area bases to the field offsets below. A Set uses the offsets bare, because its
// pointer already stands at the area. The passphrase therefore lies at 588 + 16 = 604 in a Get's
// block and at 16 in a Set's area.
const size_t kWpaArea = 588;
const size_t kEnterpriseArea = 896;
const size_t kBlockSize = 1572;

const size_t kWepEncryption = 4, kWepKeyType = 8, kWepKeySize = 12, kWepKeyIndex = 16, kWepKey = 20;
const size_t kWepKeyWidth = 52;
// The WPA mode, cipher and interval sit alike in both WPA areas.
const size_t kAreaWpaMode = 4, kAreaCipher = 8, kAreaInterval = 12;
const size_t kWpaPassPhrase = 16, kWpaKeyChange = 144, kWpaDay = 148, kWpaTime = 152, kWpaHours = 164,
             kWpaGeneratedKey = 168, kWpaApMode = 296;
const size_t kWpaPassPhraseWidth = 128, kWpaTimeWidth = 12, kWpaGeneratedKeyWidth = 128;
const size_t kEntNap = 20, kEntServer = 36, kEntPort = 56, kEntSecret = 60;
const size_t kEntServerWidth = 20, kEntSecretWidth = 128;
// The library's cipher numbers of the WPA kinds: 1 Auto, 2 AES, 3 TKIP.
const int kFirstWpaCipher = 1, kLastWpaCipher = 3;

// Values of a device that does not say.
const int kDefaultKeyIndex = 1;
const int kDefaultKeyType = 2;  // hexadecimal
const int kDefaultKeyBits = 64;
const int kDefaultGroupKeyInterval = 1800;
const int kDefaultKeyUpdateInterval = 300;
const int kDefaultRadiusPort = 1812;
const int kDefaultTimeInterval = 1;
const int kWepKeySlots = 4;
const int kPeriodical = 1;
// The security number of Open System, and the cipher of WEP off.
const int kOpenSystemType = 1;
const int kWepOff = 0;
// Network access protection: one setting of the device, which the
// administrator object reports.
const char kAccessProtection[] = "limitadmin.function.nap";

// The order carries meaning: kinds up to kOpenOrShared are handled as the WEP kinds, and kind - 1
// is the index into kStagers. A new or moved kind needs both adjusted, along with
// kSecurityNumbers.
enum Kind { kOpenSystem = 1, kSharedKey = 2, kOpenOrShared = 3, kWpaPersonal = 4, kWpaEnterprise = 5, k8021x = 6 };

// The EncryptionType of each kind (the WPA mode for kinds 4 and 5, WEP on
// or off for kind 1).
struct SecurityNumber {
    int type;
    int kind;
    int wpaMode;  // -1: any
    int wep;      // -1: any
};
// Read in both directions, by type for a Get and by kind for a Set. Kind 1 splits by WEP into
// types 0 and 1. Kinds 4 and 5 split by WPA mode: modes 2, 1, 0 are types 4, 6, 8 for personal and
// 5, 7, 9 for enterprise.
const SecurityNumber kSecurityNumbers[] = {
    {0, kOpenSystem, -1, 0},    {1, kOpenSystem, -1, 1},    {2, kSharedKey, -1, -1}, {3, kOpenOrShared, -1, -1},
    {4, kWpaPersonal, 2, -1},   {6, kWpaPersonal, 1, -1},   {8, kWpaPersonal, 0, -1},
    {5, kWpaEnterprise, 2, -1}, {7, kWpaEnterprise, 1, -1}, {9, kWpaEnterprise, 0, -1},
    {10, k8021x, -1, -1},
};

// Each type from 0 to 10 has exactly one row, so the first match is the only one. Other numbers
// give null. The result points into the constant table.
const SecurityNumber* NumberOfType(int type) {
    for (const SecurityNumber& n : kSecurityNumbers)
        if (n.type == type) return &n;
    return nullptr;
}

// A column of -1 in the table matches whatever the caller passes, so callers pass -1 for the value
// their kind does not use. Kind 4 with mode 1 skips the row of mode 2 and gives type 6; kind 4
// with mode 3 matches no row and gives null.
const SecurityNumber* NumberOfKind(int kind, int wpaMode, int wep) {
    for (const SecurityNumber& n : kSecurityNumbers)
        if (n.kind == kind && (n.wpaMode < 0 || n.wpaMode == wpaMode) && (n.wep < 0 || n.wep == wep)) return &n;
    return nullptr;
}

// The settings of the primary SSID and of the multi-SSIDs.
struct SsidSettings {
    // Both tables below fill these fields by position, so a field added or moved here must be
    // added or moved in both.
    const char* authentication;
    const char* cipher;
    const char* keyIndex;
    const char* groupKeyInterval;
    const char* passPhrase;
    const char* radiusServer;
    const char* radiusPort;
    const char* radiusSecret;
    const char* keyUpdateInterval;
    const char* autoRekey;
    const char* rekeyDay;
    const char* rekeyTime;
    const char* rekeyHours;
    const char* generatedKey;
};
const SsidSettings kPrimarySettings = {
    "wlan.authentication",   "wlan.cipher",          "security.keyindex",    "security.grouprekey",
    "security.passphrase",   "security.radiusserver", "security.radiusport", "security.radiussecret",
    "security.dot1xrekey",   "security.autorekey",   "security.rekeyday",    "security.rekeytime",
    "security.rekeyhours",   "security.rekeykey",
};
const SsidSettings kMultiSettings = {
    "mssid.auth",        "mssid.cipher",       "mssid.keyindex",   "mssid.grouprekey",
    "mssid.passphrase",  "mssid.radiusserver", "mssid.radiusport", "mssid.radiussecret",
    "mssid.dot1xrekey",  "mssid.autorekey",    "mssid.rekeyday",   "mssid.rekeytime",
    "mssid.rekeyhours",  "mssid.rekeykey",
};

using SettingOf = const char* SsidSettings::*;

// One SSID of one band: its settings, and the band's WEP key slots.
class Ssid {
public:
    Ssid(int band, int ssid) : m_band(band), m_ssid(ssid) {}
    int Band() const { return m_band; }
    int Index() const { return m_ssid; }
    std::string Text(const TiXmlDocument& state, SettingOf setting) const {
        // The member pointer picks the field and Settings() picks the table: keyIndex reads
        // "security.keyindex" for SSID 0 and "mssid.keyindex" for SSID 3. Callers need not tell
        // the two cases apart.
        return ReadSetting(state, Settings().*setting, m_band, m_ssid);
    }
    int Int(const TiXmlDocument& state, SettingOf setting, int fallback) const {
        return ReadSettingInt(state, Settings().*setting, m_band, m_ssid, fallback);
    }
    std::string Path(SettingOf setting) const { return SettingPath(Settings().*setting, m_band, m_ssid); }
    void Stage(Object& object, SettingOf setting, const std::string& value) const {
        StageSetting(object, Settings().*setting, value, m_band, m_ssid);
    }
    void StageSecretOf(Object& object, SettingOf setting, const std::string& value) const {
        StageSecret(object, Path(setting), value);
    }
    // The band's WEP key slot: "wepkey", "wepkey.format", "wepkey.length".
    std::string WepKey(const TiXmlDocument& state, const char* setting, int slot) const {
        // The slot stands where the other settings have the SSID. Keys belong to the band, so
        // SSIDs of one band that use the same slot share its key, and changing it for one changes
        // it for the others.
        return ReadSetting(state, setting, m_band, slot);
    }
    int WepKeyInt(const TiXmlDocument& state, const char* setting, int slot, int fallback) const {
        return ReadSettingInt(state, setting, m_band, slot, fallback);
    }
    void StageWepKey(Object& object, const char* setting, int slot, const std::string& value) const {
        StageSetting(object, setting, value, m_band, slot);
    }
    std::string WepKeyPath(int slot) const { return SettingPath("wepkey", m_band, slot); }

private:
    const SsidSettings& Settings() const { return m_ssid == 0 ? kPrimarySettings : kMultiSettings; }
    int m_band;
    int m_ssid;
};

// Copies the bytes instead of casting the pointer, so the caller's area needs no particular
// alignment.
int32_t AreaInt(const char* area, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, area + offset, sizeof value);
    return value;
}

// Stops at the first NUL or at the field's full width, so text that fills its field needs no
// terminator and the next field is never read.
std::string AreaText(const char* area, size_t offset, size_t width) {
    const char* text = area + offset;
    size_t length = 0;
    while (length < width && text[length]) ++length;
    return std::string(text, length);
}

std::string Number(int value) { return std::to_string(value); }

// A key of the device's own for "Periodical Key Change".
std::string GeneratedKey(const std::string& address, int band, int ssid, unsigned round) {
    // An FNV-1a hash, starting from its usual 32-bit offset basis. The result depends on the
    // arguments alone, so the same address, band, SSID and round give the same key each time.
    uint32_t hash = 2166136261u;
    const std::string seed = address + "/" + Number(band) + "/" + Number(ssid) + "/" + Number(static_cast<int>(round));
    std::string key;
    // The hash runs on from one part to the next, and the part number is mixed in after the seed.
    // Each part adds eight hexadecimal digits, so the key has 4 * 8 = 32 characters.
    for (int part = 0; part < 4; ++part) {
        for (char ch : seed) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        hash = (hash ^ static_cast<uint32_t>(part)) * 16777619u;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", hash);
        key += text;
    }
    return key;
}

// One counter for all SSIDs and objects of the process. It is raised before use, so the first key
// written takes round 1, while round 0 is left to the key a Get derives when none is stored.
unsigned& RekeyRound() {
    static unsigned round = 0;
    return round;
}

// What a Get reads of one SSID.
struct SsidSecurity {
    int type = 1;
    int kind = kOpenSystem;
    int wpaMode = 0;
};

SsidSecurity ReadSecurity(const TiXmlDocument& state, const Ssid& ssid) {
    SsidSecurity security;
    int type = AuthenticationKind(ssid.Int(state, &SsidSettings::authentication, 0));
    // Settles the two Open System types by the cipher: 0 and 1 are first merged into 1, then a
    // cipher other than 1 turns that into 0. A type of 0 with cipher 1 thus ends as 1, and a type
    // of 1 with cipher 0 ends as 0.
    if (type == 0) type = 1;
    if (type == 1 && ssid.Int(state, &SsidSettings::cipher, 0) != 1) type = 0;
    const SecurityNumber* number = NumberOfType(type);
    security.type = type;
    security.kind = number->kind;
    // The table's -1 is a wildcard for lookups and must not reach the caller, so kinds without a
    // WPA mode report 0.
    security.wpaMode = number->wpaMode < 0 ? 0 : number->wpaMode;
    return security;
}

void FillWepArea(const TiXmlDocument& state, const Ssid& ssid, const SsidSecurity& security, const BlockWriter& out) {
    int slot = ssid.Int(state, &SsidSettings::keyIndex, kDefaultKeyIndex);
    // A stored index outside 1 to 4 falls back to slot 1, so the three slot reads below address a
    // slot that can exist.
    if (slot < 1 || slot > kWepKeySlots) slot = kDefaultKeyIndex;
    const bool wepKind = security.kind <= kOpenOrShared;
    // The cipher setting is shared with the WPA kinds, whose numbers go through CipherKind, so a 1
    // means WEP only for kinds 1 to 3. The slot's type, size and key are filled for every kind.
    out.Int(kWepArea + kWepEncryption, wepKind && ssid.Int(state, &SsidSettings::cipher, 0) == 1 ? 1 : 0);
    out.Int(kWepArea + kWepKeyType, ssid.WepKeyInt(state, "wepkey.format", slot, kDefaultKeyType));
    out.Int(kWepArea + kWepKeySize, ssid.WepKeyInt(state, "wepkey.length", slot, kDefaultKeyBits));
    out.Int(kWepArea + kWepKeyIndex, slot);
    out.Text(kWepArea + kWepKey, kWepKeyWidth, ssid.WepKey(state, "wepkey", slot));
}

// WPA mode and cipher of the WPA kinds; 0 for the others.
void FillWpaValues(const TiXmlDocument& state, const Ssid& ssid, const SsidSecurity& security, const BlockWriter& out,
                   size_t area) {
    const bool wpaKind = security.kind == kWpaPersonal || security.kind == kWpaEnterprise;
    out.Int(area + kAreaWpaMode, wpaKind ? security.wpaMode : 0);
    out.Int(area + kAreaCipher, wpaKind ? CipherKind(ssid.Int(state, &SsidSettings::cipher, -1)) : 0);
}

void FillWpaPersonalArea(const TiXmlDocument& state, const Ssid& ssid, const SsidSecurity& security,
                         const BlockWriter& out, const std::string& address) {
    FillWpaValues(state, ssid, security, out, kWpaArea);
    out.Int(kWpaArea + kAreaInterval, ssid.Int(state, &SsidSettings::groupKeyInterval, kDefaultGroupKeyInterval));
    out.Text(kWpaArea + kWpaPassPhrase, kWpaPassPhraseWidth, ssid.Text(state, &SsidSettings::passPhrase));
    const int keyChange = ssid.Int(state, &SsidSettings::autoRekey, 0);
    out.Int(kWpaArea + kWpaKeyChange, keyChange);
    out.Int(kWpaArea + kWpaDay, ssid.Int(state, &SsidSettings::rekeyDay, 0));
    out.Text(kWpaArea + kWpaTime, kWpaTimeWidth, ssid.Text(state, &SsidSettings::rekeyTime));
    out.Int(kWpaArea + kWpaHours, ssid.Int(state, &SsidSettings::rekeyHours, kDefaultTimeInterval));
    if (keyChange == kPeriodical) {
        std::string key = ssid.Text(state, &SsidSettings::generatedKey);
        // With no key stored yet, round 0 gives a key that stays the same from one Get to the
        // next. It is only reported here; nothing is staged or written.
        if (key.empty()) key = GeneratedKey(address, ssid.Band(), ssid.Index(), 0);
        out.Text(kWpaArea + kWpaGeneratedKey, kWpaGeneratedKeyWidth, key);
    }
    // Read with the band alone, since the AP mode is the same for all SSIDs of the band.
    out.Int(kWpaArea + kWpaApMode, ReadSettingInt(state, "wlan.apmode", ssid.Band()));
}

void FillEnterpriseArea(const TiXmlDocument& state, const Ssid& ssid, const SsidSecurity& security,
                        const BlockWriter& out) {
    FillWpaValues(state, ssid, security, out, kEnterpriseArea);
    // One field carries two settings: the key update interval for 802.1x (300 if not stored) and
    // the group key interval for the other kinds (1800). Stage8021x and StageWpaEnterprise make
    // the same split when setting.
    const int interval = security.kind == k8021x
                             ? ssid.Int(state, &SsidSettings::keyUpdateInterval, kDefaultKeyUpdateInterval)
                             : ssid.Int(state, &SsidSettings::groupKeyInterval, kDefaultGroupKeyInterval);
    out.Int(kEnterpriseArea + kAreaInterval, interval);
    out.Int(kEnterpriseArea + kEntNap, ReadSettingInt(state, kAccessProtection));
    out.Text(kEnterpriseArea + kEntServer, kEntServerWidth, ssid.Text(state, &SsidSettings::radiusServer));
    out.Int(kEnterpriseArea + kEntPort, ssid.Int(state, &SsidSettings::radiusPort, kDefaultRadiusPort));
    out.Text(kEnterpriseArea + kEntSecret, kEntSecretWidth, ssid.Text(state, &SsidSettings::radiusSecret));
}

// The staging of one area; false when a value is one the device cannot take
// (nothing staged then).
using Stager = bool (*)(Object& object, const Ssid& ssid, int kind, const char* area);

bool StageAuthentication(Object& object, const Ssid& ssid, int kind, int wpaMode, int wep) {
    // Looks the row up before staging, so a combination without a row stages nothing. Types 0 and
    // 1 both end as 1 here, which leaves the cipher to tell them apart; StageWep stages it right
    // after.
    const SecurityNumber* number = NumberOfKind(kind, wpaMode, wep);
    if (!number) return false;
    // "None" is Open System without WEP in the configuration.
    const int type = number->type == 0 ? 1 : number->type;
    ssid.Stage(object, &SsidSettings::authentication, Number(AuthenticationConfig(type)));
    return true;
}

bool StageWep(Object& object, const Ssid& ssid, int kind, const char* area) {
    const int encryption = AreaInt(area, kWepEncryption);
    const int keyType = AreaInt(area, kWepKeyType);
    const int slot = AreaInt(area, kWepKeyIndex);
    // Every value that can be refused is tested before the first Stage call. The slot is tested
    // here because it becomes part of the key's path.
    if ((encryption != 0 && encryption != 1) || keyType < 1 || keyType > 2 || slot < 1 || slot > kWepKeySlots)
        return false;
    if (!StageAuthentication(object, ssid, kind, -1, encryption)) return false;
    // The WEP flag is itself the cipher number, 0 for off and 1 for on, which is what ReadSecurity
    // and FillWepArea look for.
    ssid.Stage(object, &SsidSettings::cipher, Number(encryption));
    ssid.Stage(object, &SsidSettings::keyIndex, Number(slot));
    ssid.StageWepKey(object, "wepkey.format", slot, Number(keyType));
    ssid.StageWepKey(object, "wepkey.length", slot, Number(AreaInt(area, kWepKeySize)));
    StageSecret(object, ssid.WepKeyPath(slot), AreaText(area, kWepKey, kWepKeyWidth));
    return true;
}

// WPA mode and cipher of the WPA kinds.
bool StageWpaValues(Object& object, const Ssid& ssid, int kind, const char* area) {
    const int cipher = AreaInt(area, kAreaCipher);
    const int wpaMode = AreaInt(area, kAreaWpaMode);
    if (cipher < kFirstWpaCipher || cipher > kLastWpaCipher || wpaMode < 0 || wpaMode > 2) return false;
    // The WPA mode has no setting of its own; it is folded into the authentication number. Kind 5
    // with mode 0 finds type 9, and a Get takes the mode back from that type.
    if (!StageAuthentication(object, ssid, kind, wpaMode, -1)) return false;
    ssid.Stage(object, &SsidSettings::cipher, Number(CipherConfig(cipher)));
    return true;
}

bool StageWpaPersonal(Object& object, const Ssid& ssid, int kind, const char* area) {
    const int keyChange = AreaInt(area, kWpaKeyChange);
    // Tested ahead of StageWpaValues, which already stages when it succeeds; a later refusal would
    // leave half of the change behind.
    if (keyChange != 0 && keyChange != kPeriodical) return false;
    if (!StageWpaValues(object, ssid, kind, area)) return false;
    ssid.Stage(object, &SsidSettings::groupKeyInterval, Number(AreaInt(area, kAreaInterval)));
    ssid.Stage(object, &SsidSettings::autoRekey, Number(keyChange));
    ssid.StageSecretOf(object, &SsidSettings::passPhrase, AreaText(area, kWpaPassPhrase, kWpaPassPhraseWidth));
    // Without periodical change the day, time, hours and generated key are not staged, so a Set
    // with it off leaves their stored values alone.
    if (keyChange != kPeriodical) return true;
    ssid.Stage(object, &SsidSettings::rekeyDay, Number(AreaInt(area, kWpaDay)));
    ssid.Stage(object, &SsidSettings::rekeyTime, AreaText(area, kWpaTime, kWpaTimeWidth));
    ssid.Stage(object, &SsidSettings::rekeyHours, Number(AreaInt(area, kWpaHours)));
    const std::string keyPath = ssid.Path(&SsidSettings::generatedKey);
    const int band = ssid.Band(), index = ssid.Index();
    // The key is made when the action runs, because it needs the device's address. The path, band
    // and index are captured by value: the Ssid is a temporary of apWirelessSetSecurity and is
    // gone by then. Each run raises the round and so seeds a new key.
    object.actions.push_back([keyPath, band, index](Device& device) {
        WriteSecret(device, keyPath, GeneratedKey(device.address, band, index, ++RekeyRound()));
        return static_cast<int>(AP_OK);
    });
    return true;
}

// Shared by WPA Enterprise and 802.1x, whose areas hold the server, port and secret at the same
// offsets.
void StageRadius(Object& object, const Ssid& ssid, const char* area) {
    ssid.Stage(object, &SsidSettings::radiusServer, AreaText(area, kEntServer, kEntServerWidth));
    ssid.Stage(object, &SsidSettings::radiusPort, Number(AreaInt(area, kEntPort)));
    ssid.StageSecretOf(object, &SsidSettings::radiusSecret, AreaText(area, kEntSecret, kEntSecretWidth));
}

bool StageWpaEnterprise(Object& object, const Ssid& ssid, int kind, const char* area) {
    const int nap = AreaInt(area, kEntNap);
    if (nap != 0 && nap != 1) return false;
    if (!StageWpaValues(object, ssid, kind, area)) return false;
    ssid.Stage(object, &SsidSettings::groupKeyInterval, Number(AreaInt(area, kAreaInterval)));
    // Staged without band or SSID, so setting one SSID to WPA Enterprise changes this for the
    // whole device.
    StageSetting(object, kAccessProtection, Number(nap));
    StageRadius(object, ssid, area);
    return true;
}

// Takes the area's interval as the key update interval and stages neither the cipher nor the
// area's access protection field; both settings stay as they are.
bool Stage8021x(Object& object, const Ssid& ssid, int kind, const char* area) {
    if (!StageAuthentication(object, ssid, kind, -1, -1)) return false;
    ssid.Stage(object, &SsidSettings::keyUpdateInterval, Number(AreaInt(area, kAreaInterval)));
    StageRadius(object, ssid, area);
    return true;
}

// The stager of each kind, 1 to 6.
const Stager kStagers[] = {StageWep, StageWep, StageWep, StageWpaPersonal, StageWpaEnterprise, Stage8021x};

}  // namespace

// Success returns the security type, 0 to 10, not AP_OK. Both pointers are optional: without a
// record the call gives the type and perhaps the kind, and with a null block pointer it adds only
// the record's kind. A block that is given must have room for all 1572 bytes, whatever the kind.
AP_API int AP_CALL apWirelessGetSecurity(AP_HANDLE handle, int band, int ssid, int* kind, void* record) {
    Journal("apWirelessGetSecurity");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = object->fetched;
    if (!HasSsid(state, band, ssid)) return AP_ERR_BAD_VALUE;
    const Ssid at(band, ssid);
    const SsidSecurity security = ReadSecurity(state, at);
    if (kind) *kind = security.kind;
    if (!record) return security.type;
    // The writer is given just the eight bytes ahead of the block pointer, which keeps the
    // caller's pointer out of its range; it is read next.
    BlockWriter(record, kRecordBlock).Int(kRecordKind, security.kind);
    void* block = nullptr;
    std::memcpy(&block, static_cast<char*>(record) + kRecordBlock, sizeof block);
    if (!block) return security.type;
    const BlockWriter out(block, kBlockSize);
    // The address only feeds the fallback key of FillWpaPersonalArea; an object without a session
    // uses an empty one.
    const std::string address = object->session ? object->session->address : std::string();
    FillWepArea(state, at, security, out);
    FillWpaPersonalArea(state, at, security, out, address);
    FillEnterpriseArea(state, at, security, out);
    return security.type;
}

// The kind comes from the argument, and the kind inside the record is not read. The record's
// pointer must lead to the area of that kind, not to the start of a Get's block: to reuse such a
// block for kind 4, it has to point 588 bytes in.
AP_API int AP_CALL apWirelessSetSecurity(AP_HANDLE handle, int band, int ssid, int kind, const void* record) {
    Journal("apWirelessSetSecurity");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Checked against the device as known now, where the Get checks what was last fetched.
    if (!HasSsid(KnownState(*object), band, ssid)) return AP_ERR_BAD_VALUE;
    if (kind < kOpenSystem || kind > k8021x || !record) return AP_ERR_BAD_VALUE;
    const char* area = nullptr;
    std::memcpy(&area, static_cast<const char*>(record) + kRecordBlock, sizeof area);
    if (!area) return AP_ERR_BAD_VALUE;
    // Staged together or not at all.
    Object trial(Family::Wireless, object->session, 0);
    // The range check on kind above keeps this index within 0 to 5. The stager works on the trial
    // object, so a refusal at any point leaves the caller's object untouched.
    if (!kStagers[kind - 1](trial, Ssid(band, ssid), kind, area)) return AP_ERR_BAD_VALUE;
    // Appended behind what earlier calls staged, in the order the stager produced it.
    for (auto& change : trial.staged) object->staged.push_back(std::move(change));
    for (auto& action : trial.actions) object->actions.push_back(std::move(action));
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetMultiSsidAuthentication(AP_HANDLE handle, int* types8, int band) {
    Journal("apWirelessGetMultiSsidAuthentication");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = object->fetched;
    if (!types8 || !HasSsid(state, band, 0)) return AP_ERR_BAD_VALUE;
    // Fills kSsidCount entries, the primary's at index 0, with the same types
    // apWirelessGetSecurity returns. The array must have room for them all.
    for (int ssid = 0; ssid < kSsidCount; ++ssid) types8[ssid] = ReadSecurity(state, Ssid(band, ssid)).type;
    return AP_OK;
}

// Open System without WEP: the configuration's number of "Open System" with
// WEP off as the cipher.
AP_API int AP_CALL apWirelessSetMultiSsidAuthentication(AP_HANDLE handle, const int* flags8, int band) {
    Journal("apWirelessSetMultiSsidAuthentication");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!flags8 || !HasSsid(KnownState(*object), band, 0)) return AP_ERR_BAD_VALUE;
    // Starts at 1, so the primary's flag is ignored. A zero flag leaves its SSID as it is and does
    // not turn security on.
    for (int ssid = 1; ssid < kSsidCount; ++ssid) {
        if (!flags8[ssid]) continue;
        const Ssid at(band, ssid);
        // Both settings are needed: ReadSecurity reports type 0 only when the cipher is not 1, so
        // a WEP cipher left behind would read back as type 1. Stored keys and passphrases are not
        // touched.
        at.Stage(*object, &SsidSettings::authentication, Number(AuthenticationConfig(kOpenSystemType)));
        at.Stage(*object, &SsidSettings::cipher, Number(kWepOff));
    }
    return AP_OK;
}
