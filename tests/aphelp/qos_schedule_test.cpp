// The emulated library's QoS and schedule objects: gets from the last read,
// the QoS table's 64 slots with used slots first, the schedule's rules where
// the configuration rule table keeps them, with the band modes and SSID names
// of the device, and changes staged until the set request.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "TestSupport.h"

namespace {

// Tests the QoS and schedule objects of one device through the same cycle: store values on the
// device, send a get request, take the tables from the object, then stage changes and send a set
// request. The fixture opens both objects on one session, and its table readers ask twice, first
// for the count and then for the records. Bad arguments are refused by the staging call itself,
// while a slot or rule that the device cannot supply fails the set request. Expected writes are
// compared as journal lines in order, so SetUp empties the journal after opening the objects.
const char kDevice[] = "127.0.0.45";

using Lines = std::vector<std::string>;

// Binds the device name, so that the function has the buffer and size signature the journal helper
// takes.
int __stdcall DeviceWriteJournal(char* buffer, int size) { return apEmuWriteJournal(kDevice, buffer, size); }

class QosScheduleTest : public StandInSessionTest {
protected:
    QosScheduleTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        StandInSessionTest::SetUp();
        qos = apAdvQosOpen(session, 0);
        schedule = apAdvScheduleListOpen(session, 0);
        ASSERT_NE(qos, nullptr);
        ASSERT_NE(schedule, nullptr);
        apEmuClearJournals();
    }
    // A failed ASSERT here ends only this helper, and the test goes on with the old value.
    void Set(const std::string& path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value.c_str())) << path;
    }
    static int Read(AP_HANDLE object) { return apSnmpSendGetRequest(object, nullptr, 0, AP_MODE_SYNC, 0); }
    static int Write(AP_HANDLE object) { return apSnmpSendSetRequest(object, nullptr, 0, AP_MODE_SYNC, 0); }

    // Ends with a slash, so a field name is simply appended. Indexes count from 1.
    static std::string QosPath(int index) { return "qos/rule[index=" + std::to_string(index) + "]/"; }
    void StoreQos(int index, const char* name) {
        Set(QosPath(index) + "name", name);
        Set(QosPath(index) + "enable", "1");
    }
    // The table as the page reads it: the count, then the records.
    std::vector<QoSRule> QosTable(int32_t asked = -1) {
        struct {
            int32_t count;
            QoSRule* records;
        } query = {0, nullptr};
        EXPECT_EQ(apAdvQosListGet(qos, &query), 0);
        // One element more than the count keeps data() non-null for an empty table, so the second
        // call is not taken for a count query.
        std::vector<QoSRule> rules(static_cast<size_t>(query.count) + 1);
        // A negative asked means all. Otherwise it is the count offered to the library, and must
        // not exceed the buffer's count + 1 elements.
        query.count = asked < 0 ? query.count : asked;
        query.records = rules.data();
        EXPECT_EQ(apAdvQosListGet(qos, &query), 0);
        rules.resize(static_cast<size_t>(query.count));
        return rules;
    }
    static Lines Names(const std::vector<QoSRule>& rules) {
        Lines names;
        for (const QoSRule& rule : rules) names.emplace_back(rule.name);
        return names;
    }
    // Starts from a zeroed rule so that unset fields are defined. The count 6 matches the address
    // range, .5 to .10 with both ends.
    static QoSRule NewRule(int index, const char* name) {
        QoSRule rule = {};
        rule.index = index;
        rule.enabled = 1;
        std::strcpy(rule.name, name);
        std::strcpy(rule.host1First, "192.168.0.5");
        std::strcpy(rule.host1Last, "192.168.0.10");
        rule.host1Count = 6;
        rule.protocol = 6;
        rule.protocolKind = 1;
        return rule;
    }

    static std::string RulePath(int id) { return "schedule/rule/index[id=" + std::to_string(id) + "]/"; }
    void StoreSchedule(int id, const char* name, int ssid) {
        Set(RulePath(id) + "name", name);
        Set(RulePath(id) + "ssidnum", std::to_string(ssid));
    }
    // The list as the page reads it: the count, then the rules.
    struct ScheduleList {
        int enable = -1;
        // Owned through a pointer, so a ScheduleList can be moved, as when one is assigned from
        // List(), but not copied.
        std::unique_ptr<ScheduleListInfo> info = std::make_unique<ScheduleListInfo>();
        std::vector<ScheduleRule> rules;
    };
    ScheduleList List(int32_t asked = -1) {
        ScheduleList list;
        *list.info = ScheduleListInfo{};
        EXPECT_EQ(apAdvScheduleList(schedule, &list.enable, list.info.get()), 0);
        list.rules.resize(static_cast<size_t>(list.info->count) + 1);
        // Works as in QosTable: the first call gave the full count, and a smaller one may be
        // offered to test the limit.
        list.info->count = asked < 0 ? list.info->count : asked;
        list.info->records = list.rules.data();
        EXPECT_EQ(apAdvScheduleList(schedule, &list.enable, list.info.get()), 0);
        list.rules.resize(static_cast<size_t>(list.info->count));
        // The block only borrows the vector's memory, so the pointer is dropped before the list is
        // handed out; callers use rules.
        list.info->records = nullptr;
        return list;
    }
    static Lines Names(const std::vector<ScheduleRule>& rules) {
        Lines names;
        for (const ScheduleRule& rule : rules) names.emplace_back(rule.name);
        return names;
    }
    static Lines Journal() { return testing_support::JournalLines(&DeviceWriteJournal); }

    AP_HANDLE qos = nullptr;
    AP_HANDLE schedule = nullptr;
};

