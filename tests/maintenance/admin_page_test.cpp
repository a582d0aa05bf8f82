// The Administration page inside the configuration window, against an
// emulated device: loading, saving and its refusals, range add and delete,
// the Limit Administrator warning, and the panel layout.
#include "PageWindowFixture.h"

#include "AdminSettingsDlg.h"
#include "PageScroller.h"

namespace {

// The base fixture is constructed with this address, and Set, Get and Journal use it too, so the
// state a test plants is the state the page reads.
const char kDevice[] = "127.0.0.61";
// Tests compare the box text with this string as a whole, so the line break, the missing blanks
// after the commas and the wording all have to match what the page shows.
const char kWarning[] =
    "If Limit Administrator Status enable,VLAN status,WEB Redirection \nand Network Access protection status will "
    "be disable.";

using Strings = std::vector<std::string>;

// Serves in two directions: SetUp writes such pairs to the device before the page reads it, and
// SaveSendsEveryPanel compares them with the device after a save.
struct DeviceValue {
    const char* path;
    const char* value;
};

// Slots 1 and 3 are taken here while slots 2 and 4 are left to the device's default, and later
// tests count on both being free: the next range added goes to slot 2, the one after it to slot 4.
// A test that needs another state overrides single paths before it calls Show.
const DeviceValue kLoadedState[] = {
    {"limitadmin/relation", "ipaddress"},
    {"limitadmin/vlanid", "12"},
    {"limitadmin/range[id=1]/from", "10.0.0.1"},
    {"limitadmin/range[id=1]/to", "10.0.0.9"},
    {"limitadmin/range[id=3]/from", "10.0.1.5"},
    {"limitadmin/range[id=3]/to", "10.0.1.6"},
    {"sys/name", "lobby-ap"},
    {"sys/location", "Floor 2"},
    {"sys/user[id=1]/name", "root"},
    {"sys/user[id=1]/password", "s3cret-pw"},
    {"sys/snmptrap/status", "1"},
    {"sys/snmpd/hostip[id=1]", "10.0.0.200"},
    {"sys/consoleprotocol/protocol", "2"},  // SSH
    {"sys/consoleprotocol/timeout", "600"},
    {"sys/ping/status", "0"},
};

// Each test changes the device with Set, lets the page read it with Show, works the controls, and
// then checks the message boxes, the write journal or the device through Get. A Set after Show
// reaches the page at its next read.
class AdminPageTest : public PageWindowFixture {
protected:
    AdminPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        // The values are in the device before any test shows the page, so the first Show already
        // reads them. A fatal failure here, also one inside Set, keeps the test body from running.
        for (const DeviceValue& v : kLoadedState) Set(v.path, v.value);
        page = static_cast<CModelAdminSettingsDlg*>(ViewPage(&CZRX4410View::m_pAdministrationPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x40001);
    }
    // ASSERT_TRUE needs a void function and leaves just this one, so a test body goes on after a
    // failed write; the path in the message tells which one it was.
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    // The result of the read is not checked. Because the buffer starts zeroed, a read that writes
    // nothing comes back as an empty string.
    std::string Get(const char* path) const {
        char buffer[256] = {0};
        apEmuGetValue(kDevice, path, buffer, sizeof buffer);
        return buffer;
    }
    // Returns the journal as one text, one "path=value" per line. An empty result is how the tests
    // prove that a refused action wrote nothing to the device.
    std::string Journal() const {
        char buffer[16384] = {0};
        apEmuWriteJournal(kDevice, buffer, sizeof buffer);
        return buffer;
    }
    // Shows the page and waits for its read; the journals and boxes start empty.
    void Show() {
        // Hiding first makes the next call a real change from hidden to shown, so the page reads
        // the device again even when a loop calls Show repeatedly.
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        FinishRequests();
        // Clearing comes after the read has finished, so boxes raised by the load are dropped as
        // well. A test that wants to see those has to hide and show the page itself.
        boxes.clear();
        apEmuClearJournals();
    }
    // Works for accepted and refused saves alike. After an accepted one the wait also covers the
    // read that follows the commit, so the controls may already hold the device's values again
    // when this returns.
    void Save() {
        Click(page, IDC_ADMIN_SAVE);
        FinishRequests();
    }
    // Looks at the control's own state, not at that of the panel around it. The id must belong to
    // the given panel, because the control is used without a check.
    static bool Enabled(CWnd* panel, int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    Strings Rows() const {
        Strings rows;
        CGridListCtrl& list = page->m_pLimitAdmin->m_wndRangeList;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(std::string(list.GetItemText(row, 0)) + " " + std::string(list.GetItemText(row, 1)) + " " +
                           std::string(list.GetItemText(row, 2)));
        return rows;
    }
    // Leaves boxes and journal as they are, so a test that adds more than once clears them itself
    // where it wants to see the effect of a single add.
    void AddRange(const char* from, const char* to) {
        SetText(page->m_pLimitAdmin, IDC_ADMIN_RANGE_FROM, from);
        SetText(page->m_pLimitAdmin, IDC_ADMIN_RANGE_TO, to);
        Click(page->m_pLimitAdmin, IDC_ADMIN_RANGE_ADD);
        FinishRequests();
    }
    // Sends the panel the list's icon message directly, with the column in WPARAM and the
    // zero-based row in LPARAM. This lets a test name a column or row that a mouse click could not
    // hit.
    void ClickIcon(int column, int row) {
        page->m_pLimitAdmin->SendMessage(WM_LIST_ICON_CLICKED, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
        FinishRequests();
    }
    // Gives the panel's rectangle in the page's client coordinates, so one panel's bottom can be
    // compared with the next one's top. The index counts from 1.
    CRect PanelRect(int index) const {
        CRect rect;
        page->PanelAt(index)->GetWindowRect(&rect);
        page->ScreenToClient(&rect);
        return rect;
    }

    CModelAdminSettingsDlg* page = nullptr;
};

TEST_F(AdminPageTest, LoadFillsEveryPanel) {
    Show();
    CLimitAdminDlg* limit = page->m_pLimitAdmin;
    // The relation "ipaddress" turns on the IP limit alone. The VLAN ID is still filled in from
    // the device, but its edit stays disabled until the VLAN limit is checked.
    EXPECT_FALSE(Checked(limit, IDC_ADMIN_VLAN_LIMIT));
    EXPECT_EQ(Text(limit, IDC_ADMIN_VLAN_ID), "12");
    EXPECT_FALSE(Enabled(limit, IDC_ADMIN_VLAN_ID));
    EXPECT_TRUE(Checked(limit, IDC_ADMIN_IP_LIMIT));
    EXPECT_TRUE(Enabled(limit, IDC_ADMIN_RANGE_ADD));
    // The free slot 2 is skipped; items keep their slot numbers.
    EXPECT_EQ(Rows(), (Strings{"1 10.0.0.1 10.0.0.9", "3 10.0.1.5 10.0.1.6"}));

    EXPECT_EQ(Text(page->m_pSystemName, IDC_ADMIN_SYSTEM_NAME), "lobby-ap");
    EXPECT_EQ(Text(page->m_pSystemName, IDC_ADMIN_LOCATION), "Floor 2");
    EXPECT_EQ(Text(page->m_pLogin, IDC_ADMIN_LOGIN_NAME), "root");
    // The current password is in no control.
    for (int id : {IDC_ADMIN_OLD_PASSWORD, IDC_ADMIN_NEW_PASSWORD, IDC_ADMIN_CONFIRM_PASSWORD})
        EXPECT_EQ(Text(page->m_pLogin, id), "") << id;
    EXPECT_FALSE(page->m_pLogin->GetDlgItem(IDC_ADMIN_OLD_PASSWORD)->IsWindowVisible());

    EXPECT_TRUE(Checked(page->m_pSnmp, IDC_ADMIN_TRAP_STATUS));
    EXPECT_EQ(Text(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER), "10.0.0.200");
    // The single protocol value "2" drives two controls: anything but "0" here means the console
    // is on, and 2 selects SSH. The timeout is held in seconds and shown in minutes, so 600
    // becomes "10 Mins".
    EXPECT_TRUE(Checked(page->m_pConsole, IDC_ADMIN_CONSOLE_STATUS));
    EXPECT_TRUE(Checked(page->m_pConsole, IDC_ADMIN_SSH));
    EXPECT_EQ(Text(page->m_pConsole, IDC_ADMIN_CONSOLE_TIMEOUT), "10 Mins");
    EXPECT_TRUE(Enabled(page->m_pConsole, IDC_ADMIN_CONSOLE_TIMEOUT));
    EXPECT_FALSE(Checked(page->m_pPing, IDC_ADMIN_PING_STATUS));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AdminPageTest, StatusChecksEnableTheirValues) {
    // Protocol "0" is the console switched off, which disables both protocol choices and the
    // timeout. The relation "vlanID" is the reverse of the default state: the VLAN ID can be
    // edited and the range fields cannot.
    Set("sys/consoleprotocol/protocol", "0");
    Set("sys/snmptrap/status", "0");
    Set("limitadmin/relation", "vlanID");
    Show();
    EXPECT_FALSE(Enabled(page->m_pConsole, IDC_ADMIN_TELNET));
    EXPECT_FALSE(Enabled(page->m_pConsole, IDC_ADMIN_SSH));
    EXPECT_FALSE(Enabled(page->m_pConsole, IDC_ADMIN_CONSOLE_TIMEOUT));
    EXPECT_FALSE(Enabled(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER));
    EXPECT_TRUE(Enabled(page->m_pLimitAdmin, IDC_ADMIN_VLAN_ID));
    for (int id : {IDC_ADMIN_RANGE_FROM, IDC_ADMIN_RANGE_TO, IDC_ADMIN_RANGE_ADD})
        EXPECT_FALSE(Enabled(page->m_pLimitAdmin, id)) << id;
    // The state is set before the click, because the page's click handling reads the check to
    // decide whether the server edit is enabled.
    SetCheck(page->m_pSnmp, IDC_ADMIN_TRAP_STATUS, true);
    Click(page->m_pSnmp, IDC_ADMIN_TRAP_STATUS);
    EXPECT_TRUE(Enabled(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER));
}

TEST_F(AdminPageTest, DeviceStatesDisableTheLimitChecks) {
    // Either state is enough to disable both checks: state4 at "4" or state5 at "1". The pair "3"
    // and "2" shows that these exact values count, not just any value other than zero.
    const struct {
        const char* state4;
        const char* state5;
        bool enabled;
    } cases[] = {{"0", "0", true}, {"4", "0", false}, {"0", "1", false}, {"3", "2", true}, {"4", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state4) + "/" + c.state5);
        Set("limitadmin/function/state4", c.state4);
        Set("limitadmin/function/state5", c.state5);
        Show();
        EXPECT_EQ(Enabled(page->m_pLimitAdmin, IDC_ADMIN_VLAN_LIMIT), c.enabled);
        EXPECT_EQ(Enabled(page->m_pLimitAdmin, IDC_ADMIN_IP_LIMIT), c.enabled);
    }
}

TEST_F(AdminPageTest, WarnsWhenTheVlanLimitComesOnWithAnotherFunctionOn) {
    const struct {
        const char* path;  // a function switched on, or nullptr
        bool warns;
    } cases[] = {
        {nullptr, false},
        {"sys/vlan_state", true},
        {"limitadmin/function/webredirect", true},
        {"limitadmin/function/nap", true},
        {"limitadmin/function/state4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "none");
        // Every pass starts with all four functions off, so the warning can come from nothing but
        // the path of this case. Without the reset, a function switched on in one pass would still
        // be on in the next.
        for (const char* path : {"sys/vlan_state", "limitadmin/function/webredirect",
                                 "limitadmin/function/nap", "limitadmin/function/state4"})
            Set(path, "0");
        if (c.path) Set(c.path, "1");
        // The previous pass left the relation at "both". It goes back to the IP limit alone so
        // that the click below really switches the VLAN limit on.
        Set("limitadmin/relation", "ipaddress");
        Show();
        SetCheck(page->m_pLimitAdmin, IDC_ADMIN_VLAN_LIMIT, true);
        Click(page->m_pLimitAdmin, IDC_ADMIN_VLAN_LIMIT);
        EXPECT_EQ(boxes, c.warns ? Strings{kWarning} : Strings{});
        // A load with the limit on warns as well.
        Set("limitadmin/relation", "both");
        // The page is hidden and shown by hand instead of through Show, which would clear the
        // boxes after the read and with them the warning this step looks for.
        boxes.clear();
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        FinishRequests();
        EXPECT_EQ(boxes, c.warns ? Strings{kWarning} : Strings{});
    }
}

// Changes something on each visible panel and checks that a single save carries it all. The values
// sit on the edges of what is allowed: 4094 is the highest VLAN ID accepted, and the location may
// be empty although the name may not.
TEST_F(AdminPageTest, SaveSendsEveryPanel) {
    Show();
    SetText(page->m_pSystemName, IDC_ADMIN_SYSTEM_NAME, "hall-ap");
    SetText(page->m_pSystemName, IDC_ADMIN_LOCATION, "");
    SetText(page->m_pLogin, IDC_ADMIN_LOGIN_NAME, "ops.team");
    SetText(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER, "10.1.2.3");
    SetCheck(page->m_pConsole, IDC_ADMIN_SSH, false);
    SetCheck(page->m_pConsole, IDC_ADMIN_TELNET, true);
    // CB_SETCURSEL sends the panel no CBN_SELCHANGE, so the save has to take the selection from
    // the combo box itself. Entry 5 stands for no time-out and is written as "0".
    page->m_pConsole->SendDlgItemMessage(IDC_ADMIN_CONSOLE_TIMEOUT, CB_SETCURSEL, 5, 0);
    // The IP limit is already on from the loaded state, so checking the VLAN limit as well turns
    // the relation from "ipaddress" into "both".
    SetCheck(page->m_pLimitAdmin, IDC_ADMIN_VLAN_LIMIT, true);
    SetText(page->m_pLimitAdmin, IDC_ADMIN_VLAN_ID, "4094");
    Save();
    EXPECT_TRUE(boxes.empty());
    const DeviceValue expected[] = {
        {"limitadmin/relation", "both"}, {"limitadmin/vlanid", "4094"},
        {"sys/name", "hall-ap"},         {"sys/location", ""},          {"sys/user[id=1]/name", "ops.team"},
        {"sys/user[id=1]/password", "s3cret-pw"},  // re-sent unchanged
        {"sys/snmptrap/status", "1"},    {"sys/snmpd/hostip[id=1]", "10.1.2.3"},
        {"sys/consoleprotocol/protocol", "1"},  {"sys/consoleprotocol/timeout", "0"},  // Telnet, never
        {"sys/ping/status", "0"},  // the hidden panel's value goes back as read
    };
    for (const DeviceValue& v : expected) EXPECT_EQ(Get(v.path), v.value) << v.path;
    // The journal tells whether the password changed without showing it, so this line proves that
    // the old one was sent again and not replaced.
    EXPECT_NE(Journal().find("sys/user[id=1]/password=(unchanged)"), std::string::npos);
    // The commit is followed by a read that shows the result.
    EXPECT_EQ(Text(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER), "10.1.2.3");
}

TEST_F(AdminPageTest, HiddenPingControlTravelsBackAsRead) {
    // Both values are tried so that a save which writes a fixed value for the hidden check fails
    // in one of the two passes.
    for (const char* value : {"1", "0"}) {
        SCOPED_TRACE(value);
        Set("sys/ping/status", value);
        Show();
        EXPECT_FALSE(page->m_pPing->IsWindowVisible());
        Save();
        EXPECT_EQ(Get("sys/ping/status"), value);
        EXPECT_NE(Journal().find(std::string("sys/ping/status=") + value), std::string::npos);
    }
}

TEST_F(AdminPageTest, ApplyNewPasswordSendsItAndClearsTheFields) {
    Show();
    SetText(page->m_pLogin, IDC_ADMIN_NEW_PASSWORD, "n3w-Pass");
    SetText(page->m_pLogin, IDC_ADMIN_CONFIRM_PASSWORD, "n3w-Pass");
    SetCheck(page->m_pLogin, IDC_ADMIN_APPLY_PASSWORD, true);
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("sys/user[id=1]/password"), "n3w-Pass");
    // The copy is searched three times: for the mark that the password changed, and for the new
    // and old passwords, neither of which may appear in the text.
    const std::string journal = Journal();
    EXPECT_NE(journal.find("sys/user[id=1]/password=(changed)"), std::string::npos);
    EXPECT_EQ(journal.find("n3w-Pass"), std::string::npos);
    EXPECT_EQ(journal.find("s3cret-pw"), std::string::npos);
    // The read after the commit leaves the password fields empty and the apply check off, so the
    // next save sends the password as unchanged.
    EXPECT_FALSE(Checked(page->m_pLogin, IDC_ADMIN_APPLY_PASSWORD));
    EXPECT_EQ(Text(page->m_pLogin, IDC_ADMIN_NEW_PASSWORD), "");
    EXPECT_EQ(Text(page->m_pLogin, IDC_ADMIN_CONFIRM_PASSWORD), "");
}

TEST_F(AdminPageTest, SaveRefusesWhatFailsItsChecks) {
    // Each case spoils one field on an otherwise valid page, so the box can be traced to that
    // field. 4095 lies one above the limit. In "h\xe9llo" the hex escape ends at the l because
    // that is no hex digit; a letter from a to f there would become part of the escape.
    const struct {
        const char* what;
        int panel;
        int id;
        const char* text;
        const char* box;
    } cases[] = {
        {"VLAN ID out of range", 1, IDC_ADMIN_VLAN_ID, "4095", "Please enter an integer between 1 and 4094."},
        {"empty name", 2, IDC_ADMIN_SYSTEM_NAME, "", "The System Name field can't be blank!"},
        {"name starts blank", 2, IDC_ADMIN_SYSTEM_NAME, " hall", "The first character can't be blank!"},
        {"location starts blank", 2, IDC_ADMIN_LOCATION, " hall", "The first character can't be blank!"},
        {"name not ASCII", 2, IDC_ADMIN_SYSTEM_NAME, "h\xe9llo", "There are some invalid characters !"},
        {"empty login", 3, IDC_ADMIN_LOGIN_NAME, "", "Please input The Login Name!"},
        {"login with a blank", 3, IDC_ADMIN_LOGIN_NAME, "ad min", "There are some invalid characters !"},
        {"passwords differ without apply", 3, IDC_ADMIN_NEW_PASSWORD, "abc",
         "The New Password is not match Confirm Password! Please Enter Again."},
        {"trap server invalid", 5, IDC_ADMIN_TRAP_SERVER, "10.1.2", "Invalid IP Address."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With both limits on, the VLAN ID is in use and its edit is enabled, which the first case
        // needs. The IP limit has its two ranges, so it raises no box of its own.
        Set("limitadmin/relation", "both");
        Set("limitadmin/vlanid", "12");
        Show();
        // A refused save keeps what was typed; start from empty password fields.
        SetText(page->m_pLogin, IDC_ADMIN_NEW_PASSWORD, "");
        SetText(page->m_pLogin, IDC_ADMIN_CONFIRM_PASSWORD, "");
        SetText(page->PanelAt(c.panel), c.id, c.text);
        Save();
        // Exactly one box is expected: the first failed check ends the save. The empty journal
        // shows that panels before the refused one were not written either, as in the trap server
        // case on panel 5.
        EXPECT_EQ(boxes, Strings{c.box});
        EXPECT_EQ(Journal(), "");
        EXPECT_EQ(Get("sys/name"), "lobby-ap");
    }
}

TEST_F(AdminPageTest, SaveRefusesAnIpLimitWithoutRanges) {
    Set("limitadmin/range[id=1]/from", "0.0.0.0");
    Set("limitadmin/range[id=3]/from", "0.0.0.0");
    Show();
    ASSERT_TRUE(Rows().empty());
    ASSERT_TRUE(Checked(page->m_pLimitAdmin, IDC_ADMIN_IP_LIMIT));
    Save();
    EXPECT_EQ(boxes, Strings{"Please add Limit Admin Ip rule!"});
    EXPECT_EQ(Journal(), "");
}

TEST_F(AdminPageTest, ARefusedSaveKeepsTheNewPasswordForTheNextSave) {
    Show();
    SetText(page->m_pLogin, IDC_ADMIN_NEW_PASSWORD, "n3w-Pass");
    SetText(page->m_pLogin, IDC_ADMIN_CONFIRM_PASSWORD, "n3w-Pass");
    SetCheck(page->m_pLogin, IDC_ADMIN_APPLY_PASSWORD, true);
    // The trap server is on panel 5 and the login on panel 3, so the login has already passed its
    // checks when this address stops the save. That is the order in which a password could be lost
    // or taken as sent.
    SetText(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER, "10.1.2");
    Save();
    EXPECT_EQ(boxes, Strings{"Invalid IP Address."});
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(Text(page->m_pLogin, IDC_ADMIN_NEW_PASSWORD), "n3w-Pass");
    EXPECT_TRUE(Checked(page->m_pLogin, IDC_ADMIN_APPLY_PASSWORD));

    boxes.clear();
    SetText(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER, "10.1.2.3");
    // The password is not typed again; the second save has to find it in the controls that the
    // refused save left alone.
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("sys/user[id=1]/password"), "n3w-Pass");
    EXPECT_EQ(Get("sys/snmpd/hostip[id=1]"), "10.1.2.3");
    const std::string journal = Journal();
    EXPECT_NE(journal.find("sys/user[id=1]/password=(changed)"), std::string::npos);
    EXPECT_EQ(journal.find("sys/user[id=1]/password=(unchanged)"), std::string::npos) << "sent once";
    EXPECT_EQ(Text(page->m_pLogin, IDC_ADMIN_NEW_PASSWORD), "");
    EXPECT_FALSE(Checked(page->m_pLogin, IDC_ADMIN_APPLY_PASSWORD));
}

TEST_F(AdminPageTest, ARefusedSaveLeavesNothingForTheNextRangeCommit) {
    // Adding and deleting a range both commit the limit settings at once. Each pass first makes a
    // save fail with changes typed on four panels, then checks that the range commit carries none
    // of them.
    for (bool add : {true, false}) {
        SCOPED_TRACE(add ? "add" : "delete");
        Show();
        SetText(page->m_pLimitAdmin, IDC_ADMIN_VLAN_ID, "99");
        SetCheck(page->m_pLimitAdmin, IDC_ADMIN_VLAN_LIMIT, true);
        SetText(page->m_pSystemName, IDC_ADMIN_SYSTEM_NAME, "typed-name");
        SetText(page->m_pLogin, IDC_ADMIN_LOGIN_NAME, "typed-login");
        SetText(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER, "not an address");
        Save();
        ASSERT_EQ(boxes, Strings{"Invalid IP Address."});
        boxes.clear();
        if (add) {
            // The relation and VLAN ID go out with the range, but as the device holds them:
            // "ipaddress" and 12, not the checked VLAN limit and the typed 99. Slot 2 is the first
            // free one.
            AddRange("10.0.2.1", "10.0.2.9");
            EXPECT_EQ(Journal(),
                      "limitadmin/relation=ipaddress\nlimitadmin/vlanid=12\n"
                      "limitadmin/range[id=2]/from=10.0.2.1\nlimitadmin/range[id=2]/to=10.0.2.9\n");
        } else {
            ClickIcon(CLimitAdminDlg::kDeleteColumn, 0);
            EXPECT_EQ(Journal(),
                      "limitadmin/relation=ipaddress\nlimitadmin/vlanid=12\n"
                      "limitadmin/range[id=1]/from=0.0.0.0\nlimitadmin/range[id=1]/to=0.0.0.0\n");
        }
        EXPECT_EQ(boxes, add ? Strings{} : Strings{"Do you want to delete this item ?"});
        EXPECT_EQ(Get("sys/name"), "lobby-ap");
        EXPECT_EQ(Get("sys/user[id=1]/name"), "root");
        EXPECT_EQ(Get("limitadmin/vlanid"), "12");
        EXPECT_EQ(Get("limitadmin/relation"), "ipaddress");
    }
}

TEST_F(AdminPageTest, NoTrapServerShowsEmptyAndMustBeFilledWhileTrapsAreOn) {
    Set("sys/snmpd/hostip[id=1]", "0.0.0.0");
    Show();
    EXPECT_EQ(Text(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER), "");
    Save();
    EXPECT_EQ(boxes, Strings{"Invalid IP Address."});
    EXPECT_EQ(Journal(), "");
}

TEST_F(AdminPageTest, TrapOffSavesNoServer) {
    Set("sys/snmpd/hostip[id=1]", "10.9.9.9");
    Show();
    EXPECT_EQ(Text(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER), "10.9.9.9");
    SetCheck(page->m_pSnmp, IDC_ADMIN_TRAP_STATUS, false);
    SetText(page->m_pSnmp, IDC_ADMIN_TRAP_SERVER, "not an address");
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("sys/snmptrap/status"), "0");
    EXPECT_EQ(Get("sys/snmpd/hostip[id=1]"), "0.0.0.0");
}

TEST_F(AdminPageTest, FailedWriteKeepsWhatWasEntered) {
    Show();
    SetText(page->m_pSystemName, IDC_ADMIN_SYSTEM_NAME, "typed-name");
    // Has to come after Show, because the failure hits the next request and the page's own read
    // would use it up. FALSE lets the request start and fail in its completion. The message then
    // goes to the status text, not to a box.
    apEmuFailNext(AP_ERR_TIMEOUT, "No response from the device", FALSE);
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("sys/name"), "lobby-ap");
    EXPECT_EQ(Text(page->m_pSystemName, IDC_ADMIN_SYSTEM_NAME), "typed-name");
    EXPECT_EQ(std::string(StatusText()), "No response from the device");
}

