// The Time and Date page inside the configuration window, against an
// emulated device, with the computer's clock set by the test: loading,
// enabling, the NTP server check, the manual time, the zone flags and the
// panel layout.
#include "PageWindowFixture.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "ModuleFolder.h"
#include "TimeDateDlg.h"
#include "afxtime.h"

namespace {

// The tests put values into an emulated device, show the page so that it loads them, act on its
// three panels and then compare the controls, or save and compare the lines written to the device.
// The zone, NTP and manual panels depend on each other: the NTP check decides which side is
// enabled, and a flag per zone, read from a file when the page is built, decides about daylight
// saving. The computer's clock comes from a member of the fixture, so the manual lists show known
// times. The last fixtures swap the flag file before the window is built.
const char kDevice[] = "127.0.0.64";
const char kWarning[] = "Warning";
const char kInvalidServer[] = "Please input valid NTP Server.";
const char kInvalidCharacters[] = "There have some Invalid Character,Please checked!";
const char kInvalidDomain[] = "Please input valid NTP Server Domain.";
const char kEmptyServer[] = "Invalid NTP server !";
const char kKeyChars[] = "There are some invalid characters !";
// Eight pieces, one for each list in m_cbDates: month, week, weekday and hour of the start, then
// the same for the end.
const char kStandardDates[] = "Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am";
// Zones whose regions keep daylight saving time, and others.
const int kZoneWithDst = 5;      // Pacific Time
// Zone numbers count from 1, so zone 3 has its flag at index 2 and is the third entry of the list.
const int kZoneWithoutDst = 3;   // Hawaii

using Strings = std::vector<std::string>;

struct DeviceValue {
    const char* path;
    const char* value;
};

// NTP on, a zone with daylight saving, every value set.
const DeviceValue kLoadedState[] = {
    {"time/syncwith", "2"},
    {"time/ntpserver/ip", "pool.ntp.korvane.example"},
    {"sys/systime", "2016/05/30 12:00:00"},
    {"time/daylightsaving", "1"},
    {"time/dstoffset", "5"},
    {"time/dstdates", kStandardDates},
    {"time/timezone", "5"},
};

struct ClockTime {
    int year, month, day, hour, minute, second;
};

// Fixture for the page and its three panels, with helpers that work the controls as an operator
// would and read the journals back.
class TimeDatePageTest : public PageWindowFixture {
protected:
    TimeDatePageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        // The clock is set and the seam installed before the window is built, so nothing built
        // there sees the real time. The lambda reads the member at each call, so a later
        // SetClock() takes effect without installing it again.
        SetClock({2014, 3, 9, 7, 5, 0});
        AfxSetClockSeam([this] { return clock; });
        PageWindowFixture::SetUp();
        // Only stored in the device here; a test calls Show() to bring the values into the
        // controls.
        for (const DeviceValue& v : kLoadedState) Set(v.path, v.value);
        page = static_cast<CTimeDateDlg*>(ViewPage(&CZRX4410View::m_pTimeDatePage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x40004);
        zone = page->m_pTimeZone;
        ntp = page->m_pNtp;
        manual = page->m_pDateTime;
    }
    // The window goes first, while the clock is still in place. The seam must then be removed,
    // because its lambda points to this fixture object, which is destroyed after the test.
    void TearDown() override {
        PageWindowFixture::TearDown();
        AfxSetClockSeam(nullptr);
    }
    void SetClock(const ClockTime& t) { clock = CTime(t.year, t.month, t.day, t.hour, t.minute, t.second).GetTime(); }
    // A failed assertion leaves only this helper, not the calling test, which goes on with the old
    // value.
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    void Show() { Reshow(page); }
    // Clears the records first, so that Wrote(), Calls() and boxes speak about this one save.
    void Save() {
        apEmuClearJournals();
        boxes.clear();
        boxCaptions.clear();
        Click(page, IDC_TIME_SAVE);
        FinishRequests();
    }
    // A list without a selection gives an empty text instead of an invalid index.
    static std::string Selected(const CComboBox& list) {
        const int at = list.GetCurSel();
        return at < 0 ? std::string() : std::string(list.GetLBTextString(at).GetString());
    }
    static bool Enabled(const CWnd& wnd) { return wnd.IsWindowEnabled() != FALSE; }
    static bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }
    // Picks an entry as the operator does: the selection, then its notification.
    static void Pick(CWnd* panel, CComboBox& list, const char* text) {
        // SelectString matches the beginning of an entry, ignoring case, and takes the first hit
        // after the start: "5" finds "5" before "50" only because the list is in ascending order.
        ASSERT_GE(list.SelectString(-1, text), 0) << text;
        // Selecting from code does not send CBN_SELCHANGE, so without this message the panel would
        // not react to the new entry.
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list.m_hWnd));
    }
    void SetNtp(bool on) {
        // SetCheck alone notifies nobody; the click that follows makes the panel act on the state
        // set here.
        ntp->m_chkNtpEnable.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
        Click(ntp, IDC_TIME_NTP_ENABLE);
    }
    void SetServer(const char* text) { ntp->m_editServer.SetWindowText(text); }
    std::string ServerText() const { return ntp->m_editServer.GetWindowTextString().GetString(); }
    // The manual lists, "Y M D h m s" as texts.
    std::string ManualLists() const {
        return Selected(manual->m_cbYear) + " " + Selected(manual->m_cbMonth) + " " + Selected(manual->m_cbDay) +
               " " + Selected(manual->m_cbHour) + " " + Selected(manual->m_cbMinute) + " " +
               Selected(manual->m_cbSecond);
    }
    // Joins the lists in the form of the device's "time/dstdates" text, so the result can be
    // compared with what was loaded or saved.
    std::string DatesLists() const {
        std::string text;
        for (const CComboBox& list : zone->m_cbDates) text += (text.empty() ? "" : ",") + Selected(list);
        return text;
    }
    bool DatesListsEnabled() const {
        for (const CComboBox& list : zone->m_cbDates)
            if (!Enabled(list)) return false;
        return true;
    }
    // Not the opposite of DatesListsEnabled(): when some lists are enabled and others not, both
    // return false, so a mixed state fails either check.
    bool DatesListsDisabled() const {
        for (const CComboBox& list : zone->m_cbDates)
            if (Enabled(list)) return false;
        return true;
    }
    // Calls of the library's functions since the journals were cleared.
    int Calls(const char* name) const {
        const std::string journal = testing_support::Journal(apEmuCallJournal);
        int count = 0;
        // The journal has one name per line. The newline after the name excludes longer names that
        // begin with it, and the test for a preceding newline excludes names that end with it.
        for (size_t at = 0; (at = journal.find(std::string(name) + "\n", at)) != std::string::npos; ++at)
            if (at == 0 || journal[at - 1] == '\n') ++count;
        return count;
    }
    // The newlines on both sides make this a whole-line match, so "time/timezone=3" is not found
    // in "time/timezone=30".
    bool Wrote(const std::string& line) const { return ("\n" + Writes()).find("\n" + line + "\n") != std::string::npos; }
    // Gives the rectangle in the page's client coordinates, so that controls inside different
    // panels can be compared.
    CRect RectOf(const CWnd& wnd) const {
        CRect rect;
        wnd.GetWindowRect(&rect);
        page->ScreenToClient(&rect);
        return rect;
    }

    // What the clock seam returns, in seconds; changed through SetClock().
    std::time_t clock = 0;
    CTimeDateDlg* page = nullptr;
    CTimeZoneDlg* zone = nullptr;
    CNtpDlg* ntp = nullptr;
    CDateTimeDlg* manual = nullptr;
};

