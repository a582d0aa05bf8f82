// The wireless object's security of each band's eight SSIDs (0 the primary,
// 1 to 7 the multi-SSIDs), kept in the SSID's elements of the configuration
// tree and numbered as the configuration numbers them.
#include <cstdio>
#include <cstring>

#include "Blocks.h"
#include "Codes.h"

using namespace aphelp;

namespace {

const int kSsidCount = 8;

// The record: kind at 4, the block pointer at 8.
const size_t kRecordKind = 4;
const size_t kRecordBlock = 8;

// The areas of the security block (a Get fills them all; a Set points at
// the area of its kind) and their fields.
const size_t kWepArea = 0;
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

enum Kind { kOpenSystem = 1, kSharedKey = 2, kOpenOrShared = 3, kWpaPersonal = 4, kWpaEnterprise = 5, k8021x = 6 };

// The EncryptionType of each kind (the WPA mode for kinds 4 and 5, WEP on
// or off for kind 1).
struct SecurityNumber {
    int type;
    int kind;
    int wpaMode;  // -1: any
    int wep;      // -1: any
};
const SecurityNumber kSecurityNumbers[] = {
    {0, kOpenSystem, -1, 0},    {1, kOpenSystem, -1, 1},    {2, kSharedKey, -1, -1}, {3, kOpenOrShared, -1, -1},
    {4, kWpaPersonal, 2, -1},   {6, kWpaPersonal, 1, -1},   {8, kWpaPersonal, 0, -1},
    {5, kWpaEnterprise, 2, -1}, {7, kWpaEnterprise, 1, -1}, {9, kWpaEnterprise, 0, -1},
    {10, k8021x, -1, -1},
};

const SecurityNumber* NumberOfType(int type) {
    for (const SecurityNumber& n : kSecurityNumbers)
        if (n.type == type) return &n;
    return nullptr;
}

const SecurityNumber* NumberOfKind(int kind, int wpaMode, int wep) {
    for (const SecurityNumber& n : kSecurityNumbers)
        if (n.kind == kind && (n.wpaMode < 0 || n.wpaMode == wpaMode) && (n.wep < 0 || n.wep == wep)) return &n;
    return nullptr;
}

// Element names of the primary SSID and of the multi-SSIDs (the rule
// table's, the periodical key change's day, time, hours and key the
// emulator's own).
struct SsidElements {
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
const SsidElements kPrimaryElements = {
    "authentication",        "wpa/wepmode",         "defkey",               "wpa/grp_rekey_interval",
    "wpa/wpapsk",            "wpa/radiusserver",    "wpa/radiusport",       "wpa/radiussecret",
    "d_wep_rekey_interval",  "autorekey/ssid/enable", "autorekey/ssid/day", "autorekey/ssid/time",
    "autorekey/ssid/interval", "autorekey/ssid/key",
};
const SsidElements kMultiElements = {
    "auth",          "cipher",        "wep_key_index",         "interval",
    "passphrase",    "radius_server", "radius_port",           "radius_secret",
    "d_wep_rekey_interval", "autorekey/enable", "autorekey/day", "autorekey/time",
    "autorekey/interval", "autorekey/key",
};

// The paths of one SSID of one band.
class SsidPaths {
public:
    SsidPaths(int band, int ssid) : m_band(band), m_ssid(ssid) {}
    const SsidElements& Elements() const { return m_ssid == 0 ? kPrimaryElements : kMultiElements; }
    std::string Of(const char* SsidElements::*element) const {
        const std::string leaf = Elements().*element;
        if (m_ssid == 0) return BandPath(m_band, leaf);
        return BandPath(m_band, "multi/index[id=" + std::to_string(m_ssid) + "]/" + leaf);
    }
    // The band's WEP key slots, shared by its SSIDs.
    std::string WepKey(int slot, const char* leaf = nullptr) const {
        std::string path = BandPath(m_band, "wepkey[id=" + std::to_string(slot) + "]");
        return leaf ? path + "/" + leaf : path;
    }

private:
    int m_band;
    int m_ssid;
};

Object* WirelessObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Wireless ? object : nullptr;
}

// The device's state as known now: the device itself, else what the last
// get fetched.
const TiXmlDocument& KnownState(const Object& object) {
    Device* device = object.session ? FindDevice(object.session->address) : nullptr;
    return device ? device->state : object.fetched;
}

bool HasSsid(const TiXmlDocument& state, int band, int ssid) {
    return band >= 1 && band <= BandCount(state) && ssid >= 0 && ssid < kSsidCount;
}

int32_t AreaInt(const char* area, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, area + offset, sizeof value);
    return value;
}