TEST_F(AdminPageTest, AddRefusesBadRanges) {
    // The cases fail in turn on a start with three parts, an end with a part above 255, an end
    // below its start, and ends that differ in the third part. A bad address moves the focus to
    // its edit; for the other two the focus is not checked.
    const struct {
        const char* from;
        const char* to;
        const char* box;
        int focus;  // the edit that gets the focus, or 0
    } cases[] = {
        {"10.0.2", "10.0.2.9", "Invalid IP Address!", IDC_ADMIN_RANGE_FROM},
        {"10.0.2.1", "10.0.2.300", "Invalid IP Address!", IDC_ADMIN_RANGE_TO},
        {"10.0.2.9", "10.0.2.1", "The IP Range is not right!\nPlease check...", 0},
        {"10.0.2.1", "10.0.3.1", "The Two IP Address is not in the same subnet!\nPlease check...!", 0},
    };
    // One showing serves all cases, since a refused range changes nothing. The boxes are therefore
    // cleared by hand in the loop.
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        boxes.clear();
        AddRange(c.from, c.to);
        EXPECT_EQ(boxes, Strings{c.box});
        if (c.focus) EXPECT_EQ(::GetFocus(), page->m_pLimitAdmin->GetDlgItem(c.focus)->m_hWnd);
        EXPECT_EQ(Journal(), "");
        EXPECT_EQ(Rows().size(), 2u);
    }
}

