// Documents, views, frames and their templates; command routing and
// command-state update; the status bar, the static splitter, image lists, the
// memory device context and printing a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "afx_test_res.h"
#include "afxcmn.h"
#include "afxext.h"

namespace {

// Handlers append a word here as they run, so a test reads off both who took a command and in what
// order. It is shared by the tests, so the fixture clears it in SetUp, and a test that sends a
// second batch clears it again first.
std::vector<std::string> g_log;

// The constructor and destructor keep s_alive at the number of live documents. That is how the
// tests see a deletion they have no pointer to check: closing the frame must bring the count from
// 1 back to 0.
class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc() { ++s_alive; }
    ~TestDoc() override { --s_alive; }
    static int s_alive;
    void OnDocCommand() { g_log.push_back("doc"); }
    DECLARE_MESSAGE_MAP()
};
int TestDoc::s_alive = 0;

IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
    ON_COMMAND(ID_TEST_DOC_CMD, OnDocCommand)
END_MESSAGE_MAP()

const COLORREF kViewColour = RGB(200, 30, 30);

// Fills its client area with one known colour, which the PrintWindow test looks for in its bitmap,
// and records each OnUpdate call instead of acting on it. Like the frame and the application it
// has a handler for the shared command, so the log tells which of the three was asked first.
class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    TestView() { ++s_alive; }
    ~TestView() override { --s_alive; }
    static int s_alive;
    // The arguments of one OnUpdate call. The pointers are kept for comparison and own nothing; a
    // hint object on a test's stack is gone once that test returns.
    struct Update {
        CView* sender;
        LPARAM hint;
        CObject* object;
    };
    std::vector<Update> updates;
    void OnDraw(CDC* dc) override {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, kViewColour);
    }
    // The base version is not called, so an update leaves a record here and asks for no repaint.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override { updates.push_back({sender, hint, object}); }
    void OnViewCommand() { g_log.push_back("view"); }
    void OnShared() { g_log.push_back("view shared"); }
    DECLARE_MESSAGE_MAP()
};
int TestView::s_alive = 0;

IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_COMMAND(ID_TEST_VIEW_CMD, OnViewCommand)
    ON_COMMAND(ID_TEST_SHARED_CMD, OnShared)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    CStatusBar m_wndStatusBar;
    // The base call comes first, since it builds the client area. A return of -1 from WM_CREATE
    // makes Windows destroy the window, so a failed status bar fails the whole frame.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        static const UINT ids[] = {ID_SEPARATOR};
        // The order inside the condition matters: SetIndicators works on the bar's window, and the
        // short circuit skips it when Create has failed. The single separator id gives the bar one
        // pane, index 0.
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(ids, 1)) return -1;
        return 0;
    }
    void OnFrameCommand() { g_log.push_back("frame"); }
    void OnShared() { g_log.push_back("frame shared"); }
    // Disables its item explicitly, which is different from an item greyed for want of a handler:
    // this one stays grey even when m_bAutoMenuEnable is off.
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_FRAME_CMD, OnFrameCommand)
    ON_COMMAND(ID_TEST_SHARED_CMD, OnShared)
    ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED_CMD, OnUpdateDisabled)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
public:
    void OnAppCommand() { g_log.push_back("app"); }
    // The view or the frame takes the shared command before the application in these tests, so
    // "app shared" in the log would mean the route had skipped them.
    void OnShared() { g_log.push_back("app shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_TEST_APP_CMD, OnAppCommand)
    ON_COMMAND(ID_TEST_SHARED_CMD, OnShared)
END_MESSAGE_MAP()

TestApp theTestApp;

// Ties the test document, frame and view to one resource id and counts its own destructions. The
// count is never reset and grows with each fixture's TearDown, so a test compares it with a value
// taken beforehand.
class TestTemplate : public CSingleDocTemplate {
public:
    TestTemplate()
        : CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView)) {}
    ~TestTemplate() override { ++s_deleted; }
    static int s_deleted;
};
int TestTemplate::s_deleted = 0;