TEST_F(QosScheduleTest, QosParametersAndTheModeOfBandOne) {
    Set("qos/enable", "1");
    Set("qos/http", "1");
    Set("qos/automatic", "0");
    const struct {
        const char* apMode;
        // The reported mode is the stored ap_mode plus 1, for example "3" gives 4.
        int mode;
    } modes[] = {{"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.apMode);
        Set("wlan/inf[id=1]/ap_mode", m.apMode);
        // Band two stays at "0", which would give mode 1, so the later cases show that the mode is
        // taken from band one.
        Set("wlan/inf[id=2]/ap_mode", "0");
        ASSERT_EQ(Read(qos), 0);
        int enable = -1, http = -1, automatic = -1, mode = -1;
        ASSERT_EQ(apAdvQosParaGet(qos, &enable, &http, &automatic, &mode), 0);
        EXPECT_EQ(enable, 1);
        EXPECT_EQ(http, 1);
        EXPECT_EQ(automatic, 0);
        EXPECT_EQ(mode, m.mode);
    }
    ASSERT_EQ(apAdvQosParaSet(qos, 0, 0, 1), 0);
    EXPECT_EQ(Value("qos/enable"), "1") << "staged";
    ASSERT_EQ(Write(qos), 0);
    // The parentheses are needed: the macro would split the braced list at its commas.
    EXPECT_EQ(Journal(), (Lines{"qos/enable=0", "qos/http=0", "qos/automatic=1"}));
    // The null outputs are not what fails here; the schedule handle is the wrong kind of object.
    EXPECT_EQ(apAdvQosParaGet(schedule, nullptr, nullptr, nullptr, nullptr), AP_ERR_BAD_HANDLE);
}

TEST_F(QosScheduleTest, TheQosTableListsItsSlotsUsedFirst) {
    StoreQos(1, "one");
    StoreQos(2, "two");
    Set(QosPath(2) + "h1first", "192.168.0.1");
    ASSERT_EQ(Read(qos), 0);
    std::vector<QoSRule> table = QosTable();
    // All 64 slots are listed although only two are stored; the empty ones follow with their own
    // index and an empty name.
    ASSERT_EQ(table.size(), 64u);
    EXPECT_STREQ(table[1].name, "two");
    EXPECT_STREQ(table[1].host1First, "192.168.0.1");
    EXPECT_EQ(table[1].enabled, 1);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(table[static_cast<size_t>(i)].index, i + 1) << i;
    EXPECT_STREQ(table[2].name, "") << "unused";
    EXPECT_EQ(QosTable(3).size(), 3u) << "at most the count asked";

    // With this switch the unused slots are left out, so the count falls from 64 to 2.
    Set("qos/usedonly", "1");
    ASSERT_EQ(Read(qos), 0);
    EXPECT_EQ(Names(QosTable()), (Lines{"one", "two"}));
}

TEST_F(QosScheduleTest, QosRulesTakeTheirSlotOrTheFirstFreeOne) {
    StoreQos(1, "one");
    StoreQos(2, "two");
    // Run in order with slots 1 and 2 in use: 2 is overwritten, 3 is then the first free slot and
    // becomes used, and 5 is a gap because 4 is now the first free one.
    const struct {
        const char* what;
        int index;
        int code;
    } cases[] = {
        {"a used slot", 2, AP_OK}, {"the first free slot", 3, AP_OK}, {"a gap", 5, AP_ERR_BAD_VALUE},
        {"slot 0", 0, AP_ERR_BAD_VALUE}, {"slot 65", 65, AP_ERR_BAD_VALUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every index is accepted when staged, even 0 and 65; the set request below reports the
        // bad ones.
        ASSERT_EQ(apAdvQosRuleEdit(qos, NewRule(c.index, c.what), 0), 0);
        EXPECT_EQ(Write(qos), c.code);
        EXPECT_EQ(Value(QosPath(c.index) + "name"), c.code == AP_OK ? c.what : "");
    }
    EXPECT_EQ(Value(QosPath(3) + "h1count"), "6");
    EXPECT_EQ(Value(QosPath(1) + "name"), "one");

    // The enabled state alone.
    QoSRule state = NewRule(1, "ignored");
    state.enabled = 0;
    apEmuClearJournals();
    ASSERT_EQ(apAdvQosRuleEdit(qos, state, 1), 0);
    ASSERT_EQ(Write(qos), 0);
    EXPECT_EQ(Journal(), Lines{"qos/rule[index=1]/enable=0"});
    EXPECT_EQ(Value(QosPath(1) + "name"), "one");
    EXPECT_EQ(apAdvQosRuleEdit(qos, state, 2), AP_ERR_BAD_VALUE);

    // A delete closes the gap; an unused slot fails the request.
    ASSERT_EQ(apAdvQosRuleDel(qos, 1), 0);
    ASSERT_EQ(Write(qos), 0);
    ASSERT_EQ(Read(qos), 0);
    // Slot 2 moved to 1 and slot 3 to 2, so slot 3 is now empty, and deleting it below fails the
    // set request.
    EXPECT_EQ(Names(QosTable(3)), (Lines{"a used slot", "the first free slot", ""}));
    ASSERT_EQ(apAdvQosRuleDel(qos, 3), 0);
    EXPECT_EQ(Write(qos), AP_ERR_BAD_VALUE);
}

TEST_F(QosScheduleTest, TheScheduleListGivesTheBandsModesSsidNamesAndRules) {
    Set("schedule/enable", "1");
    Set("wlan/inf[id=1]/ap_mode", "3");
    Set("wlan/inf[id=2]/ap_mode", "4");
    Set("wlan/inf[id=1]/ssid", "home");
    // The names share one table: entry 0 is band one's own SSID, entry 7 its additional one with
    // id 7, and entry 8 band two's own SSID. A rule's ssidnum is an index into it.
    Set("wlan/inf[id=1]/multi/index[id=7]/ssid", "seventh");
    Set("wlan/inf[id=2]/ssid", "home-5");
    // Out of document order: listed by index.
    StoreSchedule(2, "second", 8);
    StoreSchedule(1, "first", 7);
    // With all seven days set the rule reads back as "All Week" and a day mask of 0, not as a mask
    // with seven bits.
    for (const char* day : {"sun", "mon", "tue", "wed", "thu", "fri", "sat"}) Set(RulePath(1) + day, "1");
    Set(RulePath(1) + "allday", "1");
    Set(RulePath(1) + "enable", "1");
    Set(RulePath(1) + "wirelesson", "1");
    Set(RulePath(2) + "mon", "1");
    Set(RulePath(2) + "fri", "1");
    Set(RulePath(2) + "starttime", "22:00");
    Set(RulePath(2) + "endtime", "06:00");
    Set(RulePath(2) + "overnight", "1");
    ASSERT_EQ(Read(schedule), 0);
    ScheduleList list = List();
    EXPECT_EQ(list.enable, 1);
    EXPECT_STREQ(list.info->band1Mode, "Wireless Client");
    EXPECT_STREQ(list.info->band2Mode, "AP Repeater");
    EXPECT_STREQ(list.info->ssidNames[0], "home");
    EXPECT_STREQ(list.info->ssidNames[7], "seventh");
    EXPECT_STREQ(list.info->ssidNames[8], "home-5");
    ASSERT_EQ(Names(list.rules), (Lines{"first", "second"}));
    const ScheduleRule& first = list.rules[0];
    EXPECT_EQ(first.index, 1);
    EXPECT_STREQ(first.daysText, "All Week");
    EXPECT_EQ(first.days, 0);
    EXPECT_STREQ(first.timeFrame, "allday");
    EXPECT_EQ(first.allDay, 1);
    // The record's flag is the reverse of the device's: wirelesson "1" gives 0, and the second
    // rule, which has no wirelesson value set, gives 1.
    EXPECT_EQ(first.wireless, 0) << "on";
    EXPECT_EQ(first.enabled, 1);
    EXPECT_STREQ(first.ssidName, "seventh");
    const ScheduleRule& second = list.rules[1];
    EXPECT_EQ(second.index, 2);
    EXPECT_STREQ(second.daysText, "Mon,Fri");
    // One bit a day, counted from Sunday as 1: Monday is 2 and Friday 32, which makes 34.
    EXPECT_EQ(second.days, 2 | 32);
    EXPECT_STREQ(second.timeFrame, "22:00-06:00");
    EXPECT_EQ(second.overnight, 1);
    EXPECT_EQ(second.wireless, 1) << "off";
    EXPECT_STREQ(second.ssidName, "home-5");
    EXPECT_EQ(List(1).rules.size(), 1u) << "at most the count asked";

    // A device with one band.
    Set("sys/bands", "1");
    ASSERT_EQ(Read(schedule), 0);
    list = List();
    EXPECT_STREQ(list.info->band1Mode, "Wireless Client");
    EXPECT_STREQ(list.info->band2Mode, "INVALID NODE");
    EXPECT_STREQ(list.info->ssidNames[8], "");
}

TEST_F(QosScheduleTest, ScheduleRulesAreAddedEditedAndDeletedByTheSetRequest) {
    StoreSchedule(1, "first", 0);
    Set(RulePath(1) + "enable", "0");
    ScheduleRule rule = {};
    std::strcpy(rule.name, "added");
    // Monday, Wednesday and Friday, 42 in all; the fields checked below have a 1 for just these
    // days.
    rule.days = 2 | 8 | 32;
    std::strcpy(rule.startTime, "07:05");
    std::strcpy(rule.endTime, "09:00");
    rule.enabled = 0;  // a new rule starts enabled
    // The SSID index comes from the argument, as the rule's own ssidIndex is still 0. The rule is
    // stored after the existing one, with id 2.
    ASSERT_EQ(apAdvScheduleAdd(schedule, 9, rule), 0);
    // An index of 16 is refused at once, so only the call before it is waiting for the set
    // request.
    EXPECT_EQ(apAdvScheduleAdd(schedule, 16, rule), AP_ERR_BAD_VALUE);
    EXPECT_EQ(Value(RulePath(2) + "name"), "") << "staged";
    ASSERT_EQ(Write(schedule), 0);
    const struct {
        const char* field;
        const char* value;
    } added[] = {
        {"name", "added"}, {"ssidnum", "9"}, {"sun", "0"},  {"mon", "1"},        {"tue", "0"},
        {"wed", "1"},      {"fri", "1"},     {"sat", "0"},  {"starttime", "07:05"}, {"endtime", "09:00"},
        {"allday", "0"},   {"enable", "1"},  {"wirelesson", "1"},
    };
    for (const auto& a : added) EXPECT_EQ(Value(RulePath(2) + a.field), a.value) << a.field;

    // All week: every day.
    rule.days = 0;
    rule.ssidIndex = 3;
    std::strcpy(rule.name, "edited");
    // The last argument is the position counted from 0, so 0 edits the rule with id 1. An edit
    // takes the SSID from the rule itself, and leaves the stored enable as it was.
    ASSERT_EQ(apAdvScheduleEdit(schedule, rule, 0), 0);
    ASSERT_EQ(Write(schedule), 0);
    EXPECT_EQ(Value(RulePath(1) + "name"), "edited");
    EXPECT_EQ(Value(RulePath(1) + "ssidnum"), "3");
    EXPECT_EQ(Value(RulePath(1) + "thu"), "1");
    EXPECT_EQ(Value(RulePath(1) + "sun"), "1");
    EXPECT_EQ(Value(RulePath(1) + "enable"), "0") << "an edit keeps the state";
    // A position past the last rule is accepted when staged and fails only with the set request.
    ASSERT_EQ(apAdvScheduleEdit(schedule, rule, 5), 0);
    EXPECT_EQ(Write(schedule), AP_ERR_BAD_VALUE) << "no rule at that position";

    // Delete by SSID: the rules after it move up.
    StoreSchedule(3, "third", 12);
    // Takes an SSID index, not a rule id: the rule for SSID 9 has id 2. The third rule then moves
    // to id 2 and keeps its SSID 12.
    ASSERT_EQ(apAdvScheduleDelete(schedule, 9), 0);
    ASSERT_EQ(Write(schedule), 0);
    ASSERT_EQ(Read(schedule), 0);
    EXPECT_EQ(Names(List().rules), (Lines{"edited", "third"}));
    EXPECT_EQ(Value(RulePath(2) + "ssidnum"), "12");
    ASSERT_EQ(apAdvScheduleDelete(schedule, 9), 0);
    EXPECT_EQ(Write(schedule), AP_ERR_BAD_VALUE) << "no rule for the SSID";
}

TEST_F(QosScheduleTest, SetStateTakesTheSwitchAndEachRulesStateFromItsBlock) {
    for (int id = 1; id <= 3; ++id) StoreSchedule(id, "r", id);
    // The states are matched to the rules by position, so entry 0 belongs to id 1. The fourth has
    // no rule and must not create one.
    std::vector<ScheduleRule> states(4, ScheduleRule{});
    states[0].enabled = 1;
    states[2].enabled = 1;
    states[3].enabled = 1;  // no fourth rule
    auto block = std::make_unique<ScheduleListInfo>();
    *block = ScheduleListInfo{};
    block->count = 4;
    block->records = states.data();
    ASSERT_EQ(apAdvScheduleSetState(schedule, 1, block.get()), 0);
    // Overwrites the same memory with zeros. Had the library kept the pointer, the set request
    // would now write 0 for each rule.
    states.assign(4, ScheduleRule{});  // the caller may free it after the call
    ASSERT_EQ(Write(schedule), 0);
    EXPECT_EQ(Journal(), (Lines{"schedule/enable=1", "schedule/rule/index[id=1]/enable=1",
                                "schedule/rule/index[id=2]/enable=0", "schedule/rule/index[id=3]/enable=1"}));
    EXPECT_EQ(Value(RulePath(4) + "enable"), "");

    apEmuClearJournals();
    // Without a block only the switch changes, and the rules keep their states.
    ASSERT_EQ(apAdvScheduleSetState(schedule, 0, nullptr), 0);
    ASSERT_EQ(Write(schedule), 0);
    EXPECT_EQ(Journal(), Lines{"schedule/enable=0"});
    // A count that promises records needs a pointer to them; without one the call is refused at
    // once.
    block->count = 2;
    block->records = nullptr;
    EXPECT_EQ(apAdvScheduleSetState(schedule, 1, block.get()), AP_ERR_BAD_VALUE);
}

}  // namespace
