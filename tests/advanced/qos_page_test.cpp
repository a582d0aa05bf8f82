// The QoS page inside the configuration window, against an emulated device:
// the read and its rows, the switch and protocol rules, rules added, edited
// and deleted on the device, Add's refusals, Save with its masks, the list's
// check boxes under "Disable", and the device's failures.
#include "ListPageFixture.h"

#include "QoSDlg.h"

namespace {

const char kDevice[] = "127.0.0.73";
// The two timer periods the tests expect to find in PagePeriods(): the first after a read is
// started, the second after Add, Save or Delete. A read that follows a write adds no entry the
// tests wait for, so a write alone is matched against kWritePeriod.
const UINT kReadPeriod = 1800;
const UINT kWritePeriod = 5000;

// A rule as the device keeps it.
struct Rule {
    // The tests fill this struct by position in braces, so the order of the members matters. Many
    // neighbours are ints, and swapping two of them would still compile while the stored rules
    // changed meaning.
    int index;
    int enabled;
    std::string name;
    // The stored number runs against the order of the combo box: 0 is Voice and 3 is Background,
    // while the combo starts with Background at selection 0. Add therefore stores 3 minus the
    // selection, so choice 1 becomes 2.
    int priority;
    // Kind and protocol go in pairs: 0 with 256 for Any, 1 with 6 for TCP, 2 with 17 for UDP, 3
    // with 257 for Both, 4 with 1 for ICMP, and 5 for Other with the number the operator typed.
    int kind;
    int protocol;
    std::string h1first, h1last;
    int h1firstport, h1lastport;
    std::string h2first, h2last;
    int h2firstport, h2lastport;
};

// A plain valid rule for tests that care only about index and name: enabled, Best Effort, TCP, two
// addresses for host 1, no ports and an empty host 2.
Rule NamedRule(int index, const std::string& name) {
    return {index, 1, name, 2, 1, 6, "192.168.0.1", "192.168.0.2", 0, 0, "", "", 0, 0};
}

class QoSPageTest : public ListPageFixture {
public:
    QoSPageTest() : ListPageFixture(kDevice, &CZRX4410View::m_pQoSPage, 0x30007) {}
    void SetUp() override {
        // The base class must run first, because page is used on the next line. The switch is then
        // stored as on, so a test starts with the form open unless it stores another value or mode
        // before Show.
        ListPageFixture::SetUp();
        qos = static_cast<CQoSDlg*>(page);
        list = &qos->m_wndList;
        Set("qos/enable", "1");
    }
    // The trailing slash lets a field name be appended directly: RulePath(2) plus "name" gives
    // qos/rule[index=2]/name.
    static std::string RulePath(int index) { return "qos/rule[index=" + std::to_string(index) + "]/"; }
    // Writes straight to the emulated device, so the page knows nothing of the rule until its next
    // read. Every field except the index is overwritten, and a second Store at the same index
    // replaces the whole rule. The address and port counts are not written here.
    void Store(const Rule& r) {
        const std::string at = RulePath(r.index);
        const std::pair<const char*, std::string> fields[] = {
            {"enable", std::to_string(r.enabled)},     {"name", r.name},
            {"priority", std::to_string(r.priority)},  {"kind", std::to_string(r.kind)},
            {"protocol", std::to_string(r.protocol)},  {"h1first", r.h1first},
            {"h1last", r.h1last},                      {"h1firstport", std::to_string(r.h1firstport)},
            {"h1lastport", std::to_string(r.h1lastport)}, {"h2first", r.h2first},
            {"h2last", r.h2last},                      {"h2firstport", std::to_string(r.h2firstport)},
            {"h2lastport", std::to_string(r.h2lastport)},
        };
        for (const auto& f : fields) Set(at + f.first, f.second);
    }
    // Reads the device and not the page, so it shows what a write really changed. The tests take
    // an empty name as the sign of an unused slot.
    std::string Stored(int index, const char* field) const { return Value((RulePath(index) + field).c_str()); }
    void Show() { ListPageFixture::Show(kReadPeriod); }
    // The form of a rule, typed in.
    void Type(const char* name, int protocol, const char* h1first, const char* h1last, const char* h1ports[2] = nullptr,
              const char* h2first = "", const char* h2last = "") {
        // Choosing a protocol puts its number into the number box, except for Other, which keeps
        // what is there. After a Show that is 256, so tests of Other type their own number after
        // calling Type.
        SetText(qos, IDC_QOS_NAME, name);
        Select(qos, IDC_QOS_PROTOCOL, protocol);
        SetText(qos, IDC_QOS_HOST1_FIRST, h1first);
        SetText(qos, IDC_QOS_HOST1_LAST, h1last);
        SetText(qos, IDC_QOS_HOST2_FIRST, h2first);
        SetText(qos, IDC_QOS_HOST2_LAST, h2last);
        // A null pointer leaves the host 1 port boxes as they are, whereas a pair of empty strings
        // clears them. The host 2 ports are not typed here at all.
        if (h1ports) {
            SetText(qos, IDC_QOS_HOST1_FIRST_PORT, h1ports[0]);
            SetText(qos, IDC_QOS_HOST1_LAST_PORT, h1ports[1]);
        }
    }
    // Add, then the write and the read that follows it.
    void AddAndFinish() {
        // This sequence fits only an Add that is accepted. Tests of refusals and of failed writes
        // click the button themselves, because no second read follows there and they check the
        // state in between.
        Click(qos, IDC_QOS_ADD);
        FinishRequests();
        EndBusy();
    }
    // Takes the first six columns, Name to Index, and leaves out the Edit and Delete icons. The
    // index is thus element 5 of the result.
    Lines Row(int row) const { return ListPageFixture::Row(*list, row, 6); }