// Gives each test a fresh template registered with the one global application, and takes window,
// manager and template down again afterwards. Without that, a leftover main window or template
// would change what the next test's shell command finds.
class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // AddDocTemplate hands the template to the document manager, which deletes it together
        // with itself. The fixture keeps a plain pointer and must not delete it.
        tmpl = new TestTemplate;
        theTestApp.AddDocTemplate(tmpl);
    }
    void TearDown() override {
        // The window goes before the manager, so that the document closes while its template still
        // exists. A test may already have closed its frame, hence the checks for a null main
        // window and a null handle.
        if (theTestApp.m_pMainWnd && theTestApp.m_pMainWnd->m_hWnd) theTestApp.m_pMainWnd->DestroyWindow();
        // Deleting a null pointer does nothing, so this also suits the test that has already
        // deleted the manager and set the pointer to null. Clearing it lets the next SetUp start
        // with a new manager.
        delete theTestApp.m_pDocManager;
        theTestApp.m_pDocManager = nullptr;
        testing_support::PumpFor(20);
    }
    // A new document with its frame and view, as the shell command makes it.
    TestFrame* Open() {
        // A command line that has parsed nothing stands at FileNew, which makes
        // ProcessShellCommand open a new document through the registered template.
        CCommandLineInfo info;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
        // Callers check the returned pointer with ASSERT_NE instead.
        EXPECT_TRUE(theTestApp.ProcessShellCommand(info));
        CWnd* main = theTestApp.m_pMainWnd;
        // The kind check is what makes the static_cast below valid; a missing or different main
        // window comes back as null.
        if (!main || !main->IsKindOf(RUNTIME_CLASS(TestFrame))) return nullptr;
        return static_cast<TestFrame*>(main);
    }
    TestTemplate* tmpl = nullptr;
};

TEST(RuntimeClassTest, KindsAndFactoriesWithoutRtti) {
    EXPECT_TRUE(RUNTIME_CLASS(TestView)->IsDerivedFrom(RUNTIME_CLASS(CView)));
    EXPECT_TRUE(RUNTIME_CLASS(TestView)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    // CView and CFrameWnd are separate branches below CWnd, so a view class derives from the
    // second but not from the first of its siblings' line.
    EXPECT_FALSE(RUNTIME_CLASS(TestView)->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_STREQ(RUNTIME_CLASS(TestFrame)->m_lpszClassName, "TestFrame");
    EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr) << "only DECLARE_DYNCREATE classes are made";

    // CreateObject returns a new object that belongs to the caller, so the test deletes it. The
    // pointer is a plain CObject, and the checks below work through the runtime class alone.
    CObject* doc = RUNTIME_CLASS(TestDoc)->CreateObject();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetRuntimeClass(), RUNTIME_CLASS(TestDoc));
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(doc->IsKindOf(RUNTIME_CLASS(CWnd)));
    delete doc;

    // This object has no window behind it: the runtime class belongs to the C++ object and needs
    // no handle.
    CWnd plain;
    EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CWnd));
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST_F(DocViewTest, NewDocumentMakesDocumentFrameAndViewHidden) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsWindowVisible()) << "a library's frames start hidden";
    CView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr) << "the pane's view is the active view";
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(TestView)));
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(view->GetParentFrame(), frame);
    CDocument* doc = view->GetDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(TestDoc)));
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetDocTemplate(), tmpl);
    // GetNextDoc returns the document at the position and moves the position on, so it needs a
    // variable it can change.
    POSITION pos = tmpl->GetFirstDocPosition();
    EXPECT_EQ(tmpl->GetNextDoc(pos), doc);
    EXPECT_NE(::GetMenu(frame->m_hWnd), nullptr) << "menu of the resource id";
    EXPECT_EQ(frame->GetTitle(), "Test Frame");
    EXPECT_EQ(frame->GetWindowTextString(), "TestDoc - Test Frame");

    // The status bar takes the bottom, the view the rest.
    frame->ShowWindow(SW_SHOW);
    // GetWindowRect answers in screen coordinates and GetClientRect in client ones. Both child
    // rectangles are converted to the frame's client coordinates below, or the edges could not be
    // compared.
    CRect client, bar, pane;
    frame->GetClientRect(&client);
    frame->m_wndStatusBar.GetWindowRect(&bar);
    view->GetWindowRect(&pane);
    frame->ScreenToClient(&bar);
    frame->ScreenToClient(&pane);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_GT(bar.Height(), 10);
    EXPECT_EQ(pane.top, client.top);
    // The bottom edge of a rectangle is exclusive, so equal values mean that pane and bar touch
    // with neither a gap nor an overlap.
    EXPECT_EQ(pane.bottom, bar.top);
    EXPECT_EQ(pane.Width(), client.Width());

    // Resizing keeps the layout.
    frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    frame->GetClientRect(&client);
    frame->m_wndStatusBar.GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.bottom, client.bottom);
}

TEST_F(DocViewTest, ClosingTheFrameClosesItsDocument) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The handle is copied out first, because the frame object deletes itself with its window and
    // m_hWnd could not be read after the close.
    HWND hWnd = frame->m_hWnd;
    EXPECT_EQ(TestDoc::s_alive, 1);
    EXPECT_EQ(TestView::s_alive, 1);
    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(TestDoc::s_alive, 0) << "the last view gone deletes the document";
    EXPECT_EQ(TestView::s_alive, 0);
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
    EXPECT_EQ(tmpl->GetFirstDocPosition(), nullptr);

    // A second document from the same template shows that the close left it ready for use: the
    // document list was empty and the main window pointer null. TearDown closes this one.
    TestFrame* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TestDoc::s_alive, 1);
}

