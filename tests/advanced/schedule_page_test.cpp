// The Schedule page inside the configuration window, against an emulated
// device: the read by the bands' AP modes, rules added, edited and deleted
// on the device, the form's refusals, Save, Clear, the list's check boxes
// under "Disable", and the device's failures.
#include "ListPageFixture.h"

#include "ScheduleDlg.h"
#include "ScheduleRuleDlg.h"

namespace {

const char kDevice[] = "127.0.0.74";
// The timer period the page uses around a read. Tests compare it with PagePeriods() to tell a
// read, which sets a timer of this period, from a write, which sets none.
const UINT kReadPeriod = 500;
const char kSsidExists[] = "The SSID has existed already !";
// The same eight texts are offered for either band, so a choice is a position from 0 to 7 and not
// the SSID number the device stores. With the 2.4 GHz band excluded, choice 1 stands for SSID 9.
const Lines kChoices = {"Primary SSID", "SSID 1", "SSID 2", "SSID 3", "SSID 4", "SSID 5", "SSID 6", "SSID 7"};

// A rule as the device keeps it; days by their names ("mon", ...).
struct Rule {
    // Counts from 1 and follows the device's order. A delete renumbers the rules behind it, so an
    // id does not stay with a rule.
    int id;
    std::string name;
    // Runs across both bands: 0 to 7 on the first, 8 to 15 on the second, with 0 and 8 being the
    // bands' primary SSIDs.
    int ssid;
    std::vector<std::string> days;
    // Written as "HH:MM" with both parts padded to two digits, or left empty for an all-day rule.
    std::string start, end;
    int allday, overnight, enable, wirelesson;
};

// The order matters twice: StoredDays() builds its digits in it, and a day's position is its bit
// in the day set that the form sends, Sunday being bit 0.
const char* const kDayNames[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
const std::vector<std::string> kWorkDays = {"mon", "tue", "wed", "thu", "fri"};

// Takes the SSID number across both bands, so a name on the page shows at once which band it came
// from.
std::string SsidName(int index) { return "net-" + std::to_string(index); }

class SchedulePageTest : public ListPageFixture {
public:
    SchedulePageTest() : ListPageFixture(kDevice, &CZRX4410View::m_pSchedulePage, 0x30008) {}
    // The base SetUp() has to run first, because the pointers below are taken from its page. The
    // page is shown later by each test, so that rules and modes can be stored before the first
    // read.
    void SetUp() override {
        ListPageFixture::SetUp();
        schedule = static_cast<CScheduleDlg*>(page);
        form = schedule->m_pRuleForm;
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null form.
        ASSERT_NE(form, nullptr);
        list = &schedule->m_wndList;
        Set("schedule/enable", "1");
        // Gives all sixteen SSIDs distinct names. The primary one lives directly under the band,
        // the other seven under its multi list: band 2 with ssid 1 gives (2 - 1) * 8 + 1, so
        // "net-9".
        for (int band = 1; band <= 2; ++band) {
            const std::string inf = "wlan/inf[id=" + std::to_string(band) + "]/";
            Set(inf + "ssid", SsidName((band - 1) * 8));
            for (int ssid = 1; ssid <= 7; ++ssid)
                Set(inf + "multi/index[id=" + std::to_string(ssid) + "]/ssid", SsidName((band - 1) * 8 + ssid));
        }
    }
    // Ends in a slash so that a field name can be appended directly.
    static std::string RulePath(int id) { return "schedule/rule/index[id=" + std::to_string(id) + "]/"; }
    // Writes straight into the emulated device's tree, bypassing the page. A page that is already
    // shown keeps its old list until its next read.
    void Store(const Rule& r) {
        const std::string at = RulePath(r.id);
        Set(at + "name", r.name);
        Set(at + "ssidnum", std::to_string(r.ssid));
        // All seven days are written, the unlisted ones as "0", so that storing over an existing
        // id leaves no day of the former rule behind.
        for (const char* day : kDayNames)
            Set(at + day, std::find(r.days.begin(), r.days.end(), day) != r.days.end() ? "1" : "0");
        Set(at + "starttime", r.start);
        Set(at + "endtime", r.end);
        Set(at + "allday", std::to_string(r.allday));
        Set(at + "overnight", std::to_string(r.overnight));
        Set(at + "enable", std::to_string(r.enable));
        Set(at + "wirelesson", std::to_string(r.wirelesson));
    }
    // Gives an empty string for a rule the device does not have. The tests use an empty name as
    // the sign that a rule is gone or was not added.
    std::string Stored(int id, const char* field) const { return Value((RulePath(id) + field).c_str()); }
    // Seven digits from Sunday to Saturday, so Monday, Wednesday and Friday read "0101010".
    std::string StoredDays(int id) const {
        std::string days;
        for (const char* day : kDayNames) days += Stored(id, day);
        return days;
    }
    void Show() { ListPageFixture::Show(kReadPeriod); }
    // The form of a rule, typed in.
    void Type(const char* name, int choice, const char* sh, const char* sm, const char* eh, const char* em) {
        SetText(form, IDC_SCHEDULE_NAME, name);
        // A negative choice leaves the combo box as it is. Otherwise the value is a position in
        // the list, which equals the device's SSID number as long as the first band is the one on
        // offer.
        if (choice >= 0) Select(form, IDC_SCHEDULE_SSID, choice);
        SetText(form, IDC_SCHEDULE_START_HOUR, sh);
        SetText(form, IDC_SCHEDULE_START_MINUTE, sm);
        SetText(form, IDC_SCHEDULE_END_HOUR, eh);
        SetText(form, IDC_SCHEDULE_END_MINUTE, em);
    }
    // Ticks the given days and leaves the others alone, so an exact day set needs a form whose day
    // boxes start out clear.
    void CheckDays(std::initializer_list<int> ids) {
        for (int id : ids) SetCheck(form, id, true);
    }
    // Carries an add or an edit through the write and the read that follows it, then ends the busy
    // state of that read. The same button serves both, depending on whether a row's Edit icon was
    // clicked before. A refused or failed write has no such read, so those tests click the button
    // themselves.
    void AddAndFinish() {
        Click(form, IDC_SCHEDULE_ADD);
        FinishRequests();
        EndBusy();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < list->GetItemCount(); ++row) names.emplace_back(list->GetItemText(row, 0).GetString());
        return names;
    }
    // Takes the six text columns and leaves out Edit and Delete.
    Lines Row(int row) const { return ListPageFixture::Row(*list, row, 6); }
    // Outstanding requests are finished first, as a write still under way would otherwise escape
    // the counts. The delete call is not among those counted, so a test about deleting has to
    // check it separately.
    void ExpectNothingWritten() {
        FinishRequests();
        EXPECT_EQ(CallCount("apAdvScheduleAdd"), 0);
        EXPECT_EQ(CallCount("apAdvScheduleEdit"), 0);
        EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
        EXPECT_EQ(Writes(), "");
    }

    // These three point into the page and its children and are set again by SetUp() for each test.
    // The fixture does not own them.
    CScheduleDlg* schedule = nullptr;
    CScheduleRuleDlg* form = nullptr;
    CGridListCtrl* list = nullptr;
};

// The five rules differ on purpose: a plain weekday rule, an all-day one on all days that is off,
// one running past midnight, and two on the second band. SSIDs are distinct, since the form
// refuses a second rule for an SSID.
const Rule kOffice = {1, "office", 0, kWorkDays, "08:00", "18:00", 0, 0, 1, 1};
const Rule kGuest = {2, "guest", 1, {"sun", "mon", "tue", "wed", "thu", "fri", "sat"}, "", "", 1, 0, 0, 0};
// Saturday is given before Sunday, yet the list is expected to show "Sun,Sat", the order of the
// week.
const Rule kNight = {3, "night", 2, {"sat", "sun"}, "22:00", "06:00", 0, 1, 1, 1};
const Rule kFive = {4, "five", 8, {"mon", "wed", "fri"}, "09:30", "12:00", 0, 0, 1, 0};
const Rule kFiveGuest = {5, "five guest", 9, {"sat"}, "10:00", "11:00", 0, 0, 0, 1};

TEST_F(SchedulePageTest, IsTheViewsRowTwelveWithItsControls) {
    ExpectViewRow(167);
    // The object behind the page pointer is the derived class, although the tests work through
    // CScheduleDlg.
    EXPECT_NE(dynamic_cast<CModelScheduleDlg*>(page), nullptr);
    EXPECT_EQ(schedule->m_strPagePath, "Advanced \\ Schedule");
    EXPECT_EQ(std::string(schedule->m_strSsidChoices), "Primary SSID,SSID 1,SSID 2,SSID 3,SSID 4,SSID 5,SSID 6,SSID 7");

    EXPECT_EQ(ComboTexts(schedule, IDC_SCHEDULE_SWITCH), (Lines{"Disable", "Enable"}));
    EXPECT_EQ(Headings(*list),
              (Lines{"Name", "SSID Index", "SSID", "Day(s)", "Time Frame", "Wireless", "Edit", "Delete"}));
    const int widths[] = {80, 80, 100, 100, 80, 60, 60, 60};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(list->GetColumnWidth(column), widths[column]) << column;
        EXPECT_FALSE(list->m_wndFixedHeader.IsFixedColumn(column)) << column;
        // Columns 6 and 7, Edit and Delete, are the ones that react to a click. The comparison
        // with FALSE turns the BOOL into a bool, so that it can be compared with the condition
        // beside it.
        EXPECT_EQ(list->IsClickColumn(column) != FALSE, column >= 6) << column;
    }
    EXPECT_NE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);
    EXPECT_EQ(form->GetParent(), page);
    EXPECT_NE(form->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(form->m_nChildEnableFlags, 3);
    EXPECT_EQ(static_cast<int>(form->SendDlgItemMessage(IDC_SCHEDULE_NAME, EM_GETLIMITTEXT)), 32);
    EXPECT_EQ(static_cast<int>(form->SendDlgItemMessage(IDC_SCHEDULE_START_HOUR, EM_GETLIMITTEXT)), 2);

    // Two sizes tell controls that stretch or follow an edge from fixed ones. For a client area of
    // 700 by 520 the list would be 670 by 160 and Save would start at 600, 470, while the form
    // keeps its height of 239.
    for (const CSize size : {CSize(700, 520), CSize(820, 640)}) {
        SCOPED_TRACE(size.cx);
        const CSize client = Resize(size);
        const int cx = client.cx, cy = client.cy;
        const struct {
            CWnd* control;
            int x, y, w, h;
        } places[] = {
            {page->GetDlgItem(IDC_SCHEDULE_FORM_GROUP), 7, 30, cx - 14, 240},
            {form, 8, 31, cx - 15, 239},
            {page->GetDlgItem(IDC_SCHEDULE_LIST_GROUP), 7, 270, cx - 14, cy - 330},
            {list, 13, 286, cx - 30, cy - 360},
            {page->GetDlgItem(IDC_SCHEDULE_SAVE), cx - 100, cy - 50, 80, 20},
        };
        // The table holds widths and heights, but CRect takes the right and bottom edges, hence
        // the sums.
        for (const auto& p : places)
            EXPECT_EQ(PlaceOf(p.control), CRect(p.x, p.y, p.x + p.w, p.y + p.h)) << p.control->GetDlgCtrlID();
    }
}

