// The emulated library's administrator object: gets from the last read,
// staged sets, range slots and the password kept out of the write journal.
#include <string>

#include "StandInSessionTest.h"

namespace {

// Each test works on one administrator object over a session to an emulated device at this
// loopback address. Device values are changed either straight in its tree with apEmuSetValue, or
// through the object, where a set stays staged until Write sends it. Checks likewise look at the
// tree and journal, or at the copy that the object's last Read made. A test therefore needs a Read
// or Write between a change and the check that depends on it.
const char kDevice[] = "127.0.0.43";

class AdministratorTest : public StandInSessionTest {
protected:
    AdministratorTest() : StandInSessionTest(kDevice) {}
    // The base set-up comes first because it opens the session that the object is created on. No
    // read is made here, so a test that checks gets calls Read itself.
    void SetUp() override {
        StandInSessionTest::SetUp();
        admin = apSysAdministratorOpen(session, 0);
        ASSERT_NE(admin, nullptr);
    }
    int Read() { return apSnmpSendGetRequest(admin, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(admin, nullptr, 0, AP_MODE_SYNC, 0); }
    // Gives the slots as one text of from and to addresses in slot order. It uses EXPECT because a
    // fatal ASSERT cannot be used in a function that returns a value.
    std::string Ranges() {
        char ranges[512] = {0};
        int a = 0, b = 0, c = 0, d = 0;
        EXPECT_EQ(apSysLimitAdministratorGet(admin, &a, &b, &c, ranges, &d), 0);
        return ranges;
    }
    std::string Journal() const { return WriteJournal(); }

    AP_HANDLE admin = nullptr;
};

TEST_F(AdministratorTest, GetsGiveWhatTheLastReadFetched) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "before"));
    ASSERT_EQ(Read(), 0);
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "after"));
    char name[256] = {0}, location[256] = {0};
    EXPECT_EQ(apSysNameSettingGet(admin, name, location), 0);
    EXPECT_STREQ(name, "before");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(apSysNameSettingGet(admin, name, location), 0);
    EXPECT_STREQ(name, "after");
}

TEST_F(AdministratorTest, SetsWaitForTheSetRequest) {
    // Timeout choice 4 reaches the device as 900 and protocol 1 as 2, and the get further down
    // turns both back into the object's numbers.
    EXPECT_EQ(apSysConsolSettingSet(admin, 1, 1, 4, 0), 0);
    EXPECT_EQ(apSysTrapSettingSet(admin, 1, "10.2.3.4"), 0);
    EXPECT_EQ(Value("sys/consoleprotocol/timeout"), "180");
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("sys/consoleprotocol/timeout"), "900");
    EXPECT_EQ(Value("sys/consoleprotocol/protocol"), "2");  // SSH
    EXPECT_EQ(Value("sys/ping/status"), "0");
    EXPECT_EQ(Value("sys/snmpd/hostip[id=1]"), "10.2.3.4");
    ASSERT_EQ(Read(), 0);
    // The start values differ from the expected ones, so a get that leaves an output untouched
    // fails.
    int status = 0, protocol = 0, timeout = 0, ping = 1;
    EXPECT_EQ(apSysConsolSettingGet(admin, &status, &protocol, &timeout, &ping), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(protocol, 1);
    EXPECT_EQ(timeout, 4);
    EXPECT_EQ(ping, 0);
}

TEST_F(AdministratorTest, RangesFillFreeSlotsAndRefuseAFifth) {
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Ranges(), "0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0");
    const char* const froms[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"};
    for (const char* from : froms) {
        ASSERT_EQ(apSysLimitAdministratorAdd(admin, from, from), 0);
        EXPECT_EQ(Write(), 0) << from;
    }
    // The add itself succeeds with all four slots taken, and the refusal comes from the write.
    ASSERT_EQ(apSysLimitAdministratorAdd(admin, "10.0.0.5", "10.0.0.5"), 0);
    EXPECT_EQ(Write(), AP_ERR_BAD_VALUE);
    ASSERT_EQ(apSysLimitAdministratorDelete(admin, 2), 0);
    ASSERT_EQ(Write(), 0);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Ranges(), "10.0.0.1 10.0.0.1 0.0.0.0 0.0.0.0 10.0.0.3 10.0.0.3 10.0.0.4 10.0.0.4");
    // Slots count from 1 to 4, and an index outside them is refused by the call itself, before any
    // write.
    for (int index : {0, 5}) EXPECT_EQ(apSysLimitAdministratorDelete(admin, index), AP_ERR_BAD_VALUE) << index;
}