TEST_F(DocViewTest, DeletingTheManagerDeletesItsTemplates) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CDocument* doc = frame->GetActiveDocument();
    // Earlier tests have already raised the counter, so the check is for one more than this value.
    int before = TestTemplate::s_deleted;
    delete theTestApp.m_pDocManager;
    // Without this TearDown would delete the same manager a second time.
    theTestApp.m_pDocManager = nullptr;
    EXPECT_EQ(TestTemplate::s_deleted, before + 1);
    EXPECT_EQ(doc->GetDocTemplate(), nullptr) << "the document outliving its template lets go of it";
    // The document still goes with its last view although its template is already gone; closing
    // must not reach back to the deleted template.
    frame->DestroyWindow();
    EXPECT_EQ(TestDoc::s_alive, 0);
    // The manager deleted the template this pointed to, so the fixture's copy is cleared rather
    // than left dangling.
    tmpl = nullptr;
}

TEST_F(DocViewTest, CommandsGoToTheViewTheDocumentTheFrameAndTheApplication) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // A notification code and lParam of zero are what a menu choice sends. SendMessage returns
    // after the handler has run, so the log is in the order of the ids.
    for (UINT id : {ID_TEST_VIEW_CMD, ID_TEST_DOC_CMD, ID_TEST_FRAME_CMD, ID_TEST_APP_CMD, ID_TEST_SHARED_CMD})
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // Five commands give five entries. The shared command has handlers in view, frame and
    // application, yet logs "view shared" alone: the first handler found ends the route.
    const std::vector<std::string> expected = {"view", "doc", "frame", "app", "view shared"};
    EXPECT_EQ(g_log, expected);

    // Accelerators of the frame's resource id.
    g_log.clear();
    // The key message is built by hand and never queued. PreTranslateMessage finds F2 in the
    // frame's accelerator table and the resulting command is handled before it returns, so the log
    // can be read at once.
    MSG msg = {frame->m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(g_log, std::vector<std::string>{"frame"});

    // Without an active view the view and its document are off the route.
    g_log.clear();
    CView* view = frame->GetActiveView();
    frame->SetActiveView(nullptr);
    for (UINT id : {ID_TEST_VIEW_CMD, ID_TEST_DOC_CMD, ID_TEST_SHARED_CMD})
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // Three commands leave one entry: the view's and the document's own commands now find no
    // handler, and the shared one falls through to the frame.
    EXPECT_EQ(g_log, std::vector<std::string>{"frame shared"});
    frame->SetActiveView(view);
}

TEST_F(DocViewTest, PopupMenusUpdateTheirCommandsThroughTheRoute) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    ASSERT_NE(popup, nullptr);
    auto grayed = [&](UINT id) { return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    // Windows sends this message just before a popup opens, so sending it runs the command update
    // without showing a menu. The low word is the popup's position and the FALSE in the high word
    // says that it is not the window menu.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    for (UINT id : {ID_TEST_VIEW_CMD, ID_TEST_DOC_CMD, ID_TEST_FRAME_CMD, ID_TEST_APP_CMD, ID_TEST_SHARED_CMD})
        EXPECT_FALSE(grayed(id)) << id;
    EXPECT_TRUE(grayed(ID_TEST_DISABLED_CMD)) << "its update handler disables it";
    EXPECT_TRUE(grayed(ID_TEST_NOHANDLER)) << "no handler anywhere on the route";

    // With automatic enabling off, an item without a handler is left as it stands. The first pass
    // has already greyed it, so it is enabled by hand before the second pass; otherwise the old
    // grey state would hide the result.
    frame->m_bAutoMenuEnable = FALSE;
    ::EnableMenuItem(popup, ID_TEST_NOHANDLER, MF_BYCOMMAND | MF_ENABLED);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(grayed(ID_TEST_NOHANDLER));
    EXPECT_TRUE(grayed(ID_TEST_DISABLED_CMD));
}

TEST_F(DocViewTest, UpdateAllViewsPassesTheHintToEveryViewButTheSender) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    auto* first = static_cast<TestView*>(frame->GetActiveView());
    CDocument* doc = first->GetDocument();
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    // The second view hangs on the same document through the context and takes the next pane id,
    // since the first view already has AFX_IDW_PANE_FIRST.
    auto* second = static_cast<TestView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDocument(), doc);
    // Creating and attaching a view can bring updates of its own, so both records are emptied
    // before counting starts.
    first->updates.clear();
    second->updates.clear();

    CObject hint;
    doc->UpdateAllViews(first, 7, &hint);
    EXPECT_TRUE(first->updates.empty());
    ASSERT_EQ(second->updates.size(), 1u);
    EXPECT_EQ(second->updates[0].sender, first);
    EXPECT_EQ(second->updates[0].hint, 7);
    EXPECT_EQ(second->updates[0].object, &hint);

    // A null sender excludes nobody. The first view goes from 0 to 1 entry and the second from 1
    // to 2.
    doc->UpdateAllViews(nullptr, 1);
    EXPECT_EQ(first->updates.size(), 1u);
    EXPECT_EQ(second->updates.size(), 2u);

    // Destroying one of two views brings the view count from 2 to 1, and the document stays, as it
    // goes only with its last view.
    second->DestroyWindow();
    EXPECT_EQ(TestDoc::s_alive, 1) << "a view is left";
    EXPECT_EQ(TestView::s_alive, 1);
}

