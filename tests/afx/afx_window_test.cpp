// Windows of the framework layer: attachment at creation, message maps,
// command routing, reflection, dialogs and their data exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "afx_test_res.h"
#include "afxcmn.h"
#include "afxfile.h"
#include "afxwin.h"

namespace {

struct RecordedBox {
    CString text;
    CString caption;
    UINT type;
    UINT help;
};

// While this object lives, message boxes land in the list instead of on the screen, where they
// would hold up the test until somebody answered. The answer is IDOK whatever buttons were asked
// for. The seam keeps a pointer to this object, so the destructor has to take it out again.
class MessageBoxRecorder {
public:
    MessageBoxRecorder() {
        AfxSetMessageBoxSeam([this](const CString& text, const CString& caption, UINT type, UINT help) {
            boxes.push_back({text, caption, type, help});
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { AfxSetMessageBoxSeam(nullptr); }
    std::vector<RecordedBox> boxes;
};

// Writes down the messages it handles in the order they come. It deletes itself in PostNcDestroy,
// so an object that gets a window must come from new.
class TestWindow : public CWnd {
public:
    std::vector<std::string> seen;
    bool* deleted = nullptr;
    int OnCreate(LPCREATESTRUCT cs) {
        seen.push_back("create");
        return CWnd::OnCreate(cs);
    }
    void OnTimer(UINT_PTR id) { seen.push_back("timer " + std::to_string(id)); }
    void OnTestCommand() { seen.push_back("command"); }
    LRESULT OnPrivate(WPARAM w, LPARAM l) {
        seen.push_back("private " + std::to_string(w) + " " + std::to_string(l));
        return 42;
    }
    void OnUpdateTestCommand(CCmdUI* ui) { ui->Enable(FALSE); }
    void PostNcDestroy() override {
        // The flag lies outside the object, so a test can still read it once the object is gone.
        if (deleted) *deleted = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

// Messages without an entry here go on to the map of CWnd.
BEGIN_MESSAGE_MAP(TestWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_COMMAND(ID_TEST_COMMAND, OnTestCommand)
    ON_UPDATE_COMMAND_UI(ID_TEST_COMMAND, OnUpdateTestCommand)
    ON_MESSAGE(WM_APP + 5, OnPrivate)
END_MESSAGE_MAP()

TEST(WindowTest, CreationAttachesBeforeCreateAndMapsDispatch) {
    auto* wnd = new TestWindow;
    bool deleted = false;
    wnd->deleted = &deleted;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The handle is kept on its own because destroying the window deletes wnd, while the last
    // check still needs the handle.
    HWND hWnd = wnd->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), wnd);
    ASSERT_FALSE(wnd->seen.empty());
    // WM_CREATE is sent before CreateEx returns, so the handle must already belong to the object
    // at that moment.
    EXPECT_EQ(wnd->seen[0], "create") << "WM_CREATE reaches the object's map";

    // The handler's return value has to come back through the window procedure to the sender.
    EXPECT_EQ(::SendMessageA(hWnd, WM_APP + 5, 3, 4), 42);
    ::SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, 0), 0);
    wnd->SetTimer(7, 1);
    // Waits for the fourth entry: create, private and command are there already, and the first
    // tick makes four. Further ticks only add entries behind those that are checked.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return wnd->seen.size() >= 4; }));
    wnd->KillTimer(7);
    EXPECT_EQ(wnd->seen[1], "private 3 4");
    EXPECT_EQ(wnd->seen[2], "command");
    EXPECT_EQ(wnd->seen[3], "timer 7");

    ::DestroyWindow(hWnd);
    EXPECT_TRUE(deleted) << "PostNcDestroy runs after the last message";
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// A framework window that records, by name, each probe message it gets; the
// first probe of the grower makes it a child.
class ProbeWindow : public CWnd {
public:
    // All probe windows of a test share one log, held by reference, so the log shows the order
    // across windows and must outlive them.
    ProbeWindow(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    LRESULT OnProbe(WPARAM, LPARAM) {
        m_log.push_back(m_name);
        // The check of grown limits this to one new child. Later walks then meet the same tree and
        // can be compared with the first.
        if (grow && !grown) {
            grown = new ProbeWindow(m_log, "made by a handler");
            grown->Create(nullptr, "e", WS_CHILD, CRect(0, 0, 10, 10), this, 1);
        }
        return 0;
    }
    void PostNcDestroy() override { delete this; }
    bool grow = false;
    ProbeWindow* grown = nullptr;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

BEGIN_MESSAGE_MAP(ProbeWindow, CWnd)
    ON_MESSAGE(WM_APP + 9, OnProbe)
END_MESSAGE_MAP()

int g_plainProbes = 0;
WNDPROC g_staticProc = nullptr;
// Counts the probes a plain window gets and hands each message on to the procedure it replaced, so
// the control keeps working.
LRESULT CALLBACK CountingStaticProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_APP + 9) ++g_plainProbes;
    return ::CallWindowProcA(g_staticProc, window, message, w, l);
}

// Only framework windows, every one of them (those below a plain window and
// one a handler makes included), in the order of the full walk.
TEST(WindowTest, MessagesToFrameworkDescendantsOnlyReachTheSameWindowsInOrder) {
    std::vector<std::string> log;
    auto* root = new ProbeWindow(log, "root");
    ASSERT_TRUE(root->CreateEx(0, nullptr, "r", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    // Makes a framework child on the heap, which deletes itself when its window goes.
    auto child = [&](CWnd* parent, const char* name) {
        auto* wnd = new ProbeWindow(log, name);
        EXPECT_TRUE(wnd->Create(nullptr, name, WS_CHILD, CRect(0, 0, 50, 50), parent, 1));
        return wnd;
    };
    // The tree becomes: root with first, plain, holder and last; first with "below first" and
    // later the window its handler makes; holder with "below a plain window".
    ProbeWindow* first = child(root, "first");
    first->grow = true;
    child(first, "below first");
    HWND plain = ::CreateWindowExA(0, "STATIC", "plain", WS_CHILD, 0, 0, 50, 50, root->m_hWnd, nullptr, nullptr,
                                   nullptr);
    ASSERT_NE(plain, nullptr);
    // SetWindowLongPtrA returns the former procedure, which CountingStaticProc needs for passing
    // messages on.
    g_staticProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingStaticProc)));
    HWND plainHolder = ::CreateWindowExA(0, "STATIC", "holder", WS_CHILD, 0, 0, 50, 50, root->m_hWnd, nullptr,
                                         nullptr, nullptr);
    // The holder has no object of its own, so FromHandle supplies a wrapper to serve as parent.
    // The walk must pass through this window without sending it the probe.
    child(CWnd::FromHandle(plainHolder), "below a plain window");
    child(root, "last");

    g_plainProbes = 0;
    // The last two arguments ask for the whole depth and for framework windows only.
    root->SendMessageToDescendants(WM_APP + 9, 0, 0, TRUE, TRUE);
    const std::vector<std::string> framework = log;
    EXPECT_EQ(g_plainProbes, 0) << "a plain window gets nothing";
    ASSERT_NE(first->grown, nullptr);
    // A count of exactly 1 rules out both a missed window and one reached twice, also for the
    // child that appears in the middle of the walk.
    for (const char* name : {"first", "below first", "made by a handler", "below a plain window", "last"})
        EXPECT_EQ(std::count(framework.begin(), framework.end(), name), 1) << name;
    // The walk covers descendants, so the window it starts from gets nothing.
    EXPECT_EQ(std::count(framework.begin(), framework.end(), "root"), 0);

    log.clear();
    root->SendMessageToDescendants(WM_APP + 9, 0, 0, TRUE);
    // Only plain has the counting procedure. The holder is a plain window too, but it does not add
    // to this number.
    EXPECT_EQ(g_plainProbes, 1) << "the full walk sends to every window";
    EXPECT_EQ(log, framework) << "the same windows in the same order";

    log.clear();
    root->SendMessageToDescendants(WM_APP + 9, 0, 0, FALSE, TRUE);
    // These are first and last. The window below the holder is not a direct child of the root.
    EXPECT_EQ(log.size(), 2u) << "not deep: the root's own framework children";
    // Destroys the children as well, and each probe window then deletes itself.
    root->DestroyWindow();
}

TEST(WindowTest, CommandStateUpdateAndMissingHandlers) {
    // May live on the stack because it never gets a window, so PostNcDestroy and its delete do not
    // run.
    TestWindow wnd;
    CCmdUI ui;
    ui.m_nID = ID_TEST_COMMAND;
    CButton other;
    ASSERT_TRUE(other.CreateEx(0, "BUTTON", "b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The update acts on this button instead of a menu item, which makes its effect visible
    // through IsWindowEnabled.
    ui.m_pOther = &other;
    EXPECT_TRUE(ui.DoUpdate(&wnd, TRUE));
    EXPECT_FALSE(other.IsWindowEnabled());

    // Enabled again, so that the check below sees the effect of the missing handler and not what
    // the first update left behind.
    other.EnableWindow(TRUE);
    ui.m_nID = ID_TEST_NOHANDLER;
    EXPECT_FALSE(ui.DoUpdate(&wnd, TRUE));
    EXPECT_FALSE(other.IsWindowEnabled()) << "a command without a handler is disabled";
    other.DestroyWindow();
}

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(IDD_TEST_DIALOG) {}
    bool created = false, initialised = false;
    int applied = 0;
    CString name;
    int number = 0, radio = 0, check = 0;
    int maxNumber = 100;
    int OnCreate(LPCREATESTRUCT cs) {
        created = true;
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override {
        // Copies created instead of setting true, so one flag proves both that this ran and that
        // it came second.
        initialised = created;  // WM_CREATE came first
        return CDialog::OnInitDialog();
    }
    // Serves both directions, depending on pDX. Each DDV call follows the DDX call of its own
    // field, because a failing check puts the focus on the control exchanged last. A failure also
    // ends the exchange, so the fields after it are not looked at.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_TEST_NAME, name);
        DDV_MaxChars(pDX, name, 8);
        DDX_Text(pDX, IDC_TEST_NUMBER, number);
        DDV_MinMaxInt(pDX, number, 0, maxNumber);
        DDX_Radio(pDX, IDC_TEST_RADIO1, radio);
        DDX_Check(pDX, IDC_TEST_CHECK, check);
    }
    void OnApply() { ++applied; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_TEST_APPLY, OnApply)
END_MESSAGE_MAP()

TEST(DialogTest, ModelessDialogSeesCreateThenInitAndClicks) {
    TestDialog dlg;
    // Values set before Create reach the controls during OnInitDialog. The radio value is an index
    // into the group, so 1 means the second button.
    dlg.name = "abc";
    dlg.number = 5;
    dlg.radio = 1;
    dlg.check = 1;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    EXPECT_TRUE(dlg.created);
    EXPECT_TRUE(dlg.initialised);
    EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_NAME)->GetWindowTextString(), "abc");
    EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_NUMBER)->GetWindowTextString(), "5");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO2), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_CHECK), BST_CHECKED);

    // BM_CLICK makes the button notify its parent as a mouse click would. Being sent and not
    // posted, it returns after OnApply has run.
    dlg.GetDlgItem(IDC_TEST_APPLY)->SendMessage(BM_CLICK);
    EXPECT_EQ(dlg.applied, 1);

    dlg.SetDlgItemText(IDC_TEST_NAME, "xyz");
    dlg.SetDlgItemText(IDC_TEST_NUMBER, "77");
    // Clears the buttons in the range and checks the one named last, here the first of the group,
    // so the index reads back as 0.
    dlg.CheckRadioButton(IDC_TEST_RADIO1, IDC_TEST_RADIO2, IDC_TEST_RADIO1);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.name, "xyz");
    EXPECT_EQ(dlg.number, 77);
    EXPECT_EQ(dlg.radio, 0);
    dlg.DestroyWindow();
    // The dialog object outlives its window and has to forget the handle.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// A dialog that makes a panel dialog and a framework window while it is