std::string AreaText(const char* area, size_t offset, size_t width) {
    const char* text = area + offset;
    size_t length = 0;
    while (length < width && text[length]) ++length;
    return std::string(text, length);
}

std::string Number(int value) { return std::to_string(value); }

// A key of the device's own for "Periodical Key Change".
std::string GeneratedKey(const std::string& address, int band, int ssid, unsigned round) {
    uint32_t hash = 2166136261u;
    const std::string seed = address + "/" + Number(band) + "/" + Number(ssid) + "/" + Number(static_cast<int>(round));
    std::string key;
    for (int part = 0; part < 4; ++part) {
        for (char ch : seed) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        hash = (hash ^ static_cast<uint32_t>(part)) * 16777619u;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", hash);
        key += text;
    }
    return key;
}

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

SsidSecurity ReadSecurity(const TiXmlDocument& state, const SsidPaths& paths) {
    SsidSecurity security;
    int type = AuthenticationKind(ReadInt(state, paths.Of(&SsidElements::authentication), 0));
    if (type == 0) type = 1;
    if (type == 1 && ReadInt(state, paths.Of(&SsidElements::cipher), 0) != 1) type = 0;
    const SecurityNumber* number = NumberOfType(type);
    security.type = type;
    security.kind = number->kind;
    security.wpaMode = number->wpaMode < 0 ? 0 : number->wpaMode;
    return security;
}

void FillWepArea(const TiXmlDocument& state, const SsidPaths& paths, const SsidSecurity& security,
                 const BlockWriter& out) {
    int slot = ReadInt(state, paths.Of(&SsidElements::keyIndex), kDefaultKeyIndex);
    if (slot < 1 || slot > kWepKeySlots) slot = kDefaultKeyIndex;
    const bool wepKind = security.kind <= kOpenOrShared;
    out.Int(kWepArea + kWepEncryption, wepKind && ReadInt(state, paths.Of(&SsidElements::cipher), 0) == 1 ? 1 : 0);
    out.Int(kWepArea + kWepKeyType, ReadInt(state, paths.WepKey(slot, "keyformat"), kDefaultKeyType));
    out.Int(kWepArea + kWepKeySize, ReadInt(state, paths.WepKey(slot, "keylength"), kDefaultKeyBits));
    out.Int(kWepArea + kWepKeyIndex, slot);
    out.Text(kWepArea + kWepKey, kWepKeyWidth, ReadPath(state, paths.WepKey(slot)));
}

// WPA mode and cipher of the WPA kinds; 0 for the others.
void FillWpaValues(const TiXmlDocument& state, const SsidPaths& paths, const SsidSecurity& security,
                   const BlockWriter& out, size_t area) {
    const bool wpaKind = security.kind == kWpaPersonal || security.kind == kWpaEnterprise;
    out.Int(area + kAreaWpaMode, wpaKind ? security.wpaMode : 0);
    out.Int(area + kAreaCipher, wpaKind ? CipherKind(ReadInt(state, paths.Of(&SsidElements::cipher), -1)) : 0);
}

void FillWpaPersonalArea(const TiXmlDocument& state, const SsidPaths& paths, const SsidSecurity& security,
                         const BlockWriter& out, const std::string& address, int band, int ssid) {
    FillWpaValues(state, paths, security, out, kWpaArea);
    out.Int(kWpaArea + kAreaInterval, ReadInt(state, paths.Of(&SsidElements::groupKeyInterval), kDefaultGroupKeyInterval));
    out.Text(kWpaArea + kWpaPassPhrase, kWpaPassPhraseWidth, ReadPath(state, paths.Of(&SsidElements::passPhrase)));
    const int keyChange = ReadInt(state, paths.Of(&SsidElements::autoRekey), 0);
    out.Int(kWpaArea + kWpaKeyChange, keyChange);
    out.Int(kWpaArea + kWpaDay, ReadInt(state, paths.Of(&SsidElements::rekeyDay), 0));
    out.Text(kWpaArea + kWpaTime, kWpaTimeWidth, ReadPath(state, paths.Of(&SsidElements::rekeyTime)));
    out.Int(kWpaArea + kWpaHours, ReadInt(state, paths.Of(&SsidElements::rekeyHours), kDefaultTimeInterval));
    if (keyChange == kPeriodical) {
        std::string key = ReadPath(state, paths.Of(&SsidElements::generatedKey));
        if (key.empty()) key = GeneratedKey(address, band, ssid, 0);
        out.Text(kWpaArea + kWpaGeneratedKey, kWpaGeneratedKeyWidth, key);
    }
    out.Int(kWpaArea + kWpaApMode, ReadInt(state, BandPath(band, "ap_mode"), 0));
}