TEST_F(DocViewTest, StatusBarShowsTheMessageText) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMessageBar(), &frame->m_wndStatusBar);
    EXPECT_EQ(frame->m_wndStatusBar.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
    frame->SetMessageText("Reading Config from... ...");
    // Pane 0 and the bar's window text are one and the same text: setting it through the frame,
    // the window or the pane shows up in the other readings below.
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "Reading Config from... ...");
    EXPECT_EQ(frame->m_wndStatusBar.GetWindowTextString(), "Reading Config from... ...");
    frame->m_wndStatusBar.SetWindowText("done");
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "done");
    frame->m_wndStatusBar.SetPaneText(0, "pane");
    EXPECT_EQ(frame->m_wndStatusBar.GetWindowTextString(), "pane");
    EXPECT_EQ(frame->m_wndStatusBar.GetCount(), 1);
    EXPECT_EQ(frame->m_wndStatusBar.CommandToIndex(ID_SEPARATOR), 0);
}

// A shown bar paints a new text with its next paint, not at once; an
// unchanged text asks for no paint; a hidden bar stays hidden.
TEST_F(DocViewTest, StatusBarPaintsANewTextWithItsNextPaint) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CStatusBar& bar = frame->m_wndStatusBar;
    // Works off the paint due from showing the frame. The assertion after it makes sure that the
    // bar starts with nothing to paint, so that a later update region can come only from the text
    // change.
    frame->UpdateWindow();
    ASSERT_FALSE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE));

    frame->SetMessageText("Reading Config from... ...");
    EXPECT_EQ(bar.GetPaneText(0), "Reading Config from... ...");
    CRect waiting;
    // GetUpdateRect reports the waiting region without validating it, and FALSE keeps it from
    // erasing the background, so looking does not disturb what is measured.
    EXPECT_TRUE(::GetUpdateRect(bar.m_hWnd, &waiting, FALSE)) << "painted later";
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(waiting, client) << "the whole bar";
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    bar.UpdateWindow();
    EXPECT_FALSE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE));

    frame->SetMessageText("Reading Config from... ...");
    EXPECT_FALSE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE)) << "the same text again";

    bar.ShowWindow(SW_HIDE);
    frame->SetMessageText("Success");
    EXPECT_EQ(bar.GetPaneText(0), "Success");
    // The style bit is checked because WM_SETREDRAW with TRUE sets WS_VISIBLE; a text change
    // wrapped in that message would make a hidden bar count as visible.
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
}

