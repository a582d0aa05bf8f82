// The emulated library's SSIDs on the wireless object: names, visibility,
// states, WMM and priority of each band's eight SSIDs, the Multi-SSID and
// priority switches, AP modes and the wireless mode code, in the device's
// configuration tree; Gets within their buffers, what a set leaves the Gets
// answering, and what a device cannot take.
#include <cstdint>
#include <cstring>
#include <string>

#include "StandInSessionTest.h"

namespace {

const char kDevice[] = "127.0.0.48";

// Ends with the slash, so callers append a leaf directly. Multi() builds on it for the further
// SSIDs, giving for example wlan/inf[id=1]/multi/index[id=3]/ssid.
std::string Inf(int band) { return "wlan/inf[id=" + std::to_string(band) + "]/"; }
std::string Multi(int band, int ssid, const char* leaf) {
    return Inf(band) + "multi/index[id=" + std::to_string(ssid) + "]/" + leaf;
}

class WirelessSsidTest : public StandInSessionTest {
protected:
    WirelessSsidTest() : StandInSessionTest(kDevice) {}
    // The base class goes first because the wireless object is opened on its session. The Read()
    // gives the Gets something to answer from before a test changes anything.
    void SetUp() override {
        StandInSessionTest::SetUp();
        wireless = apWirelessOpen(session, 0);
        ASSERT_NE(wireless, nullptr);
        ASSERT_EQ(Read(), 0);
    }
    void Put(const std::string& path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value.c_str()));
    }
    int Read() { return apSnmpSendGetRequest(wireless, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(wireless, nullptr, 0, AP_MODE_SYNC, 0); }
    // Checks on each use that the reported length is the position of the terminator. The buffer is
    // filled with 'x' and measured with strnlen, so a missing terminator gives 256 and a failed
    // check, not a read past the end.
    std::string Name(int band, int ssid, int* broadcast = nullptr) {
        char text[256];
        std::memset(text, 'x', sizeof text);
        int length = -1;
        EXPECT_EQ(apWirelessGetSSID(wireless, band, ssid, text, &length, broadcast), 0);
        EXPECT_EQ(length, static_cast<int>(strnlen(text, sizeof text)));
        return std::string(text, strnlen(text, sizeof text));
    }

    AP_HANDLE wireless = nullptr;
};

TEST_F(WirelessSsidTest, NamesAndVisibilityOfEverySsidSitInTheConfiguration) {
    // The call takes "broadcast" while the tree holds "hidden", so the two are opposites: 1 is
    // stored as "0" and 0 as "1". The leaf also differs, ssidhidden for a primary and ssid_hidden
    // for the others. The last name has 32 characters, the longest a Set accepts.
    const struct {
        int band;
        int ssid;
        const char* name;
        int broadcast;
        std::string namePath;
        std::string hiddenPath;
        const char* hidden;
    } cases[] = {
        {1, 0, "main-24", 1, Inf(1) + "ssid", Inf(1) + "ssidhidden", "0"},
        {2, 0, "main 5", 0, Inf(2) + "ssid", Inf(2) + "ssidhidden", "1"},
        {1, 3, "guest", 0, Multi(1, 3, "ssid"), Multi(1, 3, "ssid_hidden"), "1"},
        {2, 7, "abcdefghijklmnopqrstuvwxyz012345", 1, Multi(2, 7, "ssid"), Multi(2, 7, "ssid_hidden"), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.namePath);
        ASSERT_EQ(apWirelessSetSSID(wireless, c.band, c.ssid, c.name, static_cast<int>(std::strlen(c.name)),
                                    c.broadcast),
                  0);
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(Value(c.namePath), c.name);
        EXPECT_EQ(Value(c.hiddenPath), c.hidden);
        ASSERT_EQ(Read(), 0);
        int broadcast = -1;
        EXPECT_EQ(Name(c.band, c.ssid, &broadcast), c.name);
        EXPECT_EQ(broadcast, c.broadcast);
    }
}

TEST_F(WirelessSsidTest, TheNameIsTheLengthsFirstCharactersAndGetsStayWithinTheirBuffer) {
    // The length decides, not the terminator: 6 of the 15 characters are taken and "office" is
    // stored.
    ASSERT_EQ(apWirelessSetSSID(wireless, 1, 2, "office-and-more", 6, 1), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value(Multi(1, 2, "ssid")), "office");

    // Put straight into the tree, because a Set would refuse a name this long. The Get must cut
    // the 300 characters to 255 and a terminator.
    Put(Multi(1, 4, "ssid"), std::string(300, 'n'));
    ASSERT_EQ(Read(), 0);
    char text[260];
    std::memset(text, 'x', sizeof text);
    int length = 0;
    ASSERT_EQ(apWirelessGetSSID(wireless, 1, 4, text, &length, nullptr), 0);
    EXPECT_EQ(length, 255);
    EXPECT_EQ(text[255], 0);
    EXPECT_EQ(std::string(text, 255), std::string(255, 'n'));
    // The buffer is four bytes longer than the 256 the call may fill, and these bytes must still
    // hold the 'x' put there before.
    EXPECT_EQ(std::string(text + 256, 4), "xxxx") << "nothing beyond 256 bytes";
}