    CQoSDlg* qos = nullptr;
    CGridListCtrl* list = nullptr;
};

TEST_F(QoSPageTest, IsTheViewsRowElevenWithItsControls) {
    ExpectViewRow(256);
    EXPECT_NE(dynamic_cast<CModelQoSDlg*>(page), nullptr);
    EXPECT_EQ(qos->m_strPagePath, "Advanced \\ QoS");

    EXPECT_EQ(ComboTexts(qos, IDC_QOS_SWITCH), (Lines{"Disable", "Enable"}));
    EXPECT_EQ(ComboTexts(qos, IDC_QOS_PRIORITY),
              (Lines{"Backgroud(BK)", "Best Effort(BE)", "Video(VI)", "Voice(VO)"}));
    EXPECT_EQ(ComboTexts(qos, IDC_QOS_PROTOCOL), (Lines{"Any", "TCP", "UDP", "Both", "ICMP", "Other"}));
    EXPECT_EQ(Headings(*list), (Lines{"Name", "Priority", "Host 1 IP Range", "Host 2 IP Range ", "Protocol / Ports ",
                                      "Index", "Edit", "Delete"}));
    // The Index column has width 0: the operator does not see it, but the cell still holds the
    // device index that Edit looks up. Columns from 4 on have a fixed width, and only 6 and 7, the
    // icons, react to clicks.
    const int widths[] = {100, 65, 135, 135, 120, 0, 50, 50};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(list->GetColumnWidth(column), widths[column]) << column;
        // The comparison with FALSE turns the BOOL into a bool, so that any nonzero answer equals
        // true on the other side.
        EXPECT_EQ(list->m_wndFixedHeader.IsFixedColumn(column) != FALSE, column >= 4) << column;
        EXPECT_EQ(list->IsClickColumn(column) != FALSE, column >= 6) << column;
    }
    const DWORD style = list->GetExtendedStyle();
    EXPECT_NE(style & LVS_EX_CHECKBOXES, 0u);
    EXPECT_NE(style & LVS_EX_FULLROWSELECT, 0u);
    EXPECT_NE(style & LVS_EX_SUBITEMIMAGES, 0u);
    const struct {
        int id;
        int limit;
    } limits[] = {{IDC_QOS_NAME, 32}, {IDC_QOS_PROTOCOL_NUMBER, 3}, {IDC_QOS_HOST1_FIRST_PORT, 5},
                  {IDC_QOS_HOST2_LAST_PORT, 5}};
    // These limits apply to typing by hand. Text set by a program is not cut, which is why other
    // tests can still put four digits into the protocol number box.
    for (const auto& l : limits)
        EXPECT_EQ(static_cast<int>(qos->SendDlgItemMessage(l.id, EM_GETLIMITTEXT)), l.limit) << l.id;
}

TEST_F(QoSPageTest, ReadListsTheNamedRulesWithTheirTextsAndStates) {
    Store({1, 1, "voip", 0, 2, 17, "192.168.0.10", "192.168.0.20", 5060, 5061, "", "", 0, 0});
    Store({2, 0, "web", 2, 1, 6, "0.0.0.0", "0.0.0.0", 0, 0, "10.0.0.1", "10.0.0.9", 80, 80});
    Store({3, 1, "tunnel", 1, 5, 47, "192.168.0.5", "192.168.0.5", 0, 0, "0.0.0.0", "0.0.0.0", 0, 0});
    Store({4, 0, "bulk", 3, 3, 257, "192.168.0.7", "192.168.0.8", 20, 21, "10.1.1.1", "10.1.1.1", 1000, 2000});
    // Priority 7 lies outside 0 to 3, and the row must then fall back to the same text as priority
    // 3.
    Store({5, 1, "ping", 7, 4, 1, "192.168.0.9", "192.168.0.9", 0, 0, "", "", 0, 0});
    // An unused slot ends the listing.
    Store({7, 1, "after a gap", 0, 0, 256, "192.168.0.1", "192.168.0.1", 0, 0, "", "", 0, 0});
    // Clears what went before, so that the style and the timer period checked below can only come
    // from the read started by the hide and show.
    apEmuClearJournals();
    timers.Clear();
    // Hiding and showing the page starts a new read. It is done by hand here instead of through
    // Show, because the test looks at the request and its timer before the answer is handled.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(Styles(), Lines{"31 0"}) << "the read's groups";
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{kReadPeriod});
    FinishRequests();
    // The page is still busy although its requests are finished; it becomes idle only after
    // EndBusy. Checking ExpectIdle before that would fail.
    ExpectBusy();
    EndBusy();
    ExpectIdle();

    const Lines expected[] = {
        {"voip", "Voice", "192.168.0.10 - 192.168.0.20", "Any", "UDP / 5060-5061 / Any", "1"},
        {"web", "Best Effort", "Any", "10.0.0.1 - 10.0.0.9", "TCP / Any / 80-80", "2"},
        {"tunnel", "Video", "192.168.0.5 - 192.168.0.5", "Any", "Other / Any / Any", "3"},
        {"bulk", "Backgroud", "192.168.0.7 - 192.168.0.8", "10.1.1.1 - 10.1.1.1", "Both / 20-21 / 1000-2000", "4"},
        {"ping", "Backgroud", "192.168.0.9 - 192.168.0.9", "Any", "ICMP / Any / Any", "5"},
    };
    ASSERT_EQ(list->GetItemCount(), 5);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(Row(row), expected[row]) << row;
    EXPECT_EQ(Checks(*list), (std::vector<bool>{true, false, true, false, true}));
    // The two counters differ on purpose: the first counts all records the device returned, used
    // or not, and the second only the named rules up to the first gap. The rule in slot 7 is
    // therefore in the first count but not in the second.
    EXPECT_EQ(qos->m_nRuleCount, 64) << "every slot of the device";
    EXPECT_EQ(qos->m_nNamedRules, 5);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(static_cast<int>(list->GetItemData(row)), 1) << "line count";
}

