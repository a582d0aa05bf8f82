// The Client Information and WDS Information pages inside the configuration
// window, against an emulated device: the rows and their conversions, the
// current band, Refresh, failures of a refresh, and a screenshot.
#include "PageWindowFixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "ClientWdsInfoDlg.h"
#include "PageSelection.h"
#include "Screenshot.h"

using testing_support::PumpUntil;

namespace {

// Differs from the address used by the Administration page tests, so the two sets of tests work on
// separate emulated devices.
const char kDevice[] = "127.0.0.71";
const int kStatusFolder = 4;

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

struct DeviceValue {
    const char* path;
    const char* value;
};

// Stations 1 to 2 exist in the default state; the test adds 3 to 6.
const DeviceValue kStations[] = {
    {"monitor/station[index=1]/band", "1"},
    {"monitor/station[index=1]/mode", "dot11n"},
    {"monitor/station[index=1]/psm", "off"},
    {"monitor/station[index=2]/band", "2"},
    {"monitor/station[index=2]/mac", "00AABBCCDDEE"},
    {"monitor/station[index=2]/mode", "dot11a"},
    {"monitor/station[index=2]/ssid", "zrx-5"},
    {"monitor/station[index=3]/band", "1"},
    {"monitor/station[index=3]/mac", "0011223344AA"},
    {"monitor/station[index=3]/mode", "dot11ac"},
    {"monitor/station[index=3]/auth", "Open System"},
    {"monitor/station[index=3]/rssi", "0"},
    {"monitor/station[index=3]/psm", "Doze"},
    {"monitor/station[index=3]/ssid", "zrx-guest"},
    {"monitor/station[index=4]/band", "1"},
    {"monitor/station[index=4]/mac", "0011223344BB"},
    {"monitor/station[index=4]/mode", "dot11g"},
    {"monitor/station[index=4]/auth", "WPA-Personal"},
    {"monitor/station[index=4]/rssi", "100"},
    {"monitor/station[index=4]/psm", "on"},
    {"monitor/station[index=4]/ssid", "zrx-2.4"},
    {"monitor/station[index=5]/band", "1"},
    {"monitor/station[index=5]/mac", "0011223344CC"},
    {"monitor/station[index=5]/mode", "dot11b"},
    {"monitor/station[index=5]/rssi", "9"},
    {"monitor/station[index=5]/psm", ""},
    {"monitor/station[index=6]/band", "3"},
    {"monitor/station[index=6]/mac", "0011223344DD"},
    {"monitor/station[index=7]/band", "2"},
    {"monitor/station[index=7]/mac", "00AABBCCDD00"},
    {"monitor/station[index=7]/mode", "dot11n"},
    {"monitor/station[index=7]/auth", "WPA2-Enterprise"},
    {"monitor/station[index=7]/rssi", "33"},
    {"monitor/station[index=7]/psm", "off"},
    {"monitor/station[index=7]/ssid", "zrx-5"},
};

// Index (hidden), SSID, MAC, Band, Authentication, RSSI, Power Saving Mode.
const Rows kBand1Rows = {
    {"1", "zrx-2.4", "001122334455", "N", "WPA2-Personal", "72%", "OFF"},
    {"3", "zrx-guest", "0011223344AA", "dot11ac", "Open System", "0%", "DOZE"},
    {"4", "zrx-2.4", "0011223344BB", "G", "WPA-Personal", "100%", "ON"},
    {"5", "", "0011223344CC", "B", "", "9%", ""},
};
// Shows what the list makes of the device's values: "dot11n" becomes "N", "33" becomes "33%" and
// "off" becomes "OFF". Values of station 2 that kStations does not set, such as its RSSI, come
// from the device's default state.
const Rows kBand2Rows = {
    {"2", "zrx-5", "00AABBCCDDEE", "A", "Open System", "48%", "ON"},
    {"7", "zrx-5", "00AABBCCDD00", "N", "WPA2-Enterprise", "33%", "OFF"},
};

// Takes the number of columns from the header, so it reads the seven columns of the station list
// and the six of the link list alike. The hidden index column is included, which lets a test tell
// which station a row stands for.
Rows ListRows(CListCtrl& list) {
    Rows rows;
    const int columns = list.GetHeaderCtrl()->GetItemCount();
    for (int item = 0; item < list.GetItemCount(); ++item) {
        Row row;
        for (int column = 0; column < columns; ++column) row.emplace_back(list.GetItemText(item, column).GetString());
        rows.push_back(row);
    }
    return rows;
}

// Tests the window's own style, not whether it can be seen. IsWindowVisible would also be false
// while a parent such as the frame is hidden.
bool Visible(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }

// Counts the calls of one library function since the journals were last cleared. A test that wants
// the calls of a single action clears them just before it.
int CallCount(const char* function) {
    const std::vector<std::string> calls = testing_support::JournalLines(apEmuCallJournal);
    return static_cast<int>(std::count(calls.begin(), calls.end(), function));
}

// A refresh that fails at its start or in its completion.
struct RefreshFailure {
    // Both kinds are needed because they reach the page by different ways: one as the result of
    // the call that starts the refresh, the other later through its completion.
    const char* what;
    BOOL atStart;
    int code;
    const char* message;
    const char* shown;
};

// The first case gives no message, so the text shown has to come from the error code 11. The
// second brings its own message, which is shown as it is.
const RefreshFailure kRefreshFailures[] = {
    {"at its start", TRUE, 11, "", "No response from the device (time-out)"},
    {"in its completion", FALSE, 15, "Monitor table busy", "Monitor table busy"},
};

// Holds what both list pages have in common: planting values, opening a page through the view, and
// a refresh that fails and then recovers. The derived fixtures add their own values and name the
// page.
class StatusListPageTest : public PageWindowFixture {
protected:
    StatusListPageTest() : PageWindowFixture(kDevice) {}
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    // Takes the array by reference so that its length is known at compile time; a plain pointer
    // would not compile.
    template <size_t N>
    void SetValues(const DeviceValue (&values)[N]) {
        for (const DeviceValue& v : values) Set(v.path, v.value);
    }
    // The view's page with its window and control id.
    template <class Page>
    void TakePage(CTopPageDlg* created, UINT controlId, Page*& page) {
        // The page is passed by reference, so this sets the derived fixture's member. The cast is
        // not checked at run time: the caller must name the type the view really created.
        page = static_cast<Page*>(created);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(static_cast<UINT>(page->GetDlgCtrlID()), controlId);
    }
    // Opens the page through the view's page switch, as the Status folder's
    // item does, and waits for its read and refresh.
    void Open(int item, const char* caption) {
        // The hint holds a pointer to this local object. It stays alive until the requests have
        // finished, beyond the call that switches the page.
        PageSelection selection(kStatusFolder, item, caption);
        g_pView->OnUpdate(nullptr, kHintSelectPage, &selection);
        FinishRequests();
    }
    // The refresh empties the list and shows the library's message; Refresh
    // stays usable, and a later refresh lists the rows again.
    // The page's own checks of the failed state come in between.
    void ExpectFailingRefresh(const RefreshFailure& c, CWnd& refresh, CListCtrl& list, int rows,
                              const std::function<void()>& alsoFailed = nullptr) {
        // The rows must be there before the failure, or the empty list expected below would prove
        // nothing.
        ASSERT_EQ(list.GetItemCount(), rows);
        // Armed right before the press, so that the refresh is the request it hits. It works once,
        // which is why the second press below succeeds without any reset.
        apEmuFailNext(c.code, c.message, c.atStart);
        refresh.SendMessage(BM_CLICK);
        FinishRequests();
        EXPECT_EQ(std::string(StatusText()), c.shown);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_TRUE(refresh.IsWindowEnabled());
        // Runs between the failed refresh and the next press, the one moment when the page still
        // shows the failed state.
        if (alsoFailed) alsoFailed();
        refresh.SendMessage(BM_CLICK);
        FinishRequests();
        EXPECT_EQ(list.GetItemCount(), rows);
    }
    void ShowFrame() {
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
    }
    // Takes every element of the name out of the device's state.
    void RemoveFromState(const char* element) {
        // The state goes through a file because whole elements have to disappear, while Set can
        // give a path nothing but another value.
        const std::string file = testing_support::MakeTempFolder("state") + "\\state.xml";
        ASSERT_TRUE(apEmuSaveState(kDevice, file.c_str()));
        std::stringstream text;
        // The stream is a temporary and closes at the end of this statement, so the file is free
        // when it is written again below. The same holds for the output stream, whose text is
        // complete before the state is loaded.
        text << std::ifstream(file).rdbuf();
        // The blank or ">" after the name keeps longer names out: "station" does not match
        // "<stations>". The character class also matches line breaks, which a dot does not, and
        // the lazy repeat stops at the first closing tag, so neighbouring elements are removed one
        // by one.
        const std::regex pattern(std::string("<") + element + "[ >][\\s\\S]*?</" + element + ">");
        std::ofstream(file) << std::regex_replace(text.str(), pattern, "");
        ASSERT_TRUE(apEmuLoadState(kDevice, file.c_str()));
    }
};

class ClientInfoPageTest : public StatusListPageTest {
protected:
    void SetUp() override {
        StatusListPageTest::SetUp();
        // Planted after the base set-up and before the page is opened, so the first read already
        // sees these stations.
        SetValues(kStations);
        TakePage(ViewPage(&CZRX4410View::m_pClientInfoPage), 0x50002, page);
    }
    // This name hides the base class's Open with two arguments, so the call has to name the class.
    // Item 1 is this page in the Status folder; the WDS page is item 2.
    void Open() { StatusListPageTest::Open(1, "Client Information"); }
    CWnd* Refresh() { return page->m_panel1.GetDlgItem(IDC_CLIENT_REFRESH); }