void FillEnterpriseArea(const TiXmlDocument& state, const SsidPaths& paths, const SsidSecurity& security,
                        const BlockWriter& out) {
    FillWpaValues(state, paths, security, out, kEnterpriseArea);
    const int interval = security.kind == k8021x
                             ? ReadInt(state, paths.Of(&SsidElements::keyUpdateInterval), kDefaultKeyUpdateInterval)
                             : ReadInt(state, paths.Of(&SsidElements::groupKeyInterval), kDefaultGroupKeyInterval);
    out.Int(kEnterpriseArea + kAreaInterval, interval);
    out.Int(kEnterpriseArea + kEntNap, ReadInt(state, kAccessProtectionPath, 0));
    out.Text(kEnterpriseArea + kEntServer, kEntServerWidth, ReadPath(state, paths.Of(&SsidElements::radiusServer)));
    out.Int(kEnterpriseArea + kEntPort, ReadInt(state, paths.Of(&SsidElements::radiusPort), kDefaultRadiusPort));
    out.Text(kEnterpriseArea + kEntSecret, kEntSecretWidth, ReadPath(state, paths.Of(&SsidElements::radiusSecret)));
}

// The staging of one area; false when a value is one the device cannot take
// (nothing staged then).
using Stager = bool (*)(Object& object, const SsidPaths& paths, int kind, const char* area, int band, int ssid);

bool StageAuthentication(Object& object, const SsidPaths& paths, int kind, int wpaMode, int wep) {
    const SecurityNumber* number = NumberOfKind(kind, wpaMode, wep);
    if (!number) return false;
    // "None" is Open System without WEP in the configuration.
    const int type = number->type == 0 ? 1 : number->type;
    object.Stage(paths.Of(&SsidElements::authentication), Number(AuthenticationConfig(type)));
    return true;
}

bool StageWep(Object& object, const SsidPaths& paths, int kind, const char* area, int, int) {
    const int encryption = AreaInt(area, kWepEncryption);
    const int keyType = AreaInt(area, kWepKeyType);
    const int slot = AreaInt(area, kWepKeyIndex);
    if ((encryption != 0 && encryption != 1) || keyType < 1 || keyType > 2 || slot < 1 || slot > kWepKeySlots)
        return false;
    if (!StageAuthentication(object, paths, kind, -1, encryption)) return false;
    object.Stage(paths.Of(&SsidElements::cipher), Number(encryption));
    object.Stage(paths.Of(&SsidElements::keyIndex), Number(slot));
    object.Stage(paths.WepKey(slot, "keyformat"), Number(keyType));
    object.Stage(paths.WepKey(slot, "keylength"), Number(AreaInt(area, kWepKeySize)));
    StageSecret(object, paths.WepKey(slot), AreaText(area, kWepKey, kWepKeyWidth));
    return true;
}

// WPA mode and cipher of the WPA kinds.
bool StageWpaValues(Object& object, const SsidPaths& paths, int kind, const char* area) {
    const int cipher = AreaInt(area, kAreaCipher);
    const int wpaMode = AreaInt(area, kAreaWpaMode);
    if (cipher < kFirstWpaCipher || cipher > kLastWpaCipher || wpaMode < 0 || wpaMode > 2) return false;
    if (!StageAuthentication(object, paths, kind, wpaMode, -1)) return false;
    object.Stage(paths.Of(&SsidElements::cipher), Number(CipherConfig(cipher)));
    return true;
}

