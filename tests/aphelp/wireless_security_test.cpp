// The emulated library's SSID security on the wireless object: the numbers
// of the configuration and of the library, the areas staged and read back on
// both bands and the multi-SSIDs, secrets kept out of the write journal and
// what a device cannot take.
#include <cstring>
#include <string>
#include <vector>

#include "SecurityRecords.h"
#include "StandInSessionTest.h"

namespace {

const char kDevice[] = "127.0.0.47";

// Where an SSID's elements are.
struct Place {
    int band;
    int ssid;
    // SSID 0 is the band's primary, whose elements lie directly under the band, and other numbers
    // lie under multi/index. The two places use different leaf names, so callers give both: for
    // band 1, Authentication() ends in "authentication" for SSID 0 and in "multi/index[id=5]/auth"
    // for SSID 5.
    std::string Path(const char* primaryLeaf, const char* multiLeaf) const {
        const std::string inf = "wlan/inf[id=" + std::to_string(band) + "]/";
        if (ssid == 0) return inf + primaryLeaf;
        return inf + "multi/index[id=" + std::to_string(ssid) + "]/" + multiLeaf;
    }
    std::string Authentication() const { return Path("authentication", "auth"); }
    std::string Cipher() const { return Path("wpa/wepmode", "cipher"); }
    // Takes no account of ssid, because the key slots belong to the band and its SSIDs share them.
    // Without a leaf the path is that of the key itself; with one it is an attribute of the slot,
    // such as its format or length.
    std::string WepKey(int slot, const char* leaf = nullptr) const {
        std::string path = "wlan/inf[id=" + std::to_string(band) + "]/wepkey[id=" + std::to_string(slot) + "]";
        return leaf ? path + "/" + leaf : path;
    }
};

// The primary and one further SSID of each band, 7 being the highest number the device takes.
// Tests pick entries by index, so their order matters.
const Place kPlaces[] = {{1, 0}, {2, 0}, {1, 5}, {2, 7}};

class WirelessSecurityTest : public WirelessObjectTest {
protected:
    WirelessSecurityTest() : WirelessObjectTest(kDevice) {}
    // Stages the block's area of the kind.
    int Set(const Place& at, int kind, SecurityBlock& block) {
        // The record points into the caller's block, at the area that belongs to the kind, and the
        // kind goes both in the record and as an argument. A result of 0 means the values are
        // staged; they reach the device with Write().
        WirelessSecurityRecord record = {0, kind, SecurityAreaForKind(block, kind)};
        return apWirelessSetSecurity(wireless, at.band, at.ssid, kind, &record);
    }
    // Reads the whole block back after a new get request.
    int Get(const Place& at, SecurityBlock& block, int& kind) {
        std::memset(&block, 0, sizeof block);
        // Kind 0 with the address of the whole block, where Set passes a single area. The call has
        // to fill in the kind both here and through the pointer, and the check below holds the two
        // to the same value; the -1 shows up if the pointer is left unwritten.
        WirelessSecurityRecord record = {0, 0, &block};
        kind = -1;
        const int type = apWirelessGetSecurity(wireless, at.band, at.ssid, &kind, &record);
        EXPECT_EQ(record.kind, kind);
        // On success this is the EncryptionType and not a status, so callers compare it with the
        // type they expect.
        return type;
    }
};

// One row of the numbering: the kind and its WPA mode or WEP choice, the
// EncryptionType and the configuration's authentication number.
struct Numbering {
    int kind;
    int wpaMode;
    int wep;
    int type;
    const char* config;
};

// The tests use rows by index (1, 4, 5, 8 and 10), so new rows belong at the end. The first two
// rows share the configuration's "0" and differ in whether WEP is on, so the authentication number
// alone does not settle the type. Personal modes have the odd numbers 3, 5 and 7, and enterprise
// modes the even numbers 2, 4 and 6.
const Numbering kNumbering[] = {
    {kSecurityOpenSystem, 0, 0, kEncryptionNone, "0"},
    {kSecurityOpenSystem, 0, 1, kEncryptionOpenSystem, "0"},
    {kSecuritySharedKey, 0, 1, kEncryptionSharedKey, "1"},
    {kSecurityOpenOrShared, 0, 1, kEncryptionOpenAndShared, "8"},
    {kSecurityWpaPersonal, kWpaModeOnly, 0, kEncryptionWpaPersonal, "3"},
    {kSecurityWpaPersonal, kWpaMode2Only, 0, kEncryptionWpa2Personal, "5"},
    {kSecurityWpaPersonal, kWpaModeAuto, 0, kEncryptionWpa2AutoPersonal, "7"},
    {kSecurityWpaEnterprise, kWpaModeOnly, 0, kEncryptionWpaEnterprise, "2"},
    {kSecurityWpaEnterprise, kWpaMode2Only, 0, kEncryptionWpa2Enterprise, "4"},
    {kSecurityWpaEnterprise, kWpaModeAuto, 0, kEncryptionWpa2AutoEnterprise, "6"},
    {kSecurity8021x, 0, 0, kEncryption8021x, "9"},
};

// A block whose area of the kind holds valid values.
SecurityBlock ValidBlock(const Numbering& n) {
    // Fills the WEP, personal and enterprise areas whatever the kind, so one block serves each row
    // and Set() picks the area that counts.
    SecurityBlock block = {};
    // In order after the leading 0: encryption, key type, key size, key index. Type 2 goes with a
    // key in hex digits, and ten of them are the 40 secret bits of a 64-bit WEP key.
    block.wep = {0, n.wep, 2, 64, 2, {}, {}};
    std::strcpy(block.wep.key, "0a1b2c3d4e");
    block.wpaPersonal.wpaMode = n.wpaMode;
    block.wpaPersonal.cipher = kCipherAes;
    block.wpaPersonal.groupKeyInterval = 3600;
    std::strcpy(block.wpaPersonal.passPhrase, "sea shell pass");
    block.enterprise.wpaMode = n.wpaMode;
    block.enterprise.cipher = kCipherTkip;
    block.enterprise.keyInterval = 900;
    std::strcpy(block.enterprise.radiusServer, "10.0.0.9");
    block.enterprise.radiusPort = 1645;
    std::strcpy(block.enterprise.radiusSecret, "radius words");
    return block;
}

// Runs all eleven rows at four places on one device without a reset between them, so each write
// also has to replace what the previous kind left behind. The tree is checked before Read(), which
// separates a fault in writing from one in reading.
TEST_F(WirelessSecurityTest, EveryKindIsNumberedAsTheConfigurationAndTheLibraryNumberIt) {
    for (const Place& at : kPlaces) {
        for (const Numbering& n : kNumbering) {
            SCOPED_TRACE("band " + std::to_string(at.band) + " ssid " + std::to_string(at.ssid) + " type " +
                         std::to_string(n.type));
            SecurityBlock block = ValidBlock(n);
            ASSERT_EQ(Set(at, n.kind, block), 0);
            ASSERT_EQ(Write(), 0);
            EXPECT_EQ(Value(at.Authentication()), n.config);
            ASSERT_EQ(Read(), 0);
            int kind = -1;
            // The record may be null when a caller wants the type and kind alone. The Get() below
            // asks the same again with a block, and both ways must agree.
            EXPECT_EQ(apWirelessGetSecurity(wireless, at.band, at.ssid, &kind, nullptr), n.type);
            EXPECT_EQ(kind, n.kind);
            SecurityBlock read;
            EXPECT_EQ(Get(at, read, kind), n.type);
            EXPECT_EQ(kind, n.kind);
            if (n.kind == kSecurityWpaPersonal || n.kind == kSecurityWpaEnterprise) {
                // The mode is expected in both areas whichever of the two kinds is set, so a
                // reader of either area finds it.
                EXPECT_EQ(read.wpaPersonal.wpaMode, n.wpaMode);
                EXPECT_EQ(read.enterprise.wpaMode, n.wpaMode);
            }
        }
    }
}

TEST_F(WirelessSecurityTest, TheKindThreeNumberHasItsOwnText) {
    char text[1024] = {0};
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=2]/authentication", "8"));
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetSecurity(wireless, 2, 0, nullptr, nullptr), kEncryptionOpenAndShared);
    AP_HANDLE info = apSysDeviceInforOpen(session, 0);
    // The device information is an object of its own and needs its own get request; the Read()
    // above served the wireless object.
    ASSERT_EQ(apSnmpSendGetRequest(info, nullptr, 0, AP_MODE_SYNC, 0), 0);
    std::vector<char> record(39452, 0);
    ASSERT_EQ(apSysDeviceGetInfor(info, record.data()), 0);
    // One byte less than the buffer is copied, so the zero from its initialisation stays as the
    // terminator even if the source has none. The copy ends at byte 24051, within the 39452 of the
    // record.
    std::memcpy(text, record.data() + 23028, sizeof text - 1);
    EXPECT_STREQ(text, "Open System and Shared Key");
}

