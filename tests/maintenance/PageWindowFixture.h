// The configuration window against one emulated device, with message boxes
// recorded and answered by the test.
#pragma once

// Winsock before the window headers.
#include "LocalAddress.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "DeviceHandles.h"
#include "LogDlg.h"
#include "MainFrm.h"
#include "ModuleFolder.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "TimerLog.h"
#include "ZRX4410App.h"
#include "ZRX4410View.h"
#include "apEmu.h"
#include "resource.h"

class PageWindowFixture : public ::testing::Test {
protected:
    explicit PageWindowFixture(const char* device) : m_device(device) {}

    void SetUp() override {
        apEmuReset();
        ASSERT_TRUE(apEmuCreateDevice(m_device));
        ASSERT_TRUE(apEmuSetValue(m_device, "wan/rg/inf[id=1]/static/ip", m_device));
        ASSERT_TRUE(apEmuSetValue(m_device, "wan/rg/inf[id=1]/static/netmask", "255.0.0.0"));
        AfxSetMessageBoxSeam([this](const CString& text, const CString& caption, UINT type, UINT) {
            boxes.emplace_back(text.GetString());
            boxCaptions.emplace_back(caption.GetString());
            boxTypes.push_back(type);
            if (replies.empty()) return IDOK;
            const int reply = replies.front();
            replies.pop_front();
            return reply;
        });
        theApp.OpenDeviceObjects(nullptr);
        PlugSetSnmpParameter(host::AddressFromText(m_device), "public", "private", 1, 500, 0);
        // The Log page's TFTP server takes the port named here (a free one
        // unless a test names another); the device sends its log there.
        g_nLogTftpPort = tftpPort;
        theApp.CreateMainWindow();
        frame = static_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_pView, nullptr);
        EndHomeRead();
    }
    void TearDown() override {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        theApp.ExitInstance();
        AfxSetMessageBoxSeam(nullptr);
        apEmuReset();
        g_nLogTftpPort = m_servedTftpPort;
        ::DeleteFileA(ModuleDataFolder() + "\\" + kLogFileName);
    }
    // The view's page that the member holds, created (hidden) as on its first
    // selection. The Log page's TFTP server is where the device sends its log.
    CTopPageDlg* ViewPage(CTopPageDlg* CZRX4410View::*member) {
        CTopPageDlg* page = g_pView->GetPage(member);
        auto* log = member == &CZRX4410View::m_pLogPage ? static_cast<CLogDlg*>(page) : nullptr;
        if (log && log->m_pTftpServer && log->m_pTftpServer->GetPort()) apEmuSetTftpPort(log->m_pTftpServer->GetPort());
        return page;
    }
    // The Home page's opening read and its busy state, ended.
    void EndHomeRead() {
        CTopPageDlg* home = g_pView->m_pHomeInfoPage;
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return home->m_bReadPending == 0; }));
        home->SendMessage(WM_TIMER, 1);
        ASSERT_TRUE(frame->IsWindowEnabled());
    }
    void FinishRequests() { ASSERT_TRUE(testing_support::PumpUntil([] { return apEmuPendingCount() == 0; })); }
    // The "command=..." lines the device was written, oldest first.
    std::vector<std::string> Commands() const {
        char buffer[8192] = {0};
        apEmuWriteJournal(m_device, buffer, sizeof buffer);
        std::vector<std::string> lines;
        std::string text(buffer);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (line.rfind("command=", 0) == 0) lines.push_back(line.substr(8));
            at = end + 1;
        }
        return lines;
    }
    CString StatusText() const {
        CWnd* bar = frame->GetMessageBar();
        return bar ? bar->GetWindowTextString() : CString();
    }
    void Click(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Controls of a page or panel.
    static std::string Text(CWnd* panel, int id) { return panel->GetDlgItem(id)->GetWindowTextString().GetString(); }
    static void SetText(CWnd* panel, int id, const char* text) { panel->GetDlgItem(id)->SetWindowText(text); }
    static bool Checked(CWnd* panel, int id) { return panel->IsDlgButtonChecked(id) == BST_CHECKED; }
    static void SetCheck(CWnd* panel, int id, bool on) { panel->CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
    static CComboBox& List(CWnd* panel, int id) { return *static_cast<CComboBox*>(panel->GetDlgItem(id)); }
    static bool Enabled(CWnd* panel, int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Shown(CWnd* panel, int id) { return (panel->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    // The operator's pick of a list entry by its text: selected, then the
    // selection change.
    static void Pick(CWnd* panel, int id, const char* text) {
        CComboBox& list = List(panel, id);
        const int index = list.FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        list.SetCurSel(index);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
    }
    // The operator's click on one of two radio buttons.
    static void Choose(CWnd* panel, int on, int off) {
        panel->CheckDlgButton(on, BST_CHECKED);
        panel->CheckDlgButton(off, BST_UNCHECKED);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(on, BN_CLICKED),
                           reinterpret_cast<LPARAM>(panel->GetDlgItem(on)->m_hWnd));
    }
    // An IP address control: typed in as a dotted text (an empty text blanks
    // it), shown as one.
    static void PutAddress(CWnd* control, const char* text) {
        unsigned o[4];
        if (!*text) {
            control->SendMessage(IPM_CLEARADDRESS);
            return;
        }
        ASSERT_EQ(std::sscanf(text, "%u.%u.%u.%u", &o[0], &o[1], &o[2], &o[3]), 4) << text;
        control->SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(o[0], o[1], o[2], o[3]));
    }
    // The dialog item of the dialog that holds the focus, 0 for none.
    static int FocusedItem(CWnd* dialog) {
        for (HWND at = ::GetFocus(); at; at = ::GetParent(at))
            if (::GetParent(at) == dialog->m_hWnd) return ::GetDlgCtrlID(at);
        return 0;
    }
    // Whether the focus is in the address control's leftmost field.
    static bool FocusOnFirstField(CWnd* dialog, int id) {
        HWND control = dialog->GetDlgItem(id)->m_hWnd;
        HWND focus = ::GetFocus();
        if (::GetParent(focus) != control) return false;
        RECT focused, other;
        ::GetWindowRect(focus, &focused);
        for (HWND field = ::GetWindow(control, GW_CHILD); field; field = ::GetWindow(field, GW_HWNDNEXT)) {
            ::GetWindowRect(field, &other);
            if (other.left < focused.left) return false;
        }
        return true;
    }
    // A report list's columns as shown: title, width and alignment.
    struct ShownColumn {
        std::string title;
        int width;
        int format;
        bool operator==(const ShownColumn& o) const { return title == o.title && width == o.width && format == o.format; }
        friend std::ostream& operator<<(std::ostream& out, const ShownColumn& c) {
            return out << "\"" << c.title << "\" " << c.width << " " << c.format;
        }
    };
    static std::vector<ShownColumn> ColumnsOf(CListCtrl& list) {
        std::vector<ShownColumn> columns;
        const int count = list.GetHeaderCtrl()->GetItemCount();
        for (int i = 0; i < count; ++i) {
            char title[64] = {0};
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_FMT;
            column.pszText = title;
            column.cchTextMax = sizeof title;
            list.GetColumn(i, &column);
            columns.push_back({title, list.GetColumnWidth(i), column.fmt & LVCFMT_JUSTIFYMASK});
        }
        return columns;
    }
    // The image of a list cell.
    static int ImageOf(CListCtrl& list, int row, int column) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        list.GetItem(&item);
        return item.iImage;
    }
    static bool IsBlankAddress(CWnd* control) { return control->SendMessage(IPM_ISBLANK) != 0; }
    static std::string ShownAddress(CWnd* control) {
        DWORD a = 0;
        control->SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a));
        char text[16];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(FIRST_IPADDRESS(a)),
                      static_cast<unsigned>(SECOND_IPADDRESS(a)), static_cast<unsigned>(THIRD_IPADDRESS(a)),
                      static_cast<unsigned>(FOURTH_IPADDRESS(a)));
        return text;
    }
    // Shows the page again (each showing reads the device) and forgets the
    // journals and message boxes of what came before.
    void Reshow(CConfigPageDlg* page) {
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
        apEmuClearJournals();
        boxes.clear();
    }
    // A value of the device's tree, empty when missing.
    std::string Value(const char* path) const {
        char buffer[4096] = {0};
        apEmuGetValue(m_device, path, buffer, sizeof buffer);
        return buffer;
    }
    // The "path=value" lines the device was written.
    std::string Writes() const {
        char buffer[8192] = {0};
        apEmuWriteJournal(m_device, buffer, sizeof buffer);
        return buffer;
    }

    const char* m_device;
    int m_servedTftpPort = g_nLogTftpPort;
    int tftpPort = 0;  // the Log page's: 0 is one the system picks
    CMainFrame* frame = nullptr;
    std::vector<std::string> boxes;
    std::vector<std::string> boxCaptions;
    std::vector<UINT> boxTypes;
    std::deque<int> replies;
    testing_support::TimerLog timers;
};