// Loading.

TEST_F(TimeDatePageTest, LoadShowsTheDeviceSettingsAndTheComputersClock) {
    Show();
    // The current time shows the device's text unchanged, while the manual lists below take the
    // computer's clock.
    EXPECT_EQ(zone->GetDlgItem(IDC_TIME_CURRENT)->GetWindowTextString(), "2016/05/30 12:00:00");
    EXPECT_EQ(Selected(zone->m_cbZone), "(GMT-08:00) Pacific Time (US & Canada); Tijuana");
    EXPECT_TRUE(Checked(zone->m_chkDst));
    // The offset travels as a number: "5" from the device is shown as "+1:00", and a save sends 5
    // again.
    EXPECT_EQ(Selected(zone->m_cbOffset), "+1:00");
    EXPECT_EQ(DatesLists(), kStandardDates);
    EXPECT_TRUE(Checked(ntp->m_chkNtpEnable));
    EXPECT_EQ(ServerText(), "pool.ntp.korvane.example");
    EXPECT_EQ(ManualLists(), "2014 Mar 9 7 5 0");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimeDatePageTest, ZoneOutsideTheListSelectsNoneKeepsTheCheckAndSendsZero) {
    const struct {
        const char* zone;
        const char* dst;
    } cases[] = {{"0", "1"}, {"76", "1"}, {"0", "0"}, {"76", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " dst " + c.dst);
        // With zone 30 selected first, the -1 below must come from the load itself and not from a
        // list that never had a selection.
        Set("time/timezone", "30");  // a selection that the load must clear
        Show();
        Set("time/timezone", c.zone);
        Set("time/daylightsaving", c.dst);
        Show();
        EXPECT_EQ(zone->m_cbZone.GetCurSel(), -1);
        // With no zone selected there is no flag to clear the check, so it shows what the device
        // holds.
        EXPECT_EQ(Checked(zone->m_chkDst), std::string(c.dst) == "1");
        Save();
        // The number sent is the list index plus 1, so no selection, -1, goes out as 0, for "76"
        // as well as for "0".
        EXPECT_TRUE(Wrote("time/timezone=0"));
        EXPECT_TRUE(Wrote(std::string("time/daylightsaving=") + c.dst));
    }
}