namespace {

// The bar's client area as 32-bit pixels: as the screen shows it, or as the
// control itself draws its present state into a bitmap.
std::vector<DWORD> BarPixels(CStatusBar& bar, bool drawnByControl) {
    CRect client;
    bar.GetClientRect(&client);
    return testing_support::PixelsDrawnBy(client.Width(), client.Height(), [&](HDC memory) {
        // The control draws its background and its content in two messages, so the erase must come
        // before the print. Both go through the bar's window procedure, so a derived class can add
        // to the picture.
        if (drawnByControl) {
            ::SendMessageA(bar.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
            ::SendMessageA(bar.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
            return;
        }
        // This copies what is really on the screen, so the bar must be visible, uncovered and
        // already painted; callers run UpdateWindow first.
        HDC screen = ::GetDC(bar.m_hWnd);
        ::BitBlt(memory, 0, 0, client.Width(), client.Height(), screen, 0, 0, SRCCOPY);
        ::ReleaseDC(bar.m_hWnd, screen);
    });
}

}  // namespace

// The bar keeps the pictures of texts it has shown and paints them again
// when a text comes back: the screen always shows the control's own drawing
// of its present text and size, whichever picture was kept.
TEST_F(DocViewTest, StatusBarScreenShowsWhatTheControlDrawsForItsText) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CStatusBar& bar = frame->m_wndStatusBar;
    // Lets the waiting paint happen, compares the screen with the control's own drawing, and
    // returns that drawing so that later steps can be compared with earlier ones.
    auto paintAndCompare = [&](const char* step) {
        bar.UpdateWindow();
        const std::vector<DWORD> drawn = BarPixels(bar, true);
        // The vectors are compared inside EXPECT_TRUE so that a failure prints the step's name and
        // not thousands of pixel values.
        EXPECT_TRUE(BarPixels(bar, false) == drawn) << step;
        return drawn;
    };
    frame->SetMessageText("Reading Config from... ...");
    const std::vector<DWORD> reading = paintAndCompare("a first text");
    frame->SetMessageText("Success");
    const std::vector<DWORD> success = paintAndCompare("a second text");
    EXPECT_FALSE(success == reading) << "the texts look different";
    // "Failure" and "Success" both have seven letters, so a kept picture chosen by text length
    // would show the wrong word here.
    frame->SetMessageText("Failure");
    EXPECT_FALSE(paintAndCompare("a text of the same length") == success);
    frame->SetMessageText("Reading Config from... ...");
    EXPECT_TRUE(paintAndCompare("the first text again") == reading);
    // Asks for a paint with nothing changed, the case in which a kept picture can be used as it
    // is.
    bar.Invalidate(FALSE);
    EXPECT_TRUE(paintAndCompare("painted again unchanged") == reading);
    frame->SetMessageText("Success");
    paintAndCompare("a shorter text over a longer one");
    frame->SetMessageText("A text much longer than any before it, written over the short one");
    paintAndCompare("a longer text over a shorter one");
    frame->SetMessageText("");
    paintAndCompare("no text");
    frame->SetMessageText("&Prefix, overhang: Wj|g_");
    paintAndCompare("a text of wide and hanging letters");
    CString wide;
    // Forty times ten characters gives 400, far more than the bar has room for, so the text is cut
    // at its edge.
    for (int i = 0; i < 40; ++i) wide += "Wide text ";
    frame->SetMessageText(wide);
    paintAndCompare("a text wider than the bar");
    bar.SetIndicators(nullptr, 2);
    bar.SetPaneText(1, "Success");
    paintAndCompare("two panes");
    bar.SetPaneText(1, "Reading Config from... ...");
    paintAndCompare("the second pane's text");
    // In a status bar the text after the first tab is centred and the text after the second is set
    // to the right, so one pane draws in three places.
    bar.SetPaneText(0, "left\tcentred\tright");
    paintAndCompare("a text with tabs");
    bar.SetPaneText(0, "left");
    paintAndCompare("tabs gone");
    // A system icon loaded with a null module is shared and must not be destroyed, so taking it
    // off the bar later is the whole cleanup.
    HICON icon = ::LoadIconA(nullptr, IDI_APPLICATION);
    bar.SendMessage(SB_SETICON, 1, reinterpret_cast<LPARAM>(icon));
    paintAndCompare("an icon");
    bar.SetPaneText(1, "Success");
    paintAndCompare("a text beside an icon");
    bar.SendMessage(SB_SETICON, 1, 0);
    frame->SetWindowPos(nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER);
    paintAndCompare("a narrower bar");
}

// A bar drawn anew at each width (a change the queries do not show drops
// what the kept pictures offer) shows the control's own drawing of the
// whole bar, whatever the text and the panes.
TEST_F(DocViewTest, StatusBarFirstPictureAtEachWidthIsWhatTheControlDraws) {
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CStatusBar& bar = frame->m_wndStatusBar;
    CString wide;
    for (int i = 0; i < 40; ++i) wide += "Wide text ";
    // The last entry points into the buffer of the string above, so that string must stay
    // unchanged while the loops run.
    const char* const texts[] = {"", "Reading Config from... ...", "Success", "&Prefix, overhang: Wj|g_",
                                 "left\tcentred\tright", wide};
    const int widths[] = {180, 420, 850, 1210};  // 850: the module's frame
    // The text goes into the last pane: index 0 with one pane, index 1 with two. Two pane counts,
    // six texts and four widths make 48 pictures.
    for (int panes = 1; panes <= 2; ++panes) {
        bar.SetIndicators(nullptr, panes);
        for (const char* text : texts) {
            for (int width : widths) {
                bar.SetPaneText(panes - 1, text);
                frame->SetWindowPos(nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
                // The colour stays the default one; the message is sent for its effect on the kept
                // pictures. It follows the new text and width and comes before the paint, so that
                // the paint has to start afresh.
                bar.SendMessage(SB_SETBKCOLOR, 0, CLR_DEFAULT);
                bar.Invalidate(FALSE);
                bar.UpdateWindow();
                EXPECT_TRUE(BarPixels(bar, false) == BarPixels(bar, true))
                    << panes << " panes, width " << width << ", text \"" << text << "\"";
            }
        }
    }
}

namespace {

// A bar that draws over the control's picture: stripes two columns wide,
// or a shade that changes with each column.
class MarkedStatusBar : public CStatusBar {
public:
    enum Mark { kNone, kStripes, kShade };
    // Changing this paints nothing by itself. A test must also make the bar drop its kept pictures
    // and invalidate it, or the old marks stay on the screen.
    Mark mark = kNone;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The control draws first, as marks made before it would be painted over. Only
        // WM_PRINTCLIENT is marked, the message that both the comparison and the bar's picture go
        // through.
        LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
        if (message != WM_PRINTCLIENT || mark == kNone) return result;
        HDC dc = reinterpret_cast<HDC>(wParam);
        CRect client;
        GetClientRect(&client);
        for (int x = 0; x < client.right; ++x) {
            // Stripes mark columns 0, 1, 4, 5, 8, 9 and so on, so a column may equal its neighbour
            // and still differ from the one after. The shade marks each column with red x % 256,
            // so column 255 is full red and column 256 black again.
            const bool marked = mark == kShade || x % 4 < 2;
            if (marked) ::SetPixel(dc, x, client.Height() / 2, mark == kShade ? RGB(x % 256, 0, 0) : RGB(255, 0, 0));
        }
        return result;
    }
};

class MarkedFrame : public CFrameWnd {
public:
    MarkedStatusBar m_wndStatusBar;
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        return m_wndStatusBar.Create(this) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MarkedFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

// Where the drawing differs from column to column right of the text, the
// screen still shows it: the bar copies no column over others that come out
// differently.
TEST(StatusBarColumns, AColumnDrawnDifferentlyIsNotCopiedOver) {
    // Made directly, without a template, document or view. The frame deletes itself with its
    // window, so DestroyWindow at the end is the cleanup and no delete may follow.
    MarkedFrame* frame = new MarkedFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    frame->SetWindowPos(nullptr, 0, 0, 850, 300, SWP_NOMOVE | SWP_NOZORDER);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    MarkedStatusBar& bar = frame->m_wndStatusBar;
    bar.SetPaneText(0, "Success");
    struct Case {
        MarkedStatusBar::Mark mark;
        const char* name;
    };
    const Case cases[] = {{MarkedStatusBar::kNone, "plain"},
                          {MarkedStatusBar::kStripes, "stripes"},
                          {MarkedStatusBar::kShade, "a shade"}};
    for (const Case& c : cases) {
        bar.mark = c.mark;
        // Drops the pictures kept with the previous case's mark; text and width are the same in
        // all three cases and would not tell them apart.
        bar.SendMessage(SB_SETBKCOLOR, 0, CLR_DEFAULT);
        bar.Invalidate(FALSE);
        bar.UpdateWindow();
        EXPECT_TRUE(BarPixels(bar, false) == BarPixels(bar, true)) << c.name;
    }
    frame->DestroyWindow();
}

namespace {

// The whole window, its frame included, as the screen shows it.
std::vector<DWORD> WindowPixels(HWND window) {
    CRect rect;
    ::GetWindowRect(window, &rect);
    return testing_support::PixelsDrawnBy(rect.Width(), rect.Height(), [&](HDC memory) {
        // The window DC starts at the window's outer corner and takes in caption and borders,
        // which a client DC would leave out.
        HDC screen = ::GetWindowDC(window);
        ::BitBlt(memory, 0, 0, rect.Width(), rect.Height(), screen, 0, 0, SRCCOPY);
        ::ReleaseDC(window, screen);
    });
}

// The same once the system has painted all of it again as it now stands.
std::vector<DWORD> RepaintedPixels(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return WindowPixels(window);
}

// At 360 wide, x = 40 ends at 400 and x = 440 begins beyond it, so two such frames stand side by
// side and neither covers the other's pixels.
CFrameWnd* ShownFrame(int x) {
    CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
    if (!frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr)) return nullptr;
    frame->SetWindowPos(nullptr, x, 40, 360, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    return frame;
}

}  // namespace

// A frame shown and activated leaves its caption to the paint of the show;
// the screen shows the frame as the system paints it, active, after another
// window's activation inactive, and activated again.
TEST(FrameCaption, AShownFrameShowsItsCaptionAsTheSystemPaintsIt) {
    CFrameWnd* frame = ShownFrame(40);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(::GetActiveWindow(), frame->m_hWnd);
    // Taken before the forced repaint of the next line, which would replace the very pixels under
    // test.
    const std::vector<DWORD> active = WindowPixels(frame->m_hWnd);
    EXPECT_TRUE(active == RepaintedPixels(frame->m_hWnd)) << "shown and activated";

    CFrameWnd* other = ShownFrame(440);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(::GetActiveWindow(), other->m_hWnd);
    // The other frame's activation changes this one's caption; a paint still waiting is finished
    // before the pixels are read.
    frame->UpdateWindow();
    const std::vector<DWORD> inactive = WindowPixels(frame->m_hWnd);
    EXPECT_FALSE(inactive == active) << "the caption shows the frame inactive";
    EXPECT_TRUE(inactive == RepaintedPixels(frame->m_hWnd)) << "another frame activated";

    ::SetActiveWindow(frame->m_hWnd);
    frame->UpdateWindow();
    EXPECT_TRUE(WindowPixels(frame->m_hWnd) == RepaintedPixels(frame->m_hWnd)) << "activated again";
    other->DestroyWindow();
    frame->DestroyWindow();
}

// A frame whose client area is a 1 x 2 static splitter: a plain window in
// pane (0, 0), a view in pane (0, 1).
class SplitFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    CStatic m_wndLeft;
    // Takes the place of the base version's single view. Returning FALSE makes the creation of the
    // frame fail.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
        if (!m_wndSplitter.CreateStatic(this, 1, 2)) return FALSE;
        // The empty rectangle is enough, as the splitter's layout sizes its panes. What counts is
        // the parent and the id, by which the splitter finds the window in pane (0, 0).
        m_wndLeft.Create("left", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_wndSplitter,
                         m_wndSplitter.IdFromRowCol(0, 0));
        if (!m_wndSplitter.CreateView(0, 1, context->m_pNewViewClass, CSize(100, 100), context)) return FALSE;
        // Ideal width 100, minimum 0. The last column needs no such entry, since it takes whatever
        // is left.
        m_wndSplitter.SetColumnInfo(0, 100, 0);
        return TRUE;
    }
};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new SplitFrame;
        // Just the view class is set, so the view in the splitter is made without the template and
        // document of the other fixture. The context is needed during LoadFrame and may end with
        // this function.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(TestView);
        ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
        frame->SetWindowPos(nullptr, 10, 10, 600, 400, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        testing_support::PumpFor(20);
    }
    void TearDown() override {
        if (::IsWindow(hWnd())) frame->DestroyWindow();
    }
    HWND hWnd() const { return frame->m_hWnd; }
    // The pane's place in the splitter's client coordinates, the same ones GetColumnBarRect and
    // the mouse messages use.
    CRect PaneRect(int col) {
        CRect r;
        frame->m_wndSplitter.GetPane(0, col)->GetWindowRect(&r);
        frame->m_wndSplitter.ScreenToClient(&r);
        return r;
    }
    SplitFrame* frame = nullptr;
};