TEST_F(SchedulePageTest, ReadListsTheRulesThatTheBandsModesLetItSchedule) {
    // Stored once for all the cases. What changes between them is the bands' modes and the number
    // of bands, so a rule missing from the list was filtered by the page and not lost on the
    // device.
    for (const Rule& r : {kOffice, kGuest, kNight, kFive, kFiveGuest}) Store(r);
    const struct {
        const char* what;
        const char* band1Mode;  // in the tree: 0 AP, 3 Wireless Client, 4 AP Repeater
        const char* band2Mode;
        // With "1" the client mode of the first band hides no rule, but the switch is closed and
        // the form shows no SSID name.
        const char* bands;
        Lines names;
        // Relative to the band on offer: SSID 8 reads "Primary SSID" once the first band is
        // excluded, and is blank when the first band is the one on offer.
        Lines ssidIndexes;
        bool switchOpen;
        // SSID 0 normally, and SSID 8 when the first band alone is a client or repeater on a
        // device with two bands. When both bands are, the first band's SSIDs are offered as usual.
        std::string shownSsid;  // of the first choice
    } cases[] = {
        {"both serve SSIDs", "0", "0", "2", {"office", "guest", "night", "five", "five guest"},
         {"Primary SSID", "SSID 1", "SSID 2", "", ""}, true, SsidName(0)},
        {"2.4 GHz client", "3", "0", "2", {"five", "five guest"}, {"Primary SSID", "SSID 1"}, false, SsidName(8)},
        {"2.4 GHz repeater", "4", "1", "2", {"five", "five guest"}, {"Primary SSID", "SSID 1"}, false, SsidName(8)},
        {"5 GHz repeater", "0", "4", "2", {"office", "guest", "night"}, {"Primary SSID", "SSID 1", "SSID 2"}, true,
         SsidName(0)},
        {"5 GHz client", "1", "3", "2", {"office", "guest", "night"}, {"Primary SSID", "SSID 1", "SSID 2"}, true,
         SsidName(0)},
        {"both client and repeater", "3", "4", "2", {"office", "guest", "night"},
         {"Primary SSID", "SSID 1", "SSID 2"}, true, SsidName(0)},
        {"a single band in client mode", "3", "0", "1", {"office", "guest", "night"},
         {"Primary SSID", "SSID 1", "SSID 2"}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set("wlan/inf[id=1]/ap_mode", c.band1Mode);
        Set("wlan/inf[id=2]/ap_mode", c.band2Mode);
        Set("sys/bands", c.bands);
        Show();
        EXPECT_EQ(Names(), c.names);
        Lines ssidIndexes;
        for (int row = 0; row < list->GetItemCount(); ++row)
            ssidIndexes.emplace_back(list->GetItemText(row, CScheduleDlg::kSsidIndexColumn).GetString());
        EXPECT_EQ(ssidIndexes, c.ssidIndexes);
        EXPECT_EQ(Enabled(schedule, IDC_SCHEDULE_SWITCH), c.switchOpen);
        // A closed switch still shows the stored value, which SetUp() made "1".
        EXPECT_EQ(Selection(schedule, IDC_SCHEDULE_SWITCH), CScheduleDlg::kEnable);
        EXPECT_EQ(ComboTexts(form, IDC_SCHEDULE_SSID), kChoices);
        EXPECT_EQ(Selection(form, IDC_SCHEDULE_SSID), 0);
        EXPECT_EQ(Text(form, IDC_SCHEDULE_SSID_NAME), c.shownSsid);
        EXPECT_TRUE(form->IsWindowEnabled());
    }

    // The last case left a single band in client mode, which would blank the form's SSID name and
    // close the switch, so modes and band count are put back before the rows are checked.
    Set("wlan/inf[id=1]/ap_mode", "0");
    Set("wlan/inf[id=2]/ap_mode", "0");
    Set("sys/bands", "2");
    Show();
    EXPECT_EQ(Row(0), (Lines{"office", "Primary SSID", SsidName(0), "Mon,Tue,Wed,Thu,Fri", "08:00-18:00", "On"}));
    // Seven days collapse into "All Week", and an all-day rule shows "allday" in place of its
    // empty times.
    EXPECT_EQ(Row(1), (Lines{"guest", "SSID 1", SsidName(1), "All Week", "allday", "Off"}));
    EXPECT_EQ(Row(2), (Lines{"night", "SSID 2", SsidName(2), "Sun,Sat", "22:00-06:00", "On"}));
    // SSID 8 lies beyond the eight choices and so has no index text, but its name is still looked
    // up on the second band.
    EXPECT_EQ(Row(3), (Lines{"five", "", SsidName(8), "Mon,Wed,Fri", "09:30-12:00", "Off"}));
    // The check boxes follow the rule's enable flag and not its Wireless column: "five" is checked
    // although it shows "Off".
    EXPECT_EQ(Checks(*list), (std::vector<bool>{true, false, true, true, false}));
    for (int row = 0; row < 5; ++row) EXPECT_EQ(static_cast<int>(list->GetItemData(row)), 1) << "line count";
    EXPECT_EQ(schedule->m_nScheduleRules, 5);

    // "Disable" shows the switch off and closes the form.
    Set("schedule/enable", "0");
    Show();
    EXPECT_EQ(Selection(schedule, IDC_SCHEDULE_SWITCH), CScheduleDlg::kDisable);
    EXPECT_FALSE(form->IsWindowEnabled());
    EXPECT_FALSE(Enabled(form, IDC_SCHEDULE_ADD));
    // Choosing "Enable" opens the form at once, without Save and without a new read.
    Select(schedule, IDC_SCHEDULE_SWITCH, CScheduleDlg::kEnable);
    EXPECT_TRUE(form->IsWindowEnabled());
    EXPECT_TRUE(Enabled(form, IDC_SCHEDULE_ADD));
}

TEST_F(SchedulePageTest, AddedRulesReachTheDeviceInItsForms) {
    Store(kOffice);
    const struct {
        const char* what;
        int choice;
        // Takes the fixture as an argument because the table's lambdas capture nothing. The loop
        // passes its own test object.
        std::function<void(SchedulePageTest*)> days;
        const char* times[4];
        bool allDay;
        bool overnight;
        // Sent: the days bit set and the time frame.
        int32_t sentDays;
        const char* frame;
        // Stored: the days from Sunday, start, end, all day, overnight; listed days and frame.
        const char* storedDays;
        // Null where the stored time is not checked, as for the all-day rule, whose time boxes
        // stay empty.
        const char* start;
        const char* end;
        const char* allday;
        const char* overnightStored;
        const char* listedDays;
        const char* listedFrame;
    } cases[] = {
        {"all week", 1, [](SchedulePageTest* t) { Toggle(t->form, IDC_SCHEDULE_ALL_WEEK); }, {"8", "0", "17", "30"},
         false, false, 0, "08:00-17:30", "1111111", "08:00", "17:30", "0", "0", "All Week", "08:00-17:30"},
        {"mon wed fri", 2, [](SchedulePageTest* t) {
             t->CheckDays({IDC_SCHEDULE_MON, IDC_SCHEDULE_WED, IDC_SCHEDULE_FRI});
         },
         {"7", "5", "9", "0"}, false, false, 42, "07:05-09:00", "0101010", "07:05", "09:00", "0", "0", "Mon,Wed,Fri",
         "07:05-09:00"},
        {"all day", 3, [](SchedulePageTest* t) { t->CheckDays({IDC_SCHEDULE_SUN}); }, {"", "", "", ""}, true, false,
         1, "allday", "1000000", nullptr, nullptr, "1", "0", "Sun", "allday"},
        {"overnight", 4, [](SchedulePageTest* t) { t->CheckDays({IDC_SCHEDULE_SAT}); }, {"22", "00", "06", "00"},
         false, true, 64, "22:00-06:00", "0000001", "22:00", "06:00", "0", "1", "Sat", "22:00-06:00"},
    };
    // The office rule holds id 1, so the first added rule becomes 2. Each pass adds one, which
    // makes id both the expected row count and, less one, the new row's position.
    int id = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass relies on a form without ticks from the one before: a leftover day would show
        // up in the stored digits, and Toggle() would switch a ticked box off.
        Show();
        Type(c.what, c.choice, c.times[0], c.times[1], c.times[2], c.times[3]);
        c.days(this);
        if (c.allDay) Toggle(form, IDC_SCHEDULE_ALL_DAY);
        if (c.overnight) Toggle(form, IDC_SCHEDULE_OVERNIGHT);
        Click(form, IDC_SCHEDULE_ADD);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
        // The form still holds the rule it sent.
        ScheduleRule sent;
        // The form's day set has a bit per day from Sunday: Monday, Wednesday and Friday give 2 +
        // 8 + 32 = 42, Saturday 64. "All Week" is sent as 0, and the device is expected to store
        // that as all seven days.
        form->FillRule(sent);
        EXPECT_EQ(sent.days, c.sentDays);
        EXPECT_STREQ(sent.timeFrame, c.frame);
        EXPECT_EQ(sent.allDay, c.allDay ? 1 : 0);
        EXPECT_EQ(sent.overnight, c.overnight ? 1 : 0);
        EXPECT_EQ(sent.ssidIndex, c.choice);
        EXPECT_EQ(CallCount("apAdvScheduleAdd"), 1);
        // An add also issues the state call, and both calls are already counted before the
        // requests are finished.
        EXPECT_EQ(CallCount("apAdvScheduleSetState"), 1);
        EXPECT_TRUE(PagePeriods().empty()) << "no busy state for the write";
        // Runs the write and then the read it triggers. The period therefore appears only after
        // this line.
        FinishRequests();
        EXPECT_EQ(PagePeriods(), std::vector<UINT>{kReadPeriod}) << "the read after the write";
        EXPECT_EQ(Styles(), Lines{"31 0"});
        EndBusy();
        EXPECT_EQ(Stored(id, "name"), c.what);
        EXPECT_EQ(Stored(id, "ssidnum"), std::to_string(c.choice));
        EXPECT_EQ(StoredDays(id), c.storedDays);
        if (c.start) EXPECT_EQ(Stored(id, "starttime"), c.start);
        if (c.end) EXPECT_EQ(Stored(id, "endtime"), c.end);
        EXPECT_EQ(Stored(id, "allday"), c.allday);
        EXPECT_EQ(Stored(id, "overnight"), c.overnightStored);
        EXPECT_EQ(Value("schedule/enable"), "1");
        ASSERT_EQ(list->GetItemCount(), id);
        EXPECT_EQ(Row(id - 1), (Lines{c.what, kChoices[static_cast<size_t>(c.choice)], SsidName(c.choice),
                                      c.listedDays, c.listedFrame, "On"}));
        ++id;
    }
}