    CModelClientInfoDlg* page = nullptr;
};

// Station 6 has band 3 and appears on neither panel. Mode "dot11ac" has no short form and is
// listed as it is, while "dot11b" and "dot11g" become "B" and "G".
TEST_F(ClientInfoPageTest, ListsTheBandsStationsWithEveryColumnConverted) {
    Open();
    EXPECT_TRUE(Visible(*page));
    EXPECT_TRUE(Visible(page->m_panel1));
    EXPECT_EQ(ListRows(page->m_panel1.m_wndList), kBand1Rows);
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_BAND), "(2.4GHz):");
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_COUNT), "4");
    EXPECT_TRUE(Refresh()->IsWindowEnabled());
    // The other band's stations go to the hidden panel; band 3 to neither.
    EXPECT_FALSE(Visible(page->m_panel2));
    EXPECT_EQ(ListRows(page->m_panel2.m_wndList), kBand2Rows);
    EXPECT_EQ(Text(&page->m_panel2, IDC_CLIENT_COUNT), "2");

    CListCtrl& list = page->m_panel1.m_wndList;
    const char* const headings[] = {"Index", "SSID", "MAC", "Band", "Authentication", "RSSI", "Power Saving Mode"};
    // The width 0 is what hides the index column: it exists and can be read, but takes no room on
    // the screen.
    const int widths[] = {0, 100, 100, 80, 100, 80, 130};
    for (int column = 0; column < 7; ++column) {
        char heading[64] = {0};
        LVCOLUMNA info = {};
        info.mask = LVCF_TEXT | LVCF_WIDTH;
        info.pszText = heading;
        // The list copies the heading into the caller's buffer, so it needs the buffer's size as
        // well as its address.
        info.cchTextMax = sizeof heading;
        ASSERT_TRUE(list.GetColumn(column, &info));
        EXPECT_STREQ(heading, headings[column]);
        EXPECT_EQ(info.cx, widths[column]) << headings[column];
    }
    const DWORD styles = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE;
    // Masked with the three expected styles, so further extended styles on the list do not fail
    // the test.
    EXPECT_EQ(list.GetExtendedStyle() & styles, styles);
}