TEST_F(AdministratorTest, LimitAdministratorIsOneRelation) {
    // The device keeps one word for two switches. The match is case-sensitive, so "VLANID" reads
    // as both off, like an empty value.
    const struct {
        const char* relation;
        int vlanLimit;
        int ipLimit;
    } cases[] = {
        {"disable", 0, 0}, {"vlanID", 1, 0}, {"ipaddress", 0, 1}, {"both", 1, 1}, {"VLANID", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        ASSERT_TRUE(apEmuSetValue(kDevice, "limitadmin/relation", c.relation));
        ASSERT_EQ(Read(), 0);
        int vlanLimit = -1, vlanId = 0, ipLimit = -1, reserved = 0;
        char ranges[512] = {0};
        EXPECT_EQ(apSysLimitAdministratorGet(admin, &vlanLimit, &vlanId, &ipLimit, ranges, &reserved), 0);
        EXPECT_EQ(vlanLimit, c.vlanLimit);
        EXPECT_EQ(ipLimit, c.ipLimit);
    }
    // Any nonzero switch counts as on, so 2 and 7 give "both". The VLAN number is written even
    // when its limit is off.
    const struct {
        int vlanLimit;
        int ipLimit;
        const char* relation;
    } sets[] = {{0, 0, "disable"}, {1, 0, "vlanID"}, {0, 1, "ipaddress"}, {1, 1, "both"}, {2, 7, "both"}};
    for (const auto& c : sets) {
        SCOPED_TRACE(c.relation);
        ASSERT_EQ(apSysLimitAdministratorSet(admin, c.vlanLimit, 20, c.ipLimit, 0), 0);
        ASSERT_EQ(Write(), 0);
        EXPECT_EQ(Value("limitadmin/relation"), c.relation);
        EXPECT_EQ(Value("limitadmin/vlanid"), "20");
    }
}

TEST_F(AdministratorTest, AReadSendsNothingStaged) {
    ASSERT_EQ(apSysLoginSet(admin, "ops", "Pa55-word"), 0);
    ASSERT_EQ(apSysLimitAdministratorAdd(admin, "10.0.0.1", "10.0.0.2"), 0);
    ASSERT_EQ(apSysNameSettingSet(admin, "hall", ""), 0);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(Value("sys/user[id=1]/name"), "admin");
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("sys/user[id=1]/name"), "ops");
    EXPECT_EQ(Value("sys/name"), "hall");
    EXPECT_EQ(Value("limitadmin/range[id=1]/to"), "10.0.0.2");
    // A login still staged after the first write would be sent again here and logged as unchanged,
    // since the device already holds that password.
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Journal().find("sys/user[id=1]/password=(unchanged)"), std::string::npos) << "sent once";
}

TEST_F(AdministratorTest, PasswordNeverReachesTheJournal) {
    ASSERT_EQ(apSysLoginSet(admin, "ops", "Pa55-word"), 0);
    ASSERT_EQ(Write(), 0);
    // The same login is sent twice to get both journal words: the first password differs from the
    // device's, the second equals it.
    ASSERT_EQ(apSysLoginSet(admin, "ops", "Pa55-word"), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("sys/user[id=1]/password"), "Pa55-word");
    const std::string journal = Journal();
    EXPECT_EQ(journal.find("Pa55-word"), std::string::npos);
    EXPECT_NE(journal.find("sys/user[id=1]/password=(changed)\n"), std::string::npos);
    EXPECT_NE(journal.find("sys/user[id=1]/password=(unchanged)"), std::string::npos);
}

TEST_F(AdministratorTest, OtherFamiliesAreRefused) {
    // This handle is valid and on the same session, so the refusals come from its family alone.
    AP_HANDLE command = apSysCommandObjOpen(session, 0);
    char name[256] = {0}, location[256] = {0};
    EXPECT_EQ(apSysNameSettingGet(command, name, location), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysLoginSet(command, "a", "b"), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysAdministratorClose(command), AP_ERR_BAD_HANDLE);
    EXPECT_EQ(apSysAdministratorClose(admin), 0);
    // A closed handle is refused like one of another family.
    EXPECT_EQ(apSysLimitAdministratorAdd(admin, "1.1.1.1", "1.1.1.1"), AP_ERR_BAD_HANDLE);
    admin = nullptr;
}

}  // namespace