TEST_F(SchedulePageTest, EditReplacesTheRowsRuleAndKeepsItsSsid) {
    for (const Rule& r : {kOffice, kGuest, kNight}) Store(r);
    Show();
    // Loads row 2 into the form and marks the page as editing, which turns the next click on Add
    // into an edit of that rule.
    ClickIcon(CScheduleDlg::kEditColumn, 2);
    EXPECT_TRUE(schedule->m_bEditing);
    EXPECT_EQ(Text(form, IDC_SCHEDULE_NAME), "night");
    EXPECT_EQ(Selection(form, IDC_SCHEDULE_SSID), 2);
    EXPECT_EQ(Text(form, IDC_SCHEDULE_SSID_NAME), SsidName(2));
    EXPECT_TRUE(Checked(form, IDC_SCHEDULE_SELECT_DAYS));
    EXPECT_TRUE(Checked(form, IDC_SCHEDULE_SUN));
    EXPECT_TRUE(Checked(form, IDC_SCHEDULE_SAT));
    EXPECT_FALSE(Checked(form, IDC_SCHEDULE_MON));
    EXPECT_TRUE(Enabled(form, IDC_SCHEDULE_MON));
    EXPECT_EQ(Text(form, IDC_SCHEDULE_START_HOUR), "22");
    EXPECT_EQ(Text(form, IDC_SCHEDULE_START_MINUTE), "00");
    EXPECT_EQ(Text(form, IDC_SCHEDULE_END_HOUR), "06");
    EXPECT_EQ(Text(form, IDC_SCHEDULE_END_MINUTE), "00");
    EXPECT_TRUE(Checked(form, IDC_SCHEDULE_OVERNIGHT)) << "the row's overnight flag";
    EXPECT_FALSE(Checked(form, IDC_SCHEDULE_ALL_DAY));

    SetText(form, IDC_SCHEDULE_NAME, "late");
    // A single digit is typed on purpose: the form pads it, and the device is expected to hold
    // "05:00".
    SetText(form, IDC_SCHEDULE_END_HOUR, "5");
    AddAndFinish();
    EXPECT_TRUE(boxes.empty()) << "its own SSID";
    EXPECT_EQ(CallCount("apAdvScheduleEdit"), 1);
    EXPECT_EQ(Stored(3, "name"), "late");
    EXPECT_EQ(Stored(3, "endtime"), "05:00");
    EXPECT_EQ(Stored(3, "ssidnum"), "2");
    EXPECT_EQ(Stored(3, "enable"), "1") << "the edit keeps the state";
    EXPECT_EQ(Names(), (Lines{"office", "guest", "late"}));
    // Once the edit is done the page leaves edit mode, so another click on Add would create a new
    // rule.
    EXPECT_FALSE(schedule->m_bEditing);

    // An all-week row.
    ClickIcon(CScheduleDlg::kEditColumn, 1);
    EXPECT_TRUE(Checked(form, IDC_SCHEDULE_ALL_WEEK));
    // Counts through the day boxes by control id, which needs the ids from Sunday to Saturday to
    // be consecutive.
    for (int id = IDC_SCHEDULE_SUN; id <= IDC_SCHEDULE_SAT; ++id) {
        EXPECT_TRUE(Checked(form, id)) << id;
        EXPECT_FALSE(Enabled(form, id)) << id;
    }
}

