// The configuration window against one emulated device, with message boxes
// recorded and answered by the test.
#pragma once

// Winsock before the window headers.
#include "LocalAddress.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "DeviceHandles.h"
#include "MainFrm.h"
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
    CMainFrame* frame = nullptr;
    std::vector<std::string> boxes;
    std::vector<std::string> boxCaptions;
    std::vector<UINT> boxTypes;
    std::deque<int> replies;
    testing_support::TimerLog timers;
};