TEST_F(SplitterTest, PanesHaveTheirIdsAndPlaces) {
    CSplitterWnd& splitter = frame->m_wndSplitter;
    EXPECT_EQ(splitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(splitter.IdFromRowCol(0, 1), AFX_IDW_PANE_FIRST + 1);
    EXPECT_EQ(splitter.GetPane(0, 0), &frame->m_wndLeft);
    CWnd* view = splitter.GetPane(0, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(TestView)));
    // Values that no pane has, so the checks below show that IsChildPane wrote both.
    int row = -1, col = -1;
    EXPECT_TRUE(splitter.IsChildPane(view, &row, &col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);

    CRect client, frameClient;
    splitter.GetClientRect(&client);
    frame->GetClientRect(&frameClient);
    EXPECT_EQ(client.Height(), frameClient.Height()) << "the splitter fills the frame";
    CRect left = PaneRect(0), right = PaneRect(1);
    EXPECT_EQ(left.Width(), 100);
    EXPECT_EQ(left.Height(), right.Height());
    EXPECT_GT(right.left, left.right) << "a bar between the panes";
    EXPECT_EQ(right.right, client.right - 2) << "the last column takes the rest";
    int cur = 0, minimum = -1;
    splitter.GetColumnInfo(0, cur, minimum);
    EXPECT_EQ(cur, 100);
    EXPECT_EQ(minimum, 0);

    // SetColumnInfo stores the ideal width of 20 and the minimum of 30; the layout call applies
    // them, and as 20 is less than 30 the column shrinks to nothing.
    splitter.SetColumnInfo(0, 20, 30);
    splitter.RecalcLayout();
    EXPECT_EQ(PaneRect(0).Width(), 0) << "below its minimum a column is not shown";
}

TEST_F(SplitterTest, DraggingTheBarMovesIt) {
    CSplitterWnd& splitter = frame->m_wndSplitter;
    CRect bar = splitter.GetColumnBarRect(0);
    // The centre of the bar is surely on it, and the move below goes 30 to the right, so the first
    // column ends at 100 + 30 = 130.
    CPoint at = bar.CenterPoint();
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 30, at.y));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x + 30, at.y));
    EXPECT_EQ(PaneRect(0).Width(), 130);
    EXPECT_EQ(PaneRect(1).left, splitter.GetColumnBarRect(0).right + 2);

    // Over the bar the cursor says so.
    CPoint screen = splitter.GetColumnBarRect(0).CenterPoint();
    // WM_SETCURSOR carries no mouse position, so the real cursor is put over the bar, in screen
    // coordinates, before the message is sent.
    splitter.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_SIZEWE));
}