TEST_F(QoSPageTest, TheModeKeepsQoSOffInClientAndRepeaterModes) {
    // The device keeps qos/enable at 1 throughout, so Disable in modes 3 and 4 comes from the mode
    // alone. The last case goes back to mode 0 to show that the forced Disable does not stick and
    // the switch opens again.
    const struct {
        const char* apMode;  // band 1's, in the tree: mode value = this + 1
        int shown;
        bool switchOpen;
    } cases[] = {
        {"0", CQoSDlg::kEnable, true},  {"1", CQoSDlg::kEnable, true},  {"2", CQoSDlg::kEnable, true},
        {"3", CQoSDlg::kDisable, false}, {"4", CQoSDlg::kDisable, false}, {"0", CQoSDlg::kEnable, true},
    };
    Store(NamedRule(1, "web"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apMode);
        Set("wlan/inf[id=1]/ap_mode", c.apMode);
        Show();
        EXPECT_EQ(Selection(qos, IDC_QOS_SWITCH), c.shown);
        EXPECT_EQ(Enabled(qos, IDC_QOS_SWITCH), c.switchOpen);
        EXPECT_EQ(Enabled(qos, IDC_QOS_NAME), c.switchOpen) << "the controls follow the switch";
        EXPECT_EQ(Enabled(qos, IDC_QOS_ADD), c.switchOpen);
    }
}

TEST_F(QoSPageTest, TheSwitchAndTheProtocolRuleTheForm) {
    Set("qos/http", "1");
    Show();
    EXPECT_TRUE(Checked(qos, IDC_QOS_HTTP));
    EXPECT_FALSE(Checked(qos, IDC_QOS_AUTOMATIC));
    EXPECT_EQ(Text(qos, IDC_QOS_PROTOCOL_NUMBER), "256");
    EXPECT_EQ(Selection(qos, IDC_QOS_PRIORITY), 0);
    const struct {
        int protocol;
        const char* number;  // null: as typed
        bool numberOpen;
        bool portsOpen;
    } cases[] = {
        {CQoSDlg::kAny, "256", false, false},  {CQoSDlg::kTcp, "6", false, true},
        {CQoSDlg::kUdp, "17", false, true},    {CQoSDlg::kBoth, "257", false, true},
        {CQoSDlg::kIcmp, "1", false, false},   {CQoSDlg::kOther, nullptr, true, false},
        {-1, nullptr, false, false},
    };
    const int ports[] = {IDC_QOS_HOST1_FIRST_PORT, IDC_QOS_HOST1_LAST_PORT, IDC_QOS_HOST2_FIRST_PORT,
                         IDC_QOS_HOST2_LAST_PORT};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.protocol);
        // 47 is none of the numbers the page writes by itself. If it is still there after the
        // selection, the page left the box alone, as it must for Other and for no selection (-1).
        SetText(qos, IDC_QOS_PROTOCOL_NUMBER, "47");
        Select(qos, IDC_QOS_PROTOCOL, c.protocol);
        EXPECT_EQ(Text(qos, IDC_QOS_PROTOCOL_NUMBER), c.number ? c.number : "47");
        EXPECT_EQ(Enabled(qos, IDC_QOS_PROTOCOL_NUMBER), c.numberOpen);
        for (int id : ports) EXPECT_EQ(Enabled(qos, id), c.portsOpen) << id;
    }

    // The port boxes and the protocol number are kept out of this list because they depend on the
    // protocol as well as on the switch, and switching on does not open them in every case.
    const int switched[] = {IDC_QOS_HTTP,        IDC_QOS_AUTOMATIC,   IDC_QOS_NAME,        IDC_QOS_PRIORITY,
                            IDC_QOS_PROTOCOL,    IDC_QOS_HOST1_FIRST, IDC_QOS_HOST1_LAST,  IDC_QOS_HOST2_FIRST,
                            IDC_QOS_HOST2_LAST,  IDC_QOS_ADD,         IDC_QOS_CLEAR};
    // TCP is chosen first so that the ports are open before the switch goes off. Going back to
    // Enable must then apply the protocol rule again: ports open, number closed, and not simply
    // open everything.
    Select(qos, IDC_QOS_PROTOCOL, CQoSDlg::kTcp);
    Select(qos, IDC_QOS_SWITCH, CQoSDlg::kDisable);
    for (int id : switched) EXPECT_FALSE(Enabled(qos, id)) << id;
    for (int id : ports) EXPECT_FALSE(Enabled(qos, id)) << id;
    EXPECT_FALSE(Enabled(qos, IDC_QOS_PROTOCOL_NUMBER));
    EXPECT_TRUE(Enabled(qos, IDC_QOS_SWITCH));
    EXPECT_TRUE(list->IsWindowEnabled());
    Select(qos, IDC_QOS_SWITCH, CQoSDlg::kEnable);
    for (int id : switched) EXPECT_TRUE(Enabled(qos, id)) << id;
    for (int id : ports) EXPECT_TRUE(Enabled(qos, id)) << "TCP " << id;
    EXPECT_FALSE(Enabled(qos, IDC_QOS_PROTOCOL_NUMBER));

    // Clear empties the form.
    Type("web", CQoSDlg::kOther, "192.168.0.1", "192.168.0.2");
    SetText(qos, IDC_QOS_PROTOCOL_NUMBER, "47");
    Select(qos, IDC_QOS_PRIORITY, 3);
    // Clear also returns the protocol to Any, and with it come that choice's number 256 and the
    // closed number box, although Other had left the box open with 47.
    Click(qos, IDC_QOS_CLEAR);
    EXPECT_EQ(Text(qos, IDC_QOS_NAME), "");
    EXPECT_EQ(Selection(qos, IDC_QOS_PRIORITY), 0);
    EXPECT_EQ(Selection(qos, IDC_QOS_PROTOCOL), CQoSDlg::kAny);
    EXPECT_EQ(Text(qos, IDC_QOS_PROTOCOL_NUMBER), "256");
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_FIRST), "");
    EXPECT_FALSE(Enabled(qos, IDC_QOS_PROTOCOL_NUMBER));
}