TEST_F(TimeDatePageTest, DatesTextSelectsByPiecesAndKeepsTheRest) {
    const struct {
        const char* dates;
        const char* shown;
    } cases[] = {
        // More than eight pieces: the first eight.
        {"Apr,3rd,Mon,3 am,Oct,4th,Fri,4 pm,Dec", "Apr,3rd,Mon,3 am,Oct,4th,Fri,4 pm"},
        // Fewer: the other lists keep what they showed.
        {"Jun,5th,Sat", "Jun,5th,Sat,2 am,Nov,1st,Sun,2 am"},
        // Beginnings of entries, any case, blanks at both ends trimmed.
        {"  feb,2N,th,11 p,de,5,SA,12 P  ", "Feb,2nd,Thu,11 pm,Dec,5th,Sat,12 pm"},
        // A piece that matches nothing leaves its list.
        {"Mai,9th,Sun,2 am,Nov,1st,Sun,noon", "Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am"},
        // An empty text leaves every list.
        {"   ", "Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dates);
        // Gives all eight lists a known content, so that a list left alone can be recognised.
        // After "Jun,5th,Sat" the first three lists change and the other five still show "2
        // am,Nov,1st,Sun,2 am".
        Set("time/dstdates", kStandardDates);
        Show();
        Set("time/dstdates", c.dates);
        Show();
        EXPECT_EQ(DatesLists(), c.shown);
        // A save sends what the lists show, not the text that was loaded, so shortened or
        // unmatched pieces go back as full entries.
        Save();
        EXPECT_TRUE(Wrote(std::string("time/dstdates=") + c.shown));
    }
}

TEST_F(TimeDatePageTest, ZoneWithoutDaylightSavingClearsAndDisablesItsControls) {
    Set("time/timezone", std::to_string(kZoneWithoutDst).c_str());
    Show();
    EXPECT_FALSE(Checked(zone->m_chkDst)) << "the device's 1 is cleared";
    EXPECT_FALSE(Enabled(zone->m_chkDst));
    EXPECT_TRUE(DatesListsDisabled());
    // The zone list has to stay usable, or the operator could not leave a zone without daylight
    // saving.
    EXPECT_TRUE(Enabled(zone->m_cbZone));
    Save();
    EXPECT_TRUE(Wrote("time/daylightsaving=0"));
    EXPECT_TRUE(Wrote("time/timezone=3"));
}

// Enabling.

TEST_F(TimeDatePageTest, NtpDecidesBetweenTheZoneSideAndTheManualPanel) {
    // The daylight saving check needs both conditions: NTP on and a zone whose flag is set. Only
    // the first of the four combinations has both.
    const struct {
        const char* ntp;
        int zone;
        bool dstEnabled;
    } cases[] = {
        {"2", kZoneWithDst, true},
        {"2", kZoneWithoutDst, false},
        {"0", kZoneWithDst, false},
        {"0", kZoneWithoutDst, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ntp ") + c.ntp + " zone " + std::to_string(c.zone));
        Set("time/syncwith", c.ntp);
        Set("time/timezone", std::to_string(c.zone).c_str());
        Show();
        const bool on = std::string(c.ntp) != "0";
        EXPECT_EQ(Checked(ntp->m_chkNtpEnable), on);
        EXPECT_EQ(Enabled(ntp->m_editServer), on);
        EXPECT_EQ(Enabled(*manual), !on);
        // The controls are checked one by one, because disabling a parent window does not change
        // the enabled state that its children report.
        for (int id : {IDC_TIME_YEAR, IDC_TIME_MONTH, IDC_TIME_DAY, IDC_TIME_HOUR, IDC_TIME_MINUTE, IDC_TIME_SECOND,
                       IDC_TIME_COPY_COMPUTER})
            EXPECT_EQ(Enabled(*manual->GetDlgItem(id)), !on) << id;
        EXPECT_EQ(Enabled(zone->m_cbZone), on);
        EXPECT_EQ(Enabled(zone->m_chkDst), c.dstEnabled);
        // The dates lists need a third condition, the check itself. It is set in the first case,
        // where the device holds 1 and the zone keeps daylight saving time.
        EXPECT_EQ(DatesListsEnabled(), c.dstEnabled && Checked(zone->m_chkDst));
        if (!c.dstEnabled) {
            EXPECT_TRUE(DatesListsDisabled());
        }
    }
}

TEST_F(TimeDatePageTest, OperatorSwitchesNtpZoneAndDaylightSaving) {
    Show();
    SetNtp(false);
    EXPECT_TRUE(Enabled(*manual));
    EXPECT_TRUE(Enabled(manual->m_cbYear));
    EXPECT_FALSE(Enabled(zone->m_cbZone));
    EXPECT_FALSE(Enabled(zone->m_chkDst));
    EXPECT_TRUE(DatesListsDisabled());
    EXPECT_FALSE(Enabled(ntp->m_editServer));

    SetNtp(true);
    EXPECT_FALSE(Enabled(*manual));
    EXPECT_FALSE(Enabled(manual->m_cbYear));
    EXPECT_TRUE(Enabled(zone->m_cbZone));
    EXPECT_TRUE(Enabled(zone->m_chkDst));
    // Switching NTP off and on again has not touched the check, otherwise the lists would stay
    // disabled here.
    EXPECT_TRUE(DatesListsEnabled());

    // A zone without daylight saving clears the check; one with it enables it again.
    Pick(zone, zone->m_cbZone, "(GMT-10:00) Hawaii");
    EXPECT_FALSE(Checked(zone->m_chkDst));
    EXPECT_FALSE(Enabled(zone->m_chkDst));
    EXPECT_TRUE(DatesListsDisabled());
    Pick(zone, zone->m_cbZone, "(GMT-09:00) Alaska");
    EXPECT_TRUE(Enabled(zone->m_chkDst));
    // Alaska allows daylight saving again, but the check that Hawaii cleared does not come back;
    // the operator has to set it.
    EXPECT_FALSE(Checked(zone->m_chkDst));
    EXPECT_TRUE(DatesListsDisabled());

    // The check decides about the dates lists.
    zone->m_chkDst.SetCheck(BST_CHECKED);
    Click(zone, IDC_TIME_DST_ENABLE);
    EXPECT_TRUE(DatesListsEnabled());
    zone->m_chkDst.SetCheck(BST_UNCHECKED);
    Click(zone, IDC_TIME_DST_ENABLE);
    EXPECT_TRUE(DatesListsDisabled());
}

// The NTP server check.

TEST_F(TimeDatePageTest, ServerCheckWithNtpOn) {
    const struct {
        const char* server;
        const char* refusal;  // nullptr: sent
    } cases[] = {
        {"0.0.0.0", kInvalidServer},
        {"1.2.3.255", kInvalidServer},
        {"127.0.0.1", kInvalidServer},
        {"192.0.2.10", nullptr},
        {"pool.ntp.korvane.example", nullptr},  // four labels, not numbers
        {"ntp-1.korvane.com", kInvalidCharacters},
        {"ntp_1.korvane.com", kInvalidCharacters},
        {"ntp.korvane.example", kInvalidDomain},
        {"ntp.korvane.COM", nullptr},
        {"time.korvane.tw", nullptr},
        {"korvane.example", nullptr},             // one dot: unchecked
        {"a-1.b.c.d.example", nullptr},           // four dots: unchecked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        // Reloads the page for each case, because a refusal leaves the server field empty.
        Show();
        SetServer(c.server);
        Save();
        if (c.refusal) {
            EXPECT_EQ(boxes, Strings{c.refusal});
            EXPECT_EQ(boxCaptions, Strings{kWarning});
            // A refusal empties the field and returns the focus to it, so the operator can type a
            // new server at once.
            EXPECT_EQ(ServerText(), "");
            EXPECT_EQ(::GetFocus(), ntp->m_editServer.m_hWnd);
            // The refusal comes before the values are handed to the library, so there is no call
            // and nothing is written.
            EXPECT_EQ(Calls("apSysTimeConfigSet"), 0);
            EXPECT_EQ(Writes(), "");
        } else {
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
            EXPECT_TRUE(Wrote(std::string("time/ntpserver/ip=") + c.server));
        }
    }
}

TEST_F(TimeDatePageTest, ServerWithNtpOffIsSentAsItStands) {
    Set("time/syncwith", "0");
    // The same address is refused while NTP is on; with NTP off the server check is skipped and
    // the value is written back.
    Set("time/ntpserver/ip", "0.0.0.0");
    Show();
    EXPECT_FALSE(Enabled(ntp->m_editServer));
    Save();
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_TRUE(Wrote("time/syncwith=0"));
    EXPECT_TRUE(Wrote("time/ntpserver/ip=0.0.0.0"));
    EXPECT_EQ(ServerText(), "0.0.0.0");
}

TEST_F(TimeDatePageTest, EmptyServerWarnsAndIsSentButBadCharactersSendNothing) {
    Show();
    SetServer("");
    Save();
    // Here the warning does not stop the save: the empty server and all the other values are still
    // sent.
    EXPECT_EQ(boxes, Strings{kEmptyServer});
    EXPECT_EQ(boxCaptions, Strings{kWarning});
    EXPECT_TRUE(Wrote("time/ntpserver/ip="));
    EXPECT_TRUE(Wrote("time/syncwith=2"));

    Show();
    SetServer("ntp server.example");  // one dot: past the server check, not the exchange
    Save();
    EXPECT_EQ(boxes, Strings{kKeyChars});
    // The blank is found before apSysTimeConfigSet is called, so none of the values goes out, not
    // just the server.
    EXPECT_EQ(Calls("apSysTimeConfigSet"), 0);
    EXPECT_EQ(Writes(), "");
}

// Manual time.

TEST_F(TimeDatePageTest, DayListFollowsTheMonthAndTheYear) {
    // A change of month or year gives the day list the length of that month. The chosen day stays
    // if it still exists, otherwise day 1 is selected: January 31 becomes April 1, February 29 of
    // 2012 becomes February 1 in 2013, but January 29 of 2012 stays 29 in February.
    const struct {
        const char* year;
        const char* month;
        const char* day;
        const char* toYear;   // the list changed, or nullptr
        const char* toMonth;  // the list changed, or nullptr
        const char* shown;
        int days;
    } cases[] = {
        {"2015", "Jan", "31", nullptr, "Apr", "1", 30},
        {"2015", "Jan", "31", nullptr, "Dec", "31", 31},
        {"2012", "Feb", "29", "2013", nullptr, "1", 28},
        {"2012", "Jan", "29", nullptr, "Feb", "29", 29},
        {"2015", "Mar", "15", nullptr, "Feb", "15", 28},
        {"2015", "Jan", "30", "2016", nullptr, "30", 31},
    };
    // Opens the manual panel, which is disabled while NTP is on.
    SetNtp(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + c.month + " " + c.day);
        Pick(manual, manual->m_cbYear, c.year);
        Pick(manual, manual->m_cbMonth, c.month);
        // The day comes after year and month, because those picks decide which days the list
        // contains: "29" in February exists only once 2012 is selected.
        ASSERT_GE(manual->m_cbDay.SelectString(-1, c.day), 0);
        if (c.toYear) Pick(manual, manual->m_cbYear, c.toYear);
        if (c.toMonth) Pick(manual, manual->m_cbMonth, c.toMonth);
        EXPECT_EQ(Selected(manual->m_cbDay), c.shown);
        EXPECT_EQ(manual->m_cbDay.GetCount(), c.days);
    }
}

TEST_F(TimeDatePageTest, ComputersThirtyFirstIsShownAfterAThirtyDayMonthWasPicked) {
    SetClock({2015, 12, 31, 23, 59, 58});
    Set("time/syncwith", "0");
    Show();
    // The day list now ends at 30. The load below must lengthen it for December before selecting
    // the day, or the 31st could not be found.
    Pick(manual, manual->m_cbMonth, "Apr");
    EXPECT_EQ(manual->m_cbDay.GetCount(), 30);
    Show();
    EXPECT_EQ(ManualLists(), "2015 Dec 31 23 59 58");

    Pick(manual, manual->m_cbMonth, "Sep");
    // Copying the computer's time has to lengthen the list in the same way, this time from
    // September.
    Click(manual, IDC_TIME_COPY_COMPUTER);
    EXPECT_EQ(ManualLists(), "2015 Dec 31 23 59 58");
    Save();
    // The manual time goes out as month-day-year with two-digit parts, unlike the lists, which
    // show hours and minutes without a leading zero.
    EXPECT_TRUE(Wrote("sys/systime=12-31-2015 23:59:58"));
}

TEST_F(TimeDatePageTest, SaveSendsTheSevenValuesOnceAndShowsTheClockAgain) {
    Set("time/syncwith", "0");
    Set("time/timezone", "28");
    Show();
    // Moves the clock after the load. The save must send the picked 2014 date, and the lists must
    // show the 2020 time afterwards, so the two cannot be confused.
    SetClock({2020, 11, 25, 18, 40, 12});
    Pick(manual, manual->m_cbYear, "2014");
    Pick(manual, manual->m_cbMonth, "Mar");
    ASSERT_GE(manual->m_cbDay.SelectString(-1, "9"), 0);
    ASSERT_GE(manual->m_cbHour.SelectString(-1, "7"), 0);
    ASSERT_GE(manual->m_cbMinute.SelectString(-1, "5"), 0);
    ASSERT_GE(manual->m_cbSecond.SelectString(-1, "0"), 0);
    Save();
    EXPECT_TRUE(boxes.empty());
    // Compares the whole journal, so an extra, repeated or reordered line fails too. The daylight
    // saving values are sent although NTP is off and their controls are disabled.
    EXPECT_EQ(Writes(),
              "time/syncwith=0\n"
              "time/ntpserver/ip=pool.ntp.korvane.example\n"
              "sys/systime=03-09-2014 07:05:00\n"
              "time/daylightsaving=1\n"
              "time/dstoffset=5\n"
              "time/dstdates=Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am\n"
              "time/timezone=28\n");
    EXPECT_EQ(Calls("apSysTimeConfigSet"), 1);
    // All seven values travel in a single set request.
    EXPECT_EQ(Calls("apSnmpSendSetRequest"), 1);
    EXPECT_EQ(Calls("apSnmpSendGetRequest"), 0) << "no read after the write";
    EXPECT_EQ(ManualLists(), "2020 Nov 25 18 40 12");
    // The device's time reads back as it was sent.
    Show();
    // The device keeps the text as it was written, so the current time now has the month first
    // instead of the year.
    EXPECT_EQ(zone->GetDlgItem(IDC_TIME_CURRENT)->GetWindowTextString(), "03-09-2014 07:05:00");
}

TEST_F(TimeDatePageTest, WithNtpOnTheDeviceKeepsItsTime) {
    Show();
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Calls("apSysTimeConfigSet"), 1);
    // This is the time the manual lists show from the fixture's clock; with NTP on it must not
    // reach the device.
    EXPECT_FALSE(Wrote("sys/systime=03-09-2014 07:05:00"));
    EXPECT_EQ(Value("sys/systime"), "2016/05/30 12:00:00");
    EXPECT_TRUE(Wrote("time/syncwith=2"));
}