TEST_F(AdminPageTest, AddCommitsTheRangeAndSwitchesTheIpLimitOn) {
    // Starts with the VLAN limit alone. Adding a range switches the IP limit on beside it, so the
    // relation becomes "both" and the VLAN limit is not lost.
    Set("limitadmin/relation", "vlanID");
    Show();
    // Edits to other fields are not sent with the range.
    SetText(page->m_pLimitAdmin, IDC_ADMIN_VLAN_ID, "99");
    AddRange("192.168.5.10", "192.168.5.20");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("limitadmin/range[id=2]/from"), "192.168.5.10");
    EXPECT_EQ(Get("limitadmin/range[id=2]/to"), "192.168.5.20");
    EXPECT_EQ(Get("limitadmin/relation"), "both");
    EXPECT_EQ(Get("limitadmin/vlanid"), "12");
    EXPECT_EQ(Rows(), (Strings{"1 10.0.0.1 10.0.0.9", "2 192.168.5.10 192.168.5.20", "3 10.0.1.5 10.0.1.6"}));
    EXPECT_TRUE(Checked(page->m_pLimitAdmin, IDC_ADMIN_IP_LIMIT));

    // Start and end may be equal. This range takes slot 4 and fills the list, so the next add has
    // to be refused because of the count.
    AddRange("192.168.6.1", "192.168.6.1");  // a single address
    ASSERT_EQ(Rows().size(), 4u);
    boxes.clear();
    apEmuClearJournals();
    AddRange("192.168.7.1", "192.168.7.2");
    EXPECT_EQ(boxes, Strings{"Maximum number of IP Range List is 4!"});
    EXPECT_EQ(Journal(), "");
}

