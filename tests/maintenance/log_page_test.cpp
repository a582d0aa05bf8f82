// The Log page inside the configuration window, against an emulated device
// that sends its log by real TFTP to the page's server: the list and its
// count, failures, the clear, the settings panes with their checks, the
// transfer callback, the layout and the server's port.
#include "PageWindowFixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "HostRecords.h"
#include "LogDlg.h"
#include "LogSettingsDlg.h"
#include "NetFakes.h"
#include "PageScroller.h"

namespace {

// Wine sends every loopback datagram from 127.0.0.1, so the managed device
// that sends its log is the one there.
const char kDevice[] = "127.0.0.1";

using Strings = std::vector<std::string>;

// The device's log, in place of its default lines 1 to 6.
const char* const kDeviceLog[] = {
    "2016/05/30 12:00:01 | [Notice]System started",
    "May 30 12:00:02 [Warning]Wireless 2.4GHz up",
    "",
    "no marker in this line",
    "2016/05/30 12:00:05 | Last message repeated 3 times",
    "2016/05/30 12:00:06 | [Info]Station 00:11:22:33:44:55 [zrx-2.4] associated",
};
// Six device lines give five rows, because the empty one is left out. Each row is
// time|priority|message, as Rows() joins them. A line without a marker is all message, hence its
// two leading bars, and the later "[zrx-2.4]" stays in the message because the first bracket pair
// has already given the priority.
const Strings kListed = {
    "2016/05/30 12:00:01|Notice|System started",
    "May 30 12:00:02|Warning|Wireless 2.4GHz up",
    "||no marker in this line",
    "2016/05/30 12:00:05||Last message repeated 3 times",
    "2016/05/30 12:00:06|Info|Station 00:11:22:33:44:55 [zrx-2.4] associated",
};

// A valid e-mail notification on the device.
const struct {
    // Complete enough to pass the checks made while Enable is ticked, so that a test can spoil one
    // value and know which check answers. The schedule "2.5" is also an entry of the schedule
    // list.
    const char* path;
    const char* value;
} kEmailState[] = {
    {"sys/log/email/enable", "1"},
    {"sys/log/email/smtpkind", "1"},
    {"sys/log/email/smtpserver", "smtp.example.com"},
    {"sys/log/email/port", "25"},
    {"sys/log/email/username", "mailer"},
    {"sys/log/email/password", "stored-pw"},
    {"sys/log/email/from", "ap@example.com"},
    {"sys/log/email/to", "admin@example.com"},
    {"sys/log/email/schedule", "2.5"},
};

std::string FileText(const std::string& path) {
    // Binary mode keeps "\r\n" as it is on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A TFTP server of the test's own that refuses every write.
void RefuseAll(KvTFTPMsg*, bool& accept) { accept = false; }

// Globals, because the plug-in callback is a plain function and the test passes it no context.
std::string g_logServer;
bool g_trapLogDone = false;

void OnTrapLog(PlugResult*, void* payload, void*) {
    // Set even when there is no payload, so a wait on it ends; the text "(none)" then shows that
    // no server was reported.
    g_trapLogDone = true;
    const auto* info = static_cast<PlugTrapLogInfo*>(payload);
    g_logServer = info && info->second ? info->second : "(none)";
}

// Adds the log to the common page fixture: the device's lines, shortcuts to the page's panes, and
// a second TFTP server that can take the place of the page's own. A test usually sets device
// values, calls Show() or ShowClean(), acts on a pane, and checks the journals, the message boxes
// and the device's values.
class LogPageTest : public PageWindowFixture {
protected:
    LogPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        // The base comes first: the device that SetLine writes to and the view that ViewPage looks
        // in have to exist.
        PageWindowFixture::SetUp();
        // Line ids start at 1, array indexes at 0. The lines are in place before a test calls
        // Show(), which is when the page asks for them.
        for (size_t i = 0; i < sizeof kDeviceLog / sizeof kDeviceLog[0]; ++i)
            SetLine(static_cast<int>(i) + 1, kDeviceLog[i]);
        page = static_cast<CModelLogDlg*>(ViewPage(&CZRX4410View::m_pLogPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // Port 0 means the page has no receiver, and then no log could arrive in any of these
        // tests.
        ASSERT_NE(page->m_pTftpServer->GetPort(), 0);
        view = page->m_pLogView;
        tab = page->m_pSettingsTab;
        email = tab->m_pEmailNotification;
        ::DeleteFileA(LogFilePath().c_str());
    }
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    void SetLine(int id, const char* text) {
        const std::string path = "syslog/line[id=" + std::to_string(id) + "]";
        Set(path.c_str(), text);
    }
    // The page's server stores the received log here. The path is the same for every test, so
    // SetUp deletes the file; otherwise a test could list the log of the one before.
    static std::string LogFilePath() { return std::string(ModuleDataFolder().GetString()) + "\\LogFile.RD"; }
    // Shows the page, waits for the device and ends the busy state; the
    // journals and message boxes start empty.
    void Show() {
        // Hidden first, since showing a visible window again would not count as a new show. The
        // timer message at the end stands in for the real busy timer and enables the frame again.
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        FinishRequests();
        page->SendMessage(WM_TIMER, 1);
    }
    void ShowClean() {
        // The journals, boxes and timers are emptied after the show, so that what a test finds in
        // them comes from its own actions.
        Show();
        apEmuClearJournals();
        boxes.clear();
        timers.Clear();
    }
    Strings Rows() const {
        Strings rows;
        CListCtrl& list = view->m_wndList;
        // Joins the three columns with bars, so that a whole list can be compared with kListed in
        // one step.
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(std::string(list.GetItemText(row, 0)) + "|" + std::string(list.GetItemText(row, 1)) + "|" +
                           std::string(list.GetItemText(row, 2)));
        return rows;
    }
    std::string Count() const { return Text(view, IDC_LOG_COUNT); }
    Strings Calls() const { return testing_support::JournalLines(apEmuCallJournal); }
    // Compares whole journal lines, so a function whose name merely contains the text does not
    // count.
    bool Called(const char* function) const {
        for (const std::string& call : Calls())
            if (call == function) return true;
        return false;
    }
    void Save() {
        // Also used where a check is expected to stop the save; then no request is pending and the
        // wait has nothing to do.
        Click(tab, IDC_LOG_SAVE);
        FinishRequests();
    }
    void SetEmailState() {
        for (const auto& v : kEmailState) Set(v.path, v.value);
    }
    // The device sends its log to a server of the test's own that refuses it.
    void SendToARefusingServer() {
        refuserFolder = testing_support::MakeTempFolder("refuser");
        // The callback is set before the server runs, so no write can slip in without being
        // refused.
        refuser.SetTransferringMsgCallback(&RefuseAll);
        // Port 0 asks for any free port. The device is then told the port actually obtained, and
        // from here on its log no longer reaches the page's server.
        ASSERT_TRUE(refuser.Run(refuserFolder.c_str(), 0));
        apEmuSetTftpPort(refuser.GetPort());
    }
    void TearDown() override {
        // The server stops before its folder is removed. An empty folder name means that the test
        // never started it.
        refuser.Stop();
        if (!refuserFolder.empty()) testing_support::RemoveTree(refuserFolder);
        PageWindowFixture::TearDown();
    }
    static std::string ComboText(CWnd* combo, int index) {
        // CB_GETLBTEXT is given no buffer size, so entries must stay below 64 characters with
        // their terminator; the longest one here is "23.5".
        char text[64] = {0};
        combo->SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static bool Enabled(CWnd* pane, int id) { return pane->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static int Limit(CWnd* pane, int id) { return static_cast<int>(pane->SendDlgItemMessage(id, EM_GETLIMITTEXT)); }
    CRect RectIn(CWnd* window, CWnd* parent) const {
        CRect rect;
        window->GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        return rect;
    }

    // A member, so the faked interface list is already in place when SetUp opens the window.
    net_fakes::FakeInterfaces interfaces{{{"127.0.0.1", "255.0.0.0", 0x7}}};
    CModelLogDlg* page = nullptr;
    CLogViewDlg* view = nullptr;
    CLogSettingsTabDlg* tab = nullptr;
    CEmailNotificationDlg* email = nullptr;
    KvTFTPServer refuser{nullptr};
    std::string refuserFolder;
};

TEST_F(LogPageTest, TheViewCreatesThePageInItsPlace) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x50005);
    // The table's order is that of the control ids: Status / Log after the
    // other Status pages, before System.
    UINT previous = 0;
    bool found = false;
    // The table ends with a row whose pfnNewPage is null. The ids must rise strictly, so a
    // duplicate fails as well as a wrong order.
    for (const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row) {
        EXPECT_GT(row->nControlId, previous) << "row of dialog " << row->nDialogId;
        previous = row->nControlId;
        if (row->nDialogId == IDD_LOG) {
            found = true;
            EXPECT_EQ(row->nControlId, 0x50005u);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(page->m_pCurrentPane, view);
    EXPECT_EQ(page->m_wndTab.GetItemCount(), 2);
}

TEST_F(LogPageTest, AShowFetchesTheLogByTftpAndListsItSplit) {
    Show();
    EXPECT_EQ(Rows(), kListed);
    EXPECT_EQ(Count(), "5");
    EXPECT_TRUE(boxes.empty());
    std::string expected;
    // The file keeps the empty line that the list leaves out, and every line ends in "\r\n".
    for (const char* line : kDeviceLog) expected += std::string(line) + "\r\n";
    EXPECT_EQ(FileText(LogFilePath()), expected) << "the device's lines in the module data folder";
    // The log request, then the read that follows it.
    const Strings calls = Calls();
    const auto request = std::find(calls.begin(), calls.end(), "apSysLogSettingsGetLog");
    ASSERT_NE(request, calls.end());
    // The search starts at the log request and not at the beginning, which proves the order: first
    // the log, then the read.
    EXPECT_NE(std::find(request, calls.end(), "apSnmpSendGetRequest"), calls.end());

    // Refresh asks again and lists what the device holds now.
    SetLine(7, "2016/05/30 12:10:00 | [Notice]Refreshed");
    // Emptied so that the call found below belongs to Refresh and not to the show before it.
    apEmuClearJournals();
    Click(view, IDC_LOG_REFRESH);
    FinishRequests();
    EXPECT_TRUE(Called("apSysLogSettingsGetLog"));
    // The device now holds seven lines, and the empty one is still not counted.
    EXPECT_EQ(Count(), "6");
    EXPECT_EQ(Rows().back(), "2016/05/30 12:10:00|Notice|Refreshed");
}

TEST_F(LogPageTest, ADeviceThatFailsToSendLeavesTheLastListAndShowsItsMessage) {
    Show();
    ASSERT_EQ(Count(), "5");
    // This line would appear only if the second transfer got through.
    SetLine(7, "2016/05/30 12:10:00 | [Notice]Never seen");
    SendToARefusingServer();
    Show();
    EXPECT_EQ(Rows(), kListed) << "the last log the device sent";
    EXPECT_EQ(Count(), "5");
    // The refused write comes back as TFTP error 2. The device reports it, and the page shows it
    // in the status bar without a box.
    EXPECT_EQ(StatusText(), "TFTP error 2: Access violation");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LogPageTest, ClearEmptiesTheDevicesLogAndOnAnEmptyListSendsNothing) {
    ShowClean();
    Click(view, IDC_LOG_CLEAR);
    // Checked before any message is pumped: the list is emptied by the click itself, not by the
    // device's answer.
    EXPECT_EQ(view->m_wndList.GetItemCount(), 0);
    EXPECT_EQ(Count(), "0");
    EXPECT_FALSE(frame->IsWindowEnabled()) << "busy until the timer";
    FinishRequests();
    EXPECT_EQ(Value("syslog/line"), "") << "no line left on the device";
    EXPECT_NE(Writes().find("syslog/line=(cleared)"), std::string::npos) << Writes();
    EXPECT_TRUE(Called("apSysLogSettingsClearLog"));
    // Unlike a show or Refresh, Clear is not followed by a read; the page already knows that the
    // list is empty.
    EXPECT_FALSE(Called("apSnmpSendGetRequest")) << "the log is not read again";
    const auto sets = timers.Of(page);
    ASSERT_FALSE(sets.empty());
    // The last timer set after a clear is timer 1 with 100.
    EXPECT_EQ(sets.back(), testing_support::TimerSet(1, 100));
    page->SendMessage(WM_TIMER, 1);
    EXPECT_TRUE(frame->IsWindowEnabled());

    apEmuClearJournals();
    Click(view, IDC_LOG_CLEAR);
    // With nothing listed the click makes no library call, leaves no request pending and does not
    // make the window busy.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(apEmuPendingCount(), 0);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(LogPageTest, AMissingFileShowsZeroWithoutABoxAndAnUnreadableOneTheFileError) {
    SetLine(1, "2016/05/30 12:00:01 | [Notice]first");
    Show();
    ASSERT_GT(view->m_wndList.GetItemCount(), 0);
    ::DeleteFileA(LogFilePath().c_str());
    // The device can no longer deliver a new file, so from here on the page finds whatever the
    // test leaves at LogFilePath().
    SendToARefusingServer();
    Show();
    EXPECT_EQ(view->m_wndList.GetItemCount(), 0) << "the rows of the last file go";
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(boxes.empty());
    // Shown a second time to see that a missing file gives the same quiet result when the list is
    // already empty.
    Show();
    EXPECT_EQ(view->m_wndList.GetItemCount(), 0);
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(boxes.empty());

    std::ofstream(LogFilePath()) << "2016/05/30 12:00:01 | [Notice]locked away\r\n";
    // Share mode 0 keeps every other open of the file out while this handle lives, so the file
    // exists but the page cannot read it. The handle is closed before the checks, because a failed
    // ASSERT would leave the test early.
    HANDLE locked = ::CreateFileA(LogFilePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    Show();
    ::CloseHandle(locked);
    ASSERT_FALSE(boxes.empty());
    // The box must name the file. Its wording is not checked, only the path and the plain OK type.
    EXPECT_NE(boxes[0].find(LogFilePath()), std::string::npos) << boxes[0];
    EXPECT_EQ(boxTypes[0] & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(view->m_wndList.GetItemCount(), 0);
    EXPECT_EQ(Count(), "0");
}

TEST_F(LogPageTest, GmailGoesAtOnceAndEnableIsCheckedAfterTheReRead) {
    // Starts with Enable off on the device, so that the tick found after the re-read cannot have
    // come from there.
    Set("sys/log/email/enable", "0");
    ShowClean();
    EXPECT_FALSE(Checked(email, IDC_EMAIL_ENABLE));
    EXPECT_FALSE(Enabled(email, IDC_EMAIL_SMTP_KIND));
    SetCheck(email, IDC_EMAIL_ENABLE, true);
    Click(email, IDC_EMAIL_ENABLE);
    EXPECT_TRUE(Enabled(email, IDC_EMAIL_SMTP_KIND));
    EXPECT_TRUE(Enabled(email, IDC_EMAIL_AUTHENTICATION)) << "Internal";

    CWnd* kind = email->GetDlgItem(IDC_EMAIL_SMTP_KIND);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the notification is sent by hand on
    // the next line. Index 1 is Gmail, which the device stores as "2".
    kind->SendMessage(CB_SETCURSEL, 1);
    email->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EMAIL_SMTP_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(kind->m_hWnd));
    EXPECT_TRUE(Checked(email, IDC_EMAIL_AUTHENTICATION));
    EXPECT_TRUE(Checked(email, IDC_EMAIL_SSL));
    FinishRequests();
    EXPECT_EQ(Writes(), "sys/log/email/smtpkind=2\n") << "the kind alone, before any Save";
    const Strings styles = testing_support::JournalLines(apEmuStyleJournal);
    ASSERT_FALSE(styles.empty());
    EXPECT_NE(styles.back().find(" 48 0"), std::string::npos) << styles.back();
    EXPECT_TRUE(Called("apSnmpSendGetRequest")) << "read again";
    // The re-read brings "0" for Enable, as the last check shows, yet the box stays ticked. What
    // the user was setting up is not undone by the kind being sent early.
    EXPECT_TRUE(Checked(email, IDC_EMAIL_ENABLE)) << "after the re-read";
    EXPECT_EQ(kind->GetWindowTextString(), "Gmail");
    // With Gmail both boxes are ticked and locked, while the earlier kind left Authentication open
    // to the user.
    EXPECT_FALSE(Enabled(email, IDC_EMAIL_AUTHENTICATION));
    EXPECT_FALSE(Enabled(email, IDC_EMAIL_SSL));
    EXPECT_EQ(Value("sys/log/email/enable"), "0") << "Enable itself waits for Save";
}

TEST_F(LogPageTest, AnEmptyLogServerSavesAsNoServerAndTheHostSummaryReportsIt) {
    Set("sys/log/logserver", "10.1.1.1");
    Set("security/log/remoteinfo", "1");
    ShowClean();
    CLogSettingsDlg* settings = tab->m_pLogSettings;
    EXPECT_EQ(Text(settings, IDC_LOG_SERVER), "10.1.1.1");
    EXPECT_EQ(Limit(settings, IDC_LOG_SERVER), 19);

    // Three parts only, so the save stops at the check with one box, before anything reaches the
    // device.
    SetText(settings, IDC_LOG_SERVER, "10.1.1");
    Save();
    EXPECT_EQ(boxes, Strings{"Invalid IP Address!"});
    EXPECT_EQ(Writes(), "") << "nothing staged or sent";

    boxes.clear();
    SetText(settings, IDC_LOG_SERVER, "");
    SetCheck(settings, IDC_LOG_NOTICE, false);
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Value("sys/log/logserver"), "0.0.0.0");
    EXPECT_EQ(Value("security/log/remoteinfo"), "0");
    EXPECT_EQ(Value("security/log/apnoticeInfo"), "0");
    EXPECT_EQ(Text(settings, IDC_LOG_SERVER), "") << "no server shows empty after the re-read";
    // Cleared before the request; a true left from an earlier call would end the wait at once and
    // g_logServer would be read too early.
    g_trapLogDone = false;
    ASSERT_EQ(PlugGetTrapLogInfo(kDevice, OnTrapLog, 0, nullptr), 0);
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_trapLogDone; }));
    EXPECT_EQ(g_logServer, "0.0.0.0");
}

TEST_F(LogPageTest, PortZeroShowsEmptyAndFailsTheIntegerCheckWithEnableChecked) {
    SetEmailState();
    Set("sys/log/email/port", "0");
    ShowClean();
    EXPECT_TRUE(Checked(email, IDC_EMAIL_ENABLE));
    EXPECT_EQ(Text(email, IDC_EMAIL_PORT), "");
    Save();
    // The stored "0" is shown as an empty edit, and an empty edit is no integer. Saving the pane
    // untouched therefore fails while Enable is ticked.
    EXPECT_EQ(boxes, Strings{"Please enter an integer."});
    EXPECT_EQ(Writes(), "");

    boxes.clear();
    SetText(email, IDC_EMAIL_PORT, "70000");
    Save();
    EXPECT_EQ(boxes, Strings{"Please enter an integer between 1 and 65535."});
    boxes.clear();
    // A valid port lets the save get past the port checks to the address check. One box per save
    // shows that checking stops at the first failure.
    SetText(email, IDC_EMAIL_PORT, "587");
    SetText(email, IDC_EMAIL_FROM, "not-an-address");
    Save();
    EXPECT_EQ(boxes, Strings{"Wrong Email Address !"});
    EXPECT_EQ(Writes(), "");
}

TEST_F(LogPageTest, WithEnableUncheckedNothingIsValidatedAndTextsAreCutToTheirField) {
    SetEmailState();
    Set("sys/log/email/enable", "0");
    Set("sys/log/email/port", "0");
    ShowClean();
    for (int id : {IDC_EMAIL_FROM, IDC_EMAIL_TO, IDC_EMAIL_SERVER, IDC_EMAIL_PASSWORD})
        EXPECT_EQ(Limit(email, id), 255) << id;
    EXPECT_LE(Limit(email, IDC_EMAIL_USER), 255);
    // The edit limit holds for typing, not for text set by the program, so 300 characters can get
    // in. The save then has to cut them to the 255 expected below.
    const std::string longText(300, 's');
    SetText(email, IDC_EMAIL_SERVER, longText.c_str());
    SetText(email, IDC_EMAIL_FROM, "not-an-address");
    SetText(email, IDC_EMAIL_TO, "");
    SetText(email, IDC_EMAIL_PASSWORD, "one-pw-9");
    // Differs from the password on purpose. With Enable off the two are not compared, and the
    // password is saved all the same.
    SetText(email, IDC_EMAIL_CONFIRM, "other");
    Save();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(Value("sys/log/email/smtpserver"), std::string(255, 's'));
    EXPECT_EQ(Value("sys/log/email/from"), "not-an-address");
    EXPECT_EQ(Value("sys/log/email/to"), "");
    // The port edit was empty, and an empty port is saved as "0", the reverse of how it is shown.
    EXPECT_EQ(Value("sys/log/email/port"), "0");
    EXPECT_EQ(Value("sys/log/email/password"), "one-pw-9");
    EXPECT_EQ(Value("sys/log/email/enable"), "0");
    EXPECT_EQ(Value("sys/log/email/schedule"), "2.5");
    // The journal records that the password changed but never its text, which the next check
    // confirms.
    EXPECT_NE(Writes().find("sys/log/email/password=(changed)"), std::string::npos);
    EXPECT_EQ(Writes().find("one-pw-9"), std::string::npos) << "no password in the journal";
}

TEST_F(LogPageTest, PassingThroughBothPasswordEditsKeepsTheStoredPassword) {
    SetEmailState();
    // IsWindowVisible below needs every parent to be shown as well, so the frame cannot stay
    // hidden in this test.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    ShowClean();
    page->m_wndTab.SetCurSel(1);
    // SetCurSel changes the tab without sending TCN_SELCHANGE, so the page would not switch its
    // panes. The notification is built and sent by hand.
    NMHDR notify = {page->m_wndTab.m_hWnd, IDC_LOG_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    page->SendMessage(WM_NOTIFY, IDC_LOG_TAB, reinterpret_cast<LPARAM>(&notify));
    ASSERT_TRUE(tab->IsWindowVisible());
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(Text(email, IDC_EMAIL_PASSWORD), "stored-pw");

    // Focus empties a password edit, and leaving it with nothing typed brings the stored text
    // back. Without that, merely tabbing through would save an empty password.
    email->GetDlgItem(IDC_EMAIL_PASSWORD)->SetFocus();
    EXPECT_EQ(Text(email, IDC_EMAIL_PASSWORD), "") << "emptied by the focus";
    email->GetDlgItem(IDC_EMAIL_CONFIRM)->SetFocus();
    EXPECT_EQ(Text(email, IDC_EMAIL_PASSWORD), "stored-pw") << "left with nothing typed";
    EXPECT_EQ(Text(email, IDC_EMAIL_CONFIRM), "");
    email->GetDlgItem(IDC_EMAIL_FROM)->SetFocus();
    EXPECT_EQ(Text(email, IDC_EMAIL_CONFIRM), "stored-pw");
    Save();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_NE(Writes().find("sys/log/email/password=(unchanged)"), std::string::npos) << Writes();
    EXPECT_EQ(Value("sys/log/email/password"), "stored-pw");

    // What is typed stays.
    apEmuClearJournals();
    for (int id : {IDC_EMAIL_PASSWORD, IDC_EMAIL_CONFIRM}) {
        // Focus first, then the text: set the other way round, the text would be emptied by the
        // focus.
        email->GetDlgItem(id)->SetFocus();
        SetText(email, id, "new-pw");
    }
    // Moves the focus out of the Confirm edit, so that leaving it after typing is also tested
    // before the save.
    email->GetDlgItem(IDC_EMAIL_FROM)->SetFocus();
    Save();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(Value("sys/log/email/password"), "new-pw");
}

TEST_F(LogPageTest, TheSchedulePaneOffersHalfHoursAndKeepsItsFieldCut) {
    SetEmailState();
    ShowClean();
    CEmailScheduleDlg* schedule = tab->m_pEmailSchedule;
    CWnd* combo = schedule->GetDlgItem(IDC_SCHEDULE);
    // From 0 to 24 hours in half-hour steps: 48 steps and the starting 0. The index is twice the
    // hours, so 23.5 is entry 47.
    ASSERT_EQ(combo->SendMessage(CB_GETCOUNT), 49);
    EXPECT_EQ(ComboText(combo, 0), "0");
    EXPECT_EQ(ComboText(combo, 1), "0.5");
    EXPECT_EQ(ComboText(combo, 47), "23.5");
    EXPECT_EQ(ComboText(combo, 48), "24");
    EXPECT_EQ(combo->GetWindowTextString(), "2.5") << "the device's schedule";
    const struct {
        const char* text;
        // A text must select the entry equal to it, not one that merely begins with it: "1" also
        // begins "12.5", and "2" also begins "2.5" and "24".
        const char* selected;
    } cases[] = {{"1", "1"}, {"12.5", "12.5"}, {"0", "0"}, {"2", "2"}, {"24", "24"}};
    for (const auto& c : cases) {
        schedule->SetSchedule(c.text);
        EXPECT_EQ(combo->GetWindowTextString(), c.selected) << c.text;
    }
    // Room for two characters and the terminator, so "12.5" comes back as "12". The call still
    // returns true, so a caller cannot tell from the result that the text was cut.
    char field[3];
    schedule->SetSchedule("12.5");
    EXPECT_TRUE(schedule->GetSchedule(field, sizeof field));
    EXPECT_STREQ(field, "12");
}

TEST_F(LogPageTest, PanesLieInThePageAndTheSettingsStack) {
    CRect client;
    page->GetClientRect(&client);
    const CRect pane = RectIn(view, page);
    // CRect takes left, top, right and bottom, so the pane is 10 narrower and 40 lower than the
    // page's client area. The settings tab below uses 5 and 45 instead.
    EXPECT_EQ(pane, CRect(3, 24, 3 + client.Width() - 10, 24 + client.Height() - 40));
    const CRect settings = RectIn(tab, page);
    EXPECT_EQ(settings, CRect(3, 24, 3 + client.Width() - 5, 24 + client.Height() - 45));
    const CRect list = RectIn(&view->m_wndList, view);
    EXPECT_EQ(list, CRect(0, 40, pane.Width(), pane.Height())) << "the list ends with its pane";
    // The columns take 2/8, 1/8 and 5/8 of the width and fill it together: 800 wide gives 200, 100
    // and 500.
    EXPECT_EQ(view->m_wndList.GetColumnWidth(0), pane.Width() / 4);
    EXPECT_EQ(view->m_wndList.GetColumnWidth(1), pane.Width() / 8);
    EXPECT_EQ(view->m_wndList.GetColumnWidth(2), pane.Width() * 5 / 8);
    EXPECT_EQ(RectIn(view->GetDlgItem(IDC_LOG_CLEAR), view).TopLeft(), CPoint(pane.Width() / 2, 8));
    EXPECT_EQ(RectIn(view->GetDlgItem(IDC_LOG_REFRESH), view).TopLeft(), CPoint(pane.Width() / 2 + 70, 8));
    const DWORD styles = view->m_wndList.GetExtendedStyle();
    EXPECT_EQ(styles & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_ONECLICKACTIVATE),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_ONECLICKACTIVATE));

    CConfigPageDlg* const stacked[] = {tab->m_pLogSettings, tab->m_pEmailNotification, tab->m_pEmailSchedule};
    int top = 0;
    // Each pane must begin exactly where the one before it ends. After the loop, top is the bottom
    // of the last pane, and the scroller's content has to reach 70 beyond it to take in the Save
    // button.
    for (CConfigPageDlg* p : stacked) {
        const CRect rect = RectIn(p, tab);
        EXPECT_EQ(rect.TopLeft(), CPoint(0, top));
        top = rect.bottom;
    }
    const CRect schedule = RectIn(tab->m_pEmailSchedule, tab);
    EXPECT_EQ(RectIn(tab->GetDlgItem(IDC_LOG_SAVE), tab).TopLeft(),
              CPoint(schedule.Width() - 150, schedule.bottom + 20));
    EXPECT_EQ(tab->m_pScroller->ContentHeight(), top + 70);

    // The title statics on the header colour.
    const struct {
        CConfigPageDlg* pane;
        int title;
    } titles[] = {{tab->m_pLogSettings, IDC_LOG_SETTINGS_TITLE},
                  {tab->m_pEmailNotification, IDC_EMAIL_TITLE},
                  {tab->m_pEmailSchedule, IDC_SCHEDULE_TITLE}};
    for (const auto& t : titles) {
        HWND title = t.pane->GetDlgItem(t.title)->m_hWnd;
        HDC dc = ::GetDC(title);
        // The message that Windows sends before drawing a static is sent here by hand. The pane
        // has to return a brush of the header colour and set the same colour as the text
        // background, or the text would stand on a patch of another colour.
        auto brush = reinterpret_cast<HBRUSH>(
            t.pane->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(title)));
        LOGBRUSH logBrush = {};
        ASSERT_TRUE(::GetObjectA(brush, sizeof logBrush, &logBrush)) << t.title;
        EXPECT_EQ(logBrush.lbColor, RGB(0xC8, 0xC8, 0xC8)) << t.title;
        EXPECT_EQ(::GetBkColor(dc), RGB(0xC8, 0xC8, 0xC8)) << t.title;
        ::ReleaseDC(title, dc);
    }
}

