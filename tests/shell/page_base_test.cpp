// The page bases against an emulated device, inside the real main frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DeviceHandles.h"
#include "MacAddressEdit.h"
#include "MainFrm.h"
#include "PageScroller.h"
#include "PleaseWaitDlg.h"
#include "PlugExports.h"
#include "SystemDlg.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "TopPageDlg.h"
#include "WaitPumping.h"
#include "ZRX4410App.h"
#include "ZRX4410View.h"
#include "afxext.h"
#include "apEmu.h"
#include "page_test_res.h"
#include "resource.h"

using testing_support::PumpUntil;

namespace {

const char kDevice[] = "127.0.0.40";

// Constructed minus destroyed TestPage objects. The lifetime tests compare it before and after
// DestroyWindow() to see that the C++ object goes with its window, since no test deletes a page
// itself.
int g_livePages = 0;

// A page that counts its completions and lets a test steer it through public flags.
class TestPage : public CTopPageDlg {
public:
    TestPage() : CTopPageDlg(IDD_TEST_PAGE, nullptr) { ++g_livePages; }
    ~TestPage() override { --g_livePages; }

    // The answer to BeforeSendGetPacket(). FALSE keeps showing the page from starting a read, but
    // a direct ReadFromDevice(TRUE) still starts one, as the busy timer test relies on.
    BOOL allowRead = TRUE;
    int reads = 0;
    int writes = 0;
    // -1 means no write has completed yet; 0 is the status of a successful write.
    int lastWriteStatus = -1;
    // Read in OnCreate(), so a test must change it between constructing the page and calling
    // Create().
    bool openObject = true;