TEST_F(TimeDatePageTest, ClockOutsideTheYearsSendsAnEmptyYear) {
    SetClock({2009, 12, 31, 23, 0, 9});
    Set("time/syncwith", "0");
    Show();
    // The year list has no 2009, so nothing is selected, while the other lists still follow the
    // clock.
    EXPECT_EQ(manual->m_cbYear.GetCurSel(), -1);
    Save();
    // The missing selection gives an empty text between the hyphen and the blank; the save is not
    // refused.
    EXPECT_TRUE(Wrote("sys/systime=12-31- 23:00:09"));
}

// Zone flags.

TEST_F(TimeDatePageTest, InstalledZoneFlagsTakeEffect) {
    const struct {
        int zone;
        int flag;
    } cases[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}, {10, 1}, {27, 1}, {31, 1}, {49, 0}, {57, 0}, {68, 1}, {73, 1},
                 {75, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The list of cases counts zones from 1 and the array from 0, so zone 75 reads index 74.
        EXPECT_EQ(zone->m_nZoneFlags[c.zone - 1], c.flag);
        Set("time/timezone", std::to_string(c.zone).c_str());
        // The device asks for daylight saving in every case, so a cleared check can only come from
        // the zone's flag.
        Set("time/daylightsaving", "1");
        Show();
        EXPECT_EQ(Enabled(zone->m_chkDst), c.flag != 0);
        EXPECT_EQ(Checked(zone->m_chkDst), c.flag != 0);
    }
    // The installed file names the zones in the list's order.
    std::ifstream file(std::string(ModuleDataFolder().GetString()) + "\\SNTPFile.RD");
    ASSERT_TRUE(file.is_open());
    std::string line;
    int count = 0;
    for (; std::getline(file, line); ++count) {
        // Fatal, so that a file with too many lines stops before an entry past the end of the list
        // is read.
        ASSERT_LT(count, zone->m_cbZone.GetCount());
        // Skips the flag digit and the blank after it; the rest of the line must equal the list
        // entry.
        EXPECT_EQ(line.substr(2), zone->m_cbZone.GetLBTextString(count).GetString()) << count + 1;
    }
    EXPECT_EQ(count, CTimeZoneDlg::kZoneCount);
}

