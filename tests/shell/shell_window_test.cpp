// The configuration window and its exports, linked in: the frame, its menu, navigation bar, status bar and
// splitter, page selection by the bar and the menu, the ARP command state,
// the busy cursor, the About dialog, the caption strip, Close and PlugInit
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "DeviceHandles.h"
#include "IconImages.h"
#include "MainFrm.h"
#include "ModuleMessages.h"
#include "PageSelection.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "ZRX4410App.h"
#include "ZRX4410Doc.h"
#include "ZRX4410View.h"
#include "apEmu.h"
#include "resource.h"

namespace {

// The one emulated device. The environment creates it under this address and points the plug's
// SNMP parameters at it, and the session test expects the same text back.
const char kDevice[] = "127.0.0.10";

// The navigation table.
const char* const kFolders[] = {"Home", "Basic", "Advanced", "Maintenance", "Status", "System"};

// One page of the window as the tests expect it. folder and item count from 0 and match the
// positions in the navigation bar, so an item's number is also its place among the rows of its
// folder.
struct Row {
    int folder;
    int item;
    // Also the text the caption strip must show once the page is selected, as long as no test has
    // renamed the bar's item.
    const char* caption;   // in the navigation bar
    UINT command;
    // Compared with its ampersand, and not derivable from the caption: the bar says "Filters"
    // where the menu says "&Filter".
    const char* menuText;
};

// Rows must stay grouped by folder with ascending items, because the menu and bar tests walk them
// in this order and count positions as they go. The folders hold 1, 3, 10, 4, 5 and 1 rows, and
// those counts are compared with the bar's own.
const Row kRows[] = {
    {0, 0, "Information", 32800, "&Information"},
    {1, 0, "Wireless", 32801, "&Wireless"},
    {1, 1, "LAN", 32802, "&LAN"},
    {1, 2, "IPv6", 32803, "IPv6"},
    {2, 0, "Performance", 32820, "&Performance"},
    {2, 1, "DHCP Server", 32821, "&DHCP Server"},
    {2, 2, "Filters", 32822, "&Filter"},
    {2, 3, "Multi-SSID", 32823, "&Multi-SSID"},
    {2, 4, "Intrusion", 32824, "I&ntrusion"},
    {2, 5, "VLAN", 32825, "&VLAN"},
    {2, 6, "QoS", 32826, "&QoS"},
    {2, 7, "Schedule", 32827, "&Schedule"},
    {2, 8, "AP Array", 32828, "&Ap Array"},
    {2, 9, "ARP Spoofing Prevention", 32829, "&ARP Spoofing Prevention"},
    {3, 0, "Admin", 32840, "&Administration Settings"},
    {3, 1, "Firmware and SSL", 32841, "&Firmware and SSL"},
    {3, 2, "Configuration File", 32842, "&Configuration File"},
    {3, 3, "Time and Date", 32843, "&Time and Date"},
    {4, 0, "Device Information", 32850, "&Device Information"},
    {4, 1, "Client Information", 32851, "&Client Information"},
    {4, 2, "WDS Information", 32852, "&WDS Information"},
    {4, 3, "Stats", 32853, "&Stats"},
    {4, 4, "Log", 32854, "&Log"},
    {5, 0, "System", 32817, "&System"},
};

// The folder goes into the high word and the item into the low word, both counted from 1. Basic /
// LAN is folder 1, item 1, which gives 0x20002; Home / Information gives 0x10001. No valid page
// gets a zero in either half.
UINT PageId(int folder, int item) { return (static_cast<UINT>(folder + 1) << 16) | static_cast<UINT>(item + 1); }

// Upper-case digits without prefix or leading zeros, so 0x20002 becomes "20002", the form the log
// entries start with. A UINT needs at most eight digits and the terminator, which fits the buffer.
std::string Hex(UINT id) {
    char text[16];
    wsprintfA(text, "%X", id);
    return text;
}

// A stand-in page: a child of the view with a page's control id that records
// what the view asks of it.
class FakePage : public CWnd {
public:
    // The name is fixed from the id here, before any window exists, so messages arriving during
    // creation can already be logged.
    FakePage(std::vector<std::string>* log, UINT id) : m_log(log), m_name(Hex(id)) {}
    // Records the question and answers 0. With that answer the tests expect the page's "show"
    // entry to follow.
    LRESULT OnIsBusy(WPARAM, LPARAM) {
        m_log->push_back(m_name + " busy");
        return 0;
    }
    // Logs before handing the message on, so the entries of two pages stand in the order in which
    // the view showed and hid them.
    void OnShowWindow(BOOL show, UINT status) {
        m_log->push_back(m_name + (show ? " show" : " hide"));
        CWnd::OnShowWindow(show, status);
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// MFC reaches both handlers through this map only; without these entries the log would stay empty
// and the order checks would fail.
BEGIN_MESSAGE_MAP(FakePage, CWnd)
    ON_MESSAGE(WM_PAGE_IS_BUSY, OnIsBusy)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

class ModuleEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test, since googletest owns global environments and sets them up
    // ahead of all tests. The device is created after the reset and before the parameters name it.
    // The 1 and the 2000 passed here are read back in ThePageSessionAddressesTheDevice.
    void SetUp() override {
        apEmuReset();
        apEmuCreateDevice(kDevice);
        PlugReplaceSnmpObject(nullptr);
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 2000, 0);
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

// Gives null both when there is no main window and when the main window is of another class, so
// the cast is made only after MFC's runtime class check.
CMainFrame* MainFrame() {
    CWnd* main = theApp.m_pMainWnd;
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
}

// Each test gets its own host windows and a fresh PlugInit, and starts with the window created but
// hidden. Tests may close or recreate the window themselves, so the teardown does not rely on
// frame.
class ConfigWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostWindows = std::make_unique<host::HostWindows>();
        ::EnableWindow(hostWindows->Parent(), FALSE);  // the host waits while the window is open
        // A fatal failure here or below keeps the test body from running, which is why the tests
        // use frame and g_pView without checking them again. TearDown still runs.
        ASSERT_EQ(PlugInit(), 0);
        frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_pView, nullptr);
    }
    void TearDown() override {
        PlugExit();
        testing_support::PumpFor(10);
        pages.clear();
        hostWindows.reset();
    }
    // The short pumping lets messages posted by the show be handled before a test looks at focus,
    // layout or the active view.
    void Show() {
        PlugShow();
        testing_support::PumpFor(30);
    }
    // A stand-in page for every row of the table, hidden, as the view keeps
    // them; the view's own pages give way.
    void InstallPages() {
        // The table ends at the row without a creation function. Each row names its page by a
        // pointer to a member of the view.
        for (const auto* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row) {
            // A reference to the view's own member, so setting it to null below clears the view's
            // slot and not a local copy. Otherwise the view would keep a pointer to a freed page.
            CTopPageDlg*& page = g_pView->*row->pPage;
            if (page && page->m_hWnd) page->DestroyWindow();  // the page frees itself
            page = nullptr;
        }
        // The current page may be one of those just destroyed. With null here the next selection
        // counts as a change, even for Home / Information, and has no old page to hide.
        g_pView->m_pCurrentPage = nullptr;
        for (const Row& row : kRows) {
            auto page = std::make_unique<FakePage>(&log, PageId(row.folder, row.item));
            ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD, CRect(0, 20, 200, 200), g_pView,
                                     PageId(row.folder, row.item)));
            pages.push_back(std::move(page));
        }
        // Drops whatever the creation logged, so a test sees only the entries of its own
        // selections.
        log.clear();
    }
    // Null when the view has no child with this id, which the test without pages uses.
    HWND Page(UINT id) const { return ::GetDlgItem(g_pView->m_hWnd, static_cast<int>(id)); }
    // Exactly the page of the id is shown, and it is the view's current page.
    void ExpectShown(UINT id) {
        for (const auto& page : pages) {
            bool expected = static_cast<UINT>(page->GetDlgCtrlID()) == id;
            // IsWindowVisible also asks the parents, so a test has to call Show before this check
            // can succeed.
            EXPECT_EQ(page->IsWindowVisible() != FALSE, expected) << Hex(page->GetDlgCtrlID()) << " for " << Hex(id);
        }
        // Needed because the loop above checks nothing when pages is empty; this also guards the
        // dereference in the next step.
        ASSERT_NE(g_pView->m_pCurrentPage, nullptr);
        EXPECT_EQ(g_pView->m_pCurrentPage->m_hWnd, Page(id));
    }
    CString Caption() const { return g_pView->m_wndCaption.GetWindowTextString(); }
    // Takes the form of a menu choice: notification code 0 and no control handle. The message is
    // sent, not posted, so the selection is finished when this returns.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The point is in the bar's client coordinates. Press and release go to the same spot as sent
    // messages, so the real cursor stays where it is.
    void Click(CPoint at) {
        CXTOutBarCtrl& bar = frame->m_wndOutBar;
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    // Clicks as the operator does: the folder's button, the scroll button
    // until the item is in sight, then the item.
    void ClickItem(int folder, int item) {
        CXTOutBarCtrl& bar = frame->m_wndOutBar;
        // The folder already open is not clicked again. Otherwise its button is pressed and the
        // bar must report the new folder before any item is looked for, since the item calls below
        // refer to the selected folder.
        if (bar.GetSelFolder() != folder) {
            CRect button;
            ASSERT_TRUE(bar.GetFolderRect(folder, button));
            Click(button.CenterPoint());
            ASSERT_EQ(bar.GetSelFolder(), folder);
        }
        CRect inside, icon;
        bar.GetInsideRect(inside);
        // The icon's rectangle is fetched again each round because every scroll moves it. An icon
        // cut off at the bottom counts as out of sight too. The limit of 30 rounds ends the loop
        // if scrolling has no effect.
        for (int i = 0; i < 30 && (!bar.GetIconRect(item, icon) || icon.bottom > inside.bottom); ++i) {
            CRect scroll;
            // Scrolls up only if the item lies before the first visible one. For item 9 with item
            // 0 on top, 9 < 0 is false and the down button is used.
            BOOL up = item < bar.GetFirstVisibleItem();
            ASSERT_TRUE(bar.GetScrollButtonRect(up, scroll)) << "item " << item << " out of sight";
            Click(scroll.CenterPoint());
        }
        // Repeated because the loop can also end by its limit, with the item still not found.
        ASSERT_TRUE(bar.GetIconRect(item, icon));
        Click(icon.CenterPoint());
    }
    // GetMenuState answers a missing command with all bits set, so a command not in the popup
    // reads as grayed as well.
    bool Grayed(HMENU popup, UINT id) { return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

    std::unique_ptr<host::HostWindows> hostWindows;
    // Not owned. Once the window is closed this pointer must not be used, so the closing tests
    // copy the handle first and ask Windows about that.
    CMainFrame* frame = nullptr;
    std::vector<std::unique_ptr<FakePage>> pages;
    // Declared after pages and therefore destroyed before them. The pages keep a pointer to it,
    // which is one more reason why TearDown clears them explicitly.
    std::vector<std::string> log;
};

TEST_F(ConfigWindowTest, FrameIs850By650AndCannotBeResized) {
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 850);
    EXPECT_EQ(rect.Height(), 650);
    EXPECT_EQ(frame->GetStyle() & WS_MAXIMIZEBOX, 0u);
    // Without this style MFC does not add the document's name to the title, which is why the title
    // can be compared as plain text elsewhere.
    EXPECT_EQ(frame->GetStyle() & FWS_ADDTOTITLE, 0u);

    MINMAXINFO info = {};
    // Asks the frame directly for its limits. The structure starts zeroed, so the sizes must come
    // from the handler; equal minimum and maximum leave one possible size.
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 850);
    EXPECT_EQ(info.ptMinTrackSize.y, 650);
    EXPECT_EQ(info.ptMaxTrackSize.x, 850);
    EXPECT_EQ(info.ptMaxTrackSize.y, 650);

    Show();
    // One size above and one below the fixed one, so that both limits are put to the test.
    for (SIZE wanted : {SIZE{1000, 800}, SIZE{400, 300}}) {
        frame->SetWindowPos(nullptr, 0, 0, wanted.cx, wanted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), 850);
        EXPECT_EQ(rect.Height(), 650);
    }
}