// being created, as the pages make their panels.
class NestingDialog : public TestDialog {
public:
    TestDialog panel;
    TestWindow* child = nullptr;
    BOOL panelMade = FALSE, childMade = FALSE;
    // Runs while Create of the outer dialog has not yet returned, so two more creations are nested
    // in the first. Each new handle must go to the object being created at that moment, not to the
    // one still waiting outside.
    BOOL OnInitDialog() override {
        const BOOL result = TestDialog::OnInitDialog();
        panelMade = panel.Create(IDD_TEST_DIALOG, this);
        child = new TestWindow;
        childMade = child->Create(nullptr, "child", WS_CHILD, CRect(0, 0, 10, 10), this, 77);
        return result;
    }
};

TEST(DialogTest, WindowsMadeDuringADialogsCreationAreAttachedToTheirOwnObjects) {
    NestingDialog outer;
    ASSERT_TRUE(outer.Create(IDD_TEST_DIALOG));
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hWnd), &outer);
    EXPECT_TRUE(outer.initialised);
    ASSERT_TRUE(outer.panelMade);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.panel.m_hWnd), &outer.panel);
    EXPECT_TRUE(outer.panel.initialised);
    // The panel was given this dialog as parent, and asking for it must return the same object,
    // not a wrapper.
    EXPECT_EQ(outer.panel.GetParent(), &outer);
    ASSERT_TRUE(outer.childMade);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.child->m_hWnd), outer.child);
    ASSERT_FALSE(outer.child->seen.empty());
    EXPECT_EQ(outer.child->seen[0], "create");
    // The controls of a template are created within the dialog's own creation as well, and must
    // not be taken for a framework object's window. The casts give both pointers one type for the
    // list.
    for (CWnd* dialog : {static_cast<CWnd*>(&outer), static_cast<CWnd*>(&outer.panel)})
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog->m_hWnd, IDC_TEST_NAME)), nullptr)
            << "a template's control belongs to no object";

    // Windows made afterwards: a plain one belongs to no object, the next
    // framework one to its own.
    HWND plain = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 5, 5, outer.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    TestDialog next;
    ASSERT_TRUE(next.Create(IDD_TEST_DIALOG));
    EXPECT_EQ(CWnd::FromHandlePermanent(next.m_hWnd), &next);
    EXPECT_TRUE(next.initialised);
    next.DestroyWindow();
    // The windows of the panel and the child go with the outer one. The child then deletes itself,
    // while the panel is a member and stays, with its handle cleared.
    outer.DestroyWindow();
    EXPECT_EQ(outer.panel.m_hWnd, nullptr);
}

