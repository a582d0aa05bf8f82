// The emulated library's time-configuration object: gets from the last read,
// staged sets, the device's time taken only without NTP, bounded texts.
#include <cstring>
#include <string>

#include "StandInSessionTest.h"

namespace {

// Each test plants values straight into an emulated device with Set, then works through one
// time-configuration handle that the fixture opens on its session. Read copies the device's values
// into the handle and Get gives what the handle holds, so a Get without a fresh Read shows the
// older state. In the other direction apSysTimeConfigSet only stages values, and Write sends them.
// The device side is checked through Value and WriteJournal, independently of the handle.
const char kDevice[] = "127.0.0.44";

// What one apSysTimeConfigGet gives.
struct TimeSettings {
    // Starting values no successful get in these tests gives, so an output the call leaves
    // untouched cannot pass for a real 0 or 1.
    int ntp = -1, dst = -1, offset = -1, zone = -1;
    char server[256], dateTime[256], dates[256], reserved[256];
    TimeSettings() {
        // The size is written out because text is a plain pointer here and sizeof would give the
        // pointer's size.
        for (char* text : {server, dateTime, dates, reserved}) std::memset(text, 'x', 256);
    }
};

class TimeConfigTest : public StandInSessionTest {
protected:
    TimeConfigTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        // The base set-up has to come first, because the open below needs its session.
        StandInSessionTest::SetUp();
        time = apSysTimeConfigOpen(session, 0);
        ASSERT_NE(time, nullptr);
    }
    // A failed assertion leaves only this helper, not the test that called it.
    static void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    int Read() { return apSnmpSendGetRequest(time, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(time, nullptr, 0, AP_MODE_SYNC, 0); }
    TimeSettings Get() {
        // EXPECT is used here because ASSERT returns without a value, which a function returning
        // TimeSettings cannot do.
        TimeSettings s;
        EXPECT_EQ(apSysTimeConfigGet(time, &s.ntp, s.server, s.dateTime, &s.dst, &s.offset, s.dates, &s.zone,
                                     s.reserved),
                  0);
        return s;
    }

    AP_HANDLE time = nullptr;
};

TEST_F(TimeConfigTest, GetGivesEveryValueOfTheLastRead) {
    Set("time/syncwith", "2");
    Set("time/ntpserver/ip", "0.0.0.0");
    Set("sys/systime", "05-30-2016 12:00:00");
    Set("time/daylightsaving", "1");
    Set("time/dstoffset", "6");
    Set("time/dstdates", "Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am");
    Set("time/timezone", "75");
    ASSERT_EQ(Read(), 0);
    Set("time/timezone", "3");  // after the read: not seen until the next one
    TimeSettings s = Get();
    EXPECT_EQ(s.ntp, 1);
    EXPECT_STREQ(s.server, "0.0.0.0");
    EXPECT_STREQ(s.dateTime, "05-30-2016 12:00:00");
    EXPECT_EQ(s.dst, 1);
    EXPECT_EQ(s.offset, 6);
    EXPECT_STREQ(s.dates, "Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am");
    EXPECT_EQ(s.zone, 75);
    EXPECT_STREQ(s.reserved, "");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Get().zone, 3);
}

TEST_F(TimeConfigTest, NtpStatesOfTheDeviceReadAsOnOrOff) {
    const struct {
        const char* stored;
        // Both 1 and 2 read as on; an empty value reads as off, like 0.
        int got;
    } cases[] = {{"0", 0}, {"2", 1}, {"1", 1}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Set("time/syncwith", c.stored);
        ASSERT_EQ(Read(), 0);
        EXPECT_EQ(Get().ntp, c.got);
    }
}

TEST_F(TimeConfigTest, SetWaitsForTheWriteAndTakesTheTimeOnlyWithoutNtp) {
    Set("sys/systime", "2016/05/30 12:00:00");
    const struct {
        int ntp;
        const char* stored;
        const char* systime;
    } cases[] = {
        {0, "0", "03-09-2014 07:05:00"},
        {1, "2", "2016/05/30 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ntp);
        // Put back each round: the first case writes its own time, and the second has to find the
        // old one to show it was kept.
        Set("sys/systime", "2016/05/30 12:00:00");
        // Empties the journal so that the staged-only check below does not meet the previous
        // round's write.
        apEmuClearJournals();
        ASSERT_EQ(apSysTimeConfigSet(time, c.ntp, "0.0.0.0", "03-09-2014 07:05:00", 1, 7, "Apr,3rd,Mon,3 am", 28), 0);
        EXPECT_EQ(WriteJournal(), "") << "staged only";
        ASSERT_EQ(Write(), 0);
        // On is stored as 2, not as the 1 that was passed.
        EXPECT_EQ(Value("time/syncwith"), c.stored);
        EXPECT_EQ(Value("time/ntpserver/ip"), "0.0.0.0");
        EXPECT_EQ(Value("sys/systime"), c.systime);
        EXPECT_EQ(Value("time/daylightsaving"), "1");
        EXPECT_EQ(Value("time/dstoffset"), "7");
        EXPECT_EQ(Value("time/dstdates"), "Apr,3rd,Mon,3 am");
        EXPECT_EQ(Value("time/timezone"), "28");
        // With NTP on the time is left out of the write altogether, not merely written back
        // unchanged.
        EXPECT_EQ(WriteJournal().find("sys/systime=") != std::string::npos, c.ntp == 0);
        // Reported as it was sent.
        ASSERT_EQ(Read(), 0);
        EXPECT_STREQ(Get().dateTime, c.systime);
    }
}

TEST_F(TimeConfigTest, LongTextsStayWithinTheirBuffers) {
    // 300 characters against buffers of 256: 255 are kept and the last byte holds the NUL.
    const std::string longText(300, 'n');
    Set("time/ntpserver/ip", longText.c_str());
    Set("time/dstdates", longText.c_str());
    Set("sys/systime", longText.c_str());
    ASSERT_EQ(Read(), 0);
    TimeSettings s = Get();
    for (const char* text : {s.server, s.dateTime, s.dates}) EXPECT_EQ(std::string(text), longText.substr(0, 255));
}

TEST_F(TimeConfigTest, RefusesOtherObjectsAndMissingTexts) {
    // A live handle of another kind, so the refusal comes from the object's type and not from a
    // dead handle.
    AP_HANDLE admin = apSysAdministratorOpen(session, 0);
    ASSERT_NE(admin, nullptr);
    int n = 0;
    char text[256] = {0};
    EXPECT_EQ(apSysTimeConfigGet(admin, &n, text, text, &n, &n, text, &n, text), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysTimeConfigSet(admin, 0, "", "", 0, 0, "", 1), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysTimeConfigSet(time, 0, nullptr, "", 0, 0, "", 1), AP_ERR_BAD_VALUE);
    EXPECT_EQ(apSysTimeConfigSet(time, 0, "", "", 0, 0, nullptr, 1), AP_ERR_BAD_VALUE);
    // The write itself succeeds with nothing to send; the refused sets left no part of their
    // values behind.
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(WriteJournal(), "") << "nothing was staged";
    EXPECT_EQ(apHandleClose(time), 0);
    EXPECT_EQ(apSysTimeConfigGet(time, &n, text, text, &n, &n, text, &n, text), AP_ERR_BAD_HANDLE);
    // The member must not go on holding the handle closed above.
    time = nullptr;
}

}  // namespace