TEST_F(QoSPageTest, AddedRulesReachTheDeviceWithTheirCounts) {
    Store(NamedRule(1, "first"));
    const char* ports8080[] = {"80", "80"};
    const char* noPorts[] = {"", ""};
    const char* ports100[] = {"100", "200"};
    const struct {
        const char* what;
        int protocol;
        const char* number;  // for "Other"
        const char* h1first;
        const char* h1last;
        const char** ports;
        const char* h2first;
        const char* h2last;
        int priorityChoice;
        // Stored: kind, protocol, host 1 count, first and last port, port count, host 2 first, last and count.
        const char* stored[9];
    } cases[] = {
        {"a range of six", CQoSDlg::kAny, nullptr, "192.168.0.5", "192.168.0.10", nullptr, "", "", 0,
         {"0", "256", "6", "0", "0", "1", "", "", "0"}},
        {"one port", CQoSDlg::kTcp, nullptr, "192.168.0.5", "192.168.0.5", ports8080, "", "", 1,
         {"1", "6", "1", "80", "80", "1", "", "", "0"}},
        {"TCP without ports", CQoSDlg::kTcp, nullptr, "192.168.0.5", "192.168.0.6", noPorts, "", "", 2,
         {"1", "6", "2", "0", "0", "1", "", "", "0"}},
        {"Other 47", CQoSDlg::kOther, "47", "192.168.0.1", "192.168.0.1", nullptr, "", "", 3,
         {"5", "47", "1", "0", "0", "1", "", "", "0"}},
        {"both hosts", CQoSDlg::kUdp, nullptr, "192.168.0.1", "192.168.0.4", ports100, "10.0.0.3", "10.0.0.5", 0,
         {"2", "17", "4", "100", "200", "101", "10.0.0.3", "10.0.0.5", "3"}},
    };
    const char* const fields[] = {"kind", "protocol", "h1count", "h1firstport", "h1lastport", "h1portcount",
                                  "h2first", "h2last", "h2count"};
    // Slot 1 holds the rule stored above, so the five cases land in slots 2 to 6, one after the
    // other. The rules stay on the device between cases, and each case starts by reading them
    // back.
    int index = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show();
        Type(c.what, c.protocol, c.h1first, c.h1last, c.ports, c.h2first, c.h2last);
        if (c.number) SetText(qos, IDC_QOS_PROTOCOL_NUMBER, c.number);
        Select(qos, IDC_QOS_PRIORITY, c.priorityChoice);
        Click(qos, IDC_QOS_ADD);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
        EXPECT_EQ(PagePeriods(), std::vector<UINT>{kWritePeriod});
        EXPECT_EQ(Styles(), (Lines{"8 1"}));
        ExpectBusy();
        FinishRequests();
        EXPECT_EQ(Styles(), (Lines{"8 1", "31 0"})) << "read again";
        EndBusy();
        EXPECT_EQ(Stored(index, "name"), c.what);
        EXPECT_EQ(Stored(index, "enable"), "1");
        // For example, choice 0 (Background) is stored as 3 and choice 3 (Voice) as 0.
        EXPECT_EQ(Stored(index, "priority"), std::to_string(3 - c.priorityChoice));
        EXPECT_EQ(Stored(index, "h1first"), c.h1first);
        EXPECT_EQ(Stored(index, "h1last"), c.h1last);
        for (int f = 0; f < 9; ++f) EXPECT_EQ(Stored(index, fields[f]), c.stored[f]) << fields[f];
        EXPECT_EQ(Value("qos/enable"), "1") << "the parameters with the rule";
        // Without gaps the number of rows equals the last index. The assertion stops the test here
        // if a row is missing, since the next line reads row index - 1.
        ASSERT_EQ(list->GetItemCount(), index);
        EXPECT_EQ(Row(index - 1)[0], c.what);
        ++index;
    }
}