TEST_F(SplitterTest, TheViewPaneBecomesTheActiveView) {
    CSplitterWnd& splitter = frame->m_wndSplitter;
    // LoadFrame may have made the view active already; clearing it shows that SetActivePane is
    // what sets it.
    frame->SetActiveView(nullptr);
    splitter.SetActivePane(0, 1);
    EXPECT_EQ(frame->GetActiveView(), splitter.GetPane(0, 1));
    int row = -1, col = -1;
    EXPECT_EQ(splitter.GetActivePane(&row, &col), splitter.GetPane(0, 1));
    EXPECT_EQ(col, 1);
    splitter.SetActivePane(0, 0);
    EXPECT_EQ(frame->GetActiveView(), splitter.GetPane(0, 1)) << "a plain pane only takes the focus";
}

TEST_F(SplitterTest, PrintWindowGivesTheFrameWithItsChildren) {
    CWnd* view = frame->m_wndSplitter.GetPane(0, 1);
    view->UpdateWindow();
    CRect window, pane;
    frame->GetWindowRect(&window);
    view->GetWindowRect(&pane);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, window.Width(), window.Height());
    // The DC's first bitmap is kept and selected again before the cleanup, because a bitmap cannot
    // be deleted while it is selected.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::PatBlt(memory, 0, 0, window.Width(), window.Height(), WHITENESS);
    EXPECT_TRUE(::PrintWindow(frame->m_hWnd, memory, 0));
    // PrintWindow draws from the window's outer corner, so subtracting the window's left and top
    // turns the screen point into a place in the bitmap.
    CPoint inView = pane.CenterPoint();
    COLORREF seen = ::GetPixel(memory, inView.x - window.left, inView.y - window.top);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(seen, kViewColour) << "the view inside the splitter is in the picture";
}

