// The firmware upgrade's parts linked in: every job type on a row of the
// host's list, a step timer that cannot be made, and the message-pumping
// wait with its clock and a WM_QUIT met on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceList.h"
#include "FirmwareJob.h"
#include "FirmwareJobQueue.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "WaitPumping.h"
#include "ZRX4410App.h"
#include "apEmu.h"

namespace {

const char kDevice[] = "127.0.0.31";
enum { kStep = 7, kProgress = 8, kVersionColumn = 5, kRetryColumn = 9 };

// Gives each test one emulated device, one row for it in the host's list and a queue working on
// that row. The registry root carries the process id, so test programs running side by side do not
// share a key.
class FirmwareQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        root = "Software\\ZrxTests\\Firmware" + std::to_string(GetCurrentProcessId());
        theApp.m_strRegistryRoot = root.c_str();
        windows.registryRoot = root;
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        PlugReplaceSnmpObject(nullptr);
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 500, 0);
        host::DeviceRow device;
        device.address = kDevice;
        device.model = "ZRX-4410";
        device.mac = "00:11:22:33:44:31";
        device.version = "1.00";
        row = list.Add(device);
        queue = new CFirmwareJobQueue(0, list.List());
        queue->TakeRow(row);
        // Drops what the setup itself wrote to the journals, so a test sees just its own commands.
        apEmuClearJournals();
    }
    void TearDown() override {
        // The queue goes first, while the list it points to still exists. A timer maker set by a
        // test may refer to that test's locals, so it is removed next, and the emulator's pending
        // work is drained before the application shuts down.
        delete queue;
        SetStepTimerMaker(nullptr);
        testing_support::PumpUntil([] { return apEmuPendingCount() == 0; });
        theApp.ExitInstance();
        host::DeleteHostKey(root);
        apEmuReset();
    }
    std::string Cell(int column) const { return list.Text(row, column); }
    void SetCell(int column, const char* text) { list.List()->SetItemText(row, column, text); }

    std::string root;
    host::HostWindows windows;
    // Must stay declared after windows: members are initialised in declaration order, and this one
    // needs the parent window.
    host::HostDeviceList list{windows.Parent()};
    CFirmwareJobQueue* queue = nullptr;
    int row = 0;
};