TEST_F(QoSPageTest, EditReplacesTheRuleAtItsIndexAndDeleteAsksFirst) {
    for (int i = 1; i <= 3; ++i) Store(NamedRule(i, "rule" + std::to_string(i)));
    // Replaces the second rule from the loop. The first port 80 with a last port 0 shows how a
    // half-filled pair comes back into the form, and priority 1 must select entry 3 - 1 = 2.
    Store({2, 0, "edit me", 1, 1, 6, "192.168.0.10", "192.168.0.20", 80, 0, "", "", 21, 22});
    Show();
    // Rows count from 0 and device indexes from 1, so row 1 is the rule with index 2.
    ClickIcon(CQoSDlg::kEditColumn, 1);
    EXPECT_TRUE(qos->m_bEditing);
    EXPECT_EQ(Text(qos, IDC_QOS_NAME), "edit me");
    EXPECT_EQ(Selection(qos, IDC_QOS_PRIORITY), 2) << "Video";
    EXPECT_EQ(Selection(qos, IDC_QOS_PROTOCOL), CQoSDlg::kTcp);
    EXPECT_EQ(Text(qos, IDC_QOS_PROTOCOL_NUMBER), "6");
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_FIRST), "192.168.0.10");
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_LAST), "192.168.0.20");
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_FIRST_PORT), "80");
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_LAST_PORT), "") << "a port 0 is emptied";
    EXPECT_EQ(Text(qos, IDC_QOS_HOST2_FIRST_PORT), "21");
    EXPECT_TRUE(Enabled(qos, IDC_QOS_HOST1_FIRST_PORT));

    SetText(qos, IDC_QOS_NAME, "edited");
    SetText(qos, IDC_QOS_HOST1_LAST_PORT, "81");
    // The same Add button stores the edited rule. While m_bEditing is set it writes to the index
    // of the clicked row and not to a new slot, so there are still three rules afterwards and both
    // neighbours are untouched.
    AddAndFinish();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(2, "name"), "edited");
    EXPECT_EQ(Stored(2, "h1lastport"), "81");
    EXPECT_EQ(Stored(1, "name"), "rule1");
    EXPECT_EQ(Stored(3, "name"), "rule3");
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_FALSE(qos->m_bEditing);

    // Delete: Cancel changes nothing, OK removes the rule and closes the gap.
    apEmuClearJournals();
    AnswerDelete(CQoSDlg::kDeleteColumn, 0, IDCANCEL);
    // Pending requests are run before the counts are checked; a delete wrongly sent after Cancel
    // would otherwise go unnoticed.
    FinishRequests();
    EXPECT_EQ(CallCount("apAdvQosRuleDel"), 0);
    EXPECT_EQ(Writes(), "");
    AnswerDelete(CQoSDlg::kDeleteColumn, 0, IDOK);
    EXPECT_EQ(Styles(), (Lines{"4 1"}));
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{kWritePeriod});
    FinishRequests();
    EndBusy();
    // With slot 1 deleted the others move down by one: "edited" goes from 2 to 1, "rule3" from 3
    // to 2, and slot 3 becomes empty. The row's index cell must follow, or a later Edit would
    // address the wrong rule.
    EXPECT_EQ(Stored(1, "name"), "edited");
    EXPECT_EQ(Stored(2, "name"), "rule3");
    EXPECT_EQ(Stored(3, "name"), "");
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(Row(1)[5], "2");
}

TEST_F(QoSPageTest, AnEditClickOutsideTheCachedTableDoesNothing) {
    Set("qos/usedonly", "1");
    Store(NamedRule(1, "one"));
    Store(NamedRule(2, "two"));
    Show();
    ASSERT_EQ(qos->m_nRuleCount, 2);
    // With two cached records, 3 is the first index past the end, and 0 and -1 lie before the
    // start. Each is written into the hidden cell, which the page reads when the icon is clicked.
    for (const char* index : {"3", "0", "-1"}) {
        SCOPED_TRACE(index);
        list->SetItemText(1, CQoSDlg::kIndexColumn, index);
        ClickIcon(CQoSDlg::kEditColumn, 1);
        EXPECT_FALSE(qos->m_bEditing);
        EXPECT_EQ(Text(qos, IDC_QOS_NAME), "");
    }
    // With the right index back in the cell, the same click works, which shows that the index was
    // the reason for doing nothing before.
    list->SetItemText(1, CQoSDlg::kIndexColumn, "2");
    ClickIcon(CQoSDlg::kEditColumn, 1);
    EXPECT_TRUE(qos->m_bEditing);
    EXPECT_EQ(Text(qos, IDC_QOS_NAME), "two");
}