TEST_F(WirelessSecurityTest, AnAuthenticationNumberNotListedReadsAsOpenSystem) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/authentication", "42"));
    // Turns WEP on, so that the type expected for the unknown number is open system with
    // encryption, as in row 1 of kNumbering. The kind would be the same without it, but the type
    // also depends on this choice.
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/wpa/wepmode", "1"));
    ASSERT_EQ(Read(), 0);
    int kind = 0;
    EXPECT_EQ(apWirelessGetSecurity(wireless, 1, 0, &kind, nullptr), kEncryptionOpenSystem);
    EXPECT_EQ(kind, kSecurityOpenSystem);
}

TEST_F(WirelessSecurityTest, WepAreasGoToTheBandsKeySlotsAndComeBack) {
    // The key slots are the band's: each SSID here writes a key of its own.
    for (const Place& at : kPlaces) {
        SCOPED_TRACE(at.Authentication());
        SecurityBlock block = {};
        block.wep = {0, 1, 1, 128, 3, {}, {}};
        // Thirteen characters, the 104 secret bits of a 128-bit WEP key. Ending in band and SSID,
        // as in "abcdefghijk15" for band 1 and SSID 5, they make the key new each time. Two places
        // share slot 3 of each band, and the same key again would be journalled as unchanged, not
        // as changed.
        const std::string key = "abcdefghijk" + std::to_string(at.band) + std::to_string(at.ssid);
        std::strcpy(block.wep.key, key.c_str());
        ASSERT_EQ(Set(at, kSecuritySharedKey, block), 0);
        apEmuClearJournals();
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(Value(at.Path("defkey", "wep_key_index")), "3");
        EXPECT_EQ(Value(at.Cipher()), "1");
        EXPECT_EQ(Value(at.WepKey(3)), key);
        EXPECT_EQ(Value(at.WepKey(3, "keyformat")), "1");
        EXPECT_EQ(Value(at.WepKey(3, "keylength")), "128");
        const std::string journal = WriteJournal();
        // The journal has to name the path that was written but carry a marker in place of the
        // key; the next check looks for the key itself anywhere in the text.
        EXPECT_NE(journal.find(at.WepKey(3) + "=(changed)"), std::string::npos) << journal;
        EXPECT_EQ(journal.find(key), std::string::npos) << journal;

        ASSERT_EQ(Read(), 0);
        SecurityBlock read;
        int kind = 0;
        EXPECT_EQ(Get(at, read, kind), kEncryptionSharedKey);
        EXPECT_EQ(read.wep.encryption, 1);
        EXPECT_EQ(read.wep.keyType, 1);
        EXPECT_EQ(read.wep.keySize, 128) << "the key size as it was set";
        EXPECT_EQ(read.wep.keyIndex, 3);
        EXPECT_EQ(std::string(read.wep.key), key);
    }
}