TEST_F(SchedulePageTest, DeleteAsksFirstAndSendsTheRulesSsid) {
    for (const Rule& r : {kOffice, kGuest, kNight}) Store(r);
    Show();
    AnswerDelete(CScheduleDlg::kDeleteColumn, 1, IDCANCEL);
    ExpectNothingWritten();
    // Checked separately, because ExpectNothingWritten() does not count deletes.
    EXPECT_EQ(CallCount("apAdvScheduleDelete"), 0);

    AnswerDelete(CScheduleDlg::kDeleteColumn, 1, IDOK);
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Names(), (Lines{"office", "night"}));
    EXPECT_EQ(Stored(1, "name"), "office");
    EXPECT_EQ(Stored(2, "name"), "night") << "the rules after it move up";
    // An empty name shows that the third rule is gone and was not left behind as a copy of the one
    // that moved up.
    EXPECT_EQ(Stored(3, "name"), "");
}

TEST_F(SchedulePageTest, SaveWritesTheSwitchAndEveryRulesState) {
    for (const Rule& r : {kOffice, kGuest, kNight}) Store(r);
    Show();
    // The boxes have to be changed before the switch goes to "Disable", since the list refuses
    // changes by the operator from then on.
    list->SetCheck(0, FALSE);
    list->SetCheck(1, TRUE);
    Select(schedule, IDC_SCHEDULE_SWITCH, CScheduleDlg::kDisable);
    Click(schedule, IDC_SCHEDULE_SAVE);
    // One call covers the switch and all three rules.
    EXPECT_EQ(CallCount("apAdvScheduleSetState"), 1);
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Value("schedule/enable"), "0");
    EXPECT_EQ(Stored(1, "enable"), "0");
    EXPECT_EQ(Stored(2, "enable"), "1");
    EXPECT_EQ(Stored(3, "enable"), "1");
    EXPECT_EQ(Stored(1, "name"), "office") << "only the states";
    // Taken after the read that follows Save, so these are the states the device returned.
    EXPECT_EQ(Checks(*list), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Selection(schedule, IDC_SCHEDULE_SWITCH), CScheduleDlg::kDisable);
}