TEST_F(ClientInfoPageTest, NoStationGivesZeroAndAnEnabledRefresh) {
    // Has to come before Open, because the page gets its rows when it is opened. It also removes
    // the stations that SetUp planted.
    RemoveFromState("station");
    Open();
    EXPECT_EQ(page->m_panel1.m_wndList.GetItemCount(), 0);
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_COUNT), "0");
    EXPECT_TRUE(Refresh()->IsWindowEnabled());
}

TEST_F(ClientInfoPageTest, ASecondRefreshIsImpossibleWhileTheFirstRuns) {
    Open();
    // Opening the page refreshes too. That call is cleared away here so that the count of 1 below
    // stands for the button alone.
    apEmuClearJournals();
    // With the completion held back for 200 ms, the pumping of 100 ms below ends while the refresh
    // is still running, and the disabled button can be seen.
    apEmuSetDelay(200);
    // SendMessage returns after the click has been handled, so the emptied list and the disabled
    // button can be checked at once, before the completion arrives.
    Refresh()->SendMessage(BM_CLICK);
    // Disabled until the refresh completes: no second press reaches it.
    EXPECT_FALSE(Refresh()->IsWindowEnabled());
    EXPECT_EQ(page->m_panel1.m_wndList.GetItemCount(), 0) << "emptied for the refresh";
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_COUNT), "0");
    testing_support::PumpFor(100);
    EXPECT_EQ(apEmuPendingCount(), 1);
    EXPECT_FALSE(Refresh()->IsWindowEnabled());
    FinishRequests();
    EXPECT_EQ(CallCount("apSysMonitorRefresh"), 1);
    EXPECT_TRUE(Refresh()->IsWindowEnabled());
    EXPECT_EQ(ListRows(page->m_panel1.m_wndList), kBand1Rows);
}