TEST_F(AdminPageTest, DeleteAsksThenFreesTheSlot) {
    Show();
    ClickIcon(1, 0);  // not the delete column
    EXPECT_TRUE(boxes.empty());
    ClickIcon(CLimitAdminDlg::kDeleteColumn, 5);  // no such row
    EXPECT_TRUE(boxes.empty());

    // The queued answer is used by one box. The second delete below finds no answer queued and
    // goes ahead, so an unanswered box counts as accepted.
    replies.push_back(IDCANCEL);
    ClickIcon(CLimitAdminDlg::kDeleteColumn, 1);
    EXPECT_EQ(boxes, Strings{"Do you want to delete this item ?"});
    EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(Journal(), "");

    boxes.clear();
    ClickIcon(CLimitAdminDlg::kDeleteColumn, 1);  // item 3
    EXPECT_EQ(boxes, Strings{"Do you want to delete this item ?"});
    EXPECT_EQ(Get("limitadmin/range[id=3]/from"), "0.0.0.0");
    EXPECT_EQ(Get("limitadmin/range[id=1]/from"), "10.0.0.1");
    EXPECT_EQ(Get("limitadmin/relation"), "ipaddress");
    EXPECT_EQ(Rows(), Strings{"1 10.0.0.1 10.0.0.9"});
}