TEST_F(TimeDatePageTest, AFlagFileThatCannotBeOpenedKeepsTheFlags) {
    // A copy of the flags taken before the failing load; an error must leave the array as it was,
    // not cleared or half filled.
    const std::vector<int> before(std::begin(zone->m_nZoneFlags), std::end(zone->m_nZoneFlags));
    EXPECT_FALSE(zone->LoadZoneFlags("NoSuchFile.RD"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\\ZRX-4410\\NoSuchFile.RD"), std::string::npos) << boxes[0];
    EXPECT_EQ(std::vector<int>(std::begin(zone->m_nZoneFlags), std::end(zone->m_nZoneFlags)), before);
    // A successful load returns TRUE and adds no box, so the count stays at the one error shown
    // before.
    EXPECT_TRUE(zone->LoadZoneFlags("SNTPFile.RD"));
    EXPECT_EQ(boxes.size(), 1u);
}

// Layout.

TEST_F(TimeDatePageTest, PanelsStackAboveTheSaveButton) {
    Show();
    const CRect zoneRect = RectOf(*zone), ntpRect = RectOf(*ntp), manualRect = RectOf(*manual);
    // The template's size is in dialog units. MapDialogRect turns it into pixels with the panel's
    // own font, so the test does not depend on the display settings.
    CRect zoneTemplate(0, 0, 418, 154);
    ::MapDialogRect(zone->m_hWnd, &zoneTemplate);
    EXPECT_EQ(zoneRect.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(zoneRect.Width(), zoneTemplate.Width());
    // The panel is 100 pixels lower than its template, and the NTP panel starts at that shortened
    // edge.
    EXPECT_EQ(zoneRect.Height(), zoneTemplate.Height() - 100);
    EXPECT_EQ(ntpRect.TopLeft(), CPoint(0, zoneRect.bottom));
    EXPECT_EQ(manualRect.TopLeft(), CPoint(0, ntpRect.bottom));
    const CRect save = RectOf(*page->GetDlgItem(IDC_TIME_SAVE));
    // The button is placed from the manual panel: 150 pixels left of its right edge and 10 below
    // its bottom.
    EXPECT_EQ(save.TopLeft(), CPoint(manualRect.Width() - 150, manualRect.bottom + 10));
    for (CWnd* panel : {static_cast<CWnd*>(zone), static_cast<CWnd*>(ntp), static_cast<CWnd*>(manual)})
        EXPECT_TRUE(panel->GetStyle() & WS_VISIBLE);
    // The dates rows lie below the shortened panel's edge.
    EXPECT_GT(RectOf(zone->m_cbDates[0]).top, zoneRect.bottom);
    // These controls exist but have no WS_VISIBLE. The style is read because IsWindowVisible()
    // would also depend on the parent windows.
    for (int id : {IDC_TIME_DST_OFFSET, IDC_TIME_DST_OFFSET_LABEL})
        EXPECT_FALSE(zone->GetDlgItem(id)->GetStyle() & WS_VISIBLE) << id;
    for (int id : {IDC_TIME_NTP_LIST, IDC_TIME_NTP_COPY, IDC_TIME_NTP_ADDRESS})
        EXPECT_FALSE(ntp->GetDlgItem(id)->GetStyle() & WS_VISIBLE) << id;
    EXPECT_EQ(ntp->GetDlgItem(IDC_TIME_NTP_LIST)->GetWindowTextString(), "Select NTP Server");
}

TEST_F(TimeDatePageTest, PanelHeadersArePaintedOnTheGreyBrush) {
    // The panel must both return a grey brush and set the grey background colour. The colour is
    // set to black first, so grey afterwards proves that the handler changed it.
    for (CWnd* panel : {static_cast<CWnd*>(zone), static_cast<CWnd*>(ntp), static_cast<CWnd*>(manual)}) {
        HDC dc = ::GetDC(panel->m_hWnd);
        ::SetBkColor(dc, RGB(0, 0, 0));
        const LRESULT brush = panel->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(panel->GetDlgItem(IDC_TIME_HEADER)->m_hWnd));
        // Reads the colour out of the brush, since the handle alone does not show it.
        LOGBRUSH info = {};
        ASSERT_NE(::GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof info, &info), 0);
        EXPECT_EQ(info.lbColor, RGB(0xC8, 0xC8, 0xC8));
        EXPECT_EQ(::GetBkColor(dc), RGB(0xC8, 0xC8, 0xC8));
        ::ReleaseDC(panel->m_hWnd, dc);
    }
    HDC dc = ::GetDC(zone->m_hWnd);
    const LRESULT header = zone->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(zone->GetDlgItem(IDC_TIME_HEADER)->m_hWnd));
    // Another static control of the same panel must get a different brush, or the whole panel
    // would turn grey.
    const LRESULT other = zone->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(zone->GetDlgItem(IDC_TIME_CURRENT)->m_hWnd));
    EXPECT_NE(other, header) << "only the header";
    ::ReleaseDC(zone->m_hWnd, dc);
}