TEST_F(WirelessSecurityTest, AnUnchangedSecretIsJournalledAsUnchanged) {
    SecurityBlock block = ValidBlock(kNumbering[4]);
    // The first Set and Write put the passphrase on the device. After the journals are cleared,
    // the same block is sent again, so the second journal describes a write that changes nothing.
    ASSERT_EQ(Set(kPlaces[0], kSecurityWpaPersonal, block), 0);
    ASSERT_EQ(Write(), 0);
    apEmuClearJournals();
    ASSERT_EQ(Set(kPlaces[0], kSecurityWpaPersonal, block), 0);
    ASSERT_EQ(Write(), 0);
    const std::string journal = WriteJournal();
    EXPECT_NE(journal.find("wlan/inf[id=1]/wpa/wpapsk=(unchanged)"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("sea shell pass"), std::string::npos);
}

TEST_F(WirelessSecurityTest, PeriodicalKeyChangeKeepsItsScheduleAndGivesAGeneratedKey) {
    // One primary and one further SSID, because the key change settings have different paths in
    // the two places.
    for (const Place& at : {kPlaces[1], kPlaces[2]}) {
        SCOPED_TRACE(at.Authentication());
        SecurityBlock block = ValidBlock(kNumbering[5]);
        block.wpaPersonal.keyChange = kKeyChangePeriodical;
        block.wpaPersonal.activationDay = 4;
        std::strcpy(block.wpaPersonal.activationTime, "07:45");
        block.wpaPersonal.timeInterval = 12;
        ASSERT_EQ(Set(at, kSecurityWpaPersonal, block), 0);
        apEmuClearJournals();
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(Value(at.Path("autorekey/ssid/enable", "autorekey/enable")), "1");
        EXPECT_EQ(Value(at.Path("wpa/grp_rekey_interval", "interval")), "3600");
        // The passphrase keeps its own element while key change is on; the generated key goes to a
        // separate one, checked in the journal below.
        EXPECT_EQ(Value(at.Path("wpa/wpapsk", "passphrase")), "sea shell pass");
        EXPECT_EQ(Value(at.Cipher()), "3") << "AES as the configuration numbers it";
        const std::string journal = WriteJournal();
        EXPECT_NE(journal.find(at.Path("autorekey/ssid/key", "autorekey/key") + "=(changed)"), std::string::npos)
            << journal;

        ASSERT_EQ(Read(), 0);
        SecurityBlock read;
        int kind = 0;
        EXPECT_EQ(Get(at, read, kind), kEncryptionWpa2Personal);
        EXPECT_EQ(read.wpaPersonal.cipher, kCipherAes);
        EXPECT_EQ(read.wpaPersonal.groupKeyInterval, 3600);
        EXPECT_STREQ(read.wpaPersonal.passPhrase, "sea shell pass");
        EXPECT_EQ(read.wpaPersonal.keyChange, kKeyChangePeriodical);
        EXPECT_EQ(read.wpaPersonal.activationDay, 4);
        EXPECT_STREQ(read.wpaPersonal.activationTime, "07:45");
        EXPECT_EQ(read.wpaPersonal.timeInterval, 12);
        EXPECT_GE(std::strlen(read.wpaPersonal.generatedKey), 16u);
        // The key is known only after the Read(), so the journal text saved before it is searched
        // now. An empty key would be found in any text, so this check relies on the length check
        // above.
        EXPECT_EQ(journal.find(read.wpaPersonal.generatedKey), std::string::npos);
    }
}

TEST_F(WirelessSecurityTest, EnterpriseAndDot1xKeepRadiusAndOneAccessProtection) {
    SecurityBlock block = ValidBlock(kNumbering[8]);
    // Set for band 1 alone. The 802.1X block below leaves the field at 0, yet both the other band
    // and the administrator object are expected to read 1 afterwards.
    block.enterprise.accessProtection = 1;
    ASSERT_EQ(Set(kPlaces[0], kSecurityWpaEnterprise, block), 0);
    apEmuClearJournals();
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("wlan/inf[id=1]/wpa/radiusserver"), "10.0.0.9");
    EXPECT_EQ(Value("wlan/inf[id=1]/wpa/radiusport"), "1645");
    EXPECT_EQ(Value("wlan/inf[id=1]/wpa/wepmode"), "2") << "TKIP as the configuration numbers it";
    EXPECT_NE(WriteJournal().find("wlan/inf[id=1]/wpa/radiussecret=(changed)"), std::string::npos);
    EXPECT_EQ(WriteJournal().find("radius words"), std::string::npos);

    SecurityBlock dot1x = ValidBlock(kNumbering[10]);
    // Differs from the 900 of the WPA enterprise block, so the reads below can tell the two SSIDs'
    // intervals apart.
    dot1x.enterprise.keyInterval = 600;
    ASSERT_EQ(Set(kPlaces[3], kSecurity8021x, dot1x), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("wlan/inf[id=2]/multi/index[id=7]/d_wep_rekey_interval"), "600");
    EXPECT_EQ(Value("wlan/inf[id=2]/multi/index[id=7]/radius_server"), "10.0.0.9");

    ASSERT_EQ(Read(), 0);
    SecurityBlock read;
    int kind = 0;
    EXPECT_EQ(Get(kPlaces[3], read, kind), kEncryption8021x);
    EXPECT_EQ(read.enterprise.keyInterval, 600);
    EXPECT_EQ(read.enterprise.radiusPort, 1645);
    EXPECT_STREQ(read.enterprise.radiusSecret, "radius words");
    EXPECT_EQ(read.enterprise.accessProtection, 1) << "the other band reads the one setting";
    EXPECT_EQ(Get(kPlaces[0], read, kind), kEncryptionWpa2Enterprise);
    EXPECT_EQ(read.enterprise.cipher, kCipherTkip);
    EXPECT_EQ(read.enterprise.keyInterval, 900);

    // The administrator object reaches the same setting by another route: nap must show the access
    // protection set through the wireless object. It has to fetch with its own handle first.
    AP_HANDLE admin = apSysAdministratorOpen(session, 0);
    ASSERT_EQ(apSnmpSendGetRequest(admin, nullptr, 0, AP_MODE_SYNC, 0), 0);
    int vlan = -1, web = -1, nap = -1, state4 = -1, state5 = -1;
    ASSERT_EQ(apSysLimitAdminFunctionStatusGet(admin, &vlan, &web, &nap, &state4, &state5), 0);
    EXPECT_EQ(nap, 1);
}