TEST_F(AdminPageTest, DeletingTheLastRangeSwitchesTheIpLimitOff) {
    // Frees slot 1, which leaves slot 3 as the last range. Deleting it shows another text than an
    // ordinary delete and turns the relation from "ipaddress" into "disable", because an IP limit
    // without ranges is not allowed.
    Set("limitadmin/range[id=1]/from", "0.0.0.0");
    Show();
    ASSERT_EQ(Rows(), Strings{"3 10.0.1.5 10.0.1.6"});
    ClickIcon(CLimitAdminDlg::kDeleteColumn, 0);
    EXPECT_EQ(boxes, Strings{"Limit Admin IP will be disabled if the Limit Admin IP rule list is null!"});
    EXPECT_EQ(Get("limitadmin/range[id=3]/from"), "0.0.0.0");
    EXPECT_EQ(Get("limitadmin/relation"), "disable");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Checked(page->m_pLimitAdmin, IDC_ADMIN_IP_LIMIT));
    EXPECT_FALSE(Enabled(page->m_pLimitAdmin, IDC_ADMIN_RANGE_ADD));
}

TEST_F(AdminPageTest, ShowingCollapsesPanelsAndTogglingRestacksThem) {
    // Heights of panels 1 to 5 when open; a closed one is 40 high. The panels are opened one after
    // another and stay open, so the sum grows from 276 + 4 * 40 = 436 to 728 at the end.
    const int expanded[] = {276, 104, 135, 123, 90};
    Show();
    for (int index = 1; index <= 5; ++index) {
        EXPECT_EQ(PanelRect(index).Height(), 40) << index;
        EXPECT_FALSE(Checked(page->PanelAt(index), IDC_ADMIN_PANEL_HEADER)) << index;
    }
    EXPECT_FALSE(page->m_pPing->IsWindowVisible());
    for (int index = 1; index <= 5; ++index) {
        SCOPED_TRACE(index);
        CAdminPanelDlg* panel = page->PanelAt(index);
        SetCheck(panel, IDC_ADMIN_PANEL_HEADER, true);
        Click(panel, IDC_ADMIN_PANEL_HEADER);
        EXPECT_EQ(PanelRect(index).Height(), expanded[index - 1]);
        int sum = 0;
        for (int at = 1; at <= 5; ++at) {
            const CRect rect = PanelRect(at);
            EXPECT_EQ(rect.left, 0);
            // Every panel has to start where the one above it ends, so opening one must move all
            // those below it.
            if (at > 1) EXPECT_EQ(rect.top, PanelRect(at - 1).bottom) << at;
            sum += rect.Height();
        }
        // The scroll range is the stack of panels plus 70 for the Save button's area: 506 with the
        // first panel open, 798 with all five. The button sits 30 below the last panel and starts
        // 100 left of its right edge.
        EXPECT_EQ(page->m_pScroller->ContentHeight(), sum + 70);
        CRect save;
        page->m_btnSave.GetWindowRect(&save);
        page->ScreenToClient(&save);
        EXPECT_EQ(save.left, PanelRect(5).right - 100);
        EXPECT_EQ(save.top, PanelRect(5).bottom + 30);
        EXPECT_FALSE(page->m_pPing->IsWindowVisible());
    }
    // Collapsing gives the panel its collapsed height again.
    SetCheck(page->m_pLogin, IDC_ADMIN_PANEL_HEADER, false);
    Click(page->m_pLogin, IDC_ADMIN_PANEL_HEADER);
    EXPECT_EQ(PanelRect(3).Height(), 40);
    EXPECT_EQ(PanelRect(4).top, PanelRect(3).bottom);
    // The next showing collapses everything.
    Show();
    for (int index = 1; index <= 5; ++index) EXPECT_EQ(PanelRect(index).Height(), 40) << index;
}

TEST_F(AdminPageTest, TheGeneralPageStacksAllSixPanels) {
    auto* general = new CAdminSettingsDlg(nullptr);
    ASSERT_TRUE(general->Create(IDD_ADMINISTRATION, g_pView));
    // Calls the toggle handler directly for panel 6, the ping panel, which the page in the window
    // keeps hidden and this general one stacks below the SNMP panel.
    general->OnPanelToggled(6, TRUE);
    CRect ping, above;
    general->m_pPing->GetWindowRect(&ping);
    general->m_pSnmp->GetWindowRect(&above);
    // Tests the panel's own style, because IsWindowVisible would also depend on its parent
    // windows, and this test does not show the page.
    EXPECT_TRUE(general->m_pPing->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(ping.Height(), 69);
    EXPECT_EQ(ping.top, above.bottom);
    CRect save;
    general->m_btnSave.GetWindowRect(&save);
    EXPECT_EQ(save.top, ping.bottom + 30);
    general->DestroyWindow();
}

}  // namespace