TEST_F(LogPageTest, ASecondWindowOpenedWhileOneIsUpLeavesTheFirstReceiverServing) {
    const int port = page->m_pTftpServer->GetPort();
    // Makes the second page ask for the port that the first one already holds.
    g_nLogTftpPort = port;
    auto* second = new CModelLogDlg(nullptr);
    ASSERT_TRUE(second->Create(IDD_LOG, g_pView));
    EXPECT_EQ(second->m_pTftpServer->GetPort(), 0) << "its port is taken: no receiver";
    second->DestroyWindow();  // frees itself
    EXPECT_EQ(page->m_pTftpServer->GetPort(), port);
    // A full show after the second page is gone proves that the first server still receives, not
    // just that it still reports its port.
    Show();
    EXPECT_EQ(Rows(), kListed);
}

// The page's server on UDP port 69 itself, where this user may bind it.
class LogPagePort69Test : public LogPageTest {
protected:
    // Set in the constructor, because the fixture's SetUp opens the window and with it the page's
    // server.
    LogPagePort69Test() { tftpPort = 69; }
    void SetUp() override {
        WSADATA data;
        // Winsock is started here for the probe alone, since the window has not been opened yet.
        // The matching WSACleanup below ends that use.
        WSAStartup(MAKEWORD(2, 0), &data);
        SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        sockaddr_in local = {};
        local.sin_family = AF_INET;
        local.sin_port = htons(69);
        const bool free = bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
        // The probe has to give the port back before the page's server asks for it.
        closesocket(probe);
        WSACleanup();
        if (!free) GTEST_SKIP() << "UDP port 69 cannot be bound here (no right to it, or in use)";
        LogPageTest::SetUp();
    }
    void TearDown() override {
        // After a skip the base SetUp never ran, so there is no window or device for the base
        // TearDown to take down.
        if (!IsSkipped()) LogPageTest::TearDown();
    }
};