TEST_F(SchedulePageTest, ClearResetsTheForm) {
    for (const Rule& r : {kOffice, kGuest}) Store(r);
    Show();
    // The guest rule is all week and all day, so loading it disables the day and time boxes. That
    // gives Clear something to undo in both groups.
    ClickIcon(CScheduleDlg::kEditColumn, 1);
    ASSERT_TRUE(Checked(form, IDC_SCHEDULE_ALL_DAY));
    // Moves the selection off the first row, so that its return to row 0 below is the work of
    // Clear.
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Click(form, IDC_SCHEDULE_CLEAR);
    EXPECT_FALSE(schedule->m_bEditing);
    EXPECT_EQ(Text(form, IDC_SCHEDULE_NAME), "");
    EXPECT_TRUE(Checked(form, IDC_SCHEDULE_SELECT_DAYS));
    EXPECT_FALSE(Checked(form, IDC_SCHEDULE_ALL_WEEK));
    for (int id = IDC_SCHEDULE_SUN; id <= IDC_SCHEDULE_SAT; ++id) {
        EXPECT_FALSE(Checked(form, id)) << id;
        EXPECT_TRUE(Enabled(form, id)) << id;
    }
    EXPECT_FALSE(Checked(form, IDC_SCHEDULE_ALL_DAY));
    // Like the day boxes, the four time boxes need consecutive ids, from the start hour to the end
    // minute.
    for (int id = IDC_SCHEDULE_START_HOUR; id <= IDC_SCHEDULE_END_MINUTE; ++id) {
        EXPECT_EQ(Text(form, id), "") << id;
        EXPECT_TRUE(Enabled(form, id)) << id;
    }
    EXPECT_TRUE(Enabled(form, IDC_SCHEDULE_OVERNIGHT));
    EXPECT_EQ(Selection(form, IDC_SCHEDULE_SSID), 0);
    EXPECT_EQ(Text(form, IDC_SCHEDULE_SSID_NAME), SsidName(0));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 0);

    // The day mode and the all-day box rule their controls.
    Toggle(form, IDC_SCHEDULE_ALL_WEEK);
    for (int id = IDC_SCHEDULE_SUN; id <= IDC_SCHEDULE_SAT; ++id) EXPECT_FALSE(Enabled(form, id)) << id;
    Toggle(form, IDC_SCHEDULE_ALL_DAY);
    EXPECT_FALSE(Enabled(form, IDC_SCHEDULE_START_HOUR));
    EXPECT_FALSE(Enabled(form, IDC_SCHEDULE_OVERNIGHT));
}