    BOOL BeforeSendGetPacket() override { return allowRead; }
    void OnReadComplete() override { ++reads; }
    void OnWriteComplete(int status) override {
        ++writes;
        lastWriteStatus = status;
    }
    // The base class creates its part first, then the page opens the device object its reads and
    // writes go through. Without that object both return -600. The base page closes the handle
    // when the window is destroyed, so it is not closed here.
    int OnCreate(LPCREATESTRUCT cs) {
        int result = CTopPageDlg::OnCreate(cs);
        if (openObject) m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
        return result;
    }
    // Timer 1 ends the busy state. Tests send WM_TIMER with id 1 themselves instead of waiting for
    // it.
    void OnTimer(UINT_PTR id) { EndBusyOnTimer(id); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestPage, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

class PageBaseTest : public ::testing::Test {
protected:
    // The order matters: the emulated device must exist before the application opens its objects
    // and is pointed at that address, and both must be done before the main window, whose first
    // page reads the device at once.
    void SetUp() override {
        apEmuReset();
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        theApp.OpenDeviceObjects(nullptr);
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 500, 0);
        theApp.CreateMainWindow();
        frame = static_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        SettleOpeningRead();
        page = new TestPage;
        // Creating the page starts no read. Tests can therefore set allowRead, a delay or a queued
        // failure after this point and have it apply to the read that Show() starts.
        ASSERT_TRUE(page->Create(IDD_TEST_PAGE, frame));
    }
    void TearDown() override {
        // Runs even when an assertion in SetUp() failed, hence the null checks. Destroying the
        // window frees the page object, so a test that destroys the page must set the pointer to
        // null or to a new page, or this line would read freed memory.
        if (page && page->m_hWnd) page->DestroyWindow();
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        theApp.ExitInstance();
        apEmuReset();
    }
    // The page shown first reads the device when the window opens; its read
    // and its busy state end before the test page starts.
    void SettleOpeningRead() {
        ASSERT_NE(g_pView, nullptr);
        CWnd* first = g_pView->m_pCurrentPage;
        ASSERT_NE(first, nullptr);
        // WM_PAGE_IS_BUSY answers 1 while a read is pending and 0 after it completed. The
        // completion arrives through the message loop, so the wait has to pump messages.
        ASSERT_TRUE(PumpUntil([&] { return first->SendMessage(WM_PAGE_IS_BUSY) == 0; }));
        // Ending the busy state puts the page's last message back on the status bar. Doing it now
        // keeps a later timer from overwriting the text that a test compares.
        first->SendMessage(WM_TIMER, 1);
    }
    // Gives an empty string when there is no message bar, so a comparison fails instead of
    // crashing.
    CString StatusText() {
        CWnd* bar = frame->GetMessageBar();
        return bar ? bar->GetWindowTextString() : CString();
    }
    void Show() { page->ShowWindow(SW_SHOW); }
    void Hide() { page->ShowWindow(SW_HIDE); }

    CMainFrame* frame = nullptr;
    TestPage* page = nullptr;
};

TEST_F(PageBaseTest, ShowingStartsAReadAndItsCompletionRunsOnReadComplete) {
    Show();
    // No messages have been pumped since Show(), so the read is still under way here and its
    // completion cannot have run.
    EXPECT_EQ(page->m_bReadPending, 1);
    EXPECT_EQ(page->SendMessage(WM_PAGE_IS_BUSY), 1);
    EXPECT_EQ(StatusText(), "Reading Config from... ...");
    ASSERT_TRUE(PumpUntil([&] { return page->reads == 1; }));
    EXPECT_EQ(page->m_bReadPending, 0);
    EXPECT_EQ(page->SendMessage(WM_PAGE_IS_BUSY), 0);
    // The expected text is asked from the library for status 0, so the test does not depend on its
    // wording.
    char success[256];
    apSnmpGetErrorMsg(0, success);
    EXPECT_EQ(StatusText(), success);
    EXPECT_EQ(page->m_strLastMessage, success);
}

TEST_F(PageBaseTest, ShownWhilePendingStartsAnotherRead) {
    // The delay keeps the first read outstanding while the page is hidden and shown again. The two
    // reads are not merged: both are pending and both completions reach the page.
    apEmuSetDelay(200);
    Show();
    Hide();
    Show();
    EXPECT_EQ(apEmuPendingCount(), 2);
    ASSERT_TRUE(PumpUntil([&] { return page->reads == 2; }));
}

TEST_F(PageBaseTest, RefusedPrepareShowsWithoutARead) {
    page->allowRead = FALSE;
    Show();
    EXPECT_EQ(apEmuPendingCount(), 0);
    EXPECT_EQ(page->m_bReadPending, 0);
}

TEST_F(PageBaseTest, FailingReadShowsTheLibraryMessageOnly) {
    // With FALSE as the last argument the request starts normally and fails on completion. With
    // TRUE, as further down, it fails to start and the call itself returns the code.
    apEmuFailNext(77, "device busy", FALSE);
    Show();
    ASSERT_TRUE(PumpUntil([&] { return apEmuPendingCount() == 0; }));
    // A pending count of zero says the emulator is finished, not that the page has handled its
    // messages. Pumping a little longer gives a wrong OnReadComplete() the chance to show up.
    testing_support::PumpFor(20);
    EXPECT_EQ(page->reads, 0);
    EXPECT_EQ(StatusText(), "device busy");
    EXPECT_EQ(page->m_strLastMessage, "device busy");
    EXPECT_EQ(page->m_bReadPending, 1) << "stays set until a later read completes";

    // Given no text, the failure is shown with the library's message for the code. This read never
    // starts, so it also clears the pending flag that the failed completion left set.
    apEmuFailNext(1234, nullptr, TRUE);
    EXPECT_EQ(page->ReadFromDevice(TRUE), 1234);
    char text[256];
    apSnmpGetErrorMsg(1234, text);
    EXPECT_EQ(StatusText(), text);
    EXPECT_EQ(page->m_bReadPending, 0);
}

TEST_F(PageBaseTest, SuccessfulWriteRunsOnWriteComplete) {
    // A return of 0 means the write was started; its outcome comes later. The second write below
    // also returns 0 although the device then refuses it.
    EXPECT_EQ(page->WriteToDevice(TRUE), 0);
    ASSERT_TRUE(PumpUntil([&] { return page->writes == 1; }));
    EXPECT_EQ(page->lastWriteStatus, 0);

    apEmuFailNext(9, "refused", FALSE);
    EXPECT_EQ(page->WriteToDevice(TRUE), 0);
    ASSERT_TRUE(PumpUntil([&] { return apEmuPendingCount() == 0; }));
    testing_support::PumpFor(20);
    // Still 1 from the first write: a refused write reaches the status bar but not
    // OnWriteComplete().
    EXPECT_EQ(page->writes, 1);
    EXPECT_EQ(StatusText(), "refused");
}

TEST_F(PageBaseTest, BusyStateEndsOnTimerOneWhetherOrNotTheReadCame) {
    apEmuSetDelay(60000);  // the read does not complete during the test
    // Showing must not start a read here, so that the ReadFromDevice() call below makes the one
    // that stays pending.
    page->allowRead = FALSE;
    Show();
    page->m_strLastMessage = "last words";
    // Going busy disables the whole frame and sets its busy flag. Timer 1 undoes both and shows
    // m_strLastMessage again, replacing the text of the read in between.
    EXPECT_TRUE(page->BeginBusyWithTimer());
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_bBusy, 1);
    page->ReadFromDevice(TRUE);
    page->SendMessage(WM_TIMER, 1);  // the test drives the timer
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_bBusy, 0);
    EXPECT_EQ(StatusText(), "last words");
    // The busy state and the pending read are independent: ending the first leaves the second
    // waiting for its completion.
    EXPECT_EQ(page->m_bReadPending, 1);
}