// The zone-flag file replaced before the window and the page are built; the
// installed one is put back afterwards.
class ZoneFlagFileTest : public TimeDatePageTest {
protected:
    // The file has to be exchanged before the base class builds the window, because the page reads
    // its flags once, while it is being built.
    void SetUp() override {
        installed = std::string(ModuleDataFolder().GetString()) + "\\SNTPFile.RD";
        saved = installed + ".saved";
        // A run that ended early may have left the installed file aside.
        if (::GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES)
            ::MoveFileExA(saved.c_str(), installed.c_str(), MOVEFILE_REPLACE_EXISTING);
        ASSERT_TRUE(::MoveFileExA(installed.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING));
        // A null replacement leaves no file at all, which is the case of the missing file.
        if (replacement) {
            // Binary mode writes the replacement's line endings exactly as given, without turning
            // "\n" into "\r\n" a second time.
            std::ofstream file(installed, std::ios::binary);
            file << replacement;
        }
        TimeDatePageTest::SetUp();
    }
    // The window is closed before the files move. The delete does nothing when no replacement was
    // written, and the installed file then returns to its name for the tests that follow.
    void TearDown() override {
        TimeDatePageTest::TearDown();
        ::DeleteFileA(installed.c_str());
        EXPECT_TRUE(::MoveFileExA(saved.c_str(), installed.c_str(), MOVEFILE_REPLACE_EXISTING));
    }