// One refusal of Add: what the operator typed, the box and its caption.
struct Refusal {
    const char* what;
    // Fills in the form just before Add is clicked.
    std::function<void(SchedulePageTest*)> type;
    const char* text;
    const char* caption;  // null: the application's
};

TEST_F(SchedulePageTest, AddRefusesAndWritesNothing) {
    Store(kOffice);
    // Builds an entry that differs from a valid rule in name or times. Choice 1 is free, as the
    // office rule holds SSID 0, so the check for a second rule on an SSID has nothing to refuse.
    // The lambda copies the pointers, which refer to string literals and so outlive it.
    const auto typed = [](const char* name, const char* sh, const char* sm, const char* eh, const char* em,
                          bool overnight = false) {
        return [=](SchedulePageTest* t) {
            t->Type(name, 1, sh, sm, eh, em);
            t->CheckDays({IDC_SCHEDULE_MON});
            // Set in both directions, so that a tick from an earlier entry cannot carry over.
            SetCheck(t->form, IDC_SCHEDULE_OVERNIGHT, overnight);
        };
    };
    // The time frame entries mark the borders of the rule. Without overnight the end must come
    // after the start, so 22:00-06:00 is refused. With overnight it must come before the start, so
    // 08:00-09:00 is refused. Equal times are refused either way.
    const Refusal refusals[] = {
        {"a second rule for an SSID",
         [](SchedulePageTest* t) {
             t->Type("again", 0, "08", "00", "09", "00");
             t->CheckDays({IDC_SCHEDULE_MON});
         },
         kSsidExists, "Warning"},
        {"blank name", typed("", "08", "00", "09", "00"), "The Name field can not be blank.", nullptr},
        {"invalid characters", typed("caf\xe9", "08", "00", "09", "00"), "There are some invalid characters !",
         nullptr},
        {"no day",
         [](SchedulePageTest* t) { t->Type("noday", 1, "08", "00", "09", "00"); }, "Please Select Day(s) !", nullptr},
        {"blank hour", typed("a", "", "00", "09", "00"), "Invalid Hour !", nullptr},
        {"hour 24", typed("a", "24", "00", "09", "00"), "Please enter an integer between 0 and 23.", nullptr},
        {"blank minute", typed("a", "08", "00", "09", ""), "Invalid Minute !", nullptr},
        {"minute 60", typed("a", "08", "60", "09", "00"), "Please enter an integer between 0 and 59.", nullptr},
        {"22:00-06:00 without overnight", typed("a", "22", "00", "06", "00"), "Invalid Time Frame!", nullptr},
        {"08:00-08:00", typed("a", "08", "00", "08", "00"), "Invalid Time Frame!", nullptr},
        {"08:00-08:00 overnight", typed("a", "08", "00", "08", "00", true), "Invalid Time Frame!", nullptr},
        {"08:00-09:00 overnight", typed("a", "08", "00", "09", "00", true), "Invalid Time Frame!", nullptr},
        {"leading blank", typed(" a", "08", "00", "09", "00"), "The first character can't be blank!", "Warning"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        Show();
        r.type(this);
        // Captions and types are emptied here so that index 0 below belongs to the box of this
        // entry.
        boxCaptions.clear();
        boxTypes.clear();
        Click(form, IDC_SCHEDULE_ADD);
        // Demands exactly one box, and stops the test otherwise, before its caption is read by
        // index.
        ASSERT_EQ(boxes, Lines{r.text});
        EXPECT_EQ(boxCaptions[0], r.caption ? r.caption : DefaultCaption());
        if (std::string(r.text) == kSsidExists) EXPECT_EQ(boxTypes[0], static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        ExpectNothingWritten();
        // Rule 2 would be the next one added after the office rule.
        EXPECT_EQ(Stored(2, "name"), "");
    }
}

TEST_F(SchedulePageTest, AnEditReplacesItsOwnRowWhateverTheSelection) {
    for (const Rule& r : {kOffice, kGuest, kNight}) Store(r);
    Show();
    ClickIcon(CScheduleDlg::kEditColumn, 0);
    // Selects "night" after the edit of "office" has begun. If the page took its target from the
    // selection, rule 3 would be overwritten.
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    SetText(form, IDC_SCHEDULE_NAME, "office hours");
    AddAndFinish();
    EXPECT_TRUE(boxes.empty()) << "the edited rule's own SSID, whatever the selection";
    EXPECT_EQ(Stored(1, "name"), "office hours");
    EXPECT_EQ(Stored(3, "name"), "night");
    EXPECT_EQ(Stored(3, "ssidnum"), "2");

    // The edited row's SSID taken by another row's rule is refused.
    apEmuClearJournals();
    // The first edit has ended, so the icon is clicked again. Its call was dropped from the
    // journals above, or ExpectNothingWritten() would count it here.
    ClickIcon(CScheduleDlg::kEditColumn, 0);
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // SSID 2 belongs to "night", which is neither the edited row nor the selected one. Skipping
    // only the edited rule in the check must still find it.
    Select(form, IDC_SCHEDULE_SSID, 2);
    Click(form, IDC_SCHEDULE_ADD);
    EXPECT_EQ(boxes, Lines{kSsidExists});
    ExpectNothingWritten();
}

TEST_F(SchedulePageTest, AnAllDayRowEditedLoadsAnAllDayRule) {
    Store(kGuest);
    Show();
    for (const char* frame : {"allday", "All Day(s)"}) {
        SCOPED_TRACE(frame);
        // Puts each of the two texts for an all-day frame into the row, as both have to load as an
        // all-day rule.
        list->SetItemText(0, CScheduleDlg::kTimeFrameColumn, frame);
        // Times and the overnight box are filled first, so that the empty and disabled controls
        // below show what loading the row does to them.
        Type("", 0, "01", "02", "03", "04");
        SetCheck(form, IDC_SCHEDULE_OVERNIGHT, true);
        ClickIcon(CScheduleDlg::kEditColumn, 0);
        EXPECT_TRUE(Checked(form, IDC_SCHEDULE_ALL_DAY));
        for (int id = IDC_SCHEDULE_START_HOUR; id <= IDC_SCHEDULE_END_MINUTE; ++id) {
            EXPECT_EQ(Text(form, id), "") << id;
            EXPECT_FALSE(Enabled(form, id)) << id;
        }
        EXPECT_FALSE(Checked(form, IDC_SCHEDULE_OVERNIGHT));
        EXPECT_FALSE(Enabled(form, IDC_SCHEDULE_OVERNIGHT));
    }
    // Sends the edit begun in the last pass. Empty time boxes are no obstacle for an all-day rule.
    AddAndFinish();
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(Stored(2, "allday"), "1");
    EXPECT_EQ(Stored(2, "overnight"), "0");
    EXPECT_EQ(StoredDays(2), "1111111");
}

TEST_F(SchedulePageTest, UnderABandExclusionSaveSetsEachRulesOwnState) {
    // 2.4 GHz rules first: the listed 5 GHz rows are rules 3 and 4.
    for (Rule r : {kOffice, kNight, kFive, kFiveGuest}) {
        r.id = r.name == "office" ? 1 : r.name == "night" ? 2 : r.name == "five" ? 3 : 4;
        Store(r);
    }
    Set("wlan/inf[id=1]/ap_mode", "3");
    Show();
    ASSERT_EQ(Names(), (Lines{"five", "five guest"}));
    // Rows 0 and 1 are rules 3 and 4. Taking the row position for the rule would switch off rule 1
    // instead, which is why the hidden rules are checked below as well.
    list->SetCheck(0, FALSE);
    list->SetCheck(1, TRUE);
    Click(schedule, IDC_SCHEDULE_SAVE);
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Stored(1, "enable"), "1") << "as read";
    EXPECT_EQ(Stored(2, "enable"), "1") << "as read";
    EXPECT_EQ(Stored(3, "enable"), "0");
    EXPECT_EQ(Stored(4, "enable"), "1");

    // The form offers the 5 GHz SSIDs: an edit and an add reach them.
    ClickIcon(CScheduleDlg::kEditColumn, 1);
    // SSID 9 less the 8 of the first band gives choice 1. The edit has to add the 8 again when it
    // writes.
    EXPECT_EQ(Selection(form, IDC_SCHEDULE_SSID), 1);
    EXPECT_EQ(Text(form, IDC_SCHEDULE_SSID_NAME), SsidName(9));
    SetText(form, IDC_SCHEDULE_NAME, "renamed");
    AddAndFinish();
    EXPECT_EQ(Stored(4, "name"), "renamed");
    EXPECT_EQ(Stored(4, "ssidnum"), "9");
    Type("new five", 2, "10", "00", "11", "00");
    CheckDays({IDC_SCHEDULE_TUE});
    AddAndFinish();
    // Choice 2 on the second band is 2 + 8 = 10, and the rule takes id 5 behind the four stored
    // ones.
    EXPECT_EQ(Stored(5, "ssidnum"), "10");
    EXPECT_EQ(Names(), (Lines{"five", "renamed", "new five"}));
}

TEST_F(SchedulePageTest, AFiveGigahertzRuleWithoutAnExclusionKeepsItsSsid) {
    for (const Rule& r : {kOffice, kFive, kFiveGuest}) {
        Rule stored = r;
        // Closes the gap in the ids: 1, 4 and 5 become 1, 2 and 3, so a row's rule is its position
        // plus one.
        stored.id = r.id == 1 ? 1 : r.id == 4 ? 2 : 3;
        Store(stored);
    }
    Show();
    ASSERT_EQ(Names(), (Lines{"office", "five", "five guest"}));
    ClickIcon(CScheduleDlg::kEditColumn, 1);
    EXPECT_EQ(Selection(form, IDC_SCHEDULE_SSID), -1) << "no choice shows SSID 8";
    EXPECT_EQ(Text(form, IDC_SCHEDULE_SSID_NAME), SsidName(8));
    SetText(form, IDC_SCHEDULE_NAME, "five edited");
    AddAndFinish();
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(Stored(2, "name"), "five edited");
    // With nothing selected in the combo box the edit has to keep the rule's own SSID, and not
    // send -1 or fall back to the first choice.
    EXPECT_EQ(Stored(2, "ssidnum"), "8");
    EXPECT_EQ(Stored(1, "ssidnum"), "0");

    // Picking a choice takes its SSID.
    ClickIcon(CScheduleDlg::kEditColumn, 1);
    // Without an exclusion the choices mean the first band, so this moves the rule from SSID 8 to
    // SSID 3.
    Select(form, IDC_SCHEDULE_SSID, 3);
    EXPECT_EQ(Text(form, IDC_SCHEDULE_SSID_NAME), SsidName(3));
    AddAndFinish();
    EXPECT_EQ(Stored(2, "ssidnum"), "3");

    // Row 2 is the rule for SSID 9, which has a blank index text. The delete must still hit this
    // rule and leave the office rule alone.
    AnswerDelete(CScheduleDlg::kDeleteColumn, 2, IDOK);
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Names(), (Lines{"office", "five edited"}));
    EXPECT_EQ(Stored(3, "name"), "");
    EXPECT_EQ(Stored(1, "name"), "office");
}

