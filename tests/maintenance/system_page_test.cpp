// The System page inside the configuration window, against an emulated
// device: confirmations, commands and their timing, the wait dialog, the
// activation flag and the frame's configuration commands.
#include "PageWindowFixture.h"

#include "SystemDlg.h"

namespace {

// The tests click the page's buttons, have the message boxes answered from a queue of replies, and
// compare what the page did: its boxes, the commands recorded by the emulated device, its timers
// and its wait dialog. Instead of waiting for a period to pass, a test sends WM_TIMER itself, so a
// 75 second wait ends at once. Boxes, timers and journals pile up within a test, so tests clear
// them between steps. A wait that a command started is ended before the next command is tried.
const char kDevice[] = "127.0.0.42";
const char kRebooting[] = "Device is rebooting,Please Wait...";

using Lines = std::vector<std::string>;
using Timers = std::vector<testing_support::TimerSet>;

class SystemPageTest : public PageWindowFixture {
protected:
    SystemPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        // The window must exist before a page can be fetched from its view. The cast is unchecked,
        // so the member named here has to be the one that holds a CSystemDlg.
        page = static_cast<CSystemDlg*>(ViewPage(&CZRX4410View::m_pSystemPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x60001);
        EXPECT_EQ(page->m_strPagePath, "System");
        // Entries left by building the window and the page are dropped, so a test can compare
        // Commands() with the complete list it expects.
        apEmuClearJournals();
    }
    // Reads through m_pWaitDlg without a null check, so a caller has to assert first that the wait
    // dialog exists.
    CString WaitMessage() const { return page->m_pWaitDlg->m_wndMessage.GetWindowTextString(); }
    // Sends WM_TIMER straight to the page, so the handler has run when SendMessage returns,
    // whatever period was set. The requests it started are then completed, which makes Commands()
    // ready to compare.
    void Timer(UINT_PTR id) {
        page->SendMessage(WM_TIMER, id);
        FinishRequests();
    }
    CSystemDlg* page = nullptr;
};

// A confirmed command: what goes out at once, the wait dialog, and what
// goes out when the restart timer fires.
struct RebootCase {
    int button;
    const char* confirm;
    // Empty for the plain restart, whose single command goes out with the restart timer.
    Lines atOnce;
    const char* waitMessage;
    int activating;
    Timers timers;  // (timer, period) in the order the page sets them
};

TEST_F(SystemPageTest, ConfirmedCommandsSendTheirCommandsAndWait) {
    // Timer 1 ends the wait and timer 2 sends the restart. For the restore, "factory reset" goes
    // out at once, the 75000 ms wait is set first and the restart follows after 10000 ms. Save and
    // activate sets timer 1 alone, since it sends no restart. The timers are compared in order, so
    // swapping two calls in the page fails the case.
    const RebootCase cases[] = {
        {IDC_SYSTEM_RESTART, "Device will reboot, continue?", {}, kRebooting, 0, {{2, 2000}, {1, 75000}}},
        {IDC_SYSTEM_RESTORE, "Device will restore and module will be disconnected, continue?", {"factory reset"},
         kRebooting, 0, {{1, 75000}, {2, 10000}}},
        {IDC_SYSTEM_DISCARD, "All of your changes will be discarded and device will reboot continue?",
         {"discard changes"}, kRebooting, 0, {{1, 50000}, {2, 2000}}},
        {IDC_SYSTEM_SAVE_ACTIVE, "Device will Save and active, continue?", {"save and activate"},
         "Device is activing,Please Wait...", 1, {{1, 20000}}},
    };
    for (const RebootCase& c : cases) {
        SCOPED_TRACE(c.confirm);
        // All cases share one window; without clearing, the second case would find two boxes and
        // the first case's commands.
        apEmuClearJournals();
        boxes.clear();
        boxCaptions.clear();
        timers.Clear();
        Click(page, c.button);
        FinishRequests();
        ASSERT_EQ(boxes, std::vector<std::string>{c.confirm});
        EXPECT_EQ(boxCaptions, std::vector<std::string>{"Warning"});
        EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OKCANCEL));
        EXPECT_EQ(timers.Of(page), c.timers);
        EXPECT_EQ(Commands(), c.atOnce);
        // Fatal on failure, because WaitMessage() and the checks after it go through this pointer.
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(std::string(WaitMessage()), c.waitMessage);
        EXPECT_EQ(std::string(page->m_pWaitDlg->GetWindowTextString()), "Please wait...");
        EXPECT_TRUE(page->m_pWaitDlg->IsWindowVisible());
        EXPECT_FALSE(frame->IsWindowEnabled());
        EXPECT_EQ(page->m_bActivating, c.activating);