    // Contents of the temporary file. A derived fixture sets it in its constructor, since SetUp()
    // already uses it.
    const char* replacement = nullptr;
    std::string installed;
    std::string saved;
};

// Leaves the replacement null, so the page is built without a flag file.
class MissingZoneFlagFileTest : public ZoneFlagFileTest {};

TEST_F(MissingZoneFlagFileTest, ShowsTheFileErrorWhenThePageIsBuiltAndNoZoneHasDaylightSaving) {
    // The box was shown during SetUp(), while the page was being built, so it is already here when
    // the test body starts.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(installed), std::string::npos) << boxes[0];
    // The low four bits of a box type hold its buttons; the mask ignores an icon in the higher
    // bits.
    EXPECT_EQ(boxTypes[0] & 0xF, static_cast<UINT>(MB_OK));
    for (int flag : zone->m_nZoneFlags) EXPECT_EQ(flag, 0);
    boxes.clear();
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    // Zone 5 normally allows daylight saving; with every flag 0 the check is disabled and the
    // device's 1 is cleared.
    EXPECT_FALSE(Enabled(zone->m_chkDst)) << "zone 5 without its flag";
    EXPECT_FALSE(Checked(zone->m_chkDst));
    EXPECT_TRUE(boxes.empty()) << "the file is read once, with the page";
}