TEST_F(WirelessSecurityTest, GetsReadWhatTheLastReadFetched) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/authentication", "9"));
    // The tree already says 9, but nothing has been fetched since, so the answer is still the
    // device's earlier type.
    EXPECT_EQ(apWirelessGetSecurity(wireless, 1, 0, nullptr, nullptr), kEncryptionWpa2Personal);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetSecurity(wireless, 1, 0, nullptr, nullptr), kEncryption8021x);
}

TEST_F(WirelessSecurityTest, WhatTheDeviceCannotTakeStagesNothing) {
    SecurityBlock good = ValidBlock(kNumbering[4]);
    SecurityBlock badCipher = good;
    badCipher.wpaPersonal.cipher = 4;
    SecurityBlock badKeyIndex = ValidBlock(kNumbering[1]);
    badKeyIndex.wep.keyIndex = 5;
    WirelessSecurityRecord noBlock = {0, kSecurityWpaPersonal, nullptr};
    struct Refusal {
        const char* what;
        int band;
        int ssid;
        int kind;
        SecurityBlock* block;
    };
    const Refusal refusals[] = {
        {"band 3", 3, 0, kSecurityWpaPersonal, &good},      {"band 0", 0, 0, kSecurityWpaPersonal, &good},
        {"SSID 8", 1, 8, kSecurityWpaPersonal, &good},      {"SSID -1", 1, -1, kSecurityWpaPersonal, &good},
        {"kind 0", 1, 0, 0, &good},                          {"kind 7", 1, 0, 7, &good},
        {"cipher 4", 1, 0, kSecurityWpaPersonal, &badCipher}, {"key index 5", 1, 0, kSecurityOpenSystem, &badKeyIndex},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Kind 7 has no area of its own, so the area of kind 1 is passed with it. The record then
        // has a block to point at, and the kind number is left as the thing refused.
        WirelessSecurityRecord record = {0, r.kind, SecurityAreaForKind(*r.block, r.kind == 7 ? 1 : r.kind)};
        EXPECT_EQ(apWirelessSetSecurity(wireless, r.band, r.ssid, r.kind, &record), AP_ERR_BAD_VALUE);
    }
    EXPECT_EQ(apWirelessSetSecurity(wireless, 1, 0, kSecurityWpaPersonal, &noBlock), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessSetSecurity(wireless, 1, 0, kSecurityWpaPersonal, nullptr), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessGetSecurity(wireless, 3, 0, nullptr, nullptr), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessGetSecurity(wireless, 1, 8, nullptr, nullptr), AP_ERR_BAD_VALUE);
    apEmuClearJournals();
    // One Write after all the refusals is enough: anything that one of them had staged would be in
    // this journal.
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(WriteJournal(), "");

    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/bands", "1"));
    // No Read() follows the change of the band count, so the Set has to go by the device's present
    // count. The same block for band 1 is still accepted, which leaves the band as the reason for
    // the refusal.
    EXPECT_EQ(Set({2, 0}, kSecurityWpaPersonal, good), AP_ERR_BAD_VALUE) << "a one-band device has no band 2";
    EXPECT_EQ(Set({1, 0}, kSecurityWpaPersonal, good), 0);
}

}  // namespace