TEST_F(WirelessSsidTest, SwitchesStatesWmmAndPriorityOfEachBand) {
    // Calls for both bands and several SSIDs are staged together and sent by one Write, so values
    // that overwrote each other while staged would show in the tree.
    ASSERT_EQ(apWirelessSetMultiSSID(wireless, 2, 1, 1, 0), 0);
    ASSERT_EQ(apWirelessSetMssIndividualState(wireless, 2, 5, 1), 0);
    ASSERT_EQ(apWirelessSetMssIndividualState(wireless, 1, 1, 0), 0);
    ASSERT_EQ(apWirelessSetMultiParamiter(wireless, 2, 5, 0, 7), 0);
    ASSERT_EQ(apWirelessSetMultiParamiter(wireless, 1, 0, 0, 3), 0) << "the primary's are kept too";
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value(Inf(2) + "multi/state"), "1");
    EXPECT_EQ(Value(Inf(2) + "multi/priority"), "1");
    EXPECT_EQ(Value(Multi(2, 5, "state")), "1");
    EXPECT_EQ(Value(Multi(1, 1, "state")), "0");
    EXPECT_EQ(Value(Multi(2, 5, "wmm/enable")), "0");
    EXPECT_EQ(Value(Multi(2, 5, "priority")), "7");
    EXPECT_EQ(Value(Inf(1) + "wmm/enable"), "0");
    EXPECT_EQ(Value(Inf(1) + "priority"), "3");

    ASSERT_EQ(Read(), 0);
    int enabled = -1, priority = -1, state = -1, wmm = -1;
    EXPECT_EQ(apWirelessGetMultiSSID(wireless, 2, &enabled, &priority, 0), 0);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(priority, 1);
    EXPECT_EQ(apWirelessGetMssIndividualState(wireless, 2, 5, &state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(apWirelessGetMssIndividualState(wireless, 1, 0, &state), 0);
    EXPECT_EQ(state, 1) << "the primary is always on";
    EXPECT_EQ(apWirelessGetMultiParamiter(wireless, 2, 5, &wmm, &priority), 0);
    EXPECT_EQ(wmm, 0);
    EXPECT_EQ(priority, 7);
    // Nothing was set for SSID 6. The variables still hold 0 and 7 from SSID 5, so the call has to
    // write both defaults over them, not leave them as they are.
    EXPECT_EQ(apWirelessGetMultiParamiter(wireless, 2, 6, &wmm, &priority), 0);
    EXPECT_EQ(wmm, 1) << "WMM is on where the device does not say";
    EXPECT_EQ(priority, 0);
}

TEST_F(WirelessSsidTest, TheCountIsOfTheFurtherSsidsSwitchedOnOfTheBand) {
    // The default device: band 1 has SSID 1 on and SSID 2 off, band 2 SSID 1 on.
    EXPECT_EQ(apWirelessMultiSSIDCount(wireless, 1), 1);
    Put(Multi(1, 2, "state"), "1");
    Put(Multi(1, 6, "state"), "1");
    Put(Multi(2, 1, "state"), "0");
    ASSERT_EQ(Read(), 0);
    // SSIDs 1, 2 and 6 are on. The primary, although it reads as on, is not counted.
    EXPECT_EQ(apWirelessMultiSSIDCount(wireless, 1), 3);
    EXPECT_EQ(apWirelessMultiSSIDCount(wireless, 2), 0);
    // An unknown band, like the wrong handle in the next line, gives 0 and no error code, so a
    // caller cannot tell it from a band without further SSIDs.
    EXPECT_EQ(apWirelessMultiSSIDCount(wireless, 3), 0);
    EXPECT_EQ(apWirelessMultiSSIDCount(session, 1), 0);
}

TEST_F(WirelessSsidTest, TheApModeSentTheModeCodeAndTheBandCountAreTheBandsOwn) {
    for (int band : {1, 2}) {
        SCOPED_TRACE(band);
        ASSERT_EQ(apWirelessSetApMode(wireless, band, 0, band == 1 ? 2 : 0), 0);
        ASSERT_EQ(Write(), 0);
        int mode = -1;
        // There is no Read() after the Write: a successful set updates what the Gets answer.
        // Starting from -1 shows that band 2's mode 0 was really written.
        EXPECT_EQ(apWirelessGetApMode(wireless, band, 0, &mode, nullptr), 0);
        EXPECT_EQ(mode, band == 1 ? 2 : 0);
    }
    EXPECT_EQ(Value(Inf(1) + "ap_mode"), "2");
    EXPECT_EQ(Value(Inf(2) + "ap_mode"), "0");

    Put(Inf(1) + "wlmode", "2");
    ASSERT_EQ(Read(), 0);
    for (int band : {1, 2}) {
        unsigned char record[260] = {0};
        EXPECT_EQ(apWirelessGetPerformance(wireless, band, 0, record), 0);
        int32_t code = 0;
        // The record is a plain byte buffer here, and memcpy takes the 32-bit code at offset 48
        // without depending on its alignment.
        std::memcpy(&code, record + 48, sizeof code);
        EXPECT_EQ(code, band == 1 ? 2 : 9) << "the wireless mode code of band " << band;
    }

    EXPECT_EQ(apWirelessGetBandCount(wireless), 2);
    Put("sys/bands", "1");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apWirelessGetBandCount(wireless), 1);
    EXPECT_EQ(apWirelessSetApMode(wireless, 2, 0, 0), AP_ERR_BAD_VALUE) << "no second band";
    // The name and its length of 4 are acceptable, so the missing second band is what the call
    // refuses.
    EXPECT_EQ(apWirelessSetSSID(wireless, 2, 1, "five", 4, 1), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apWirelessGetBandCount(session), 0);
}