TEST_F(ConfigWindowTest, HiddenUntilShownTitledWithTheModel) {
    EXPECT_FALSE(frame->IsWindowVisible());
    // Two separate sources: the text of the window itself and the title MFC keeps for the frame.
    EXPECT_EQ(frame->GetWindowTextString(), "ZRX-4410");
    EXPECT_EQ(frame->GetTitle(), "ZRX-4410");
    EXPECT_NE(frame->SendMessage(WM_GETICON, ICON_SMALL), 0);
    Show();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->GetActiveView(), g_pView) << "the view pane is active once the frame has the focus";
    CDocument* doc = frame->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CZRX4410Doc)));
    EXPECT_TRUE(g_pView->IsKindOf(RUNTIME_CLASS(CZRX4410View)));
}

TEST_F(ConfigWindowTest, MenuHasItsPopupsAndCommandsInOrder) {
    HMENU menu = ::GetMenu(frame->m_hWnd);
    ASSERT_NE(menu, nullptr);
    // Reads by position, so popups, which have no command id, work as well. The zeroed buffer
    // yields an empty string for an entry without text.
    auto text = [](HMENU m, UINT position) {
        char buffer[128] = {0};
        ::GetMenuStringA(m, position, buffer, sizeof buffer, MF_BYPOSITION);
        return std::string(buffer);
    };
    const std::vector<std::string> popups = {"&Home", "&Basic",         "&Advanced", "&Maintenance",
                                             "&Status", "&Configuration", "&System",   "&Help"};
    ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(popups.size()));
    for (size_t i = 0; i < popups.size(); ++i) EXPECT_EQ(text(menu, static_cast<UINT>(i)), popups[i]);

    // Home: Information, a separator, Close.
    HMENU home = ::GetSubMenu(menu, 0);
    ASSERT_EQ(::GetMenuItemCount(home), 3);
    EXPECT_EQ(::GetMenuItemID(home, 0), 32800u);
    EXPECT_EQ(::GetMenuState(home, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(::GetMenuItemID(home, 2), 32774u);
    EXPECT_EQ(text(home, 2), "&Close");
    // The page commands, in the table's order, under the popups of their folders.
    for (int folder = 1; folder <= 4; ++folder) {
        HMENU popup = ::GetSubMenu(menu, folder);
        int position = 0;
        for (const Row& row : kRows) {
            if (row.folder != folder) continue;
            EXPECT_EQ(::GetMenuItemID(popup, position), row.command);
            EXPECT_EQ(text(popup, static_cast<UINT>(position)), row.menuText);
            ++position;
        }
        // After the loop, position is the number of the folder's rows, so this proves that the
        // popup has no further entries.
        EXPECT_EQ(::GetMenuItemCount(popup), position);
    }
    HMENU configuration = ::GetSubMenu(menu, 5);
    ASSERT_EQ(::GetMenuItemCount(configuration), 2);
    EXPECT_EQ(::GetMenuItemID(configuration, 0), 32771u);
    EXPECT_EQ(text(configuration, 0), "Save And Active");
    EXPECT_EQ(::GetMenuItemID(configuration, 1), 32772u);
    EXPECT_EQ(text(configuration, 1), "Discard Changes");
    HMENU system = ::GetSubMenu(menu, 6);
    EXPECT_EQ(::GetMenuItemID(system, 0), 32817u);
    EXPECT_EQ(text(system, 0), "&System");
    HMENU help = ::GetSubMenu(menu, 7);
    EXPECT_EQ(::GetMenuItemID(help, 0), 57664u);
    EXPECT_EQ(text(help, 0), "&About");
}

TEST_F(ConfigWindowTest, ClientAreaHoldsTheBarTheViewAndTheStatusBar) {
    Show();
    CSplitterWnd& splitter = frame->m_wndSplitter;
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_EQ(splitter.GetPane(0, 0), &frame->m_wndOutBar);
    EXPECT_EQ(splitter.GetPane(0, 1), g_pView);
    CRect client;
    frame->GetClientRect(&client);
    // The minimum starts at -1 so that the 0 expected below has to come from the splitter. The
    // width is an integer division: a client area 845 wide would give 120.
    int width = 0, minimum = -1;
    splitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, client.Width() / 7);
    EXPECT_EQ(minimum, 0);

    // TRUE restricts the search to permanent MFC objects, so comparing addresses shows that the
    // frame's own member is the status bar.
    EXPECT_EQ(frame->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE), &frame->m_wndStatusBar);
    CRect bar, split;
    frame->m_wndStatusBar.GetWindowRect(&bar);
    splitter.GetWindowRect(&split);
    // Window rectangles are in screen coordinates and must be converted before they can be
    // compared with the client area.
    frame->ScreenToClient(&bar);
    frame->ScreenToClient(&split);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(split.top, client.top);
    // The splitter ends exactly where the status bar starts, with neither gap nor overlap.
    EXPECT_EQ(split.bottom, bar.top);
    frame->SetMessageText("Reading Config from... ...");
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "Reading Config from... ...");
    EXPECT_EQ(frame->m_wndStatusBar.GetWindowTextString(), "Reading Config from... ...");

    // The caption strip across the top of the view.
    CCaptionStatic& strip = g_pView->m_wndCaption;
    EXPECT_EQ(strip.GetDlgCtrlID(), 0xFFFF);
    EXPECT_EQ(Caption(), "System Information");
    CRect view, stripRect;
    g_pView->GetClientRect(&view);
    strip.GetWindowRect(&stripRect);
    g_pView->ScreenToClient(&stripRect);
    EXPECT_EQ(stripRect, CRect(0, 0, view.Width(), 19));
    ASSERT_NE(g_pView->m_pCurrentPage, nullptr) << "the Home information page is shown first";
    EXPECT_EQ(g_pView->m_pCurrentPage->GetDlgCtrlID(), 0x10001);
    // Tests the page's own style bit, unlike IsWindowVisible, which depends on the parents too.
    EXPECT_TRUE(g_pView->m_pCurrentPage->GetStyle() & WS_VISIBLE);
}