TEST_F(ClientInfoPageTest, CurrentBandTwoListsThe5GHzStationsUnderItsLabel) {
    // The first panel is not tied to band 1: it shows the current band, with that band's label and
    // stations, and the hidden one takes the other.
    Set("wlan/curband", "2");
    Open();
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_BAND), "(5GHz):");
    EXPECT_EQ(ListRows(page->m_panel1.m_wndList), kBand2Rows);
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_COUNT), "2");
    EXPECT_EQ(ListRows(page->m_panel2.m_wndList), kBand1Rows) << "the other band on the hidden panel";

    // Changed while the page is open. It takes effect when the page is shown again and reads the
    // current band anew.
    Set("wlan/curband", "1");
    Reshow(page);
    FinishRequests();
    EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_BAND), "(2.4GHz):");
    EXPECT_EQ(ListRows(page->m_panel1.m_wndList), kBand1Rows);
}

TEST_F(ClientInfoPageTest, AFailingRefreshShowsTheLibrarysMessageAndLeavesRefreshEnabled) {
    Open();
    for (const RefreshFailure& c : kRefreshFailures) {
        SCOPED_TRACE(c.what);
        // The page lists four stations before the failure and again after the recovery, so the
        // second failure starts from a full list too. The extra checks make sure that the hidden
        // panel and the counter are emptied along with the visible list.
        ExpectFailingRefresh(c, *Refresh(), page->m_panel1.m_wndList, 4, [&] {
            EXPECT_EQ(page->m_panel2.m_wndList.GetItemCount(), 0);
            EXPECT_EQ(Text(&page->m_panel1, IDC_CLIENT_COUNT), "0");
        });
    }
}

TEST_F(ClientInfoPageTest, ScreenshotShowsTheStations) {
    // The frame has to be on the screen before the capture; the other tests of this page do
    // without it.
    ShowFrame();
    Open();
    testing_support::PumpFor(100);
    host::WindowImage image;
    ASSERT_TRUE(host::CaptureWindow(frame->m_hWnd, image));
    // The first row's texts: dark pixels inside the list's first row.
    CListCtrl& list = page->m_panel1.m_wndList;
    CRect row;
    // The row's rectangle starts in the list's client coordinates, goes to screen coordinates, and
    // then has the frame's top left corner taken off, because the picture begins at the frame's
    // outer edge.
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    list.ClientToScreen(&row);
    CRect outer;
    frame->GetWindowRect(&outer);
    row.OffsetRect(-outer.left, -outer.top);
    int dark = 0;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.right && x < image.width; ++x) {
            const COLORREF c = image.At(x, y);
            // The sum is compared first, so each pixel adds 0 or 1. Black gives 0 and counts,
            // white gives 765 and does not; more than 50 such pixels mean that text was drawn in
            // the row.
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
        }
    EXPECT_GT(dark, 50) << "the station's texts";
    EXPECT_TRUE(host::SaveImage(image, testing_support::ProgramFolder() + "shot-client-information.png"));
}