TEST_F(SchedulePageTest, UnderDisableTheRowsCheckBoxesStayAsRead) {
    for (const Rule& r : {kOffice, kGuest}) Store(r);
    Set("schedule/enable", "0");
    // The second pass shows that the refusals of the first do not block the states set by a new
    // read.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Show();
        EXPECT_EQ(Checks(*list), (std::vector<bool>{true, false})) << "the read's own states pass";
        list->SetCheck(0, FALSE);
        list->SetCheck(1, TRUE);
        EXPECT_EQ(Checks(*list), (std::vector<bool>{true, false})) << "the operator's are refused";
    }
    Select(schedule, IDC_SCHEDULE_SWITCH, CScheduleDlg::kEnable);
    list->SetCheck(1, TRUE);
    // Row 0 is still checked because the attempt to clear it was refused. The change to row 1
    // passes now that the switch is on "Enable", without a Save in between.
    EXPECT_EQ(Checks(*list), (std::vector<bool>{true, true}));
}

TEST_F(SchedulePageTest, AFailedWriteLeavesDeviceAndListAsRead) {
    Store(kOffice);
    Show();
    Type("new", 1, "08", "00", "09", "00");
    CheckDays({IDC_SCHEDULE_MON});
    // Armed after Show(), so that the failure strikes the write and not the page's first read.
    apEmuFailNext(AP_ERR_BAD_VALUE, "rule refused", FALSE);
    Click(form, IDC_SCHEDULE_ADD);
    FinishRequests();
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 0) << "no read after a failed write";
    EXPECT_EQ(Stored(2, "name"), "");
    EXPECT_EQ(Names(), Lines{"office"});
    // A write has no busy state of its own and the read that would start one is left out, so the
    // page is idle at once with no timer to wait for.
    EXPECT_TRUE(PagePeriods().empty());
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "rule refused");
}

TEST_F(SchedulePageTest, AFailedReadShowsTheMessageAndKeepsTheList) {
    Store(kOffice);
    Show();
    // Stored after the page was read, so device and list differ. A list that still shows the
    // office rule alone was not touched by the failed read.
    Store(kGuest);
    apEmuFailNext(AP_ERR_TIMEOUT, "read refused", FALSE);
    // Forgets the period of the first read, so that the one checked below belongs to the second.
    timers.Clear();
    // Hiding and showing the page starts the second read.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "read refused");
    EXPECT_EQ(Names(), Lines{"office"});
    // The failure comes before the list call, which is therefore not made.
    EXPECT_EQ(CallCount("apAdvScheduleList"), 0);
    // Unlike a failed write, a failed read leaves the page busy until its timer fires. The message
    // sent below stands in for that timer.
    ExpectBusy();
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{kReadPeriod});
    page->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    // The end of the busy state must not wipe the error text.
    EXPECT_EQ(std::string(StatusText()), "read refused");
}

}  // namespace