bool StageWpaPersonal(Object& object, const SsidPaths& paths, int kind, const char* area, int band, int ssid) {
    const int keyChange = AreaInt(area, kWpaKeyChange);
    if (keyChange != 0 && keyChange != kPeriodical) return false;
    if (!StageWpaValues(object, paths, kind, area)) return false;
    object.Stage(paths.Of(&SsidElements::groupKeyInterval), Number(AreaInt(area, kAreaInterval)));
    object.Stage(paths.Of(&SsidElements::autoRekey), Number(keyChange));
    StageSecret(object, paths.Of(&SsidElements::passPhrase), AreaText(area, kWpaPassPhrase, kWpaPassPhraseWidth));
    if (keyChange != kPeriodical) return true;
    object.Stage(paths.Of(&SsidElements::rekeyDay), Number(AreaInt(area, kWpaDay)));
    object.Stage(paths.Of(&SsidElements::rekeyTime), AreaText(area, kWpaTime, kWpaTimeWidth));
    object.Stage(paths.Of(&SsidElements::rekeyHours), Number(AreaInt(area, kWpaHours)));
    const std::string keyPath = paths.Of(&SsidElements::generatedKey);
    object.actions.push_back([keyPath, band, ssid](Device& device) {
        WriteSecret(device, keyPath, GeneratedKey(device.address, band, ssid, ++RekeyRound()));
        return static_cast<int>(AP_OK);
    });
    return true;
}

void StageRadius(Object& object, const SsidPaths& paths, const char* area) {
    object.Stage(paths.Of(&SsidElements::radiusServer), AreaText(area, kEntServer, kEntServerWidth));
    object.Stage(paths.Of(&SsidElements::radiusPort), Number(AreaInt(area, kEntPort)));
    StageSecret(object, paths.Of(&SsidElements::radiusSecret), AreaText(area, kEntSecret, kEntSecretWidth));
}

bool StageWpaEnterprise(Object& object, const SsidPaths& paths, int kind, const char* area, int, int) {
    const int nap = AreaInt(area, kEntNap);
    if (nap != 0 && nap != 1) return false;
    if (!StageWpaValues(object, paths, kind, area)) return false;
    object.Stage(paths.Of(&SsidElements::groupKeyInterval), Number(AreaInt(area, kAreaInterval)));
    object.Stage(kAccessProtectionPath, Number(nap));
    StageRadius(object, paths, area);
    return true;
}

bool Stage8021x(Object& object, const SsidPaths& paths, int kind, const char* area, int, int) {
    if (!StageAuthentication(object, paths, kind, -1, -1)) return false;
    object.Stage(paths.Of(&SsidElements::keyUpdateInterval), Number(AreaInt(area, kAreaInterval)));
    StageRadius(object, paths, area);
    return true;
}

// The stager of each kind, 1 to 6.
const Stager kStagers[] = {StageWep, StageWep, StageWep, StageWpaPersonal, StageWpaEnterprise, Stage8021x};

}  // namespace

AP_API int AP_CALL apWirelessGetSecurity(AP_HANDLE handle, int band, int ssid, int* kind, void* record) {
    Journal("apWirelessGetSecurity");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& state = object->fetched;
    if (!HasSsid(state, band, ssid)) return AP_ERR_BAD_VALUE;
    const SsidPaths paths(band, ssid);
    const SsidSecurity security = ReadSecurity(state, paths);
    if (kind) *kind = security.kind;
    if (!record) return security.type;
    BlockWriter(record, kRecordBlock).Int(kRecordKind, security.kind);
    void* block = nullptr;
    std::memcpy(&block, static_cast<char*>(record) + kRecordBlock, sizeof block);
    if (!block) return security.type;
    const BlockWriter out(block, kBlockSize);
    const std::string address = object->session ? object->session->address : std::string();
    FillWepArea(state, paths, security, out);
    FillWpaPersonalArea(state, paths, security, out, address, band, ssid);
    FillEnterpriseArea(state, paths, security, out);
    return security.type;
}

AP_API int AP_CALL apWirelessSetSecurity(AP_HANDLE handle, int band, int ssid, int kind, const void* record) {
    Journal("apWirelessSetSecurity");
    Object* object = WirelessObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!HasSsid(KnownState(*object), band, ssid)) return AP_ERR_BAD_VALUE;
    if (kind < kOpenSystem || kind > k8021x || !record) return AP_ERR_BAD_VALUE;
    const char* area = nullptr;
    std::memcpy(&area, static_cast<const char*>(record) + kRecordBlock, sizeof area);
    if (!area) return AP_ERR_BAD_VALUE;
    // Staged together or not at all.
    Object trial(Family::Wireless, object->session, 0);
    if (!kStagers[kind - 1](trial, SsidPaths(band, ssid), kind, area, band, ssid)) return AP_ERR_BAD_VALUE;
    for (auto& change : trial.staged) object->staged.push_back(std::move(change));
    for (auto& action : trial.actions) object->actions.push_back(std::move(action));
    return AP_OK;
}