TEST(ShellCommandTest, NothingAndFileNames) {
    CCommandLineInfo info;
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    // FileNothing succeeds without a template and makes no window. The null main window also
    // depends on the earlier fixtures having cleared theirs.
    EXPECT_TRUE(theTestApp.ProcessShellCommand(info));
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);

    // The flags say that the parameter is not a switch and that it is the last one. A plain word
    // is taken as a file name, and the command changes from FileNothing to FileOpen.
    info.ParseParam("settings.cfg", FALSE, TRUE);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, "settings.cfg");
    EXPECT_FALSE(theTestApp.ProcessShellCommand(info)) << "documents hold no files";

    CCommandLineInfo fresh;
    EXPECT_FALSE(theTestApp.ProcessShellCommand(fresh)) << "no template, no main window";
}

TEST(ImageListTest, IconsAtTheListsSize) {
    CImageList list;
    // The 2 reserves room and the 1 is the step for growing; neither adds an image, so the count
    // starts at 0 and the first icon gets index 0.
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR16 | ILC_MASK, 2, 1));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.Add(::LoadIconA(nullptr, IDI_APPLICATION)), 0);
    EXPECT_EQ(list.GetImageCount(), 1);
    int cx = 0, cy = 0;
    EXPECT_TRUE(list.GetIconSize(cx, cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    CClientDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made to match the screen and not the memory DC, which starts with a monochrome bitmap and
    // would give one without colours.
    bitmap.CreateCompatibleBitmap(&screen, 16, 16);
    HGDIOBJ old = memory.SelectObject(&bitmap);
    CRect all(0, 0, 16, 16);
    memory.FillSolidRect(&all, RGB(255, 255, 255));
    EXPECT_TRUE(list.Draw(&memory, 0, CPoint(0, 0), ILD_TRANSPARENT));
    // Transparent drawing leaves the white ground where the icon's mask says so, and the icon's
    // look depends on the system, so the test asks for some changed pixels and not for a number.
    int changed = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) changed += ::GetPixel(memory, x, y) != RGB(255, 255, 255);
    // Puts the first bitmap back before the CBitmap and the DC are destroyed.
    memory.SelectObject(old);
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
}

TEST(MemDCTest, DrawingReachesTheTargetOnceAtTheEnd) {
    CClientDC screen(nullptr);
    CDC target;
    target.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 50, 50);
    HGDIOBJ old = target.SelectObject(&bitmap);
    CRect all(0, 0, 50, 50);
    target.FillSolidRect(&all, RGB(255, 255, 255));
    {
        // Right and bottom are exclusive, so the area covers pixels 10 to 29. That is why (29, 29)
        // is checked as the last blue one, with (5, 5) and (35, 35) as points outside.
        CRect area(10, 10, 30, 30);
        // Draws into a bitmap of its own and copies the area to the target in its destructor, so
        // the end of this block is the moment the target changes. Drawing uses the target's
        // coordinates.
        CMemDC memory(&target, area);
        memory.FillSolidRect(&area, RGB(0, 0, 255));
        EXPECT_EQ(::GetPixel(target, 15, 15), RGB(255, 255, 255)) << "nothing shown before the end";
    }
    EXPECT_EQ(::GetPixel(target, 15, 15), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(target, 29, 29), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(target, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(target, 35, 35), RGB(255, 255, 255));
    target.SelectObject(old);
}

}  // namespace