// Moving values into the controls sets only the texts that differ: an edit
// that already shows its value keeps its selection and its modified state.
TEST(DialogTest, ExchangeToTheControlsSetsOnlyChangedTexts) {
    TestDialog dlg;
    dlg.name = "abc";
    dlg.number = 5;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    CWnd& name = *dlg.GetDlgItem(IDC_TEST_NAME);
    CWnd& number = *dlg.GetDlgItem(IDC_TEST_NUMBER);
    // Setting the text of an edit resets its selection and clears its modified mark, so both serve
    // as traces that show whether the text was set.
    for (CWnd* edit : {&name, &number}) {
        edit->SendMessage(EM_SETSEL, 1, 2);
        edit->SendMessage(EM_SETMODIFY, TRUE);
    }
    auto selection = [](CWnd& edit) {
        DWORD start = 0, end = 0;
        // The pointers receive both ends in full 32 bits, while the packed return value has only
        // 16 for each.
        edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    dlg.number = 77;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(name.GetWindowTextString(), "abc");
    EXPECT_TRUE(name.SendMessage(EM_GETMODIFY)) << "the same text is not set again";
    EXPECT_EQ(selection(name), std::make_pair(DWORD(1), DWORD(2)));
    EXPECT_EQ(number.GetWindowTextString(), "77");
    EXPECT_FALSE(number.SendMessage(EM_GETMODIFY)) << "a new text is set";

    // The mark of this edit is still set from the loop above, so finding it clear afterwards
    // proves that the text was set this time.
    dlg.name = "abd";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(name.GetWindowTextString(), "abd");
    EXPECT_FALSE(name.SendMessage(EM_GETMODIFY)) << "a text of the same length that differs";
    dlg.DestroyWindow();
}

TEST(DialogTest, FailingValidatorShowsItsMessageAndKeepsTheFocus) {
    // Without the recorder, the box of a failing check would wait for an answer and the test would
    // not go on.
    MessageBoxRecorder recorder;
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetDlgItemText(IDC_TEST_NAME, "ok");
    dlg.SetDlgItemText(IDC_TEST_NUMBER, "500");
    dlg.number = 3;
    // "ok" passes with 2 of 8 characters; then 500 is above the 100 in maxNumber, and the range
    // check reports both limits.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Please enter an integer between 0 and 100.");
    EXPECT_TRUE(recorder.boxes[0].type & MB_ICONEXCLAMATION);
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_TEST_NUMBER)->m_hWnd);

    // This fails while the text is being turned into a number, before the range check, hence the
    // other message.
    dlg.SetDlgItemText(IDC_TEST_NUMBER, "12x");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(recorder.boxes.back().text, "Please enter an integer.");

    dlg.SetDlgItemText(IDC_TEST_NAME, "far too long");
    // The number still reads "12x", but the name is exchanged first and fails with its 12
    // characters, so its message and its focus are the ones seen.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(recorder.boxes.back().text, "Enter no more than 8 characters.");
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_TEST_NAME)->m_hWnd);
    dlg.DestroyWindow();
}