// The general pages (both bands) in the view, beside the model's.
template <class Page>
Page* CreateGeneralPage(UINT dialog) {
    auto* page = new Page(nullptr);
    if (!page->Create(dialog, g_pView)) {
        delete page;
        return nullptr;
    }
    page->MoveWindow(0, 20, 700, 500);
    return page;
}

// Gives a panel's rectangle in its page's client coordinates, so a panel in the top left corner
// starts at (0, 0) wherever the page is in the view.
CRect RectInPage(CWnd& page, CWnd& panel) {
    CRect rect;
    panel.GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    return rect;
}

TEST_F(ClientInfoPageTest, TheGeneralPageStacksBothBandsAndArrangesEachLayout) {
    CClientInfoDlg* general = CreateGeneralPage<CClientInfoDlg>(IDD_CLIENT_INFORMATION);
    ASSERT_NE(general, nullptr);
    general->ShowWindow(SW_SHOW);
    FinishRequests();
    const CRect first = RectInPage(*general, general->m_panel1);
    const CRect second = RectInPage(*general, general->m_panel2);
    EXPECT_TRUE(Visible(general->m_panel1));
    EXPECT_TRUE(Visible(general->m_panel2));
    // The second panel starts where the first one ends, and the content height is both heights
    // plus 10. Its own Refresh button is hidden while both panels are shown, since the first panel
    // has one.
    EXPECT_EQ(first.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(second.TopLeft(), CPoint(0, first.Height()));
    EXPECT_FALSE(Visible(*general->m_panel2.GetDlgItem(IDC_CLIENT_REFRESH)));
    EXPECT_EQ(general->m_nContentWidth, second.Width());
    EXPECT_EQ(general->m_nContentHeight, second.Height() + first.Height() + 10);
    EXPECT_EQ(Text(&general->m_panel1, IDC_CLIENT_BAND), "(2.4GHz):");
    EXPECT_EQ(Text(&general->m_panel2, IDC_CLIENT_BAND), "(5GHz):");
    EXPECT_EQ(ListRows(general->m_panel1.m_wndList), kBand1Rows);
    EXPECT_EQ(ListRows(general->m_panel2.m_wndList), kBand2Rows);

    // Alone on the page, the second panel moves up to the corner and gets its Refresh button back,
    // which the stacked layout had hidden.
    general->ArrangeBandPanels(kBandPanel2Only);
    EXPECT_FALSE(Visible(general->m_panel1));
    EXPECT_TRUE(Visible(general->m_panel2));
    EXPECT_EQ(RectInPage(*general, general->m_panel2).TopLeft(), CPoint(0, 0));
    EXPECT_TRUE(Visible(*general->m_panel2.GetDlgItem(IDC_CLIENT_REFRESH)));

    general->ArrangeBandPanels(kBandPanel1Only);
    EXPECT_TRUE(Visible(general->m_panel1));
    EXPECT_FALSE(Visible(general->m_panel2));
    EXPECT_EQ(general->m_nContentHeight, 2 * first.Height() + 10);
    general->DestroyWindow();  // the page frees itself
}

// The WDS page.

const DeviceValue kLinks[] = {
    {"monitor/wds[band=1]/channel", "11"},
    {"monitor/wds[band=1]/frequency", "2.462"},
    {"monitor/wds[band=2]/channel", "40"},
    {"monitor/wds[band=2]/frequency", "5.200"},
    {"monitor/wdslink[index=4]/band", "1"},
    {"monitor/wdslink[index=4]/mac", "000000000000"},
    {"monitor/wdslink[index=4]/auth", "0"},
    {"monitor/wdslink[index=4]/signal", "0"},
    {"monitor/wdslink[index=4]/name", "spare"},
    {"monitor/wdslink[index=4]/status", "down"},
    {"monitor/wdslink[index=5]/band", "1"},
    {"monitor/wdslink[index=5]/status", "Empty"},
};

// Index (hidden), Name, MAC, Authentication, Signal, Status.
const Rows kWdsBand1Rows = {
    {"1", "wds-east", "00A0C5449001", "WPA2-Personal", "64%", "up"},
    {"4", "spare", "", "", "", "down"},
    {"5", "", "", "", "", "Empty"},
};

// The links 1 and 3 that the tests expect are not in kLinks and come from the device's default
// state. The values planted here add two more links for band 1 and the channels of both bands.
class WdsInfoPageTest : public StatusListPageTest {
protected:
    void SetUp() override {
        StatusListPageTest::SetUp();
        SetValues(kLinks);
        TakePage(ViewPage(&CZRX4410View::m_pWdsInfoPage), 0x50003, page);
    }
    void Open() { StatusListPageTest::Open(2, "WDS Information"); }
    CWnd* Refresh() { return page->m_panel1.GetDlgItem(IDC_WDS_REFRESH); }

    CModelWdsInfoDlg* page = nullptr;
};

TEST_F(WdsInfoPageTest, ListsBandOnesLinksUnderItsChannel) {
    // Cleared before the page opens, so the single refresh counted below is the one that opening
    // makes.
    apEmuClearJournals();
    Open();
    EXPECT_EQ(Text(&page->m_panel1, IDC_WDS_CHANNEL), "11");
    EXPECT_EQ(Text(&page->m_panel1, IDC_WDS_FREQUENCY), "(2.462GHz)");
    // "empty" is not listed; only that exact text.
    EXPECT_EQ(ListRows(page->m_panel1.m_wndList), kWdsBand1Rows);
    EXPECT_FALSE(Visible(page->m_panel2));
    EXPECT_EQ(Text(&page->m_panel2, IDC_WDS_CHANNEL), "40");
    EXPECT_EQ(Text(&page->m_panel2, IDC_WDS_FREQUENCY), "(5.200GHz)");
    EXPECT_EQ(page->m_panel2.m_wndList.GetItemCount(), 1) << "the band-2 link on the hidden panel";
    EXPECT_EQ(CallCount("apSysMonitorRefresh"), 1) << "the model refreshes once";
    EXPECT_TRUE(Refresh()->IsWindowEnabled());
}

TEST_F(WdsInfoPageTest, NoLinkStillShowsTheChannel) {
    // Takes out the links but not the "wds" elements, which hold the channel and frequency, so
    // these must still be shown over an empty list.
    RemoveFromState("wdslink");
    Open();
    EXPECT_EQ(page->m_panel1.m_wndList.GetItemCount(), 0);
    EXPECT_EQ(Text(&page->m_panel1, IDC_WDS_CHANNEL), "11");
    EXPECT_EQ(Text(&page->m_panel1, IDC_WDS_FREQUENCY), "(2.462GHz)");
}

TEST_F(WdsInfoPageTest, AFailingRefreshShowsTheLibrarysMessage) {
    Open();
    for (const RefreshFailure& c : kRefreshFailures) {
        SCOPED_TRACE(c.what);
        // Three is the number of band 1 links listed before the failure and again after the next
        // refresh.
        ExpectFailingRefresh(c, *Refresh(), page->m_panel1.m_wndList, 3);
    }
}

TEST_F(WdsInfoPageTest, TheGeneralPageRefreshesBothBandsIntoBothLists) {
    CWdsInfoDlg* general = CreateGeneralPage<CWdsInfoDlg>(IDD_WDS_INFORMATION);
    ASSERT_NE(general, nullptr);
    // Cleared after the page is created and before it is shown, so the two refreshes counted below
    // belong to the showing.
    apEmuClearJournals();
    general->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(CallCount("apSysMonitorRefresh"), 2) << "one refresh per band";
    EXPECT_TRUE(Visible(general->m_panel1));
    EXPECT_TRUE(Visible(general->m_panel2));
    // Two refreshes complete one after the other. If each added its rows without regard to the
    // other, the links of this band would appear twice.
    EXPECT_EQ(ListRows(general->m_panel1.m_wndList), kWdsBand1Rows) << "filled once, not twice";
    // The parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(ListRows(general->m_panel2.m_wndList),
              (Rows{{"3", "wds-west", "00A0C5449011", "Open System", "38%", "up"}}));
    EXPECT_EQ(Text(&general->m_panel2, IDC_WDS_CHANNEL), "40");
    EXPECT_FALSE(Visible(*general->m_panel2.GetDlgItem(IDC_WDS_REFRESH)));
    general->DestroyWindow();
}

}  // namespace