TEST_F(PageBaseTest, EnterAndEscapeNeverReachThePage) {
    Show();
    HWND edit = page->GetDlgItem(IDC_TEST_PAGE_EDIT)->m_hWnd;
    ::SetWindowTextA(edit, "kept");
    // In a plain dialog these keys trigger the OK and Cancel commands, which would close the page.
    // TRUE from PreTranslateMessage() means the key was consumed before that could happen.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg = {edit, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(page->GetStyle() & WS_VISIBLE) << "the page is not closed";
    EXPECT_EQ(page->GetDlgItem(IDC_TEST_PAGE_EDIT)->GetWindowTextString(), "kept");
    MSG tab = {edit, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    page->PreTranslateMessage(&tab);  // other keys get the dialog's handling
}

TEST_F(PageBaseTest, NoObjectGivesMinus600AndNoStatus) {
    // The fixture's page already has its object, so a new page is needed. Destroying the window
    // also frees the old one.
    page->DestroyWindow();
    page = new TestPage;
    page->openObject = false;
    ASSERT_TRUE(page->Create(IDD_TEST_PAGE, frame));
    // A marker text: if either refused call wrote a status, it would be replaced.
    frame->SetMessageText("untouched");
    EXPECT_EQ(page->ReadFromDevice(TRUE), -600);
    EXPECT_EQ(page->WriteToDevice(TRUE), -600);
    EXPECT_EQ(StatusText(), "untouched");
}

TEST_F(PageBaseTest, ChildEnableFlagsCascadeExceptStatics) {
    // The flags choose which changes are passed on to the children. With just the disable flag,
    // disabling the page disables the edit and the button, but enabling it leaves them disabled;
    // static controls are skipped.
    page->m_nChildEnableFlags = CConfigPageDlg::kChildDisableOnDisable;
    page->EnableWindow(FALSE);
    EXPECT_FALSE(page->GetDlgItem(IDC_TEST_PAGE_EDIT)->IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(IDC_TEST_PAGE_BUTTON)->IsWindowEnabled());
    EXPECT_TRUE(page->GetDlgItem(IDC_TEST_PAGE_STATIC)->IsWindowEnabled());
    page->EnableWindow(TRUE);  // bit 0 not set: children stay as they are
    EXPECT_FALSE(page->GetDlgItem(IDC_TEST_PAGE_EDIT)->IsWindowEnabled());
    page->m_nChildEnableFlags = CConfigPageDlg::kChildEnableOnEnable;
    // The page is already enabled, so it is disabled first to make the next call a real change.
    // The edit, still disabled from before, then comes back.
    page->EnableWindow(FALSE);
    page->EnableWindow(TRUE);
    EXPECT_TRUE(page->GetDlgItem(IDC_TEST_PAGE_EDIT)->IsWindowEnabled());
}

TEST_F(PageBaseTest, TopLevelPageIsFreedOnceWithItsWindowAndClosesItsObject) {
    // Copied out first, because the page that holds the handle is freed by DestroyWindow().
    AP_HANDLE object = page->m_hDeviceObj;
    int live = g_livePages;
    page->DestroyWindow();
    page = nullptr;
    EXPECT_EQ(g_livePages, live - 1);
    // Closing an object that is already closed gives a nonzero result, which proves that the page
    // closed it.
    EXPECT_NE(apWirelessClose(object), 0) << "the page closed its object";
}

TEST_F(PageBaseTest, CompletionsAfterThePageIsGoneNeverReachIt) {
    // Long enough for the read from Show() and the write to be both pending when the page is
    // destroyed, and shorter than the 120 pumped at the end, so a completion that survived would
    // arrive within the test.
    apEmuSetDelay(50);
    Show();
    EXPECT_EQ(page->WriteToDevice(TRUE), 0);
    EXPECT_EQ(apEmuPendingCount(), 2);
    int live = g_livePages;
    page->DestroyWindow();
    page = nullptr;
    EXPECT_EQ(g_livePages, live - 1);
    EXPECT_EQ(apEmuPendingCount(), 0) << "closing the objects cancelled the pending completions";
    testing_support::PumpFor(120);  // nothing arrives for the freed page
}

TEST_F(PageBaseTest, ScrollerClampsAndDisablesBarsThatCannotScroll) {
    page->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    Show();
    CPageScroller& scroller = *page->m_pScroller;
    page->SetScrollSize(100, 100);
    // The content fits the 300 by 200 page, and a page size of 0 is how the scroller says that a
    // direction cannot scroll.
    EXPECT_EQ(scroller.PageWidth(), 0);
    EXPECT_EQ(scroller.PageHeight(), 0);
    SCROLLBARINFO info = {sizeof info};
    ::GetScrollBarInfo(page->m_hWnd, OBJID_VSCROLL, &info);
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) << "a bar that cannot scroll is disabled";

    page->SetScrollSize(1000, 1000);
    int pageHeight = scroller.PageHeight();
    ASSERT_GT(pageHeight, 0);
    // More steps than the content needs, so the last ones test the clamping. With a page height of
    // 170, for example, the position stops at 1000 - 170 = 830, and one page up leads to 660.
    for (int i = 0; i < 40; ++i) page->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(scroller.ScrollY(), 1000 - pageHeight) << "a line step near the end stops at the last position";
    page->SendMessage(WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(scroller.ScrollY(), 1000 - 2 * pageHeight);
    for (int i = 0; i < 40; ++i) page->SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(scroller.ScrollY(), 0);

    page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_GT(scroller.ScrollY(), 0);
    // Larger than the content in both directions, so nothing is left to scroll and the old
    // position must not survive.
    page->SetWindowPos(nullptr, 0, 0, 1200, 1200, SWP_NOZORDER);
    EXPECT_EQ(scroller.ScrollY(), 0) << "growing past the content scrolls back to the origin";
    EXPECT_EQ(scroller.PageHeight(), 0);
}

// The bars are set only when what they show changes; what the window's
// bars hold stays what the scroller counts, whatever comes again.
TEST_F(PageBaseTest, ScrollerBarsFollowRepeatedAndChangedSizes) {
    page->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    Show();
    CPageScroller& scroller = *page->m_pScroller;
    // Compares the window's vertical bar with the scroller's own numbers. The step name tells
    // which call failed.
    auto expectBar = [&](const char* step) {
        SCROLLINFO info = {sizeof info, SIF_ALL};
        ASSERT_TRUE(page->GetScrollInfo(SB_VERT, &info)) << step;
        EXPECT_EQ(info.nPos, scroller.ScrollY()) << step;
        EXPECT_EQ(static_cast<int>(info.nPage), scroller.PageHeight()) << step;
        // The bar's range includes its maximum, so content of 1000 gives 999. The last position it
        // can reach is then 999 - page + 1, the same 1000 - page at which the scroller clamps.
        EXPECT_EQ(info.nMax, scroller.PageHeight() ? scroller.ContentHeight() - 1 : 0) << step;
        SCROLLBARINFO bar = {sizeof bar};
        ::GetScrollBarInfo(page->m_hWnd, OBJID_VSCROLL, &bar);
        EXPECT_EQ((bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0, scroller.PageHeight() == 0) << step;
    };
    page->SetScrollSize(1000, 1000);
    expectBar("a content larger than the page");
    page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    ASSERT_GT(scroller.ScrollY(), 0);
    // An unchanged size must not move the bar away from the position just scrolled to.
    page->SetScrollSize(1000, 1000);
    expectBar("the same size after a scroll");
    page->SetScrollSize(1000, 600);
    expectBar("a smaller content");
    page->SetScrollSize(100, 100);
    expectBar("a content that fits");
    page->SetScrollSize(100, 100);
    expectBar("the fitting content again");
    page->SetScrollSize(1000, 1000);
    expectBar("a larger content again");
    EXPECT_EQ(scroller.ScrollY(), 0);
    page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    // The content stays the same while the visible part grows, so the bar's page size has to
    // follow the window.
    page->SetWindowPos(nullptr, 0, 0, 300, 400, SWP_NOZORDER | SWP_NOMOVE);
    expectBar("a taller page");
}

// A layout that starts at the origin: the content scrolled back, then sized
// again, ends where a content of nothing and the size again end, for a
// scrolled page and one at the origin.
TEST_F(PageBaseTest, ScrollToOriginEndsAsANothingContentThenTheSize) {
    page->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    Show();
    CPageScroller& scroller = *page->m_pScroller;
    CWnd& edit = *page->GetDlgItem(IDC_TEST_PAGE_EDIT);
    // Everything a user could see of the scrolling state, taken after each of the two ways to
    // restart a layout.
    struct End {
        CRect edit;
        int scrollX, scrollY, pageHeight, barPos, barPage, barMax;
        bool barDisabled;
    };
    auto end = [&] {
        End e = {};
        edit.GetWindowRect(&e.edit);
        // GetWindowRect() gives screen coordinates. Relative to the page, the rectangle shows how
        // far scrolling has shifted the control.
        page->ScreenToClient(&e.edit);
        e.scrollX = scroller.ScrollX();
        e.scrollY = scroller.ScrollY();
        e.pageHeight = scroller.PageHeight();
        SCROLLINFO info = {sizeof info, SIF_ALL};
        page->GetScrollInfo(SB_VERT, &info);
        e.barPos = info.nPos;
        e.barPage = static_cast<int>(info.nPage);
        e.barMax = info.nMax;
        SCROLLBARINFO bar = {sizeof bar};
        ::GetScrollBarInfo(page->m_hWnd, OBJID_VSCROLL, &bar);
        e.barDisabled = (bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
        return e;
    };
    // Zero leaves the page at the origin; two scrolls it both down and right before the restart.
    for (const int pageDowns : {0, 2}) {
        SCOPED_TRACE(pageDowns);
        auto scrolled = [&] {
            page->SetScrollSize(1000, 1000);
            for (int i = 0; i < pageDowns; ++i) page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            for (int i = 0; i < pageDowns; ++i) page->SendMessage(WM_HSCROLL, SB_PAGEDOWN);
        };
        scrolled();
        // The reference way: content of nothing forces the position back to the origin, then the
        // new size is set.
        page->SetScrollSize(0, 0);
        page->SetScrollSize(1000, 800);
        const End old = end();
        // Clears what the reference way left behind, so that the second way begins from the same
        // state.
        page->SetScrollSize(0, 0);
        scrolled();
        // Makes sure the second way really starts scrolled in one round and at the origin in the
        // other; otherwise the comparison would prove little.
        ASSERT_EQ(scroller.ScrollY() > 0, pageDowns > 0);
        page->ScrollToOrigin();
        page->SetScrollSize(1000, 800);
        const End now = end();
        EXPECT_EQ(now.edit, old.edit);
        EXPECT_EQ(now.scrollX, 0);
        EXPECT_EQ(now.scrollY, 0);
        EXPECT_EQ(now.pageHeight, old.pageHeight);
        EXPECT_EQ(now.barPos, old.barPos);
        EXPECT_EQ(now.barPage, old.barPage);
        EXPECT_EQ(now.barMax, old.barMax);
        EXPECT_EQ(now.barDisabled, old.barDisabled);
    }
}

TEST_F(PageBaseTest, AReadThatFailsToStartKeepsItsMessageAfterTheBusyTimer) {
    Show();
    // The first read must finish so that its success text is the stored message that a stale busy
    // timer would bring back.
    ASSERT_TRUE(PumpUntil([&] { return page->reads == 1; }));
    char success[256], failure[256];
    apSnmpGetErrorMsg(0, success);
    apSnmpGetErrorMsg(1234, failure);
    ASSERT_EQ(page->m_strLastMessage, success);
    page->BeginBusyWithTimer();
    apEmuFailNext(1234, nullptr, TRUE);
    EXPECT_EQ(page->ReadFromDevice(TRUE), 1234);
    // The failure has to replace the stored message and not just the status text, because the
    // timer below restores the status from it.
    EXPECT_EQ(page->m_strLastMessage, failure);
    page->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(StatusText(), failure) << "the earlier success is not shown again";
}

// The MAC address entry on a page of the frame: its text is always empty or
// a whole address, whatever is typed, pasted, cut or cleared.
TEST_F(PageBaseTest, MacEntryHoldsAnEmptyTextOrAWholeAddress) {
    Show();
    CMacAddressEdit mac;
    ASSERT_TRUE(mac.SubclassDlgItem(IDC_TEST_PAGE_EDIT, page));
    mac.SetWindowText("");
    // The first digit typed into an empty entry is made upper case and the rest is filled with
    // zeros, giving a whole address at once.
    mac.SendMessage(WM_CHAR, 'b', 1);
    EXPECT_EQ(mac.GetWindowTextString(), "B0:00:00:00:00:00");

    ASSERT_TRUE(::OpenClipboard(page->m_hWnd));
    ::EmptyClipboard();
    // Clipboard memory must be movable, and it belongs to the system once SetClipboardData() has
    // taken it, so it is not freed here. The 12 bytes copied are 11 characters and the terminating
    // zero.
    HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    std::memcpy(::GlobalLock(text), "pasted text", 12);
    ::GlobalUnlock(text);
    ::SetClipboardData(CF_TEXT, text);
    ::CloseClipboard();
    BYTE keys[256] = {0};
    ::GetKeyboardState(keys);
    // The two states the entry may be in; each must come through every editing message unchanged.
    for (const char* before : {"12:34:56:78:9A:BC", ""}) {
        SCOPED_TRACE(before);
        for (UINT message : {UINT(WM_PASTE), UINT(WM_CUT), UINT(WM_CLEAR)}) {
            mac.SetWindowText(before);
            // Selecting everything gives cut and clear something to remove and paste something to
            // replace.
            mac.SetSel(0, -1);
            mac.SendMessage(message);
            EXPECT_EQ(mac.GetWindowTextString(), before) << message;
        }
        mac.SetWindowText(before);
        mac.SetSel(0, -1);
        // A sent WM_KEYDOWN does not change the thread's key state, so Shift is marked as held by
        // setting the high bit of its entry, and released again afterwards.
        keys[VK_SHIFT] = 0x80;
        ::SetKeyboardState(keys);
        mac.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
        EXPECT_EQ(mac.GetWindowTextString(), before) << "Shift+Insert";
    }
    // The edit window belongs to the page and outlives this local object, so it is detached before
    // the object goes out of scope.
    mac.UnsubclassWindow();
}

// "Save And Active" from the menu with a shown page as the AP Array page.
class SaveAndActiveTest : public PageBaseTest {
protected:
    void SetUp() override {
        PageBaseTest::SetUp();
        // Answers each message box with the current value of answer, so a test can change it
        // between two commands.
        AfxSetMessageBoxSeam([this](const CString&, const CString&, UINT, UINT) { return answer; });
        page->DestroyWindow();
        page = new TestPage;
        // Created again as a child of the view, where the first one was a child of the frame.
        ASSERT_TRUE(page->Create(IDD_TEST_PAGE, g_pView));
        Show();
        // With the first read finished, a pending read later on can be taken as the refresh that
        // the command started.
        ASSERT_TRUE(PumpUntil([&] { return page->reads == 1; }));
        g_pView->m_pApArrayPage = page;
        system = static_cast<CSystemDlg*>(g_pView->GetPage(&CZRX4410View::m_pSystemPage));
        ASSERT_NE(system, nullptr);
        // Each reading of the wait clock moves it 100 ms on; once 20 s have
        // passed, the System page's activation timer is due.
        SetWaitPumpingClock([this] {
            // Counts the readings, so that zero proves no wait took place.
            ++clockReads;
            now += 100;
            // Catches a refresh that starts while the activation is still running.
            if (system->m_bActivating && page->m_bReadPending) refreshedEarly = true;
            // Reached on the 200th reading, without 20 real seconds passing. The flag posts the
            // timer once, and posting leaves its handling to the wait's message loop instead of
            // running it inside this callback.
            if (now >= 20000 && !timerDue) {
                timerDue = true;
                system->PostMessage(WM_TIMER, CSystemDlg::kWaitTimer);
            }
            return now;
        });
    }
    void TearDown() override {
        // The hooks capture this fixture and the view still points at the page, so all three are
        // cleared before the base class destroys the windows.
        SetWaitPumpingClock(nullptr);
        if (g_pView) g_pView->m_pApArrayPage = nullptr;
        AfxSetMessageBoxSeam(nullptr);
        PageBaseTest::TearDown();
    }
    // Sent, not posted: the call returns after the command is handled, including a wait it may
    // run.
    void SaveAndActive() { frame->SendMessage(WM_COMMAND, ID_CONFIG_SAVE_ACTIVE); }

    CSystemDlg* system = nullptr;
    int answer = IDOK;
    long now = 0;
    int clockReads = 0;
    bool timerDue = false;
    bool refreshedEarly = false;
};

TEST_F(SaveAndActiveTest, WaitsForTheActivationThenRefreshesTheShownPage) {
    SaveAndActive();
    EXPECT_TRUE(timerDue);
    EXPECT_GE(now, 20000);
    EXPECT_FALSE(refreshedEarly);
    EXPECT_EQ(system->m_bActivating, 0);
    EXPECT_EQ(system->m_pWaitDlg, nullptr);
    EXPECT_EQ(page->m_bReadPending, 1) << "refreshed once the wait was over";
    ASSERT_TRUE(PumpUntil([&] { return page->reads == 2; }));
}

TEST_F(SaveAndActiveTest, CancelledRefreshesAtOnceAndAHiddenPageIsLeftAlone) {
    // Declining skips the activation, so the page is refreshed directly with no wait.
    answer = IDCANCEL;
    SaveAndActive();
    EXPECT_EQ(clockReads, 0) << "no wait";
    EXPECT_EQ(page->m_bReadPending, 1);
    ASSERT_TRUE(PumpUntil([&] { return page->reads == 2; }));

    answer = IDOK;
    // With the page hidden there is nothing to refresh, so the command returns while the
    // activation is still in progress.
    Hide();
    SaveAndActive();
    EXPECT_EQ(clockReads, 0);
    EXPECT_EQ(system->m_bActivating, 1) << "the activation runs on its own timer";
    EXPECT_EQ(page->m_bReadPending, 0);
    // Delivers the timer by hand so that the activation does not run on into the teardown.
    system->SendMessage(WM_TIMER, CSystemDlg::kWaitTimer);
}

TEST(SplitToListTest, SplitsAtSeparatorsAfterTrimming) {
    // A separator at the start of the remaining text does not split it. In "a,,b" the first comma
    // cuts off "a", and the rest, ",b", stays whole; ",a,b" is one part for the same reason. Empty
    // text gives one empty part.
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {"  a,b,c  ", {"a", "b", "c"}},
        {",a,b", {",a,b"}},
        {"", {""}},
        {"one", {"one"}},
        {"a,,b", {"a", ",b"}},
    };
    for (const Case& c : cases) {
        CStringList list;
        CConfigPageDlg::SplitToList(c.text, list, ',');
        std::vector<std::string> got;
        // GetNext() returns the current entry and moves the position on, which becomes null after
        // the last one.
        for (POSITION p = list.GetHeadPosition(); p;) got.emplace_back(list.GetNext(p));
        EXPECT_EQ(got, c.parts) << c.text;
    }
    EXPECT_EQ(CConfigPageDlg::EmptyText("a", "b"), "");
}

class PleaseWaitTest : public PageBaseTest {};

TEST_F(PleaseWaitTest, ShowsElapsedTimeAndReenablesItsOwner) {
    std::time_t now = 1000000;
    // The hook reads the local variable by reference, so moving that variable moves the dialog's
    // clock, and the hook must be removed before the test returns.
    AfxSetClockSeam([&] { return now; });
    auto* wait = new CPleaseWaitDlg;
    ASSERT_TRUE(wait->Create(IDD_PLEASE_WAIT, page));
    EXPECT_FALSE(page->IsWindowEnabled()) << "the owner page is blocked";
    CString caption;
    wait->GetWindowText(caption);
    EXPECT_EQ(caption, "Please Wait...");
    EXPECT_NE(wait->OpenWaitAnimation(), FALSE) << "the busy animation opens";
    wait->PlayAnimation();
    EXPECT_EQ(wait->m_wndMessage.GetWindowTextString(), "Device is rebooting, please wait...");

    // 3725 seconds are 3600 + 120 + 5, shown as 01:02:05.
    now += 3725;
    wait->SendMessage(WM_TIMER, CPleaseWaitDlg::kElapsedTimer);
    EXPECT_EQ(wait->m_wndElapsedBar.GetText(0), "Elapsed Time\t\t01:02:05");

    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg = {wait->m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(wait->PreTranslateMessage(&msg));
    }
    // Unlike the pages, this dialog object outlives its window and is deleted separately.
    wait->DestroyWindow();
    delete wait;
    EXPECT_TRUE(page->IsWindowEnabled());
    AfxSetClockSeam(nullptr);
}

}  // namespace