TEST_F(QoSPageTest, TheSixtyFourthRuleIsAddedThenAddRefuses) {
    // Fills all slots but one, so that the next Add uses the last free slot and the one after it
    // has none.
    for (int i = 1; i <= 63; ++i) Store(NamedRule(i, "r" + std::to_string(i)));
    Show();
    ASSERT_EQ(list->GetItemCount(), 63);
    Type("last", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1");
    AddAndFinish();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(64, "name"), "last");
    ASSERT_EQ(list->GetItemCount(), 64);
    EXPECT_TRUE(Enabled(qos, IDC_QOS_ADD)) << "only more than 64 rows disable Add";

    apEmuClearJournals();
    Type("one more", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1");
    Click(qos, IDC_QOS_ADD);
    EXPECT_EQ(boxes, Lines{"Maximum number of QoS Rules List is 64."});
    // Lets anything queued run before the calls are counted, so that zero means nothing was sent
    // and not merely that it was still waiting.
    FinishRequests();
    EXPECT_EQ(CallCount("apAdvQosRuleEdit"), 0);
    EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
    EXPECT_TRUE(PagePeriods().empty());
}

TEST_F(QoSPageTest, AddAfterTheLastRecordWhenTheTableHasNoUnusedSlot) {
    // The device lists its used slots only: an empty table, then ten rules.
    Set("qos/usedonly", "1");
    Show();
    // With no unused record to take over, Add has to use the index after the last record: 1 for an
    // empty table, 11 after ten rules. The check on rule 1 further down guards against falling
    // back to the first slot.
    ASSERT_EQ(qos->m_nRuleCount, 0);
    Type("first", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1");
    AddAndFinish();
    EXPECT_EQ(Stored(1, "name"), "first");
    for (int i = 2; i <= 10; ++i) Store(NamedRule(i, "r" + std::to_string(i)));
    Show();
    ASSERT_EQ(qos->m_nRuleCount, 10);
    Type("eleventh", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1");
    AddAndFinish();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(11, "name"), "eleventh");
    EXPECT_EQ(Stored(1, "name"), "first") << "rule 1 kept";
    EXPECT_EQ(list->GetItemCount(), 11);
}

// One refusal of Add: what the operator typed, the box and the focus.
struct Refusal {
    const char* what;
    std::function<void(QoSPageTest*)> type;
    const char* text;
    const char* caption;  // null: the application's
    // With 0 the focus is not checked for that case.
    int focusId;
};

TEST_F(QoSPageTest, AddRefusesAndWritesNothing) {
    Store(NamedRule(1, "first"));
    // Some of the lambdas below capture these arrays by reference, so the arrays must live as long
    // as the table of refusals, which they do in this scope.
    const char* ports9080[] = {"90", "80"};
    const char* portsNoFirst[] = {"", "80"};
    const Refusal refusals[] = {
        {"leading blank", [](QoSPageTest* t) { t->Type(" voip", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1"); },
         "The first character can't be blank!", "Warning", IDC_QOS_NAME},
        {"character above 127",
         [](QoSPageTest* t) { t->Type("v\xe9lo", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1"); },
         "There are some invalid characters in the Name field, please check it", "Warning", 0},
        {"blank name", [](QoSPageTest* t) { t->Type("", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1"); },
         "The QOS name field can not be blank!", nullptr, IDC_QOS_NAME},
        {"invalid address", [](QoSPageTest* t) { t->Type("a", CQoSDlg::kAny, "192.168.0.300", "192.168.0.1"); },
         "Invalid IP Address!", nullptr, IDC_QOS_HOST1_FIRST},
        {"invalid last address", [](QoSPageTest* t) { t->Type("a", CQoSDlg::kAny, "192.168.0.1", "192.168.0"); },
         "Invalid IP Address!", nullptr, IDC_QOS_HOST1_LAST},
        {"empty last address", [](QoSPageTest* t) { t->Type("a", CQoSDlg::kAny, "192.168.0.1", ""); },
         "Invalid IP range.", nullptr, IDC_QOS_HOST1_LAST},
        {"range downwards", [](QoSPageTest* t) { t->Type("a", CQoSDlg::kAny, "192.168.0.10", "192.168.0.5"); },
         "Invalid IP range.", nullptr, IDC_QOS_HOST1_LAST},
        {"range across networks",
         [](QoSPageTest* t) { t->Type("a", CQoSDlg::kAny, "192.168.0.10", "192.168.1.20"); }, "Invalid IP range.",
         nullptr, IDC_QOS_HOST1_LAST},
        {"host 2 range downwards",
         [](QoSPageTest* t) {
             t->Type("a", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1", nullptr, "10.0.0.9", "10.0.0.2");
         },
         "Invalid IP range.", nullptr, IDC_QOS_HOST2_LAST},
        {"ports downwards", [&](QoSPageTest* t) { t->Type("a", CQoSDlg::kTcp, "192.168.0.1", "192.168.0.1", ports9080); },
         "Invalid Port range", nullptr, IDC_QOS_HOST1_LAST_PORT},
        {"last port alone",
         [&](QoSPageTest* t) { t->Type("a", CQoSDlg::kUdp, "192.168.0.1", "192.168.0.1", portsNoFirst); },
         "Invalid Port range", nullptr, IDC_QOS_HOST1_LAST_PORT},
        {"port above 65535",
         [&](QoSPageTest* t) {
             // The two ports are in ascending order, so the range order cannot be the reason for
             // the refusal; only the upper limit can.
             const char* ports[] = {"70000", "70001"};
             t->Type("a", CQoSDlg::kTcp, "192.168.0.1", "192.168.0.1", ports);
         },
         "Please enter an integer between 1 and 65535.", nullptr, IDC_QOS_HOST1_FIRST_PORT},
        {"Other 0",
         [](QoSPageTest* t) {
             t->Type("a", CQoSDlg::kOther, "192.168.0.1", "192.168.0.1");
             SetText(t->qos, IDC_QOS_PROTOCOL_NUMBER, "0");
         },
         "Please enter an integer between 1 and 999.", nullptr, IDC_QOS_PROTOCOL_NUMBER},
        {"Other 1000",
         [](QoSPageTest* t) {
             t->Type("a", CQoSDlg::kOther, "192.168.0.1", "192.168.0.1");
             SetText(t->qos, IDC_QOS_PROTOCOL_NUMBER, "1000");
         },
         "Please enter an integer between 1 and 999.", nullptr, IDC_QOS_PROTOCOL_NUMBER},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        Show();
        r.type(this);
        // The caption checked below is element 0, so captions from earlier cases must be gone
        // before Add is clicked.
        boxCaptions.clear();
        boxTypes.clear();
        // Puts the focus somewhere neutral first. If it is on the wrong field's box after the
        // click, the page moved it there; without this it could simply have been there already.
        qos->GetDlgItem(IDC_QOS_SAVE)->SetFocus();
        Click(qos, IDC_QOS_ADD);
        ASSERT_EQ(boxes, Lines{r.text});
        EXPECT_EQ(boxCaptions[0], r.caption ? r.caption : DefaultCaption());
        if (r.focusId) {
            EXPECT_EQ(FocusId(), r.focusId);
        }
        FinishRequests();
        EXPECT_EQ(CallCount("apAdvQosRuleEdit"), 0);
        EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
        EXPECT_TRUE(Styles().empty());
        EXPECT_TRUE(PagePeriods().empty());
        EXPECT_EQ(Writes(), "");
        // Slot 2 is where an accepted rule would have gone, since only slot 1 is used.
        EXPECT_EQ(Stored(2, "name"), "");
    }
}

TEST_F(QoSPageTest, AnAnyRuleEditedMustBeRetyped) {
    Store({1, 1, "anything", 2, 0, 256, "0.0.0.0", "0.0.0.0", 0, 0, "", "", 0, 0});
    Show();
    EXPECT_EQ(Row(0)[2], "Any");
    ClickIcon(CQoSDlg::kEditColumn, 0);
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_FIRST), "");
    EXPECT_EQ(Text(qos, IDC_QOS_HOST1_LAST), "");
    Click(qos, IDC_QOS_ADD);
    EXPECT_EQ(boxes, Lines{"Invalid IP Address!"});
    FinishRequests();
    EXPECT_EQ(CallCount("apAdvQosRuleEdit"), 0);
    EXPECT_EQ(Stored(1, "h1first"), "0.0.0.0");
}

TEST_F(QoSPageTest, SaveStagesTheParametersAndUnderEnableTheRowsStates) {
    for (int i = 1; i <= 3; ++i) Store(NamedRule(i, "r" + std::to_string(i)));
    Set("qos/rule[index=2]/enable", "0");

    // "Disable": the parameters alone.
    Show();
    Select(qos, IDC_QOS_SWITCH, CQoSDlg::kDisable);
    Toggle(qos, IDC_QOS_AUTOMATIC);  // disabled controls still take a click from the test
    Click(qos, IDC_QOS_SAVE);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Styles(), (Lines{"2 1"}));
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{kWritePeriod});
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Value("qos/enable"), "0");
    EXPECT_EQ(CallCount("apAdvQosRuleEdit"), 0);
    EXPECT_EQ(Stored(2, "enable"), "0");

    // "Enable" with three rows: three states.
    Show();
    Select(qos, IDC_QOS_SWITCH, CQoSDlg::kEnable);
    // The checks may be changed only after the switch is at Enable, because under Disable the list
    // refuses them; the Save before had left the device at 0, and the read showed it so.
    list->SetCheck(0, FALSE);
    list->SetCheck(1, TRUE);
    Click(qos, IDC_QOS_SAVE);
    // The 10 is the sum of the 2 seen when only the parameters are saved and the 8 seen with Add.
    EXPECT_EQ(Styles(), (Lines{"10 1"}));
    FinishRequests();
    EndBusy();
    // One edit per row, including the third, whose state did not change.
    EXPECT_EQ(CallCount("apAdvQosRuleEdit"), 3);
    EXPECT_EQ(Value("qos/enable"), "1");
    EXPECT_EQ(Stored(1, "enable"), "0");
    EXPECT_EQ(Stored(2, "enable"), "1");
    EXPECT_EQ(Stored(3, "enable"), "1");
    EXPECT_EQ(Stored(2, "name"), "r2") << "only the states";
    EXPECT_EQ(Checks(*list), (std::vector<bool>{false, true, true}));
}

TEST_F(QoSPageTest, SaveWithoutClassifiersAndRulesWarnsThenSaves) {
    Show();
    ASSERT_EQ(list->GetItemCount(), 0);
    // The switch is on, neither classifier is checked and the table is empty. The box only
    // informs: the write goes out all the same, with the parameters alone because there are no
    // rows.
    Click(qos, IDC_QOS_SAVE);
    EXPECT_EQ(boxes, Lines{"All traffic will be treated as priority of 'Best Effort'\n because of priority classifier "
                           "specified and empty rule table."});
    EXPECT_EQ(Styles(), (Lines{"2 1"}));
    FinishRequests();
    EXPECT_EQ(Value("qos/enable"), "1");

    // A classifier, or a rule, and no warning.
    Show();
    Toggle(qos, IDC_QOS_HTTP);
    Click(qos, IDC_QOS_SAVE);
    EXPECT_TRUE(boxes.empty());
    FinishRequests();
    EXPECT_EQ(Value("qos/http"), "1");
}

TEST_F(QoSPageTest, ARefusedSaveLeavesTheRuleChecksOnForAdd) {
    Show();
    Select(qos, IDC_QOS_PROTOCOL, CQoSDlg::kOther);
    SetText(qos, IDC_QOS_PROTOCOL_NUMBER, "0");
    Click(qos, IDC_QOS_SAVE);
    EXPECT_EQ(boxes, Lines{"Please enter an integer between 1 and 999."});
    // Emptied by hand because there is no Show between the two clicks; a new read would start the
    // page afresh and hide what the refused Save left behind.
    boxes.clear();
    SetText(qos, IDC_QOS_PROTOCOL_NUMBER, "47");
    // Save does not ask for a name, but Add must. If the refused Save left the rule checks
    // switched off, this blank name would be accepted.
    SetText(qos, IDC_QOS_NAME, "");
    Click(qos, IDC_QOS_ADD);
    EXPECT_EQ(boxes, Lines{"The QOS name field can not be blank!"});
    FinishRequests();
    EXPECT_EQ(CallCount("apAdvQosRuleEdit"), 0);
    EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
}

TEST_F(QoSPageTest, UnderDisableTheRowsCheckBoxesStayAsRead) {
    Store(NamedRule(1, "on"));
    Store(NamedRule(2, "off"));
    Set("qos/rule[index=2]/enable", "0");
    Set("qos/enable", "0");
    // The second pass shows that refusing the operator's clicks does not also block the next read,
    // which has to set the check boxes while the switch is at Disable.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Show();
        ASSERT_EQ(Selection(qos, IDC_QOS_SWITCH), CQoSDlg::kDisable);
        EXPECT_EQ(Checks(*list), (std::vector<bool>{true, false})) << "the read's own states pass";
        list->SetCheck(0, FALSE);
        list->SetCheck(1, TRUE);
        EXPECT_EQ(Checks(*list), (std::vector<bool>{true, false})) << "the operator's are refused";
        // The list view keeps the check mark and the selection in the same item state, so the page
        // must refuse changes of the check mark only and let the others through.
        list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1) << "a selection passes";
    }
    Select(qos, IDC_QOS_SWITCH, CQoSDlg::kEnable);
    list->SetCheck(1, TRUE);
    EXPECT_EQ(Checks(*list), (std::vector<bool>{true, true}));
}

TEST_F(QoSPageTest, AFailedWriteLeavesDeviceAndListAsRead) {
    Store(NamedRule(1, "kept"));
    Show();
    Type("new", CQoSDlg::kAny, "192.168.0.1", "192.168.0.1");
    // Set just before the click, so that the failure hits the write and not the read made by Show.
    apEmuFailNext(AP_ERR_BAD_VALUE, "rule refused", FALSE);
    Click(qos, IDC_QOS_ADD);
    FinishRequests();
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 0) << "no read after a failed write";
    EXPECT_EQ(Stored(2, "name"), "");
    EXPECT_EQ(list->GetItemCount(), 1);
    ExpectBusy();
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{kWritePeriod});
    // The timer message is sent directly instead of waiting for the period. It ends the busy
    // state, and the device's message must remain in the status text afterwards.
    page->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "rule refused");
}

TEST_F(QoSPageTest, AFailedReadShowsTheMessageAndKeepsTheList) {
    Store(NamedRule(1, "kept"));
    Show();
    // Stored only on the device after the page was read, so a row count of 1 later proves that the
    // list still comes from the earlier read.
    Store(NamedRule(2, "unseen"));
    apEmuFailNext(AP_ERR_TIMEOUT, "read refused", FALSE);
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "read refused");
    EXPECT_EQ(list->GetItemCount(), 1);
    // After the failed request the page must not go on to fetch the rules, or the list would be
    // emptied or filled from a read that did not succeed.
    EXPECT_EQ(CallCount("apAdvQosListGet"), 0);
    page->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "read refused");
}

}  // namespace