        if (c.button != IDC_SYSTEM_SAVE_ACTIVE) {
            Timer(CSystemDlg::kRestartTimer);
            Lines expected = c.atOnce;
            // The journal was not cleared after the click, so the restart is appended to the
            // earlier commands: the restore gives "factory reset", "restart", while the plain
            // restart gives "restart" alone.
            expected.push_back("restart");
            EXPECT_EQ(Commands(), expected);
            EXPECT_NE(page->m_pWaitDlg, nullptr);  // the wait goes on after the restart
        }
        Timer(CSystemDlg::kWaitTimer);
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(page->m_bActivating, 0);
        EXPECT_EQ(boxes.size(), 1u);  // no outcome box of its own
        // The recorder keeps timers that have already fired, so an unchanged list proves that
        // ending the wait set no further one.
        EXPECT_EQ(timers.Of(page), c.timers) << "no timer of its own after the wait";
    }
}

TEST_F(SystemPageTest, CancelledConfirmationsSendNothing) {
    const struct {
        int button;
        // Whether the page enables the main window even though the operator cancelled; the five
        // commands differ in this.
        BOOL enablesMainWindow;
    } cases[] = {
        {IDC_SYSTEM_RESTART, FALSE},
        {IDC_SYSTEM_RESTORE, FALSE},
        {IDC_SYSTEM_CLEAR_LANGUAGE, FALSE},
        {IDC_SYSTEM_SAVE_ACTIVE, TRUE},
        {IDC_SYSTEM_DISCARD, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        boxes.clear();
        // Disabled beforehand so that an enabling by the page can be seen. With the window already
        // enabled, both kinds of case would look the same.
        frame->EnableWindow(FALSE);
        boxCaptions.clear();
        timers.Clear();
        replies.push_back(IDCANCEL);
        Click(page, c.button);
        FinishRequests();
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxCaptions, std::vector<std::string>{"Warning"});
        EXPECT_TRUE(timers.Of(page).empty());
        // The journals are not cleared in this loop, so the check also covers the cases before.
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(page->m_bActivating, 0);
        EXPECT_EQ(frame->IsWindowEnabled() != FALSE, c.enablesMainWindow != FALSE);
        frame->EnableWindow(TRUE);
    }
}