// A timer callback gets no pointer of the caller's, so the dialog is passed to it through this
// variable.
TestDialog* s_modal = nullptr;

// Stops its own timer by the id it receives, then sends the command that a click on Cancel would
// send, with the button's handle in the last parameter.
void CALLBACK CancelModal(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    // The tick may come when the dialog has no window, and then there is nothing to close.
    if (s_modal->m_hWnd)
        s_modal->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(s_modal->GetDlgItem(IDCANCEL)->m_hWnd));
}

TEST(DialogTest, ModalDialogEndsWithItsResult) {
    TestDialog dlg;
    s_modal = &dlg;  // closed from inside its own loop
    // A timer without a window is served by whichever message loop is running, here the one inside
    // DoModal, which would otherwise wait for a user. The system picks the id of such a timer, so
    // the returned value is kept for KillTimer.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CancelModal);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.created);
    ::KillTimer(nullptr, timer);
}

TEST(MessageBoxTest, StringTableTextsAndFormatting) {
    MessageBoxRecorder recorder;
    CString text;
    AfxFormatString2(text, IDS_TEST_FORMAT, "7", "1..5");
    EXPECT_EQ(text, "Value 7 is outside 1..5.");
    // Given an id, the box shows the string as it stands in the table, so %1 and %2 stay unfilled.
    // No help id is passed, and the id of the string takes its place.
    AfxMessageBox(IDS_TEST_FORMAT, MB_ICONEXCLAMATION);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Value %1 is outside %2.");
    EXPECT_EQ(recorder.boxes[0].help, static_cast<UINT>(IDS_TEST_FORMAT));
}