TEST_F(ConfigWindowTest, NavigationBarHasTheSixFoldersAndTheirItemsInOrder) {
    CXTOutBarCtrl& bar = frame->m_wndOutBar;
    ASSERT_EQ(bar.GetFolderCount(), 6);
    for (int folder = 0; folder < 6; ++folder) {
        EXPECT_EQ(bar.GetFolderText(folder), kFolders[folder]);
        EXPECT_EQ(bar.GetFolderData(folder), static_cast<DWORD>(folder));
        int items = 0;
        // Counts the rows of the folder while comparing them, so the item count afterwards also
        // catches items the table does not know.
        for (const Row& row : kRows) {
            if (row.folder != folder) continue;
            EXPECT_EQ(bar.GetItemText(row.item, folder), row.caption);
            EXPECT_EQ(bar.GetItemImage(row.item, folder), 0);
            EXPECT_EQ(bar.GetItemData(row.item, folder), 0u);
            ++items;
        }
        EXPECT_EQ(bar.GetItemCount(folder), items) << kFolders[folder];
    }
    EXPECT_EQ(bar.GetSelFolder(), 0);
    EXPECT_EQ(frame->m_nCurrentFolder, 0);
    EXPECT_EQ(bar.GetOwner(), frame);
    EXPECT_EQ(bar.GetFlag(), 0xFCu);
    EXPECT_EQ(bar.GetBackColor(), RGB(58, 110, 165));
    EXPECT_EQ(bar.GetTextColor(), RGB(255, 255, 255));
    // The bar refers to the frame's two lists by address. They are members of the frame and so
    // must stay in place as long as the bar draws with them.
    ASSERT_EQ(bar.GetImageList(OBS_XT_LARGEICON), &frame->m_imageLarge);
    ASSERT_EQ(bar.GetImageList(OBS_XT_SMALLICON), &frame->m_imageSmall);
    int cx = 0, cy = 0;
    frame->m_imageLarge.GetIconSize(cx, cy);
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(frame->m_imageLarge.GetImageCount(), 1);
    frame->m_imageSmall.GetIconSize(cx, cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(frame->m_imageSmall.GetImageCount(), 1);
}

// What a list shows of its first picture: drawn over the navigation colour,
// over white, and its mask alone.
std::vector<DWORD> ShownPictures(CImageList& list, int size) {
    std::vector<DWORD> shown;
    for (UINT style : {static_cast<UINT>(ILD_TRANSPARENT), static_cast<UINT>(ILD_NORMAL), static_cast<UINT>(ILD_MASK)})
        for (COLORREF under : {RGB(58, 110, 165), RGB(255, 255, 255)}) {
            std::vector<DWORD> pixels = testing_support::PixelsDrawnBy(size, size, [&](HDC dc) {
                HBRUSH brush = ::CreateSolidBrush(under);
                RECT all = {0, 0, size, size};
                ::FillRect(dc, &all, brush);
                ::DeleteObject(brush);
                ImageList_Draw(list, 0, dc, 0, 0, style);
            });
            shown.insert(shown.end(), pixels.begin(), pixels.end());
        }
    return shown;
}

// A list of the navigation bar's format holding the icon added as an icon.
void ListOfTheIcon(CImageList& list, UINT id, int size) {
    ASSERT_TRUE(list.Create(size, size, ILC_COLOR16 | ILC_MASK, 2, 1));
    ASSERT_EQ(list.Add(LoadIconOfSize(AfxGetResourceHandle(), id, size)), 0);
}

TEST_F(ConfigWindowTest, IconPicturesAreTheIconsAsTheListWouldAddThem) {
    for (UINT id : {static_cast<UINT>(IDI_NAVIGATION_ITEM), static_cast<UINT>(IDR_MAINFRAME)})
        for (int size : {32, 16}) {
            SCOPED_TRACE(testing::Message() << "icon " << id << " at " << size);
            CImageList asIcon, asPicture;
            ListOfTheIcon(asIcon, id, size);
            ASSERT_TRUE(asPicture.Create(size, size, ILC_COLOR16 | ILC_MASK, 2, 1));
            ASSERT_EQ(AddIconPicture(asPicture, AfxGetResourceHandle(), id, size), 0);
            EXPECT_EQ(asPicture.GetImageCount(), 1);
            const std::vector<DWORD> expected = ShownPictures(asIcon, size);
            ASSERT_EQ(expected.size(), static_cast<size_t>(size * size * 6));
            // The expected colour is the navigation colour with red and blue exchanged, because a
            // pixel value has blue in its lowest byte while a COLORREF has red there. RGB(58, 110,
            // 165) therefore reads back as RGB(165, 110, 58). Both counts together rule out an
            // empty or a solid picture, for which the comparison would prove little.
            EXPECT_GT(std::count(expected.begin(), expected.begin() + size * size, RGB(165, 110, 58)), 0)
                << "the picture has clear pixels";
            EXPECT_LT(std::count(expected.begin(), expected.begin() + size * size, RGB(165, 110, 58)), size * size)
                << "and drawn ones";
            EXPECT_TRUE(ShownPictures(asPicture, size) == expected);
        }
    CImageList none;
    ASSERT_TRUE(none.Create(32, 32, ILC_COLOR16 | ILC_MASK, 2, 1));
    // A failed load must leave the list as it was, not add a blank picture that would shift later
    // indexes.
    EXPECT_EQ(AddIconPicture(none, AfxGetResourceHandle(), 9999, 32), -1) << "no such icon";
    EXPECT_EQ(none.GetImageCount(), 0);
}

TEST_F(ConfigWindowTest, NavigationBarShowsItsIconsAsAddedAsIconsInBothViews) {
    CXTOutBarCtrl& bar = frame->m_wndOutBar;
    CImageList large, small;
    ListOfTheIcon(large, IDI_NAVIGATION_ITEM, 32);
    ListOfTheIcon(small, IDI_NAVIGATION_ITEM, 16);
    CRect client;
    bar.GetClientRect(&client);
    // Prints the bar into a memory picture, which works although this test never shows the window.
    auto printed = [&] {
        return testing_support::PixelsDrawnBy(client.Width(), client.Height(), [&](HDC dc) {
            bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        });
    };
    for (BOOL smallIcons : {FALSE, TRUE}) {
        SCOPED_TRACE(smallIcons ? "small icons" : "large icons");
        bar.SetSmallIconView(smallIcons);
        // The same bar is printed twice per view, first with the frame's lists and then with the
        // reference lists, so any difference can come only from the pictures.
        const std::vector<DWORD> own = printed();
        bar.SetImageList(&large, OBS_XT_LARGEICON);
        bar.SetImageList(&small, OBS_XT_SMALLICON);
        const std::vector<DWORD> asIcons = printed();
        // The frame's lists go back in because the bar refers to the lists by address, and the
        // reference lists are locals that end with this test.
        bar.SetImageList(&frame->m_imageLarge, OBS_XT_LARGEICON);
        bar.SetImageList(&frame->m_imageSmall, OBS_XT_SMALLICON);
        CRect icon;
        ASSERT_TRUE(bar.GetIconRect(0, icon));
        EXPECT_EQ(icon.Width(), smallIcons ? 16 : 32);
        // Counts the pixels of the first item's icon that differ from the background, again with
        // red and blue exchanged. More than two rows' worth is required, 64 for the large icon and
        // 32 for the small one, so two equally empty prints cannot pass.
        int drawn = 0;
        for (int y = icon.top; y < icon.bottom; ++y)
            for (int x = icon.left; x < icon.right; ++x)
                drawn += asIcons[static_cast<size_t>(y) * client.Width() + x] != RGB(165, 110, 58);
        EXPECT_GT(drawn, icon.Width() * 2) << "the item's picture is in the print";
        EXPECT_TRUE(own == asIcons);
    }
    bar.SetSmallIconView(FALSE);
}

TEST_F(ConfigWindowTest, ItemClicksSelectTheirPages) {
    Show();
    InstallPages();
    // Goes through the whole table in order, which includes items that have to be scrolled into
    // sight, such as those at the end of Advanced.
    for (const Row& row : kRows) {
        ClickItem(row.folder, row.item);
        EXPECT_EQ(frame->m_nCurrentFolder, row.folder);
        ExpectShown(PageId(row.folder, row.item));
        EXPECT_EQ(std::string(Caption()), row.caption);
    }
}

TEST_F(ConfigWindowTest, MenuCommandsSelectTheirPages) {
    Show();
    InstallPages();
    // Moves the bar away from folder 0 first. That is both the starting folder and the one
    // Information belongs to, so without this step "keeps the folder" could not be told from
    // "selects Home".
    Command(32840);  // Maintenance / Admin
    EXPECT_EQ(frame->m_wndOutBar.GetSelFolder(), 3);
    Command(32800);
    ExpectShown(0x10001);
    EXPECT_EQ(Caption(), "Information");
    EXPECT_EQ(frame->m_wndOutBar.GetSelFolder(), 3) << "Information keeps the bar's folder";
    EXPECT_EQ(frame->m_nCurrentFolder, 3);
    for (const Row& row : kRows) {
        // Already checked above, and the folder checks below would not hold for it, since it
        // leaves the bar alone.
        if (row.command == 32800) continue;
        Command(row.command);
        ExpectShown(PageId(row.folder, row.item));
        EXPECT_EQ(std::string(Caption()), row.caption);
        EXPECT_EQ(frame->m_wndOutBar.GetSelFolder(), row.folder);
        EXPECT_EQ(frame->m_nCurrentFolder, row.folder);
    }
}

TEST_F(ConfigWindowTest, SelectingThePageShownChangesNothing) {
    Show();
    InstallPages();
    Command(32802);  // Basic / LAN
    // There is no "hide" entry because InstallPages left the view without a current page.
    EXPECT_EQ(log, (std::vector<std::string>{"20002 busy", "20002 show"}));
    EXPECT_EQ(Caption(), "LAN");

    log.clear();
    // The renamed item acts as a probe: if either selection below were carried out again, the
    // caption would change to the new name.
    frame->m_wndOutBar.SetItemText(1, "Local network", 1);
    Command(32802);
    ClickItem(1, 1);
    EXPECT_TRUE(log.empty()) << "no re-read, no show";
    EXPECT_EQ(Caption(), "LAN") << "the caption stays";
    ExpectShown(0x20002);
}

TEST_F(ConfigWindowTest, SwitchingShowsTheNewPageBeforeHidingTheOld) {
    Show();
    InstallPages();
    // Gives the view a page to switch away from; its entries are then dropped so that only the
    // switch is compared.
    Command(32801);
    log.clear();
    ClickItem(1, 2);
    // The old page goes only after the new one is up, so the view is never without a page in
    // between.
    EXPECT_EQ(log, (std::vector<std::string>{"20003 busy", "20003 show", "20001 hide"}));
    EXPECT_EQ(Caption(), "IPv6");
    // The menu takes the item's caption as the bar has it.
    frame->m_wndOutBar.SetItemText(1, "Local network", 1);
    Command(32802);
    EXPECT_EQ(Caption(), "Local network");
    Command(32800);
    EXPECT_EQ(Caption(), "Information");
}

TEST_F(ConfigWindowTest, ASelectionWithoutItsPageChangesNoPage) {
    Show();
    InstallPages();
    pages.clear();  // neither the view's pages nor stand-ins
    // No row of the view's table has the id 0x60002.
    PageSelection selection(5, 1, "Nowhere");
    // Calls the view directly, because no menu command or bar item could produce this selection.
    g_pView->OnUpdate(nullptr, kHintSelectPage, &selection);
    EXPECT_EQ(g_pView->m_pCurrentPage, nullptr);
    EXPECT_EQ(Caption(), "System Information");
    EXPECT_EQ(Page(0x60002), nullptr);
    Command(32801);
    EXPECT_EQ(frame->m_wndOutBar.GetSelFolder(), 1) << "the bar follows the menu";
}

TEST_F(ConfigWindowTest, ArpCommandFollowsTheApModesOfBothBands) {
    HMENU advanced = ::GetSubMenu(::GetMenu(frame->m_hWnd), 2);
    // MFC updates the menu commands when their popup is about to open, so a changed mode shows
    // only after this message. The 2 is the popup's position and FALSE says it is not the system
    // menu.
    auto update = [&] {
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(advanced), MAKELPARAM(2, FALSE));
    };
    EXPECT_EQ(frame->m_strApModeBand1, "");
    EXPECT_EQ(frame->m_strApModeBand2, "");
    update();
    EXPECT_FALSE(Grayed(advanced, 32829)) << "both texts empty";

    // The first text belongs to band 1, the second to band 2. "Wireless client" in one band is
    // enough to gray the command, even with the other one empty.
    frame->SetApModes("Wireless client", "");
    EXPECT_EQ(frame->m_strApModeBand1, "Wireless client");
    update();
    EXPECT_TRUE(Grayed(advanced, 32829));

    frame->SetApModes("", "");
    update();
    EXPECT_FALSE(Grayed(advanced, 32829));

    frame->SetApModes("Access Point", "Wireless repeater");
    update();
    EXPECT_TRUE(Grayed(advanced, 32829)) << "band 2 counts too";

    // Differs from the first case only in the capital C, and that alone leaves the command
    // enabled.
    frame->SetApModes("Wireless Client", "Access Point");
    update();
    EXPECT_FALSE(Grayed(advanced, 32829)) << "the search is case-sensitive";

    EXPECT_FALSE(Grayed(advanced, 32828)) << "the other commands stay enabled";
}