TEST_F(SystemPageTest, ClearReportsWhetherTheDeviceTookIt) {
    // There has to be a pack on the device, or its disappearance could not be told from its never
    // having been there.
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/langpack", "french.lng"));
    Click(page, IDC_SYSTEM_CLEAR_LANGUAGE);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Clear the language pack?", "Clear the language pack success."}));
    EXPECT_EQ(boxCaptions.front(), "Warning");
    EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OK));
    // No FinishRequests() comes before this check: the command must already be recorded when the
    // click returns.
    EXPECT_EQ(Commands(), Lines{"clear language pack"}) << "written before the box";
    EXPECT_EQ(apEmuGetValue(kDevice, "sys/langpack", nullptr, 0), -1) << "the pack is gone";
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(timers.Of(page).empty());

    // A device that fails the write: the command is not taken.
    boxes.clear();
    apEmuClearJournals();
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/langpack", "french.lng"));
    apEmuFailNext(AP_ERR_TIMEOUT, "No response from the device", FALSE);
    Click(page, IDC_SYSTEM_CLEAR_LANGUAGE);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Clear the language pack?", "Clear the language pack fail."}));
    // The expected status text is taken from the library by error code, so the test does not
    // repeat its wording.
    char timeout[256] = {0};
    apSnmpGetErrorMsg(AP_ERR_TIMEOUT, timeout);
    EXPECT_EQ(std::string(StatusText()), timeout);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Value("sys/langpack"), "french.lng");

    // A handle that the library does not know: the staging fails.
    boxes.clear();
    // The real handle is put back right after the click, so that the later checks and the closing
    // of the window work with it again.
    AP_HANDLE object = page->m_hDeviceObj;
    page->m_hDeviceObj = reinterpret_cast<AP_HANDLE>(0x7777);
    Click(page, IDC_SYSTEM_CLEAR_LANGUAGE);
    FinishRequests();
    page->m_hDeviceObj = object;
    EXPECT_EQ(boxes, (std::vector<std::string>{"Clear the language pack?", "Clear the language pack fail."}));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(SystemPageTest, FrameCommandsRunThroughThePage) {
    // Sent to the frame, but the effects are checked on the page, whose flag and timers must
    // behave as after a click on its own button.
    frame->SendMessage(WM_COMMAND, ID_CONFIG_SAVE_ACTIVE);
    FinishRequests();
    EXPECT_EQ(boxes, std::vector<std::string>{"Device will Save and active, continue?"});
    EXPECT_EQ(Commands(), Lines{"save and activate"});
    EXPECT_EQ(page->m_bActivating, 1);
    Timer(CSystemDlg::kWaitTimer);
    EXPECT_EQ(page->m_bActivating, 0);
    EXPECT_TRUE(frame->IsWindowEnabled());

    boxes.clear();
    apEmuClearJournals();
    frame->SendMessage(WM_COMMAND, ID_CONFIG_DISCARD);
    FinishRequests();
    EXPECT_EQ(boxes, std::vector<std::string>{"All of your changes will be discarded and device will reboot continue?"});
    EXPECT_EQ(Commands(), Lines{"discard changes"});
    Timer(CSystemDlg::kRestartTimer);
    Timer(CSystemDlg::kWaitTimer);
    EXPECT_EQ(Commands(), (Lines{"discard changes", "restart"}));

    boxes.clear();
    apEmuClearJournals();
    replies.push_back(IDCANCEL);
    frame->SendMessage(WM_COMMAND, ID_CONFIG_SAVE_ACTIVE);
    FinishRequests();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(page->m_bActivating, 0);
}

// What the configuration commands leave in the device, against the
// configurations it keeps.
TEST_F(SystemPageTest, CommandsActOnTheDevicesConfigurations) {
    const struct {
        int button;
        int matches;       // the configuration the running state equals afterwards
        const char* name;  // the running state's system name afterwards
    } cases[] = {
        {IDC_SYSTEM_SAVE_ACTIVE, AP_EMU_SAVED_STATE, "changed"},
        {IDC_SYSTEM_DISCARD, AP_EMU_SAVED_STATE, "saved-name"},
        {IDC_SYSTEM_RESTORE, AP_EMU_FACTORY_STATE, "factory-name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The three configurations get different names in every round, because the previous
        // command has overwritten some of them. Saving copies "changed" into the saved state,
        // discarding brings back "saved-name", and restoring brings back "factory-name".
        ASSERT_TRUE(apEmuSetStoredValue(kDevice, AP_EMU_SAVED_STATE, "sys/name", "saved-name"));
        ASSERT_TRUE(apEmuSetStoredValue(kDevice, AP_EMU_FACTORY_STATE, "sys/name", "factory-name"));
        ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "changed"));
        // If the states already matched, the same check after the command would prove nothing.
        ASSERT_FALSE(apEmuStateMatches(kDevice, c.matches));
        Click(page, c.button);
        FinishRequests();
        // Checked before the restart timer is sent: the command itself changes the configuration,
        // not the restart.
        EXPECT_TRUE(apEmuStateMatches(kDevice, c.matches));
        EXPECT_EQ(Value("sys/name"), c.name);
        if (c.button != IDC_SYSTEM_SAVE_ACTIVE) Timer(CSystemDlg::kRestartTimer);
        Timer(CSystemDlg::kWaitTimer);
    }
}

TEST_F(SystemPageTest, AFailedWriteShowsTheLibraryMessageAndTheWaitRuns) {
    apEmuFailNext(AP_ERR_TIMEOUT, "No response from the device", FALSE);
    Click(page, IDC_SYSTEM_RESTORE);
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "No response from the device");
    // The failed "factory reset" does not stop the sequence; the wait dialog is up and the restart
    // still follows.
    ASSERT_NE(page->m_pWaitDlg, nullptr);
    Timer(CSystemDlg::kRestartTimer);
    EXPECT_EQ(Commands().back(), "restart");
    Timer(CSystemDlg::kWaitTimer);
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
}

}  // namespace