TEST(MessageBoxTest, WindowBoxesKeepTheirCaption) {
    MessageBoxRecorder recorder;
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    dlg.MessageBox("Sure?", "Warning", MB_OKCANCEL | MB_ICONWARNING);
    dlg.MessageBox("No caption");
    AfxMessageBox("Plain");
    ASSERT_EQ(recorder.boxes.size(), 3u);
    EXPECT_EQ(recorder.boxes[0].caption, "Warning");
    EXPECT_EQ(recorder.boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
    // The caption expected for boxes without their own depends on whether the test program has an
    // application object with a name.
    const CString appName = AfxGetApp() && AfxGetApp()->m_pszAppName ? AfxGetApp()->m_pszAppName : "ZRX4410";
    EXPECT_EQ(recorder.boxes[1].caption, appName);
    EXPECT_EQ(recorder.boxes[2].caption, appName);
    dlg.DestroyWindow();
}

TEST(MessageBoxTest, FileErrorsReportTheirTextWithOneOkButton) {
    MessageBoxRecorder recorder;
    CStdioFile file;
    CFileException error;
    ASSERT_FALSE(file.Open("Z:\\no such folder\\SNTPFile.RD", CFile::modeRead | CFile::typeText, &error));
    // The IDOK comes from the recorder, by way of the return value of the message box.
    EXPECT_EQ(error.ReportError(MB_OK), IDOK);
    CException plain;
    // This exception has no message of its own, so ReportError falls back to a general text.
    plain.ReportError(MB_OK);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_NE(recorder.boxes[0].text.Find("Z:\\no such folder\\SNTPFile.RD"), -1) << recorder.boxes[0].text.GetString();
    // The mask leaves only the button bits, so an icon added to the type does not matter.
    EXPECT_EQ(recorder.boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(recorder.boxes[1].text, "An unknown error occurred.");
}

TEST(CommonControlTest, TabItemsCarryTheirData) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    HWND hTab = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, dlg.m_hWnd,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(hTab, nullptr);
    CTabCtrl tabs;
    // The control was made through the system call, and the object takes over its handle only
    // here.
    ASSERT_TRUE(tabs.Attach(hTab));
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 0, "First", 0, 0x1234), 0);
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Second", 0, 0x5678), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetItemData(1), 0x5678);
    EXPECT_EQ(tabs.GetItemData(7), 0) << "no such item";
    tabs.SetCurSel(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    char text[16] = {0};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    // The control copies the text into this buffer, and the size given with it includes the
    // closing NUL.
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(0, &item));
    EXPECT_STREQ(text, "First");
    // Gives the handle up again, so that the control is destroyed with the dialog and not through
    // this object.
    tabs.Detach();
    dlg.DestroyWindow();
}