// One job of each type, run on a row whose progress text is given first.
TEST_F(FirmwareQueueTest, EveryJobTypeOnTheRow) {
    // This text marks a row as in progress. The row steps, types 10 to 14, act on such a row and
    // raise the counter from 2 to 3; with "x" or "No Response!" they leave row and counter alone.
    const char* const kRunning = ".....";
    struct Case {
        const char* name;
        int type;
        const char* progress;  // the row's progress before the job
        std::vector<const char*> texts;
        int counterBefore, counterAfter;
        const char* progressAfter;  // null: unchanged
        const char* stepAfter;      // null: unchanged
        const char* transfer;       // the transfer line started, "" none
        bool busyAfter;             // a step timer runs
        bool cleared;               // the job queued after it is gone
        const char* retryAfter;     // null: unchanged
    };
    // Texts mean something different for each type. Type 2 compares the progress with its text:
    // ".." still equals "..", so no answer came and the row gets "No Response!", while "x" is left
    // alone. Type 6 compares the counter with its text: at counter 2, "2" clears the queue and "3"
    // does not. Type 9 turns "a" into "b" but leaves "c". Type 11 takes the address, user,
    // password and image path, and the journal shows just the file name of that path.
    const Case cases[] = {
        {"wait", 1, "x", {}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"await answers: none comes", 2, "..", {".."}, 2, 2, "No Response!", nullptr, "", false, false, nullptr},
        {"await answers: none waits", 2, "x", {".."}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"start timer", 3, "x", {}, 2, 2, nullptr, nullptr, "", true, false, nullptr},
        {"stop timer", 4, "x", {}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"reset counter", 5, "x", {}, 2, 0, nullptr, nullptr, "", false, false, nullptr},
        {"clear when counted", 6, "x", {"2"}, 2, 2, nullptr, nullptr, "", false, true, nullptr},
        {"clear when counted: other count", 6, "x", {"3"}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"count down", 8, "x", {}, 2, 1, nullptr, nullptr, "", false, false, nullptr},
        {"replace progress", 9, "a", {"a", "b"}, 2, 2, "b", nullptr, "", false, false, nullptr},
        {"replace other progress", 9, "c", {"a", "b"}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"retry column", 10, kRunning, {"2"}, 2, 3, nullptr, nullptr, "", false, false, "2"},
        {"send image", 11, kRunning, {"127.0.0.1", "u", "p", "C:\\fw\\fw.bin"}, 2, 3, "..", "Write Config:1",
         "transfer action=7 pc=127.0.0.1 file=fw.bin timeout=400\n", true, false, nullptr},
        {"report success", 12, kRunning, {}, 2, 3, "OK", "Update F/W", "", false, false, nullptr},
        {"update step", 13, kRunning, {}, 2, 3, "..", "Update F/W:2", "transfer action=8 pc= file= timeout=400\n",
         false, false, nullptr},
        {"reset step", 14, kRunning, {}, 2, 3, "..", "Reset", "transfer action=9 pc= file= timeout=400\n", false,
         false, nullptr},
        {"nothing", 15, kRunning, {}, 2, 3, nullptr, nullptr, "", false, false, nullptr},
        {"counted up and down", 16, kRunning, {}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"type 7", 7, kRunning, {}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"type 0", 0, kRunning, {}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        // A row no longer in progress is skipped by the row steps.
        {"send image, row done", 11, "No Response!", {"127.0.0.1", "u", "p", "fw.bin"}, 2, 2, nullptr, nullptr, "",
         false, false, nullptr},
        {"report, row done", 12, "x", {}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
        {"retry, row done", 10, "x", {"2"}, 2, 2, nullptr, nullptr, "", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every cell a job may change is set again for each case. The one-letter texts match
        // nothing a job writes, so an unchanged cell can be told from a rewritten one.
        SetCell(kProgress, c.progress);
        SetCell(kStep, "s");
        SetCell(kRetryColumn, "r");
        SetCell(kVersionColumn, "1.00");
        windows.ClearRecords();
        apEmuClearJournals();
        queue->m_nCounter = c.counterBefore;
        // The stop job needs a running timer; otherwise m_bBusy would be false without the job
        // having done anything.
        if (c.type == 4) queue->StartStepTimer(row, 100);
        // Texts: up to four, then the end of the list.
        const char* t[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        // At most four of the five slots are filled, so the last stays null and ends the list of
        // texts passed to EnqueueFirmwareJob.
        for (size_t i = 0; i < c.texts.size() && i < 4; ++i) t[i] = c.texts[i];
        EnqueueFirmwareJob(queue, c.type, row, 400, 1, t[0], t[1], t[2], t[3], t[4]);
        // A second job that is not run here. It stays queued unless the job under test clears the
        // queue, which is what the IsEmpty check below looks at.
        EnqueueFirmwareJob(queue, FWJOB_NOTHING, row, 0, 0, static_cast<const char*>(nullptr));
        // Runs one job and not the whole queue, so the effects seen belong to the case's own job.
        queue->RunNextJob();

        EXPECT_EQ(queue->m_nCounter, c.counterAfter);
        EXPECT_EQ(Cell(kProgress), c.progressAfter ? c.progressAfter : c.progress);
        EXPECT_EQ(Cell(kStep), c.stepAfter ? c.stepAfter : "s");
        EXPECT_EQ(Cell(kRetryColumn), c.retryAfter ? c.retryAfter : "r");
        // The 400 given when queueing comes back here as timeout=400. A case that starts no
        // transfer expects an empty journal.
        EXPECT_EQ(testing_support::Journal(apEmuCommandJournal), c.transfer);
        EXPECT_EQ(queue->m_bBusy != FALSE, c.busyAfter);
        EXPECT_EQ(queue->IsEmpty() != FALSE, c.cleared);
        // Type 12 appears twice in the table. Only the case with the row in progress has a
        // progressAfter, so only that one expects the version cell to change and a report carrying
        // the device's MAC to reach the host.
        const bool reported = c.type == FWJOB_REPORT_SUCCESS && c.progressAfter;
        EXPECT_EQ(Cell(kVersionColumn), reported ? "UpdatedFW" : "1.00");
        EXPECT_EQ(windows.Reports(),
                  reported ? std::vector<std::string>{"00:11:22:33:44:31 Update F/W OK."} : std::vector<std::string>{});
        // Removes the leftover second job and then waits for the emulator, so late work of this
        // case cannot reach the row or journal of the next.
        queue->ClearQueue();
        ASSERT_TRUE(testing_support::PumpUntil([] { return apEmuPendingCount() == 0; }));
    }
}

// Without a timer nothing would end the step: it times out at once.
TEST_F(FirmwareQueueTest, AStepTimerThatCannotBeMadeTimesTheStepOutAtOnce) {
    int asked = 0;
    // SetTimer reports failure with 0, and this maker does the same every time. It also counts how
    // often it was asked.
    SetStepTimerMaker([&asked](UINT, TIMERPROC) {
        ++asked;
        return static_cast<UINT_PTR>(0);
    });
    const struct {
        const char* name;
        int type;
        const char* progress;
        std::vector<const char*> texts;
    } cases[] = {
        {"start timer", FWJOB_START_TIMER, ".....", {}},
        {"send image", FWJOB_SEND_IMAGE, ".....", {"127.0.0.1", "u", "p", "fw.bin"}},
        {"await answers", FWJOB_AWAIT_ANSWERS, "..", {".."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        apEmuClearJournals();
        SetCell(kProgress, c.progress);
        const char* t[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        // The longest case has four texts, which leaves t[4] null as the end mark. A case with
        // five would need a larger array.
        for (size_t i = 0; i < c.texts.size(); ++i) t[i] = c.texts[i];
        EnqueueFirmwareJob(queue, c.type, row, 400, 100, t[0], t[1], t[2], t[3], t[4]);
        queue->RunQueue();
        // One request per case: a failed timer is not asked for again. The step ends at once with
        // "No Response!" and the queue is not left busy.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Cell(kProgress), "No Response!");
        EXPECT_FALSE(queue->m_bBusy);
        EXPECT_EQ(testing_support::Journal(apEmuCommandJournal), "") << "no transfer without its timer";
    }
}

// A clock of the test: each reading moves it on by a step.
struct SteppingClock {
    // Read returns the value before moving on, so reading n gives the start plus (n - 1) steps.
    // The DWORD sum wraps to 0 past 0xFFFFFFFF, as GetTickCount does.
    DWORD now;
    DWORD step;
    int readings = 0;
    DWORD Read() {
        ++readings;
        const DWORD value = now;
        now += step;
        return value;
    }
};

TEST(WaitPumpingTest, WaitsTheWholeTimeAcrossTheTickCountsWrap) {
    // The start is 64 below the wrap. Reading 15 is 98 ms after the start and reading 16 is 105
    // ms, which ends the wait. A deadline of start + 100 would wrap to 36 and look already passed,
    // so the elapsed time has to come from an unsigned difference.
    SteppingClock clock{0xFFFFFFC0u, 7};
    SetWaitPumpingClock([&clock] { return clock.Read(); });
    WaitPumping(10);  // 100 ms, from 64 ms before the wrap
    // The clock function refers to a local of this test and has to be removed before that local
    // goes away.
    SetWaitPumpingClock(nullptr);
    EXPECT_EQ(clock.readings, 16) << "the start, then readings every 7 ms up to 105 ms";

    clock.readings = 0;
    SetWaitPumpingClock([&clock] { return clock.Read(); });
    WaitPumping(0);
    SetWaitPumpingClock(nullptr);
    // A zero wait returns without reading the clock even once.
    EXPECT_EQ(clock.readings, 0);
}

// The quit goes on to the host's loop only when asked, and once.
TEST(WaitPumpingTest, AQuitIsKeptThroughTheWaitAndPostedOnceLater) {
    SteppingClock clock{1000, 10};
    SetWaitPumpingClock([&clock] { return clock.Read(); });
    PostQuitMessage(5);
    // Five units are 50 ms: the start is read at 1000, then 1010 up to 1050, which makes six
    // readings. Fewer would mean that the quit cut the wait short.
    WaitPumping(5);
    SetWaitPumpingClock(nullptr);
    EXPECT_EQ(clock.readings, 6) << "the wait went on after the quit";
    MSG msg;
    // The wait took the quit out of the thread's queue and kept it, so nothing is there until it
    // is asked for.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    RepostKeptQuit();
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code given to PostQuitMessage has survived the wait and the repost.
    EXPECT_EQ(msg.wParam, 5u);
    // The first repost used up the kept quit, so this call has nothing left to post.
    RepostKeptQuit();
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "once";
}

}  // namespace