TEST_F(ConfigWindowTest, BusyFrameShowsTheWaitCursor) {
    Show();
    CXTOutBarCtrl& bar = frame->m_wndOutBar;
    auto setCursor = [](CWnd& wnd) {
        return wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    frame->m_bBusy = 1;
    EXPECT_TRUE(setCursor(bar));
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    // The arrow was set in between, so the wait cursor found afterwards must come from the view
    // and not be left over from the bar.
    EXPECT_TRUE(setCursor(*g_pView));
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    frame->m_bBusy = 0;
    // The return value is not checked here; it is enough that the arrow is back once the frame is
    // no longer busy.
    setCursor(bar);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(ConfigWindowTest, CloseEnablesTheHostWindowsParentAndDestroysTheFrame) {
    Show();
    // Both handles are taken before the close, since the frame and view objects cannot be asked
    // afterwards.
    HWND hWnd = frame->m_hWnd;
    HWND view = g_pView->m_hWnd;
    // Confirms the starting state; without it, an enabled parent at the end would prove nothing.
    ASSERT_FALSE(::IsWindowEnabled(hostWindows->Parent()));
    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(::IsWindow(view));
    EXPECT_TRUE(::IsWindowEnabled(hostWindows->Parent()));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(g_pView, nullptr);
}

TEST_F(ConfigWindowTest, CloseCommandDoesTheSame) {
    Show();
    HWND hWnd = frame->m_hWnd;
    Command(32774);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_TRUE(::IsWindowEnabled(hostWindows->Parent()));
}

TEST_F(ConfigWindowTest, CloseWithoutTheHostWindowOnlyDestroysTheFrame) {
    // Destroys the host's windows first, so the close finds no parent to enable and must still
    // take the frame down.
    hostWindows.reset();
    HWND hWnd = frame->m_hWnd;
    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST_F(ConfigWindowTest, PlugInitAfterACloseCreatesTheWindowAnew) {
    Show();
    ::SendMessageA(frame->m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(theApp.m_pMainWnd, nullptr);
    ::EnableWindow(hostWindows->Parent(), FALSE);

    ASSERT_EQ(PlugInit(), 0);
    // Fetched anew because the old frame went with its window. The layout checks that follow show
    // that the second window is complete and not just an empty frame.
    CMainFrame* again = MainFrame();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(::IsWindow(again->m_hWnd));
    EXPECT_FALSE(again->IsWindowVisible());
    CRect rect;
    again->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 850);
    EXPECT_EQ(rect.Height(), 650);
    EXPECT_EQ(again->m_wndOutBar.GetFolderCount(), 6);
    ASSERT_NE(g_pView, nullptr);
    EXPECT_EQ(again->m_wndSplitter.GetPane(0, 1), g_pView);
    ASSERT_NE(theApp.m_pDocManager, nullptr);
    EXPECT_EQ(theApp.m_pDocManager->GetDocTemplateCount(), 1) << "the earlier template is gone";
    EXPECT_EQ(theApp.m_pDocManager->GetOpenDocumentCount(), 1);
    PlugShow();
    EXPECT_TRUE(again->IsWindowVisible());
    // Replaces the fixture's pointer to the closed window, so that nothing uses it later.
    frame = again;
}

// Gathers the thread's top-level windows titled like the frame into the vector passed as param.
// Returning TRUE keeps the enumeration going, so that a second frame is found as well.
BOOL CALLBACK CollectFrames(HWND window, LPARAM param) {
    char text[64] = {0};
    ::GetWindowTextA(window, text, sizeof text);
    if (std::string(text) == "ZRX-4410") reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

TEST_F(ConfigWindowTest, ASecondPlugInitDeletesTheEarlierTemplateFirst) {
    Show();
    CDocument* first = frame->GetActiveDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetDocTemplate(), nullptr);
    // Unlike the test before, the first window is still open. Its document stays usable through
    // first but has lost its template, and the manager counts only the new template and its
    // document.
    ASSERT_EQ(PlugInit(), 0);
    EXPECT_EQ(first->GetDocTemplate(), nullptr) << "its template is gone";
    ASSERT_NE(theApp.m_pDocManager, nullptr);
    EXPECT_EQ(theApp.m_pDocManager->GetDocTemplateCount(), 1);
    EXPECT_EQ(theApp.m_pDocManager->GetOpenDocumentCount(), 1) << "the new template's document";
    std::vector<HWND> frames;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectFrames, reinterpret_cast<LPARAM>(&frames));
    EXPECT_EQ(frames.size(), 2u) << "the window is created again";
    // Removes the additional window by handle and spares the one that frame still refers to.
    for (HWND window : frames)
        if (window != frame->m_hWnd) ::DestroyWindow(window);
}

TEST_F(ConfigWindowTest, PlugExitDestroysTheWindowAndLeavesTheHostAsItIs) {
    Show();
    HWND hWnd = frame->m_hWnd;
    // The result is 1 here and again at the end, when there is no window left to destroy.
    EXPECT_EQ(PlugExit(), 1);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(::IsWindowEnabled(hostWindows->Parent())) << "only the operator's Close gives the host back";
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    PlugShow();  // no window: nothing
    EXPECT_EQ(PlugExit(), 1);
}

TEST_F(ConfigWindowTest, ThePageSessionAddressesTheDevice) {
    char address[64] = {0};
    // The starting values differ from the expected ones, so the checks below can pass only if the
    // call filled them in.
    int timeout = 0, param = 0, param2 = -1;
    ASSERT_TRUE(apEmuSessionInfo(g_hPageSession, address, sizeof address, &timeout, &param, &param2));
    EXPECT_STREQ(address, kDevice);
    EXPECT_EQ(timeout, 2000);
    EXPECT_EQ(param, 1);
    EXPECT_EQ(theApp.m_strCurrentDevice, kDevice);
}

// Carries what the timer callback saw back to the test. The command that opens the dialog returns
// only when it is closed, so the looking has to be done while it is open and the checking
// afterwards. The test fills in frame; the callback sets the rest.
struct AboutSeen {
    HWND frame = nullptr;
    bool found = false;
    bool frameDisabled = false;
    bool hasOk = false;
    std::vector<std::string> texts;
};
// Neither callback is given a pointer of the test's own, so they reach the results through this.
// It is set only while the About test waits for its dialog.
AboutSeen* s_about = nullptr;

// Collects the texts of the dialog's controls, buttons included, and skips those without any, such
// as a picture.
BOOL CALLBACK CollectText(HWND child, LPARAM) {
    char text[128] = {0};
    ::GetWindowTextA(child, text, sizeof text);
    if (text[0]) s_about->texts.push_back(text);
    return TRUE;
}

// Runs from the dialog's own message loop. The timer is stopped before anything is examined, so
// the click cannot lead to a second round.
void CALLBACK CheckAbout(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = host::FindThreadWindow("About ZRX-4470");
    if (!dialog) return;  // the next tick
    ::KillTimer(nullptr, id);
    s_about->found = true;
    s_about->frameDisabled = !::IsWindowEnabled(s_about->frame);
    ::EnumChildWindows(dialog, CollectText, 0);
    HWND ok = ::GetDlgItem(dialog, IDC_ABOUT_OK);
    s_about->hasOk = ok != nullptr;
    // Normally the button itself closes the dialog, which is part of the test. If it is missing,
    // the dialog is ended another way, so that the test fails on hasOk and does not wait forever.
    if (ok) ::SendMessageA(ok, BM_CLICK, 0, 0);
    else ::EndDialog(dialog, IDCANCEL);
}

TEST_F(ConfigWindowTest, AboutDialogShowsItsTextsAndItsOkButtonCloses) {
    Show();
    AboutSeen seen;
    seen.frame = frame->m_hWnd;
    s_about = &seen;
    // With no window given, the system picks the timer's id, so the returned value is needed to
    // stop it. The test stops it again after the command, for the case that no dialog appeared.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CheckAbout);
    Command(57664);  // returns when the dialog is closed
    ::KillTimer(nullptr, timer);
    s_about = nullptr;
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.hasOk);
    EXPECT_TRUE(seen.frameDisabled) << "modal on the frame";
    // Closing the dialog must give the frame back to the operator, the counterpart of
    // frameDisabled.
    EXPECT_TRUE(frame->IsWindowEnabled());
    for (const char* expected : {"ZRX-4470 Management Module", "Release Version:", "v2.00r002", "OK"})
        EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), expected), seen.texts.end()) << expected;
}