// A control that handles its own notification (custom draw style).
class ReflectingButton : public CButton {
public:
    int clicks = 0;
    void OnReflectedClick() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

TEST(DialogTest, ControlNotificationsAreReflectedToTheControl) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    ReflectingButton button;
    // Ties the object to a button the template has already created; from then on its messages pass
    // through the object's map first.
    ASSERT_TRUE(button.SubclassDlgItem(IDC_TEST_APPLY, &dlg));
    // The button notifies the dialog, which offers the notification back to the button's object
    // before using its own map. As the object handles it, OnApply is not called.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(dlg.applied, 0) << "the control handled its own notification";
    dlg.DestroyWindow();
    // The button goes with its dialog, and its object clears the handle without a call to Detach.
    EXPECT_EQ(button.m_hWnd, nullptr);
}

TEST(CommonControlTest, ListCheckBoxesFollowTheStateImage) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &dlg, 900));
    // Set before the rows are inserted, so each new row starts with the image of an empty box.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(list.InsertItem(i, "row"), i);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.GetCheck(i)) << "rows start clear: " << i;
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(2));
    // The state image is counted from 1: image 1 is the empty box and image 2 the checked one. The
    // macro shifts the number by 12 bits, so these are 0x2000 here and 0x1000 after clearing.
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_TRUE(list.SetCheck(1, FALSE));
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    list.DestroyWindow();
    dlg.DestroyWindow();
}

TEST(WindowTest, TheTimerSeamSeesTimersInPlaceOfTheSystem) {
    auto* wnd = new TestWindow;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    struct Seen {
        HWND window;
        UINT_PTR id;
        UINT elapse;
    };
    std::vector<Seen> seen;
    // The seam stands in for the system's timer call, and what it returns is what SetTimer
    // returns. It refers to the local list, so it must be removed before this test ends.
    AfxSetTimerSeam([&](HWND window, UINT_PTR id, UINT elapse) {
        seen.push_back({window, id, elapse});
        return id;
    });
    EXPECT_EQ(wnd->SetTimer(3, 1), 3u);
    EXPECT_EQ(wnd->SetTimer(1, 12000), 1u);
    // Long enough for a timer of 1 ms to tick if one had been started after all.
    testing_support::PumpFor(50);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, wnd->m_hWnd);
    EXPECT_EQ(seen[0].id, 3u);
    EXPECT_EQ(seen[0].elapse, 1u);
    EXPECT_EQ(seen[1].id, 1u);
    EXPECT_EQ(seen[1].elapse, 12000u);
    // The single entry in the window's own list is "create".
    EXPECT_TRUE(wnd->seen.size() == 1) << "no system timer ran: " << wnd->seen.back();

    AfxSetTimerSeam(nullptr);
    wnd->SetTimer(3, 1);
    // The same call now starts a real timer, whose first tick becomes the second entry.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return wnd->seen.size() >= 2; }));
    wnd->KillTimer(3);
    EXPECT_EQ(wnd->seen[1], "timer 3");
    EXPECT_EQ(seen.size(), 2u) << "the seam is gone";
    wnd->DestroyWindow();
}

}  // namespace