class ShortZoneFlagFileTest : public ZoneFlagFileTest {
protected:
    // Six lines for the reader: a digit with a name, an empty line, one starting with a letter, a
    // bare digit, a zero, and a last line without a line ending.
    ShortZoneFlagFileTest() { replacement = "1 one\r\n\r\nx1 letter\r\n7\r\n0 zero\r\n1"; }
};

TEST_F(ShortZoneFlagFileTest, LinesGiveTheirDigitAndMissingLinesZero) {
    EXPECT_TRUE(boxes.empty());
    // Only the first character counts: the empty line and "x1 letter" give 0, "7" gives 7, and the
    // unterminated "1" is still read. Zones from the seventh on have no line and get 0.
    const int expected[] = {1, 0, 0, 7, 0, 1};
    for (int i = 0; i < CTimeZoneDlg::kZoneCount; ++i)
        EXPECT_EQ(zone->m_nZoneFlags[i], i < 6 ? expected[i] : 0) << "zone " << i + 1;
    // Any flag other than 0 enables daylight saving, so zone 4 with its 7 counts like zone 1. Zone
    // 5, which the installed file allows, is disabled here by "0 zero".
    const struct {
        int zone;
        bool dst;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, true}, {6, true}, {7, false}, {kZoneWithDst, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Set("time/timezone", std::to_string(c.zone).c_str());
        Show();
        EXPECT_EQ(Enabled(zone->m_chkDst), c.dst);
    }
}

}  // namespace