TEST_F(ConfigWindowTest, CaptionStripFramesItsTextWhileTheMouseIsOverIt) {
    Show();
    CCaptionStatic& strip = g_pView->m_wndCaption;
    CRect text = strip.GetTextRect();
    EXPECT_EQ(text.left, 1);
    EXPECT_EQ(text.top, 1);
    EXPECT_EQ(text.bottom, 18);
    EXPECT_GT(text.right, 23 + 60);
    strip.SetWindowText("LAN");
    // "LAN" is shorter than "System Information", so the right edge must move left. The rectangle
    // is then read again because the mouse positions below depend on it.
    EXPECT_LT(strip.GetTextRect().right, text.right) << "the rectangle follows the text";
    text = strip.GetTextRect();

    strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(strip.IsHover());
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(strip.IsPressed());
    strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(strip.IsPressed());
    // Ten pixels to the right of the text: the hover belongs to the text's rectangle, not to the
    // full width of the strip.
    strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(text.right + 10, 5));
    EXPECT_FALSE(strip.IsHover());

    // The hover ends on the timer once the cursor is away from the strip.
    strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(strip.IsHover());
    ::SetCursorPos(1200, 1000);
    // The sent mouse messages do not move the real cursor, so it was placed elsewhere for this.
    // Messages are pumped for at most 2000 ms, because the timer can fire only while they are
    // handled.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !strip.IsHover(); }, 2000));
    EXPECT_EQ(strip.GetWindowTextString(), "LAN") << "a click does nothing else";
}

}  // namespace
