// The security of one SSID as the wireless object exchanges it
// (apWirelessGetSecurity, apWirelessSetSecurity): the authentication kind,
// the record that carries it and the security block with one area per group
// of kinds. All integers are 32-bit little-endian; texts are 8-bit,
// NUL-terminated and zero-filled to their width. Fields that no fill writes
// are 0.
#pragma once

#include <cstddef>
#include <cstdint>

// Authentication kinds: the record's kind field.
enum SecurityKind {
    kSecurityNone = 0,           // not a kind: nothing to fill
    kSecurityOpenSystem = 1,     // "Open System", the WEP area
    kSecuritySharedKey = 2,      // "Shared key", the WEP area
    kSecurityOpenOrShared = 3,   // read only; shown as "Open System"
    kSecurityWpaPersonal = 4,    // "WPA-Personal", the WPA-Personal area
    kSecurityWpaEnterprise = 5,  // "WPA-Enterprise", the enterprise area
    kSecurity8021x = 6,          // "802.1x", the enterprise area
};

// The finer security number that apWirelessGetSecurity returns (the same
// numbering as the eight entries of the multi-SSID authentication list).
enum EncryptionType {
    kEncryptionNone = 0,
    kEncryptionOpenSystem = 1,  // also any number not listed
    kEncryptionSharedKey = 2,
    kEncryptionOpenAndShared = 3,
    kEncryptionWpaPersonal = 4,
    kEncryptionWpaEnterprise = 5,
    kEncryptionWpa2Personal = 6,
    kEncryptionWpa2Enterprise = 7,
    kEncryptionWpa2AutoPersonal = 8,
    kEncryptionWpa2AutoEnterprise = 9,
    kEncryption8021x = 10,
};

// The operator's text of an EncryptionType ("None" ... "802.1x").
const char* EncryptionTypeText(int type);
// The WPA-Enterprise and 802.1x forms (5, 7, 9, 10).
bool IsEnterpriseEncryption(int type);

// The WPA mode field: the "WPA Mode" list's index.
enum WpaMode { kWpaModeAuto = 0, kWpaMode2Only = 1, kWpaModeOnly = 2 };
// The cipher field: by the list entry's text, "Auto" 1, "AES" 2, "TKIP" 3.
enum CipherNumber { kCipherAuto = 1, kCipherAes = 2, kCipherTkip = 3 };
// The key change field of the WPA-Personal area.
enum KeyChange { kKeyChangeManual = 0, kKeyChangePeriodical = 1 };

#pragma pack(push, 1)

// Kinds 1 to 3.
struct WepKeyBlock {
    int32_t reserved0;
    int32_t encryption;  // 0 disabled, 1 enabled
    int32_t keyType;     // 1 ASCII, 2 hexadecimal
    int32_t keySize;     // a Set: 64 or 128 bits; a Get may give the key length in characters
    int32_t keyIndex;    // 1 to 4
    char key[52];
    char reserved72[516];
};
static_assert(offsetof(WepKeyBlock, encryption) == 4, "WEP area layout");
static_assert(offsetof(WepKeyBlock, keyType) == 8, "WEP area layout");
static_assert(offsetof(WepKeyBlock, keySize) == 12, "WEP area layout");
static_assert(offsetof(WepKeyBlock, keyIndex) == 16, "WEP area layout");
static_assert(offsetof(WepKeyBlock, key) == 20, "WEP area layout");
static_assert(sizeof(WepKeyBlock) == 588, "WEP area layout");

// Kind 4.
struct WpaPersonalBlock {
    int32_t reserved0;
    int32_t wpaMode;           // WpaMode
    int32_t cipher;            // CipherNumber
    int32_t groupKeyInterval;  // seconds
    char passPhrase[128];
    int32_t keyChange;       // KeyChange
    int32_t activationDay;   // 0 "Sun" to 6 "Sat"
    char activationTime[12]; // "HH:MM"
    int32_t timeInterval;    // hours
    char generatedKey[128];  // the library's current key; 0 on a Set
    int32_t apMode;          // the band's AP mode, written on a Set
    char reserved300[8];
};
static_assert(offsetof(WpaPersonalBlock, wpaMode) == 4, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, cipher) == 8, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, groupKeyInterval) == 12, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, passPhrase) == 16, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, keyChange) == 144, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, activationDay) == 148, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, activationTime) == 152, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, timeInterval) == 164, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, generatedKey) == 168, "WPA-Personal area layout");
static_assert(offsetof(WpaPersonalBlock, apMode) == 296, "WPA-Personal area layout");
static_assert(sizeof(WpaPersonalBlock) == 308, "WPA-Personal area layout");

// Kinds 5 and 6 (802.1x uses the interval and the RADIUS fields only).
struct EnterpriseBlock {
    int32_t reserved0;
    int32_t wpaMode;           // WpaMode (WPA-Enterprise)
    int32_t cipher;            // CipherNumber (WPA-Enterprise)
    int32_t keyInterval;       // group key (WPA-Enterprise) or key update (802.1x) interval, seconds
    int32_t reserved16;
    int32_t accessProtection;  // network access protection: 0 disabled, 1 enabled
    char reserved24[12];
    char radiusServer[20];     // "0.0.0.0" shows as an empty address
    int32_t radiusPort;
    char radiusSecret[128];
    char reserved188[488];
};
static_assert(offsetof(EnterpriseBlock, wpaMode) == 4, "enterprise area layout");
static_assert(offsetof(EnterpriseBlock, cipher) == 8, "enterprise area layout");
static_assert(offsetof(EnterpriseBlock, keyInterval) == 12, "enterprise area layout");
static_assert(offsetof(EnterpriseBlock, accessProtection) == 20, "enterprise area layout");
static_assert(offsetof(EnterpriseBlock, radiusServer) == 36, "enterprise area layout");
static_assert(offsetof(EnterpriseBlock, radiusPort) == 56, "enterprise area layout");
static_assert(offsetof(EnterpriseBlock, radiusSecret) == 60, "enterprise area layout");
static_assert(sizeof(EnterpriseBlock) == 676, "enterprise area layout");

struct SecurityBlock {
    WepKeyBlock wep;
    WpaPersonalBlock wpaPersonal;
    EnterpriseBlock enterprise;
};
static_assert(offsetof(SecurityBlock, wpaPersonal) == 588, "security block layout");
static_assert(offsetof(SecurityBlock, enterprise) == 896, "security block layout");
static_assert(sizeof(SecurityBlock) == 1572, "security block layout");

// For a Get the block points at a zero-filled SecurityBlock, which the
// library fills; for a Set at the area of the kind inside the page's own
// SecurityBlock (SecurityAreaForKind).
struct WirelessSecurityRecord {
    int32_t reserved;
    int32_t kind;  // SecurityKind
    void* block;
};
static_assert(sizeof(void*) != 4 || offsetof(WirelessSecurityRecord, block) == 8, "security record layout");
static_assert(sizeof(void*) != 4 || sizeof(WirelessSecurityRecord) == 12, "security record layout");

#pragma pack(pop)

// The area of a kind inside a block: kinds 1 to 3 the WEP area, 4 the
// WPA-Personal area, 5 and 6 the enterprise area; null for other kinds.
inline void* SecurityAreaForKind(SecurityBlock& block, int kind) {
    switch (kind) {
    case kSecurityOpenSystem:
    case kSecuritySharedKey:
    case kSecurityOpenOrShared: return &block.wep;
    case kSecurityWpaPersonal: return &block.wpaPersonal;
    case kSecurityWpaEnterprise:
    case kSecurity8021x: return &block.enterprise;
    default: return nullptr;
    }
}