TEST_F(LogPagePort69Test, TheLogArrivesOverPort69) {
    ASSERT_EQ(page->m_pTftpServer->GetPort(), 69);
    apEmuSetTftpPort(69);
    Show();
    EXPECT_EQ(Rows(), kListed);
}

TEST(LogTransferCallbackTest, OnlyTheLogFileFromTheManagedDeviceIsLetIn) {
    // Both are globals that outlive this test, so they are saved here and put back at the end.
    const CString savedDevice = theApp.m_strDeviceAddress, savedLan = g_strDeviceIpAddress;
    theApp.m_strDeviceAddress = "127.0.0.62";
    g_strDeviceIpAddress = "127.0.0.63";
    const struct {
        int event;
        const char* name;
        const char* peer;
        bool accepted;
    } cases[] = {
        {KVTFTP_WRITE_REQUEST, "LogFile.RD", "127.0.0.62", true},
        {KVTFTP_WRITE_REQUEST, "logfile.rd", "127.0.0.62", true},
        {KVTFTP_WRITE_REQUEST, "LogFile.RD", "127.0.0.63", true},  // the device's LAN address
        {KVTFTP_WRITE_REQUEST, "SNTPFile.RD", "127.0.0.62", false},
        {KVTFTP_WRITE_REQUEST, "LogFile.RD.bak", "127.0.0.62", false},
        {KVTFTP_WRITE_REQUEST, "LogFile.RD", "127.0.0.9", false},
        {KVTFTP_WRITE_REQUEST, "LogFile.RD", "127.0.0.1", false},
        {KVTFTP_TRANSFER_END, "SNTPFile.RD", "127.0.0.9", true},  // only requests are decided
    };
    for (const auto& c : cases) {
        KvTFTPMsg msg = {};
        msg.event = c.event;
        std::strcpy(msg.fileName, c.name);
        std::strcpy(msg.peerAddress, c.peer);
        // Starts as true, so a refusal must come from the callback itself, and an event it does
        // not decide on leaves the value alone.
        bool accept = true;
        CLogDlg::OnTftpMessage(&msg, accept);
        EXPECT_EQ(accept, c.accepted) << c.name << " from " << c.peer;
    }
    // With both addresses empty, a plain comparison would match the empty peer of the next message
    // and let it in.
    theApp.m_strDeviceAddress.Empty();
    g_strDeviceIpAddress.Empty();
    KvTFTPMsg unknown = {};
    unknown.event = KVTFTP_WRITE_REQUEST;
    std::strcpy(unknown.fileName, "LogFile.RD");
    bool accept = true;
    CLogDlg::OnTftpMessage(&unknown, accept);
    EXPECT_FALSE(accept) << "no managed device yet: an empty peer matches nothing";
    theApp.m_strDeviceAddress = savedDevice;
    g_strDeviceIpAddress = savedLan;
}

