/*
 * Times opening the plugin's window and visiting its pages against plain dialogs made from the
 * same page templates. RunWindowCases prepares a device, then in each run measures the plain
 * windows first and the module's window after them, matching times by page index. All windows live
 * on the calling thread, and a timed step ends once its message queue is drained. Waiting for
 * device reads happens between the timed steps. Run 0 takes the same path, but its times are not
 * kept.
 */
#include "WindowCases.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "Screenshot.h"
#include "ZRX4410View.h"
#include "apEmu.h"
#include "resource.h"

namespace bench {

namespace {

// Decoded as in PagesOfTheView, this is folder 0, item 0, the first command of the first folder.
const UINT kHomePageId = 0x10001;
const int kFrameWidth = 850;
const int kFrameHeight = 650;
const int kSettleLimitMs = 5000;

// The first menu command of each navigation folder; an item's command is
// its folder's first plus its index.
const UINT kFolderCommands[] = {ID_HOME_INFORMATION, ID_BASIC_WIRELESS,   ID_ADVANCE_PERFORMANCE,
                                ID_MAINTENANCE_ADMIN, ID_STATUS_DEVICE_INFO, ID_SYSTEM_SYSTEM};

struct Page {
    UINT dialogId;
    UINT pageId;
    UINT command;
};

std::vector<Page> PagesOfTheView() {
    std::vector<Page> pages;
    // A row without a page constructor ends the table.
    for (const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row) {
        // The high word is the folder and the low word the item, both counted from 1: 0x20003
        // gives folder 1, item 2, so ID_BASIC_WIRELESS + 2.
        const UINT folder = (row->nControlId >> 16) - 1;
        const UINT item = (row->nControlId & 0xFFFF) - 1;
        // A high word of 0 wraps to a huge unsigned folder and is skipped here as well.
        if (folder >= sizeof kFolderCommands / sizeof kFolderCommands[0]) continue;
        pages.push_back({row->nDialogId, row->nControlId, kFolderCommands[folder] + item});
    }
    return pages;
}

// Handles every message that is already there, painting included.
void PumpUntilPainted(const host::PluginExports* exports) {
    MSG msg;
    // Paint messages come only when no other posted message waits, so an empty queue means the
    // painting is done too.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the module takes for itself must not be dispatched again. The plain windows
        // pass null and skip this.
        if (exports && exports->PreTranslateMsg(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pumps until the condition holds (untimed waits between the measured steps).
bool PumpWhile(const host::PluginExports* exports, const std::function<bool()>& busy) {
    const DWORD start = GetTickCount();
    while (busy()) {
        PumpUntilPainted(exports);
        // The unsigned difference stays right when the tick count wraps. On timeout the wait is
        // given up and the caller goes on.
        if (static_cast<int>(GetTickCount() - start) > kSettleLimitMs) return false;
        // Sleeps until a message arrives or 5 ms pass, so a condition that changes without a
        // message is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    // Handles what was posted while the condition ended, so it does not fall into the next timing.
    PumpUntilPainted(exports);
    return true;
}

struct PageSearch {
    UINT id;
    HWND found;
};

BOOL CALLBACK FindVisiblePage(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<PageSearch*>(param);
    // TRUE continues the enumeration. Visibility counts the parents too, so a page in a hidden
    // container does not match.
    if (static_cast<UINT>(GetDlgCtrlID(window)) != search->id || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND VisiblePage(HWND frame, UINT pageId) {
    PageSearch search = {pageId, nullptr};
    // Nested children are enumerated as well, so the page need not be a direct child of the frame.
    EnumChildWindows(frame, FindVisiblePage, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The module's window: opened, its pages visited, closed.
class ModuleWindow {
public:
    // Keeps the reference and the title pointer without copying; both have to outlive this object.
    ModuleWindow(const host::PluginExports& exports, const char* title) : m_x(exports), m_title(title) {}
    ~ModuleWindow() { Close(); }

    double Open() {
        const double ms = TimeMs([&] {
            m_x.Init();
            m_x.Show();
            PumpUntilPainted(&m_x);
        });
        // Finding the frame and settling are left out of the measured time.
        m_frame = host::FindThreadWindow(m_title);
        if (!m_frame) return -1;
        Settle();
        return ms;
    }
    double Visit(const Page& page) {
        const double ms = TimeMs([&] {
            // Posted instead of sent, so the command passes through the queue and the module's
            // message filter like a menu choice.
            PostMessageA(m_frame, WM_COMMAND, MAKEWPARAM(page.command, 0), 0);
            PumpUntilPainted(&m_x);
        });
        // Checked before settling: the page has to be visible by the end of the timed part.
        const bool shown = VisiblePage(m_frame, page.pageId) != nullptr;
        Settle();
        return shown ? ms : -1;
    }
    // The page's caption in the window's menu.
    std::string Caption(const Page& page) const {
        char text[128] = {0};
        GetMenuStringA(GetMenu(m_frame), page.command, text, sizeof text, MF_BYCOMMAND);
        std::string caption;
        // Stops at the tab before a shortcut and drops the mnemonic marks: "&Log\tCtrl+L" becomes
        // "Log".
        for (const char* at = text; *at && *at != '\t'; ++at)
            if (*at != '&') caption += *at;
        return caption;
    }
    void Close() {
        // Makes a second call harmless, as the destructor calls Close again after an explicit one.
        if (!m_frame) return;
        m_x.Exit();
        // Exit is followed by pumping until the window is gone or the limit passes.
        PumpWhile(&m_x, [&] { return IsWindow(m_frame) != FALSE; });
        m_frame = nullptr;
    }

private:
    // The device reads a page starts, and the busy state they hold, ended.
    void Settle() {
        // Either pending reads or a disabled frame keeps the wait going.
        PumpWhile(&m_x, [&] { return apEmuPendingCount() > 0 || !IsWindowEnabled(m_frame); });
    }

    const host::PluginExports& m_x;
    const char* m_title;
    HWND m_frame = nullptr;
};

// TRUE on WM_INITDIALOG lets the system set the default focus; 0 otherwise leaves messages to the
// dialog manager.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The floor: a plain top-level window with the same page templates as plain
// dialogs.
class PlainWindow {
public:
    explicit PlainWindow(HMODULE module) : m_module(module) {}
    ~PlainWindow() {
        // Destroying the frame also destroys the page dialogs, which are its children.
        if (m_frame) DestroyWindow(m_frame);
        // Drains the leftovers so the next measurement does not pay for them.
        PumpUntilPainted(nullptr);
    }

    // The frame with the Home page shown; with everyPage also every other
    // page's dialog, hidden, as a view that creates its pages at once has them.
    double Open(const std::vector<Page>& pages, bool everyPage) {
        return TimeMs([&] {
            m_frame = CreateWindowExA(0, "#32770", "floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, kFrameWidth,
                                      kFrameHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            for (const Page& page : pages) {
                if (page.pageId == kHomePageId) m_home = Create(page);
                else if (everyPage) Create(page);
            }
            if (m_home) ShowWindow(m_home, SW_SHOW);
            m_current = m_home;
            ShowWindow(m_frame, SW_SHOWNORMAL);
            UpdateWindow(m_frame);
            PumpUntilPainted(nullptr);
        });
    }
    // The first visit creates the page's dialog, a later one shows it again.
    double Visit(const Page& page, HWND& dialog) {
        // A later visit starts from the Home page, outside the timing, so that the timed part
        // really switches pages. The module's later visits are led through Home likewise.
        if (dialog && m_current != m_home) Show(m_home);
        PumpUntilPainted(nullptr);
        const double ms = TimeMs([&] {
            // The handle belongs to the caller, who passes the same variable on the next visit to
            // get the existing dialog shown.
            if (!dialog) dialog = Create(page);
            Show(dialog);
            PumpUntilPainted(nullptr);
        });
        return dialog ? ms : -1;
    }
    HWND Frame() const { return m_frame; }

private:
    HWND Create(const Page& page) {
        HWND dialog = CreateDialogParamA(m_module, MAKEINTRESOURCEA(page.dialogId), m_frame, PlainDialogProc, 0);
        // Placed 20 pixels down at 730 by 570; FALSE requests no repaint here.
        if (dialog) MoveWindow(dialog, 0, 20, kFrameWidth - 120, kFrameHeight - 80, FALSE);
        return dialog;
    }
    void Show(HWND dialog) {
        if (m_current && m_current != dialog) ShowWindow(m_current, SW_HIDE);
        ShowWindow(dialog, SW_SHOW);
        m_current = dialog;
    }

    HMODULE m_module;
    HWND m_frame = nullptr;
    HWND m_home = nullptr;
    HWND m_current = nullptr;
};

struct PageResults {
    CaseResult first, later;
};

}  // namespace

std::vector<CaseResult> RunWindowCases(host::PluginHost& plugin, const std::string& device, int runs) {
    // Dialogs with common controls cannot be created before those window classes are registered,
    // so this comes first.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&controls);
    PlugModuleCaps caps = {};
    // The size goes in before the call; the model name is later used as the title to find the
    // window by.
    caps.size = kPlugModuleCapsLongSize;
    plugin.exports.GetModuleCaps(&caps);
    apEmuCreateDevice(device.c_str());
    // A device that answers at the address it reports (the Log page's
    // choice of the PC's address probes it).
    apEmuSetValue(device.c_str(), "wan/rg/inf[id=1]/static/ip", device.c_str());
    apEmuSetValue(device.c_str(), "wan/rg/inf[id=1]/static/netmask", "255.0.0.0");
    plugin.exports.ReplaceSnmpObject(nullptr);
    plugin.exports.SetSnmpParameter(host::AddressFromText(device.c_str()), "public", "private", 1, 2000, 0);

    const std::vector<Page> pages = PagesOfTheView();
    CaseResult open, openEveryPage;
    open.name = "window open (PlugInit + PlugShow)";
    openEveryPage.name = "  the same, floor with every page created";
    // Has the same indexes as pages, and so do the per-run vectors below.
    std::vector<PageResults> visits(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        char name[64];
        // A provisional name, kept when the menu has no caption for the page.
        std::snprintf(name, sizeof name, "page 0x%05X first visit", pages[i].pageId);
        visits[i].first.name = name;
        std::snprintf(name, sizeof name, "page 0x%05X later visit", pages[i].pageId);
        visits[i].later.name = name;
    }
    auto record = [](CaseResult& result, double floorMs, double moduleMs, bool counted) {
        // Failures are noted in the warm-up run too, and only the first one is kept. Unlike in
        // RunPairs, later runs go on.
        if (floorMs < 0 || moduleMs < 0) {
            if (result.note.empty()) result.note = floorMs < 0 ? "floor failed" : "module failed";
            return;
        }
        if (!counted) return;
        result.floorMs.push_back(floorMs);
        result.moduleMs.push_back(moduleMs);
    };
    for (int run = 0; run <= runs; ++run) {
        const bool counted = run > 0;  // run 0 warms both up
        double plainOpenEveryPage = 0;
        {
            // The block destroys this window before the next one opens, so its dialogs do not
            // burden the second measurement.
            PlainWindow everyPage(plugin.Module());
            plainOpenEveryPage = everyPage.Open(pages, true);
        }
        PlainWindow plain(plugin.Module());
        const double plainOpen = plain.Open(pages, false);
        std::vector<double> plainFirst(pages.size()), plainLater(pages.size());
        std::vector<HWND> dialogs(pages.size(), nullptr);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].pageId == kHomePageId) continue;
            // The null handle makes this the creating visit; the call after it finds the dialog
            // and measures showing it again.
            plainFirst[i] = plain.Visit(pages[i], dialogs[i]);
            plainLater[i] = plain.Visit(pages[i], dialogs[i]);
        }
        // A new window in each run makes the first visits first again. The plain window stays
        // alive until the end of the run.
        ModuleWindow window(plugin.exports, caps.modelName);
        const double moduleOpen = window.Open();
        record(open, plainOpen, moduleOpen, counted);
        // One opening of the module is set against both floors.
        record(openEveryPage, plainOpenEveryPage, moduleOpen, counted);
        const Page* home = nullptr;
        for (const Page& page : pages)
            if (page.pageId == kHomePageId) home = &page;
        // Captions can be read only while the window is open, and once is enough.
        for (size_t i = 0; i < pages.size() && run == 0; ++i) {
            const std::string caption = window.Caption(pages[i]);
            if (caption.empty()) continue;
            visits[i].first.name = "page " + caption + ", first visit";
            visits[i].later.name = "page " + caption + ", later visit";
        }
        for (size_t i = 0; i < pages.size(); ++i) {
            // Home is already shown by the opening, so it gets no visit times. Without a Home row
            // no page is visited.
            if (pages[i].pageId == kHomePageId || !home) continue;
            record(visits[i].first, plainFirst[i], window.Visit(pages[i]), counted);
            // Leaves the page so the later visit has to switch back; this time is not used.
            window.Visit(*home);
            record(visits[i].later, plainLater[i], window.Visit(pages[i]), counted);
        }
        window.Close();
    }
    std::vector<CaseResult> results = {open, openEveryPage};
    for (const PageResults& page : visits) {
        // Drops pages that were never recorded, such as Home, but keeps one whose first visit
        // failed, for its note.
        if (page.first.floorMs.empty() && page.first.note.empty()) continue;
        results.push_back(page.first);
        results.push_back(page.later);
    }
    return results;
}

}  // namespace bench
