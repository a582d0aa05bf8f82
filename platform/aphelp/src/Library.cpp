// Library set-up, handles, requests and their completion on the set-up thread.
#include <cstring>

#include "Internal.h"

namespace aphelp {

// Carries requests from their start to their callback. StartRequest files each accepted one under
// a rising id; a synchronous one is delivered at once, an asynchronous one when a message or timer
// reaches the library's window. Work may leave a device task, which runs on its own thread and
// reports back before the request finishes. Handles, requests and journals share one state without
// a lock, so the library is to be used from the thread that initialised it, whose message loop
// also drives asynchronous completion.
void ClearDevices();
void ClearWriteJournals();

namespace {

// Both messages carry the request's id in wParam.
const UINT WM_AP_COMPLETE = WM_APP + 0x41;
const UINT WM_AP_TASK_DONE = WM_APP + 0x42;
const char kWindowClass[] = "ZRX4410apHelpCompletion";
const char kNoThreadText[] = "The device cannot start the transfer";

// A device task on its thread: the thread fills the result, then posts
// WM_AP_TASK_DONE with the request's id to the library's window.
struct TaskRun {
    // Emptied by the thread when it has run, which releases whatever it captured.
    DeviceTask task;
    // Written by the thread and read after its message has arrived or the thread has ended, so it
    // needs no lock.
    Completion result;
    // Copied here before the thread starts, so that the thread need not touch the library's state.
    HWND window = nullptr;
    UINT_PTR id = 0;
};

// A request between its start and its callback. It keeps the object's handle and a copy of the
// address, so a later apSnmpSetSession does not redirect it.
struct Pending {
    AP_HANDLE object;
    DeviceAccessCallback callback;
    DWORD context;
    std::string address;
    Work work;
    Completion forced;  // used instead of the work when set
    bool useForced = false;
    std::string successMessage;  // replaces the message of a success when set
    bool due = false;            // its time has come, but an earlier request of its object is pending
    std::shared_ptr<TaskRun> run;  // its work is done; its device task runs
    DWORD data = 0;                // the work's data, given with the task's result
};

// A failure armed for one request. With atStart the starting call returns the code and no callback
// follows; otherwise the code and message arrive as the request's completion.
struct Injected {
    bool armed = false;
    int code = 0;
    std::string message;
    bool atStart = false;
};

struct LibraryState {
    HWND window = nullptr;
    bool initialised = false;
    // Owns the sessions and objects; the key is the number the caller holds as its handle.
    std::map<UINT_PTR, std::unique_ptr<Handle>> handles;
    // Rises by 4 for each handle (0x10000, 0x10004) and is not reset, so a closed number stays
    // unknown.
    UINT_PTR nextHandle = 0x10000;
    std::map<UINT_PTR, Pending> pending;
    // Rising ids make the ordered map iterate in starting order, on which FirstPendingOf depends.
    // They start at 1 because 0 stands for no request.
    UINT_PTR nextRequest = 1;
    int delayMs = 0;
    Injected injected;
    // Taken by the next request that passes its start, even if that request then fails and does
    // not use it.
    std::string nextSuccessMessage;
    std::vector<std::string> calls;
    std::vector<std::string> styles;  // "OBJECT MASK MODE" of apStyleModify
    // Thread handles owned here, closed by ForgetEndedThreads or StopTasks.
    std::vector<HANDLE> taskThreads;
};

// Built on first use, so calls made before the library is initialised can already journal and open
// sessions.
LibraryState& State() {
    static LibraryState state;
    return state;
}

// Set while the library waits for its task threads to end.
std::atomic<bool> g_stopTasks(false);

DWORD WINAPI RunTask(LPVOID parameter) {
    // The thread owns this heap copy of the shared pointer, which keeps the run alive even if its
    // request is closed meanwhile.
    std::unique_ptr<std::shared_ptr<TaskRun>> holder(static_cast<std::shared_ptr<TaskRun>*>(parameter));
    const std::shared_ptr<TaskRun> run = *holder;
    run->result = run->task(g_stopTasks);
    run->task = nullptr;
    // Posted last, when the result is complete. For a synchronous request no entry is pending
    // under the id, so CompleteTask ignores the message.
    PostMessageA(run->window, WM_AP_TASK_DONE, run->id, 0);
    return 0;
}

// Closes the handles of the threads that have ended.
void ForgetEndedThreads() {
    std::vector<HANDLE>& threads = State().taskThreads;
    for (auto it = threads.begin(); it != threads.end();) {
        // A zero time-out polls the thread without waiting for it.
        if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
            CloseHandle(*it);
            it = threads.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells the running tasks to give up and waits for their threads.
void StopTasks() {
    std::vector<HANDLE>& threads = State().taskThreads;
    // Raised before the waits, which otherwise would last as long as the transfers themselves.
    g_stopTasks = true;
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    threads.clear();
    // Lowered once all threads have ended; earlier, a task still running could miss it, and left
    // set it would stop later tasks.
    g_stopTasks = false;
}

// The task on a thread of its own; null when none could be started.
HANDLE StartTaskThread(const std::shared_ptr<TaskRun>& run) {
    ForgetEndedThreads();
    HANDLE thread = CreateThread(nullptr, 0, &RunTask, new std::shared_ptr<TaskRun>(run), 0, nullptr);
    if (thread) State().taskThreads.push_back(thread);
    return thread;
}

// Waits for a synchronous request's task, with this thread's messages
// dispatched meanwhile: the PC's server may live in this thread.
void WaitPumping(HANDLE thread) {
    // With one handle, WAIT_OBJECT_0 means that the thread has ended and WAIT_OBJECT_0 + 1 that
    // messages have come.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        // The queue is emptied before waiting again, because the wait wakes for new input and not
        // for messages already seen. Callbacks of other requests may run from here.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Gives the request's callback its result.
int Finish(const Pending& p, Completion result) {
    // A success takes the prepared message first, then its own, then the standard text; a failure
    // skips the prepared one. The result is held by value, so its data block outlives the
    // callback.
    if (result.code == AP_OK && !p.successMessage.empty()) result.message = p.successMessage;
    if (result.message.empty()) result.message = ErrorText(result.code);
    if (p.callback)
        p.callback(result.data, result.code, result.message.c_str(), p.context, p.address.c_str());
    return result.code;
}

Completion NoThread() { return Completion{0, AP_ERR_NO_SERVER, kNoThreadText, nullptr}; }

// Runs the request's work. A work that leaves a device task completes when
// the task has ended: a synchronous request waits for it, an asynchronous one
// stays pending until WM_AP_TASK_DONE.
int Deliver(UINT_PTR id, bool sync) {
    auto it = State().pending.find(id);
    if (it == State().pending.end()) return AP_OK;  // cancelled by a close
    // Taken out of the map before the work or callback runs, since either may start, close or
    // reset requests and so invalidate the iterator.
    Pending p = std::move(it->second);
    State().pending.erase(it);
    Completion result;
    if (p.useForced) {
        result = p.forced;
    } else {
        // The device is looked up at delivery; if it has gone since the start, the request ends as
        // a time-out.
        Device* device = FindDevice(p.address);
        if (device) result = p.work(*device);
        else result = Completion{0, AP_ERR_TIMEOUT, ErrorText(AP_ERR_TIMEOUT), nullptr};
    }
    if (result.code != AP_OK || !result.task) return Finish(p, result);

    auto run = std::make_shared<TaskRun>();
    run->task = std::move(result.task);
    run->window = State().window;
    run->id = id;
    HANDLE thread = StartTaskThread(run);
    if (!thread) return Finish(p, NoThread());
    if (sync) {
        WaitPumping(thread);
        Completion done = run->result;
        // The data comes from the work, which knows the handle; whatever data the task returned is
        // replaced.
        done.data = result.data;
        return Finish(p, done);
    }
    p.run = run;
    p.data = result.data;
    // Put back under the same id, so it stays ahead of its object's later requests. A task that
    // ends quickly does no harm: its message is handled after this thread returns to its loop.
    State().pending[id] = std::move(p);
    return AP_OK;
}

// The first pending request of the object, 0 when none.
UINT_PTR FirstPendingOf(AP_HANDLE object) {
    for (const auto& entry : State().pending)
        if (entry.second.object == object) return entry.first;
    return 0;
}

// The object's next request, when its time has already come.
void ReleaseNextOf(AP_HANDLE object) {
    const UINT_PTR next = FirstPendingOf(object);
    auto waiting = State().pending.find(next);
    // A request that is not due still has its own timer or message coming, and one with a run
    // waits for its task. Posting rather than calling lets the current completion return first.
    // When nothing is pending, next is 0 and finds no entry.
    if (waiting != State().pending.end() && waiting->second.due && !waiting->second.run)
        PostMessageA(State().window, WM_AP_COMPLETE, next, 0);
}

// Requests of one object complete in the order they were started, whatever
// their delays: one whose time comes while an earlier one of its object is
// pending waits for it.
void Complete(UINT_PTR id) {
    auto it = State().pending.find(id);
    if (it == State().pending.end() || it->second.run) return;  // cancelled, or its task runs
    // Copied because Deliver erases the entry.
    const AP_HANDLE object = it->second.object;
    // Example: request 5 starts with a delay of 200 ms, then request 6 of the same object with
    // none. 6 arrives first and is only marked due; when 5 is done, ReleaseNextOf posts 6 again.
    if (FirstPendingOf(object) != id) {
        it->second.due = true;
        return;
    }
    Deliver(id, false);
    // If Deliver left a task running, the first pending request is still this one and nothing is
    // released until CompleteTask.
    ReleaseNextOf(object);
}

void CompleteTask(UINT_PTR id) {
    auto it = State().pending.find(id);
    if (it == State().pending.end() || !it->second.run) return;  // cancelled by a close or a reset
    Pending p = std::move(it->second);
    State().pending.erase(it);
    // The message was posted after the thread had written the result, so it can be read here.
    Completion done = p.run->result;
    done.data = p.data;
    Finish(p, done);
    ReleaseNextOf(p.object);
}

LRESULT CALLBACK CompletionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_AP_COMPLETE) {
        Complete(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    if (msg == WM_AP_TASK_DONE) {
        CompleteTask(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    if (msg == WM_TIMER) {
        // A window timer repeats until killed. It is stopped before the completion, whose callback
        // may dispatch messages and let it fire again.
        KillTimer(hwnd, wParam);
        Complete(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Finds the module that contains CompletionProc from the procedure's address, without raising its
// reference count, so nothing has to be released.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&CompletionProc), &module);
    return module;
}

// Even without a delay the request goes through the message queue, so its callback comes after
// StartRequest has returned. The request's id doubles as the timer's id.
void Schedule(UINT_PTR id, int delayMs) {
    HWND window = State().window;
    if (delayMs > 0) SetTimer(window, id, static_cast<UINT>(delayMs), nullptr);
    else PostMessageA(window, WM_AP_COMPLETE, id, 0);
}

}  // namespace

bool IsInitialised() { return State().initialised; }

void Journal(const char* function) { State().calls.emplace_back(function); }

// Codes missing from the table, such as AP_ERR_NO_SERVER, become "Error" and their number;
// NoThread therefore brings its own text.
std::string ErrorText(int code) {
    struct Entry {
        int code;
        const char* text;
    };
    static const Entry kTexts[] = {
        {AP_OK, "Success"},
        {AP_ERR_TIMEOUT, "No response from the device (time-out)"},
        {AP_ERR_BAD_HANDLE, "Invalid handle"},
        {AP_ERR_NOT_INITIALISED, "The SNMP library is not initialised"},
        {AP_ERR_BAD_MODE, "Invalid request mode"},
        {AP_ERR_BAD_VALUE, "Invalid value"},
        {AP_ERR_NOT_SUPPORTED, "Not supported by this object"},
        {AP_ERR_FILE_REJECTED, "The device rejected the file"},
    };
    for (const Entry& e : kTexts)
        if (e.code == code) return e.text;
    return "Error " + std::to_string(code);
}

// The handle is a key and is not dereferenced, so a closed or invented one gives null. The pointer
// is borrowed and ends with the handle.
Handle* LookupHandle(AP_HANDLE h) {
    auto it = State().handles.find(reinterpret_cast<UINT_PTR>(h));
    return it == State().handles.end() ? nullptr : it->second.get();
}

// The family tag justifies the cast: whatever is registered with a family other than Session must
// be an Object.
Object* LookupObject(AP_HANDLE h) {
    Handle* handle = LookupHandle(h);
    return handle && handle->family != Family::Session ? static_cast<Object*>(handle) : nullptr;
}

Object* LookupFamilyObject(AP_HANDLE h, Family family) {
    Object* object = LookupObject(h);
    return object && object->family == family ? object : nullptr;
}

// Falls back to the snapshot when the session has been closed or its address names no device.
const TiXmlDocument& KnownState(const Object& object) {
    Device* device = object.session ? FindDevice(object.session->address) : nullptr;
    return device ? device->state : object.fetched;
}

Session* LookupSession(AP_HANDLE h) {
    Handle* handle = LookupHandle(h);
    return handle && handle->family == Family::Session ? static_cast<Session*>(handle) : nullptr;
}

AP_HANDLE RegisterHandle(std::unique_ptr<Handle> handle) {
    LibraryState& s = State();
    UINT_PTR id = s.nextHandle;
    s.nextHandle += 4;
    s.handles[id] = std::move(handle);
    return reinterpret_cast<AP_HANDLE>(id);
}

bool CloseLibraryHandle(AP_HANDLE h) {
    LibraryState& s = State();
    auto it = s.handles.find(reinterpret_cast<UINT_PTR>(h));
    if (it == s.handles.end()) return false;
    // Pending completions of the handle, and of the objects of a session, never arrive.
    Session* session = it->second->family == Family::Session ? static_cast<Session*>(it->second.get()) : nullptr;
    // Done while the objects still point at their session, since that link tells which requests
    // belong to it.
    for (auto p = s.pending.begin(); p != s.pending.end();) {
        Object* object = LookupObject(p->second.object);
        bool cancel = p->second.object == h || (session && object && object->session == session);
        if (cancel) {
            if (s.window) KillTimer(s.window, p->first);
            // The callback is not called. A completion message already posted, or a task still
            // running, later finds no entry and is dropped.
            p = s.pending.erase(p);
        } else {
            ++p;
        }
    }
    if (session) {
        for (auto& entry : s.handles) {
            if (entry.second->family != Family::Session) {
                Object* object = static_cast<Object*>(entry.second.get());
                // Objects outlive their session and must be closed themselves; without a session
                // StartRequest refuses them with AP_ERR_BAD_HANDLE.
                if (object->session == session) object->session = nullptr;
            }
        }
    }
    // Erased last, because the session was still being compared above.
    s.handles.erase(it);
    return true;
}

int StartRequest(AP_HANDLE objectHandle, DeviceAccessCallback callback, DWORD context, int mode,
                 Work work) {
    LibraryState& s = State();
    // Errors returned from these checks are final: no callback follows them.
    if (!s.initialised) return AP_ERR_NOT_INITIALISED;
    Object* object = LookupObject(objectHandle);
    if (!object || !object->session) return AP_ERR_BAD_HANDLE;
    if (mode != AP_MODE_ASYNC && mode != AP_MODE_SYNC) return AP_ERR_BAD_MODE;

    Pending p;
    p.object = objectHandle;
    p.callback = callback;
    p.context = context;
    p.address = object->session->address;
    p.work = std::move(work);

    if (s.injected.armed) {
        // Disarmed first, so that one request alone is hit.
        s.injected.armed = false;
        if (s.injected.atStart) return s.injected.code;
        p.useForced = true;
        p.forced = Completion{0, s.injected.code, s.injected.message, nullptr};
    }
    p.successMessage = s.nextSuccessMessage;
    s.nextSuccessMessage.clear();

    int delay = s.delayMs;
    Device* device = FindDevice(p.address);
    // An injected failure takes precedence over the time-out of a missing or silent device.
    if (!p.useForced && (!device || device->silent)) {
        p.useForced = true;
        p.forced = Completion{0, AP_ERR_TIMEOUT, ErrorText(AP_ERR_TIMEOUT), nullptr};
        // The session's time-out replaces the configured delay, with at least 1 ms. A synchronous
        // caller sleeps through it without handling messages.
        delay = object->session->timeoutMs > 0 ? object->session->timeoutMs : 1;
        if (mode == AP_MODE_SYNC) Sleep(static_cast<DWORD>(delay));
    }

    UINT_PTR id = s.nextRequest++;
    if (mode == AP_MODE_SYNC) {
        // A synchronous request is filed too, because Deliver takes it from the map. It ignores
        // the configured delay and does not wait for earlier requests of its object.
        s.pending[id] = std::move(p);
        return Deliver(id, true);
    }
    s.pending[id] = std::move(p);
    Schedule(id, delay);
    return AP_OK;
}

int StartFamilyRequest(AP_HANDLE objectHandle, Family family, DeviceAccessCallback callback, DWORD context,
                       int mode, Work work) {
    Object* object = LookupObject(objectHandle);
    // An unknown handle is passed on, so that an uninitialised library is reported ahead of a bad
    // handle.
    if (object && object->family != family) return AP_ERR_BAD_HANDLE;
    return StartRequest(objectHandle, callback, context, mode, std::move(work));
}

void WriteDevice(Device& device, const std::string& path, const std::string& value) {
    WritePath(device.state, path, value);
    // Setting "sys/name" to "ap1" is journalled as "sys/name=ap1".
    device.writes.push_back(path + "=" + value);
}

void FetchState(Object& object, const Device& device) {
    // The whole tree is copied, so later changes to the device do not show in the object until it
    // fetches again.
    if (object.family == Family::Statistic) FetchStatistics(object, device);
    else object.fetched = device.state;
}

void WriteSecret(Device& device, const std::string& path, const std::string& value) {
    // Compared before the write, after which the two would match.
    const bool changed = ReadPath(device.state, path) != value;
    WritePath(device.state, path, value);
    device.writes.push_back(path + (changed ? "=(changed)" : "=(unchanged)"));
}

void StageSecret(Object& object, const std::string& path, const std::string& value) {
    // Staged as a command and not as a plain change, because plain changes go through WriteDevice,
    // which journals the value itself.
    object.actions.push_back([path, value](Device& device) {
        WriteSecret(device, path, value);
        return static_cast<int>(AP_OK);
    });
}

int RunStagedActions(Object& object, Device& device) { return RunActions(object.actions, device); }

int RunActions(std::vector<std::function<int(Device&)>>& staged, Device& device) {
    std::vector<std::function<int(Device&)>> actions;
    // The list is emptied before anything runs: a command staged meanwhile waits for the next set
    // request, and a failed one is not repeated.
    actions.swap(staged);
    int code = AP_OK;
    for (const auto& action : actions) {
        int result = action(device);
        // A failure does not stop the later commands. Results of 0, 7 and 3 run all three and give
        // 7.
        if (code == AP_OK) code = result;
    }
    return code;
}

}  // namespace aphelp

using namespace aphelp;

AP_API int AP_CALL apInitSnmpLibrary(HANDLE) {
    Journal("apInitSnmpLibrary");
    LibraryState& s = State();
    // A repeated call keeps the existing window.
    if (s.initialised) return AP_OK;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CompletionProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kWindowClass;
    // The result is not needed: after an earlier set-up the class is still registered and the
    // window can be created from it.
    RegisterClassA(&wc);
    // A message-only window belongs to the thread that creates it, so asynchronous requests
    // complete only while that thread dispatches messages.
    s.window = CreateWindowA(kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    s.initialised = s.window != nullptr;
    return s.initialised ? AP_OK : AP_ERR_NOT_INITIALISED;
}

AP_API int AP_CALL apUninitSnmpLibrary() {
    Journal("apUninitSnmpLibrary");
    LibraryState& s = State();
    // The tasks end before the window is destroyed, because they post to it. Requests still
    // pending are then dropped without a callback, while open handles stay registered.
    StopTasks();
    s.pending.clear();
    if (s.window) DestroyWindow(s.window);
    s.window = nullptr;
    s.initialised = false;
    return AP_OK;
}

// The session has no address yet; apSnmpSetSession must supply one before its requests can find a
// device.
AP_API AP_HANDLE AP_CALL apSnmpOpenSession(int, const char* model) {
    Journal("apSnmpOpenSession");
    auto session = std::make_unique<Session>();
    session->model = model ? model : "";
    return RegisterHandle(std::move(session));
}

AP_API int AP_CALL apSnmpCloseSession(AP_HANDLE session) {
    Journal("apSnmpCloseSession");
    // The session check comes first, so an object's handle is refused here and not closed.
    return LookupSession(session) && CloseLibraryHandle(session) ? AP_OK : AP_ERR_BAD_HANDLE;
}

AP_API int AP_CALL apSnmpSetSession(AP_HANDLE handle, int param, const char* community1,
                                    const char* community2, int timeoutMs, const char* address,
                                    int retries, int param2) {
    Journal("apSnmpSetSession");
    Session* session = LookupSession(handle);
    if (!session) return AP_ERR_BAD_HANDLE;
    session->param = param;
    // Null strings are stored as empty ones.
    session->community1 = community1 ? community1 : "";
    session->community2 = community2 ? community2 : "";
    session->timeoutMs = timeoutMs;
    session->address = address ? address : "";
    session->retries = retries;
    session->param2 = param2;
    return AP_OK;
}

AP_API int AP_CALL apHandleClose(AP_HANDLE handle) {
    Journal("apHandleClose");
    return CloseLibraryHandle(handle) ? AP_OK : AP_ERR_BAD_HANDLE;
}

AP_API int AP_CALL apStyleModify(AP_HANDLE handle, DWORD mask, int on) {
    Journal("apStyleModify");
    // Journalled before the handle is checked, so refused calls appear too. Marks add up while
    // selections replace each other: masks 1 then 4 leave markMask at 5 but readMask at 4.
    State().styles.push_back(std::to_string(reinterpret_cast<UINT_PTR>(handle)) + " " + std::to_string(mask) + " " +
                             std::to_string(on));
    Object* object = LookupObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // 0: selects what the next get request fetches; 1: marks groups for the
    // next set request.
    if (on) object->markMask |= mask;
    else object->readMask = mask;
    return AP_OK;
}

AP_API int AP_CALL apSnmpSendGetRequest(AP_HANDLE handle, DeviceAccessCallback callback,
                                        DWORD context, int mode, int) {
    Journal("apSnmpSendGetRequest");
    // What is staged waits for the next set request.
    return StartRequest(handle, callback, context, mode, [handle](Device& device) {
        // Looked up again by number, since the work may run long after the call that started it.
        if (Object* object = LookupObject(handle)) FetchState(*object, device);
        return Completion{reinterpret_cast<DWORD>(handle), AP_OK, "", nullptr};
    });
}

AP_API int AP_CALL apSnmpSendSetRequest(AP_HANDLE handle, DeviceAccessCallback callback,
                                        DWORD context, int mode, int) {
    Journal("apSnmpSendSetRequest");
    return StartRequest(handle, callback, context, mode, [handle](Device& device) {
        Object* object = LookupObject(handle);
        int code = AP_OK;
        if (object) {
            // Plain changes go first, so the staged commands already see them in the device's
            // state.
            for (const auto& change : object->staged) WriteDevice(device, change.first, change.second);
            object->staged.clear();
            code = RunStagedActions(*object, device);
            // The marks are used up even when a command failed.
            object->markMask = 0;
            if (code == AP_OK && object->fetchesOnSet) object->fetched = device.state;
            std::function<Completion(Device&)> send;
            // Taken out whatever the outcome, so a file whose request failed is not sent by a
            // later one.
            send.swap(object->send);
            if (code == AP_OK && send) {
                Completion sent = send(device);
                // The callback identifies the request by the object's handle, as it does without a
                // file.
                sent.data = reinterpret_cast<DWORD>(handle);
                return sent;
            }
        }
        return Completion{reinterpret_cast<DWORD>(handle), code, "", nullptr};
    });
}

AP_API int AP_CALL apSnmpGetErrorMsg(int code, char* buffer256) {
    if (!buffer256) return AP_ERR_BAD_HANDLE;
    std::string text = ErrorText(code);
    std::strncpy(buffer256, text.c_str(), 255);
    // strncpy leaves no terminator when the text fills all 255 bytes.
    buffer256[255] = 0;
    return AP_OK;
}

// Control interface.

AP_API void AP_CALL apEmuReset() {
    LibraryState& s = State();
    // Threads are stopped before their requests are dropped. The window, the open handles and the
    // initialised flag survive a reset.
    StopTasks();
    for (auto& p : s.pending)
        if (s.window) KillTimer(s.window, p.first);
    // Messages already posted for these ids find nothing later, since nextRequest goes on
    // counting.
    s.pending.clear();
    s.injected = Injected();
    s.nextSuccessMessage.clear();
    s.delayMs = 0;
    s.calls.clear();
    s.styles.clear();
    ClearDevices();
    ResetCommandRequests();
}

AP_API void AP_CALL apEmuFailNext(int code, const char* message, BOOL atStart) {
    // Arming again before a request has used the failure replaces it.
    State().injected = Injected{true, code, message ? message : "", atStart != FALSE};
}

AP_API void AP_CALL apEmuMessageNext(const char* message) {
    State().nextSuccessMessage = message ? message : "";
}

// Affects asynchronous requests started afterwards; timers already running keep their time.
AP_API void AP_CALL apEmuSetDelay(int milliseconds) { State().delayMs = milliseconds < 0 ? 0 : milliseconds; }

// Counts requests whose device task is still running as well.
AP_API int AP_CALL apEmuPendingCount() { return static_cast<int>(State().pending.size()); }

namespace {

// Lines of a journal, one a line, into the caller's buffer: the full length.
int CopyJournal(const std::vector<std::string>& lines, char* buffer, int size) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (buffer && size > 0) {
        // A size of 10 copies at most 9 characters and leaves room for the terminator.
        size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    // The length excludes the terminator, so a caller can ask with a null buffer and then provide
    // one byte more.
    return static_cast<int>(text.size());
}

}  // namespace

AP_API int AP_CALL apEmuCallJournal(char* buffer, int size) { return CopyJournal(State().calls, buffer, size); }

AP_API int AP_CALL apEmuStyleJournal(char* buffer, int size) { return CopyJournal(State().styles, buffer, size); }

// Pending requests and an armed failure are left as they are.
AP_API void AP_CALL apEmuClearJournals() {
    State().calls.clear();
    State().styles.clear();
    ClearWriteJournals();
    ClearCommandRequests();
}

AP_API BOOL AP_CALL apEmuSessionInfo(AP_HANDLE handle, char* address, int size, int* timeoutMs,
                                     int* param, int* param2) {
    Session* session = LookupSession(handle);
    if (!session) return FALSE;
    if (address && size > 0) {
        std::strncpy(address, session->address.c_str(), static_cast<size_t>(size - 1));
        // Ends the text when the address fills the buffer and strncpy adds no terminator.
        address[size - 1] = 0;
    }
    if (timeoutMs) *timeoutMs = session->timeoutMs;
    if (param) *param = session->param;
    if (param2) *param2 = session->param2;
    return TRUE;
}