TEST(LogLineTest, LinesSplitAtTheirMarkers) {
    // Time is trimmed of spaces and the "|", the message is kept as it is: "  12:00:01  | [Notice]
    // spaced " gives "12:00:01" and " spaced ". Without brackets, "Last" begins the message. A
    // bracket that never closes, or closes before it opens, gives no priority and stays in the
    // message.
    const struct {
        const char* line;
        const char* time;
        const char* priority;
        const char* message;
    } cases[] = {
        {"2016/05/30 12:00:01 | [Notice]System started", "2016/05/30 12:00:01", "Notice", "System started"},
        {"  12:00:01  | [Notice] spaced ", "12:00:01", "Notice", " spaced "},
        {"12:00:02x[Warning]up", "12:00:02", "Warning", "up"},  // the character ahead of "[" is lost
        {"12:00:03 Last message repeated", "12:00:03", "", "Last message repeated"},
        {"[Notice]at the start", "", "Notice", "at the start"},
        {"Last at the start", "", "", "Last at the start"},
        {"no marker", "", "", "no marker"},
        {"t | no brackets", "t", "", "no brackets"},
        {"t | [unclosed", "t", "", "[unclosed"},
        {"t | ]before[ after", "t", "", "]before[ after"},
        {"t | [Info]", "t", "Info", ""},
        {"t | [Info]a [b] c", "t", "Info", "a [b] c"},
        {"t|[Info]m", "t", "Info", "m"},
    };
    for (const auto& c : cases) {
        const LogLine split = SplitLogLine(c.line);
        EXPECT_EQ(split.time, c.time) << c.line;
        EXPECT_EQ(split.priority, c.priority) << c.line;
        EXPECT_EQ(split.message, c.message) << c.line;
    }
}

}  // namespace