TEST_F(WirelessSsidTest, AfterASetTheGetsAnswerWithWhatItSent) {
    ASSERT_EQ(apWirelessSetSSID(wireless, 1, 3, "lab", 3, 1), 0);
    ASSERT_EQ(apWirelessSetMssIndividualState(wireless, 1, 3, 1), 0);
    int state = -1;
    EXPECT_EQ(apWirelessGetMssIndividualState(wireless, 1, 3, &state), 0);
    EXPECT_EQ(state, 0) << "staged only";
    // Makes the next request fail with the given code. The staged values survive that failure: the
    // second Write below sends both without a new Set.
    apEmuFailNext(AP_ERR_TIMEOUT, "No answer", FALSE);
    EXPECT_EQ(Write(), AP_ERR_TIMEOUT);
    EXPECT_EQ(apWirelessGetMssIndividualState(wireless, 1, 3, &state), 0);
    EXPECT_EQ(state, 0) << "a failed set changes nothing";
    EXPECT_EQ(Value(Multi(1, 3, "ssid")), "");

    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(apWirelessGetMssIndividualState(wireless, 1, 3, &state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(Name(1, 3), "lab");
    // SSID 1, which is on by default, and SSID 3, switched on by this set.
    EXPECT_EQ(apWirelessMultiSSIDCount(wireless, 1), 2);
}

TEST_F(WirelessSsidTest, WhatTheDeviceCannotTakeStagesNothing) {
    const char* name = "guest";
    // The calls run while the table is being built, from top to bottom, and the loop below merely
    // compares their results. A new row is therefore made before the journal check and is covered
    // by it.
    const struct {
        const char* what;
        int result;
    } cases[] = {
        {"a third band", apWirelessSetSSID(wireless, 3, 1, name, 5, 1)},
        {"SSID 8", apWirelessSetSSID(wireless, 1, 8, name, 5, 1)},
        {"an empty name", apWirelessSetSSID(wireless, 1, 1, "", 0, 1)},
        {"33 characters", apWirelessSetSSID(wireless, 1, 1, "abcdefghijklmnopqrstuvwxyz0123456", 33, 1)},
        {"a length beyond the text", apWirelessSetSSID(wireless, 1, 1, name, 6, 1)},
        {"no text", apWirelessSetSSID(wireless, 1, 1, nullptr, 5, 1)},
        {"the primary switched off", apWirelessSetMssIndividualState(wireless, 1, 0, 0)},
        {"a state of 2", apWirelessSetMssIndividualState(wireless, 1, 2, 2)},
        {"priority 8", apWirelessSetMultiParamiter(wireless, 1, 2, 1, 8)},
        {"WMM 2", apWirelessSetMultiParamiter(wireless, 1, 2, 2, 0)},
        {"AP mode 5", apWirelessSetApMode(wireless, 1, 0, 5)},
        {"a Multi-SSID switch of 2", apWirelessSetMultiSSID(wireless, 1, 2, 0, 0)},
        {"no record", apWirelessGetPerformance(wireless, 1, 0, nullptr)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, AP_ERR_BAD_VALUE) << c.what;
    // The session is an open handle but not a wireless object, and with otherwise acceptable
    // arguments the handle is what gets refused.
    EXPECT_EQ(apWirelessSetSSID(session, 1, 1, name, 5, 1), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apWirelessGetMultiSSID(session, 1, nullptr, nullptr, 0), AP_ERR_BAD_HANDLE);
    apEmuClearJournals();
    // Sends whatever the calls above may have staged. The request succeeds with nothing to write,
    // and the empty journal shows that no refused call left a value behind.
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(WriteJournal(), "");
}

}  // namespace
