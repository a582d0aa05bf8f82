// The Filters page inside the configuration window, against an emulated
// device and the PC's transfer folder: the read of the list, the clients and
// the partition; ACL changes and their refusals; the partition save; the ACL
// file transfers; and the waits that end whatever the device does.
#include "PageWindowFixture.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "AclFileDlg.h"
#include "FilterDlg.h"
#include "FilterTabDlg.h"
#include "HostSettings.h"
#include "MacAclListDlg.h"
#include "NetFakes.h"
#include "WlanPartitionDlg.h"
#include "afxdlgs.h"

namespace {

const char kDevice[] = "127.0.0.45";
// The wait text expected both while the page reads and while an added address is written.
const char kRefreshText[] = "Refresh gettings, Please wait...";
// First line of an ACL file. Files that begin with it are taken by the upload, a file without it
// is turned down as wrong, and a downloaded file is expected to start with it. One address per
// line follows, as twelve digits without colons.
const char kFileHead[] = "ZRX-4410 acl\r\n";
// Paths in the device's value tree. The tests append "/mode" for the list mode (0 Disable, 1
// Accept, 2 Reject) or "/mac[id=N]" for an entry, with N counted from 1.
const char kBand1Acl[] = "wlan/inf[id=1]/acl";
const char kBand2Acl[] = "wlan/inf[id=2]/acl";

// Binary mode keeps the CR LF pairs, so the result compares byte for byte with the expected file.
// A file that cannot be opened gives "(none)", which tells a missing file from an empty one, for
// which the result is "".
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(none)";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed at the end of this statement and
// the page can open it on the next one. Binary mode keeps "\r\n" from becoming "\r\r\n". A failed
// write is not reported here.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

using Names = std::vector<std::string>;

// What the page asked of one file dialog, recorded before the dialog is answered, so a test can
// check the kind, flags and filter after the click has returned.
struct FileDialogCall {
    BOOL open;
    DWORD flags;
    std::string filter;
};

// Drives the page through window messages and checks three sides of it: the controls, the emulated
// device's values and journals, and the files in a temporary folder. Helpers that use ASSERT leave
// only themselves on a failure; the calling test goes on.
class FilterPageTest : public PageWindowFixture {
protected:
    FilterPageTest() : PageWindowFixture(kDevice) {}

    // The registry values, the folder and the dialog seam are put in place before the base SetUp,
    // so they already hold when the page comes up. A failed ASSERT in here keeps the test body
    // from running.
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's key. The
        // key is deleted first because an id can be reused and values of an earlier run may still
        // be there.
        root = "Software\\ZrxTests\\FilterPage" + std::to_string(GetCurrentProcessId());
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
        windows.registryRoot = root;
        // 0 selects the local transfer, where the PC's own folder takes part; 1 selects the remote
        // one.
        host::WriteHostDword(root, "FtpMethod", 0);
        host::WriteHostText(root, "FtpUserName", "ftpuser");
        host::WriteHostText(root, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(root, "RemoteFtpIpAddress", "127.0.0.1");
        // Has to follow the writes above: the method in use changes on this call, not when the
        // registry value does. It is repeated wherever FtpMethod is rewritten.
        LoadFtpMethod();
        folder = testing_support::MakeTempFolder("filter");
        // Answers each file dialog without showing it. The call is recorded, then onFileDialog
        // runs, then an empty chosenPath cancels while any other path is returned with OK. The
        // lambda holds this fixture's pointer, so TearDown must take it out before the fixture is
        // gone.
        AfxSetFileDialogSeam([this](CFileDialog& dialog) {
            dialogs.push_back({dialog.m_bOpenFileDialog, dialog.m_dwFlags, dialog.m_strFilter.GetString()});
            if (onFileDialog) onFileDialog();
            if (chosenPath.empty()) return static_cast<INT_PTR>(IDCANCEL);
            dialog.SetPathName(chosenPath.c_str());
            return static_cast<INT_PTR>(IDOK);
        });
        PageWindowFixture::SetUp();
        page = static_cast<CModelFilterDlg*>(ViewPage(&CZRX4410View::m_pFilterPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // These four point at panels inside the page's tabs and own nothing. They must not be used
        // once the frame window has been destroyed.
        list = &page->m_pAclTab->m_listPanel;
        file = &page->m_pAclTab->m_filePanel;
        partition = &page->m_pPartitionTab->m_partitionPanel;
        ssids = &page->m_pPartitionTab->m_ssidPanel;
    }
    // The base teardown goes first, while the folder and the registry key still exist, because
    // closing the window during a download moves a file back. The transfer method is then set to
    // local and loaded again, so a test that chose the remote one does not change the next test.
    void TearDown() override {
        PageWindowFixture::TearDown();
        AfxSetFileDialogSeam(nullptr);
        host::WriteHostDword(root, "FtpMethod", 0);
        LoadFtpMethod();
        host::DeleteHostKey(root);
        for (const std::string& f : {folder, otherFolder})
            if (!f.empty()) testing_support::RemoveTree(f);
    }

    void Set(const std::string& path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)) << path; }
    std::string Get(const std::string& path) const { return Value(path.c_str()); }
    // A negative result counts as no such entry; the value itself is dropped. Use Get when the
    // text matters.
    bool Has(const std::string& path) const {
        char buffer[8];
        return apEmuGetValue(kDevice, path.c_str(), buffer, sizeof buffer) >= 0;
    }
    // Writes entries 1 to n and removes nothing. A shorter list set over a longer one leaves the
    // old tail: two addresses over three replace ids 1 and 2 and keep id 3.
    void SetAcl(const char* acl, const std::vector<const char*>& macs) {
        for (size_t i = 0; i < macs.size(); ++i)
            Set(std::string(acl) + "/mac[id=" + std::to_string(i + 1) + "]", macs[i]);
    }
    // The device already reports one client on each band, so the added stations start at index 3.
    // The band decides which list shows the station; the authentication and SSID are the same for
    // each added one.
    void AddStation(int index, int band, const char* mac, const char* mode, const char* rssi) {
        const std::string at = "monitor/station[index=" + std::to_string(index) + "]/";
        Set(at + "band", std::to_string(band).c_str());
        Set(at + "mac", mac);
        Set(at + "mode", mode);
        Set(at + "auth", "Open System");
        Set(at + "rssi", rssi);
        Set(at + "ssid", "lobby");
    }

    // A read, a commit or a transfer ended: its completions in, then timer 1
    // (driven here, whatever its period).
    void FinishWait() {
        // Both conditions are needed because a write is followed by a read of its own: the wait is
        // over only when no request is pending and the page no longer expects a read.
        ASSERT_TRUE(testing_support::PumpUntil([&] { return apEmuPendingCount() == 0 && !page->m_bReadPending; }));
        // Sending WM_TIMER runs the handler at once, so no test sits out the 100 ms or the much
        // longer guard period.
        page->SendMessage(WM_TIMER, CFilterDlg::kWaitTimer);
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
    }
    // Shows the page (its read under the wait dialog) and forgets what came before.
    void Open() {
        timers.Clear();
        // The read starts when the page becomes visible. Hiding it first makes the next call a
        // real change of state even if the page was already shown.
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(std::string(page->m_pWaitDlg->GetWindowTextString()), "Please wait...");
        EXPECT_EQ(WaitText(), kRefreshText);
        EXPECT_FALSE(frame->IsWindowEnabled());
        FinishWait();
        // Both entries use the same timer id on the same window, so the second call replaces the
        // guard: the long time-out is swapped for 100 ms once the read has completed.
        EXPECT_EQ(timers.Of(page), (std::vector<testing_support::TimerSet>{GuardTimer(), {1, 100}}))
            << "the guard, then the read's end";
        timers.Clear();
        // From here on Writes, TransferJournal and the box lists hold only what the test itself
        // causes. The recorded file dialogs are not cleared.
        apEmuClearJournals();
        boxes.clear();
        boxCaptions.clear();
        boxTypes.clear();
    }
    // The longest wait the page allows itself: the SNMP time-out plus five seconds, so a time-out
    // of 4000 ms gives a guard of 9000 ms. The margin lets the request's own time-out report
    // first.
    static testing_support::TimerSet GuardTimer() {
        return {CFilterDlg::kWaitTimer, static_cast<UINT>(theApp.m_nSnmpTimeout) + 5000};
    }
    // Needs an open wait dialog, since the pointer is followed unchecked. Read it before the timer
    // message that closes the dialog.
    std::string WaitText() const { return page->m_pWaitDlg->m_wndMessage.GetWindowTextString().GetString(); }

    // The ACL rows as "ID MAC", the client rows as their five columns.
    std::vector<std::string> AclRows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < list->m_wndAclList.GetItemCount(); ++r)
            rows.push_back(std::string(list->m_wndAclList.GetItemText(r, 0)) + " " +
                           list->m_wndAclList.GetItemText(r, 1).GetString());
        return rows;
    }
    // Joins the columns in their order on screen, for example "00AABBCC0003|lobby|B|Open
    // System|40%", so one comparison covers order, count and content.
    std::vector<std::string> ClientRows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < list->m_wndClients.GetItemCount(); ++r) {
            std::string row;
            for (int c = 0; c < 5; ++c) row += (c ? "|" : "") + std::string(list->m_wndClients.GetItemText(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    std::string AccessControl() const { return Text(list, IDC_ACL_MODE); }
    // SetCurSel does not send CBN_SELCHANGE, so the notification is sent by hand; without it the
    // page would not react to the new mode.
    void SelectAccessControl(int index) {
        list->m_wndAccessControl.SetCurSel(index);
        list->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACL_MODE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list->m_wndAccessControl.m_hWnd));
    }
    // Looks at the control's own state only. The frame being disabled during a wait does not make
    // its controls read as disabled.
    static bool Enabled(CWnd* panel, int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Shown on its panel, whether or not the panel's tab is.
    static bool Shown(CWnd* panel, int id) { return (panel->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    // Typed into the MAC edit as the operator does: a click, then the keys.
    void Type(const char* text) {
        CMacAddressEdit& edit = list->m_wndMac;
        edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        edit.SendMessage(WM_LBUTTONUP, 0, 0);
        // Puts the caret in front of the first character whatever the click did to the selection,
        // so the typed address begins at the first position.
        edit.SendMessage(EM_SETSEL, 0, 0);
        for (const char* c = text; *c; ++c) edit.SendMessage(WM_CHAR, static_cast<WPARAM>(*c), 0);
    }
    // Builds the notification a list view sends to its parent on a click. Only the row is filled
    // in, counted from 0.
    void ClickClient(int row) {
        NMITEMACTIVATE click = {};
        click.hdr.hwndFrom = list->m_wndClients.m_hWnd;
        click.hdr.idFrom = IDC_ACL_CLIENTS;
        click.hdr.code = NM_CLICK;
        click.iItem = row;
        list->SendMessage(WM_NOTIFY, IDC_ACL_CLIENTS, reinterpret_cast<LPARAM>(&click));
    }
    // Each SSID row has three radio buttons with consecutive ids: row 2, state 1 is the first id
    // plus 7. The result is the first checked state, or -1 when none of the three is checked.
    int SsidState(int row) const {
        for (int s = 0; s < 3; ++s)
            if (Checked(ssids, IDC_SSID_STATE_FIRST + 3 * row + s)) return s;
        return -1;
    }
    // Sets all three buttons, so the row's former choice is cleared along with setting the new
    // one.
    void SetSsidState(int row, int state) {
        for (int s = 0; s < 3; ++s) SetCheck(ssids, IDC_SSID_STATE_FIRST + 3 * row + s, s == state);
    }

    // A transfer: its completion, the wait dialog's outcome, then timer 1.
    void FinishTransfer(const char* waitText, const char* box) {
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_FALSE(frame->IsWindowEnabled());
        FinishRequests();
        // The completion alone does not close the dialog. It changes the text to the outcome and
        // leaves it on show until the timer, which closes the dialog and brings up the message
        // box.
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(WaitText(), waitText);
        page->SendMessage(WM_TIMER, CFilterDlg::kWaitTimer);
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        // The path edit is expected to be empty after uploads and downloads alike, and after
        // failures too, so a test must fill it in again before each upload.
        EXPECT_EQ(Text(file, IDC_ACL_UPLOAD_PATH), "");
        EXPECT_EQ(boxes, std::vector<std::string>{box});
        EXPECT_EQ(page->m_nTransferKind, 0);
        EXPECT_TRUE(page->m_strFtpPassword.IsEmpty()) << "the account is not kept after the transfer";
        boxes.clear();
    }
    std::string TransferJournal() const { return testing_support::Journal(apEmuCommandJournal); }
    std::string InFolder(const char* name) const { return folder + "\\" + name; }

    std::string root;
    std::string folder;
    // Filled only by the remote download test; TearDown skips it while it is empty.
    std::string otherFolder;
    host::HostWindows windows;
    // The only adapter the page can find, which makes the PC address in the transfer journal
    // predictable. As a member it exists before SetUp runs.
    net_fakes::FakeAdapters adapters{{{MIB_IF_TYPE_ETHERNET, {{"127.0.0.1", "255.0.0.0"}}, ""}}};
    std::vector<FileDialogCall> dialogs;
    // The path the next file dialog returns; empty means the operator cancels.
    std::string chosenPath;
    // Runs while the file dialog is up, which is after the click and before the transfer's
    // requests. A test uses it to arm a failure at exactly that point. It stays set for later
    // dialogs until it is cleared.
    std::function<void()> onFileDialog;
    CModelFilterDlg* page = nullptr;
    CMacAclListDlg* list = nullptr;
    CAclFileDlg* file = nullptr;
    CWlanPartitionDlg* partition = nullptr;
    CSsidPartitionDlg* ssids = nullptr;
};

// The page in the view.

TEST_F(FilterPageTest, ThePageHoldsTwoTabsThatSwitch) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x30003);
    EXPECT_EQ(std::string(page->m_strPagePath), "Advanced \\ Filter");
    CTabCtrl& tabs = page->m_wndTabs;
    ASSERT_EQ(tabs.GetItemCount(), 2);
    char text[64];
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    const char* const captions[] = {"Wireless MAC ACL", "WLAN Partition"};
    CConfigPageDlg* const tabPages[] = {page->m_pAclTab, page->m_pPartitionTab};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tabs.GetItem(i, &item));
        EXPECT_STREQ(text, captions[i]);
        // Each tab item carries the pointer of the page it shows, so the order of captions and the
        // order of pages have to stay in step.
        EXPECT_EQ(tabs.GetItemData(i), reinterpret_cast<LPARAM>(tabPages[i]));
    }
    EXPECT_EQ(tabs.GetCurSel(), 0);

    // The tabs over the tab control's display area.
    page->MoveWindow(0, 20, 700, 560);
    CRect client, acl, wlan;
    page->GetClientRect(&client);
    page->m_pAclTab->GetWindowRect(&acl);
    page->m_pPartitionTab->GetWindowRect(&wlan);
    page->ScreenToClient(&acl);
    page->ScreenToClient(&wlan);
    // Both tabs start 24 below the top and are 2 narrower than the client area, but their heights
    // differ by 6. A client area of 700 by 560 would put the bottom edges at 540 and 546.
    EXPECT_EQ(acl, CRect(0, 24, client.Width() - 2, 24 + client.Height() - 44));
    EXPECT_EQ(wlan, CRect(0, 24, client.Width() - 2, 24 + client.Height() - 38));

    const struct {
        int select;
        bool aclShown;
    } steps[] = {{1, false}, {0, true}};
    // Starts with the second tab because the first is already selected. Each step checks both
    // pages, so showing one without hiding the other fails.
    for (const auto& s : steps) {
        tabs.SetCurSel(s.select);
        // SetCurSel sends no TCN_SELCHANGE, so the test sends it itself to make the page switch.
        NMHDR change = {tabs.m_hWnd, IDC_FILTER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        page->SendMessage(WM_NOTIFY, IDC_FILTER_TABS, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ((page->m_pAclTab->GetStyle() & WS_VISIBLE) != 0, s.aclShown);
        EXPECT_EQ((page->m_pPartitionTab->GetStyle() & WS_VISIBLE) == 0, s.aclShown);
    }
}

// Reading.

TEST_F(FilterPageTest, ReadShowsTheBandsListItsClientsAndThePartition) {
    Set(std::string(kBand1Acl) + "/mode", "2");
    // The second address is stored without colons and in lower case. The row is expected with
    // colons added and the case kept.
    SetAcl(kBand1Acl, {"00:11:22:33:44:01", "0011223344aa"});
    // Band 2 gets an entry of its own so that a read mixing the two lists would show an extra row.
    SetAcl(kBand2Acl, {"00:55:55:55:55:55"});
    AddStation(3, 1, "00AABBCC0003", "dot11b", "40");
    AddStation(4, 1, "00AABBCC0004", "dot11g", "9");
    AddStation(5, 1, "00AABBCC0005", "dot11a", "100");
    // A mode without a one-letter form: dot11a, dot11b and dot11g are shown as A, B and G, while
    // this text appears unchanged.
    AddStation(6, 1, "00AABBCC0006", "dot11ac", "55");
    Set("wlan/inf[id=1]/ethlink", "1");
    // The check box means access and the stored value means partitioned, so 1 here is expected as
    // an unchecked Ethernet box below.
    Set("wlan/inf[id=1]/e_partition", "1");
    Set("wlan/inf[id=1]/w_partition", "2");
    // Index 1 of the multi-SSID table is row 1 on the page; row 0 is the primary SSID, whose value
    // is stored outside the table. With 2 there and 1 here, the rows read 2, 1, 0, 0.
    Set("wlan/inf[id=1]/multi/index[id=1]/w_partition", "1");
    Open();

    EXPECT_EQ(AclRows(), (std::vector<std::string>{"1 00:11:22:33:44:01", "2 00:11:22:33:44:aa"}));
    EXPECT_EQ(AccessControl(), "Reject");
    EXPECT_EQ(Text(list, IDC_ACL_MAC), "");
    EXPECT_EQ(ClientRows(), (std::vector<std::string>{
                                "001122334455|zrx-2.4|N|WPA2-Personal|72%", "00AABBCC0003|lobby|B|Open System|40%",
                                "00AABBCC0004|lobby|G|Open System|9%", "00AABBCC0005|lobby|A|Open System|100%",
                                "00AABBCC0006|lobby|dot11ac|Open System|55%"}))
        << "only the band's clients";
    EXPECT_TRUE(Checked(partition, IDC_PARTITION_LINK));
    EXPECT_FALSE(Checked(partition, IDC_PARTITION_ETHERNET));
    EXPECT_FALSE(Shown(partition, IDC_PARTITION_INTERNAL));
    EXPECT_TRUE(Shown(partition, IDC_PARTITION_LINK));
    const int states[] = {2, 1, 0, 0};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(SsidState(row), states[row]) << row;
    // The panel has controls for eight rows but shows four. The other four stay hidden and still
    // hold values, which the partition save writes back.
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(Shown(ssids, IDC_SSID_LABEL_FIRST + row), row < 4) << row;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(Shown(ssids, IDC_SSID_STATE_FIRST + 3 * row + s), row < 4) << row;
    }

    // Rows 1 to 7 follow the multi-SSID flag; the primary row stays.
    const struct {
        const char* flag;
        bool rowsEnabled;
    } flags[] = {{"0", false}, {"1", true}};
    for (const auto& f : flags) {
        SCOPED_TRACE(f.flag);
        Set("wlan/inf[id=1]/multi/state", f.flag);
        Open();
        for (int s = 0; s < 3; ++s) EXPECT_TRUE(Enabled(ssids, IDC_SSID_STATE_FIRST + s));
        for (int row = 1; row < 8; ++row)
            for (int s = 0; s < 3; ++s) EXPECT_EQ(Enabled(ssids, IDC_SSID_STATE_FIRST + 3 * row + s), f.rowsEnabled);
    }
}

TEST_F(FilterPageTest, OperatingModesLockTheListModeAndThePartition) {
    // The stored mode stays Accept in all three cases. In client mode the page must still show
    // "Disable", so what is shown there comes from the operating mode and not from the list's own
    // value.
    Set(std::string(kBand1Acl) + "/mode", "1");
    const struct {
        const char* apMode;  // operating mode = AP mode + 1
        const char* shown;
        bool modeEnabled;
        bool partitionEnabled;
    } cases[] = {
        {"0", "Accept", true, true},
        {"3", "Disable", false, false},  // Wireless Client: 4
        {"4", "Accept", true, false},    // AP Repeater: 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apMode);
        Set("wlan/inf[id=1]/ap_mode", c.apMode);
        Open();
        EXPECT_EQ(AccessControl(), c.shown);
        EXPECT_EQ(Enabled(list, IDC_ACL_MODE), c.modeEnabled);
        EXPECT_EQ(Enabled(list, IDC_ACL_MAC), c.modeEnabled) << "the mode rule";
        EXPECT_EQ(Enabled(list, IDC_ACL_ADD), c.modeEnabled);
        for (int id : {IDC_PARTITION_LINK, IDC_PARTITION_ETHERNET, IDC_PARTITION_INTERNAL})
            EXPECT_EQ(Enabled(partition, id), c.partitionEnabled) << id;
        // Eight rows of three radio buttons, hidden rows included. The first case expects all 24
        // enabled, so it also relies on the device starting with its multi-SSID flag on.
        for (int radio = 0; radio < 24; ++radio)
            EXPECT_EQ(Enabled(ssids, IDC_SSID_STATE_FIRST + radio), c.partitionEnabled) << radio;
    }
}

TEST_F(FilterPageTest, TheModelShowsBandOneAndStagesTheBandTheDeviceReports) {
    SetAcl(kBand1Acl, {"00:11:22:33:44:01"});
    SetAcl(kBand2Acl, {"00:55:55:55:55:55"});
    // The reported band picks the captions, the clients and the target of a write, while the rows
    // shown stay those of band 1.
    const struct {
        const char* reported;
        const char* bandShown;
        const char* client;
        const char* addedTo;
        const char* typed;
        const char* stored;
    } cases[] = {
        // the emulated device reports band 1
        {"1", "2.4GHz", "001122334455", kBand1Acl, "00AA00AA00AA", "00:AA:00:AA:00:AA"},
        {"2", "5GHz", "00AABBCCDDEE", kBand2Acl, "00BB00BB00BB", "00:BB:00:BB:00:BB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        Set("filter/band", c.reported);
        Open();
        ASSERT_FALSE(AclRows().empty());
        // Only the first row is compared, because the first case adds a second address to band 1
        // before the second case reads it.
        EXPECT_EQ(AclRows().front(), "1 00:11:22:33:44:01") << "band 1's list";
        EXPECT_EQ(Text(list, IDC_ACL_BAND), c.bandShown);
        EXPECT_EQ(Text(partition, IDC_PARTITION_BAND), c.bandShown);
        EXPECT_FALSE(Enabled(list, IDC_ACL_BAND));
        EXPECT_FALSE(Enabled(partition, IDC_PARTITION_BAND));
        ASSERT_EQ(ClientRows().size(), 1u);
        EXPECT_EQ(ClientRows()[0].substr(0, 12), c.client) << "the reported band's clients";
        // The address edit takes input only while the list is not "Disable", so a mode is chosen
        // before typing.
        SelectAccessControl(CMacAclListDlg::kAccept);
        Type(c.typed);
        Click(list, IDC_ACL_ADD);
        FinishWait();
        EXPECT_TRUE(boxes.empty());
        // Each band began with one entry, so the new address is number 2 in both. In the second
        // case the page shows two rows of band 1, and the number must still follow band 2's list.
        EXPECT_EQ(Get(std::string(c.addedTo) + "/mac[id=2]"), c.stored);
    }
}

// ACL changes.

TEST_F(FilterPageTest, AddWritesTheModeAndTheAddressAsTwelveDigits) {
    const struct {
        int mode;
        const char* typed;
        const char* treeMode;
        const char* stored;
    } cases[] = {
        {CMacAclListDlg::kAccept, "00:1A:2B:3C:4D:5E", "1", "00:1A:2B:3C:4D:5E"},
        {CMacAclListDlg::kReject, "001a2b3c4d5f", "2", "00:1A:2B:3C:4D:5F"},
    };
    // The device keeps the first address when the second case runs, so the expected id and row
    // count grow from 1 to 2.
    int entries = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        SelectAccessControl(c.mode);
        Type(c.typed);
        Click(list, IDC_ACL_ADD);
        ASSERT_NE(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(WaitText(), kRefreshText);
        EXPECT_FALSE(frame->IsWindowEnabled());
        FinishWait();
        EXPECT_EQ(timers.Of(page), (std::vector<testing_support::TimerSet>{GuardTimer(), GuardTimer(), {1, 100}}))
            << "the write's guard, the read's, then the read's end";
        ++entries;
        EXPECT_EQ(Get(std::string(kBand1Acl) + "/mode"), c.treeMode);
        // Compared without regard to case: the digits have to match, not the letters' case.
        EXPECT_EQ(_stricmp(Get(std::string(kBand1Acl) + "/mac[id=" + std::to_string(entries) + "]").c_str(), c.stored),
                  0);
        EXPECT_EQ(AclRows().size(), static_cast<size_t>(entries)) << "read again after the write";
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(FilterPageTest, AClientClickRejectsTheClientUnlessTheListIsOff) {
    Set(std::string(kBand1Acl) + "/mode", "1");
    Open();
    // Row 0 is the client the device reports by itself. The list starts in Accept, so ending in
    // Reject shows that the click changed the mode as well as adding the address.
    ClickClient(0);
    FinishWait();
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mode"), "2");
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mac[id=1]"), "00:11:22:33:44:55");
    EXPECT_EQ(AclRows(), std::vector<std::string>{"1 00:11:22:33:44:55"});
    EXPECT_EQ(AccessControl(), "Reject");

    // "Disable": no address is taken.
    Set(std::string(kBand1Acl) + "/mode", "0");
    Open();
    EXPECT_EQ(AccessControl(), "Disable");
    EXPECT_FALSE(Enabled(list, IDC_ACL_MAC));
    EXPECT_FALSE(Enabled(list, IDC_ACL_ADD));
    ClickClient(0);
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    // Lets any request the click might have started finish first; otherwise a late write would be
    // missed by the check that follows.
    FinishRequests();
    EXPECT_EQ(Writes(), "");
    // Choosing a mode enables the edit and the button right away, without a save.
    SelectAccessControl(CMacAclListDlg::kAccept);
    EXPECT_TRUE(Enabled(list, IDC_ACL_MAC));
    EXPECT_TRUE(Enabled(list, IDC_ACL_ADD));
}

TEST_F(FilterPageTest, DeleteAsksAndRenumbersTheRowsAfterIt) {
    SetAcl(kBand1Acl, {"00:11:22:33:44:01", "00:11:22:33:44:02", "00:11:22:33:44:03"});
    Open();
    // One scripted answer, used up by the first question. The delete further down goes ahead
    // without one.
    replies = {IDCANCEL};
    // The message carries the column first and the row second, so row 1 is the second address.
    list->SendMessage(WM_LIST_ICON_CLICKED, CMacAclListDlg::kDeleteColumn, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"Do you want to delete this item ?"});
    EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    FinishRequests();
    EXPECT_EQ(Writes(), "") << "Cancel changes nothing";
    EXPECT_EQ(AclRows().size(), 3u);

    // Another column's icon deletes nothing.
    boxes.clear();
    list->SendMessage(WM_LIST_ICON_CLICKED, 1, 1);
    EXPECT_TRUE(boxes.empty());

    list->SendMessage(WM_LIST_ICON_CLICKED, CMacAclListDlg::kDeleteColumn, 1);
    // The rows are already renumbered on screen before the device has answered. The same check
    // after the wait shows that the list read back agrees.
    EXPECT_EQ(AclRows(), (std::vector<std::string>{"1 00:11:22:33:44:01", "2 00:11:22:33:44:03"}));
    FinishWait();
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mac[id=1]"), "00:11:22:33:44:01");
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mac[id=2]"), "00:11:22:33:44:03");
    // Moving the third address to id 2 is not enough: the old last entry has to go too, or the
    // device would hold that address twice.
    EXPECT_FALSE(Has(std::string(kBand1Acl) + "/mac[id=3]"));
    EXPECT_EQ(AclRows(), (std::vector<std::string>{"1 00:11:22:33:44:01", "2 00:11:22:33:44:03"}));
}

TEST_F(FilterPageTest, TheListTabsSaveWritesTheMode) {
    const struct {
        int mode;
        const char* tree;
    } cases[] = {{CMacAclListDlg::kAccept, "1"}, {CMacAclListDlg::kDisable, "0"}, {CMacAclListDlg::kReject, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Open();
        SelectAccessControl(c.mode);
        Click(page->m_pAclTab, IDC_FILTER_SAVE);
        FinishWait();
        EXPECT_EQ(Get(std::string(kBand1Acl) + "/mode"), c.tree);
        // The complete journal of the save: the band first, since it says which list is meant,
        // then the mode. Any further write would fail the comparison.
        EXPECT_EQ(Writes(), "filter/band=1\nwlan/inf[id=1]/acl/mode=" + std::string(c.tree) + "\n");
    }
}

// Refusals: nothing is written.

TEST_F(FilterPageTest, AddRefusesWhatTheListCannotTake) {
    std::vector<std::string> full;
    for (int i = 1; i <= 256; ++i) {
        char mac[18];
        // Spreads the counter over the last two bytes so that all 256 addresses differ: 255 gives
        // 00:FF and 256 gives 01:00. The buffer holds 17 characters and the terminator.
        std::snprintf(mac, sizeof mac, "00:11:22:33:%02X:%02X", i >> 8, i & 0xFF);
        full.push_back(mac);
    }
    // An all-zero and a multicast address are refused as invalid. The duplicates differ from the
    // listed entry in case, and one is listed without colons, so the comparison must ignore both.
    // The last list is exactly at the limit of 256.
    const struct {
        std::vector<std::string> listed;
        const char* typed;
        const char* message;
        const char* caption;
    } cases[] = {
        {{}, "00:00:00:00:00:00", "Invalid Mac Address!", ""},
        {{}, "01:00:5E:00:00:01", "Invalid Mac Address!", ""},
        {{"00:11:22:33:44:aa"}, "00:11:22:33:44:AA", "Reject: The MAC already exists ", "Warning"},
        {{"0011223344bb"}, "0011223344BB", "Reject: The MAC already exists ", "Warning"},
        {full, "00:AA:BB:CC:DD:EE", "Maximum number of Access Control List is 256!", ""},
    };  // each list covers the one before
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<const char*> macs;
        for (const std::string& mac : c.listed) macs.push_back(mac.c_str());
        SetAcl(kBand1Acl, macs);
        Set(std::string(kBand1Acl) + "/mode", "2");
        Open();
        ASSERT_EQ(AclRows().size(), c.listed.size());
        Type(c.typed);
        Click(list, IDC_ACL_ADD);
        EXPECT_EQ(boxes, std::vector<std::string>{c.message});
        // An empty caption in the table means that it is not checked.
        if (*c.caption) EXPECT_EQ(boxCaptions.back(), c.caption);
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        FinishRequests();
        EXPECT_EQ(Writes(), "");
        EXPECT_TRUE(frame->IsWindowEnabled());
        // The operator is put back in the address edit to correct the entry.
        EXPECT_EQ(::GetFocus(), list->m_wndMac.m_hWnd);
    }
}

// The partition.

TEST_F(FilterPageTest, PartitionSaveWritesTheShownStatesAndTheHiddenOnesAsRead) {
    Set("wlan/inf[id=1]/ethlink", "0");
    Set("wlan/inf[id=1]/e_partition", "0");
    // Values for the SSIDs whose rows are hidden. They alternate and none is 0, so a save that
    // wrote a default or shifted the rows would be noticed.
    const char* const hidden[] = {"2", "1", "2", "1"};
    for (int ssid = 4; ssid <= 7; ++ssid)
        Set("wlan/inf[id=1]/multi/index[id=" + std::to_string(ssid) + "]/w_partition", hidden[ssid - 4]);
    Open();
    EXPECT_TRUE(Checked(partition, IDC_PARTITION_ETHERNET));

    SetCheck(partition, IDC_PARTITION_LINK, true);
    SetCheck(partition, IDC_PARTITION_ETHERNET, false);
    // The warning depends on the state the box has when this notification arrives: cleared brings
    // it up, set does not.
    partition->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PARTITION_ETHERNET, BN_CLICKED),
                           reinterpret_cast<LPARAM>(partition->GetDlgItem(IDC_PARTITION_ETHERNET)->m_hWnd));
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "AP will block all multicast/broadcast packets from Ethernet to Wireless,except DHCP's."});
    EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OK));
    // Element 0 is the primary SSID, elements 1 to 3 are indexes 1 to 3 of the multi-SSID table.
    const int shown[] = {1, 2, 2, 1};
    for (int row = 0; row < 4; ++row) SetSsidState(row, shown[row]);
    Click(page->m_pPartitionTab, IDC_FILTER_SAVE);
    ASSERT_NE(page->m_pWaitDlg, nullptr);
    FinishWait();

    EXPECT_EQ(Get("wlan/inf[id=1]/ethlink"), "1");
    EXPECT_EQ(Get("wlan/inf[id=1]/e_partition"), "1") << "access cleared: the Ethernet side partitioned";
    EXPECT_EQ(Get("wlan/inf[id=1]/w_partition"), "1");
    for (int ssid = 1; ssid <= 3; ++ssid)
        EXPECT_EQ(Get("wlan/inf[id=1]/multi/index[id=" + std::to_string(ssid) + "]/w_partition"),
                  std::to_string(shown[ssid]))
            << ssid;
    for (int ssid = 4; ssid <= 7; ++ssid)
        EXPECT_EQ(Get("wlan/inf[id=1]/multi/index[id=" + std::to_string(ssid) + "]/w_partition"), hidden[ssid - 4])
            << ssid;
    // Equal values alone would also be found if the page had never written them. The journal shows
    // that the hidden ones are part of the save.
    EXPECT_NE(Writes().find("wlan/inf[id=1]/multi/index[id=5]/w_partition=1\n"), std::string::npos)
        << "written back as read";
    for (int row = 0; row < 4; ++row) EXPECT_EQ(SsidState(row), shown[row]) << "read again: " << row;

    // Setting the access again warns of nothing.
    boxes.clear();
    SetCheck(partition, IDC_PARTITION_ETHERNET, true);
    partition->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PARTITION_ETHERNET, BN_CLICKED),
                           reinterpret_cast<LPARAM>(partition->GetDlgItem(IDC_PARTITION_ETHERNET)->m_hWnd));
    EXPECT_TRUE(boxes.empty());
}

// Transfers.

TEST_F(FilterPageTest, AnUploadedListReplacesTheDevicesList) {
    SetAcl(kBand1Acl, {"00:11:22:33:44:01"});
    Open();
    const std::string path = InFolder("office.acl");
    // Both addresses differ from the one on the device, so entry 1 shows a replaced list and not
    // an appended one.
    WriteAll(path, std::string(kFileHead) + "0011223344AA\r\n0011223344BB\r\n");
    SetText(file, IDC_ACL_UPLOAD_PATH, path.c_str());
    Click(file, IDC_ACL_UPLOAD);
    ASSERT_NE(page->m_pWaitDlg, nullptr);
    EXPECT_EQ(std::string(page->m_pWaitDlg->GetWindowTextString()), "Please wait...");
    EXPECT_EQ(WaitText(), "Acl File upgrade, please wait...");
    // Kind 5 is the upload and kind 6 the download. The device is given the PC's address and the
    // bare file name; the folder is not sent but becomes the host's home directory, checked at the
    // end.
    EXPECT_EQ(TransferJournal(), "upgrade kind=5 pc=127.0.0.1 file=office.acl timeout=4000\n");
    EXPECT_TRUE(apEmuLastTransferAccountIs("ftpuser", "ftpsecret"));
    EXPECT_EQ(Get("filter/band"), "1") << "the tab's band, staged first";
    FinishTransfer("Upgrade ACL file success!", "Upgrading ACL file Success,Please refresh this page.");
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mac[id=1]"), "00:11:22:33:44:AA");
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mac[id=2]"), "00:11:22:33:44:BB");
    EXPECT_EQ(GetHostHomeDir(), folder.c_str());
}

TEST_F(FilterPageTest, UploadFailuresNameTheirCause) {
    SetAcl(kBand1Acl, {"00:11:22:33:44:01"});
    Open();
    WriteAll(InFolder("bad.acl"), "not a list\r\n");
    SetText(file, IDC_ACL_UPLOAD_PATH, InFolder("bad.acl").c_str());
    Click(file, IDC_ACL_UPLOAD);
    FinishTransfer("Wrong image file!", "Wrong ACL file!");
    // The rejected content leaves this result behind on purpose: the next transfer must not be
    // reported as a wrong file because of it.
    EXPECT_EQ(page->m_nLastResult, 500);
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mac[id=1]"), "00:11:22:33:44:01");

    // A transfer that does not start fails; the earlier rejection does not
    // name it.
    WriteAll(InFolder("good.acl"), kFileHead);
    SetText(file, IDC_ACL_UPLOAD_PATH, InFolder("good.acl").c_str());
    AP_HANDLE command = page->m_hCommandObj;
    // An invalid handle makes the transfer fail at its start. The real one is put back right after
    // the click, before anything else needs it.
    page->m_hCommandObj = reinterpret_cast<AP_HANDLE>(0x7777);
    Click(file, IDC_ACL_UPLOAD);
    page->m_hCommandObj = command;
    FinishTransfer("Upgrade ACL file Fail !", "Upgrading ACL file fail,please try again.");
    EXPECT_EQ(page->m_nLastResult, AP_ERR_BAD_HANDLE);

    // Names the page refuses start nothing.
    const struct {
        std::string path;
        const char* message;
    } refused[] = {
        {"", "Empty file is not accept!"},
        {InFolder("office.txt"), "File format error! Please try again!"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        // The journal still holds the earlier transfers, so it is emptied to show that this click
        // adds none. The path check has to come before any request.
        apEmuClearJournals();
        SetText(file, IDC_ACL_UPLOAD_PATH, r.path.c_str());
        Click(file, IDC_ACL_UPLOAD);
        EXPECT_EQ(boxes, std::vector<std::string>{r.message});
        EXPECT_EQ(TransferJournal(), "");
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(page->m_nTransferKind, 0);
        EXPECT_TRUE(frame->IsWindowEnabled());
        boxes.clear();
    }
}

TEST_F(FilterPageTest, ADownloadWritesTheListIntoTheChosenFileWithItsExtension) {
    SetAcl(kBand1Acl, {"00:11:22:33:44:01", "00:11:22:33:44:aa"});
    Open();
    // Chosen without an extension; the page must send and create "saved.acl".
    chosenPath = InFolder("saved");
    Click(file, IDC_ACL_DOWNLOAD);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(dialogs[0].filter, "(*.ACL)|*.acl|(*.*)|*.*||");
    EXPECT_NE(dialogs[0].flags & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(WaitText(), "Connect to Server, please wait...");
    EXPECT_EQ(TransferJournal(), "upgrade kind=6 pc=127.0.0.1 file=saved.acl timeout=4000\n");
    FinishTransfer("Save ACL file Success.", "Saving ACL file Success.");
    // Addresses are written as twelve digits without colons, in the case the device stores, hence
    // the lower-case "aa".
    EXPECT_EQ(ReadAll(InFolder("saved.acl")), std::string(kFileHead) + "001122334401\r\n0011223344aa\r\n");
    EXPECT_EQ(testing_support::FolderNames(folder), (Names{"saved.acl"}));

    // Cancelling the dialog transfers nothing.
    chosenPath.clear();
    apEmuClearJournals();
    Click(file, IDC_ACL_DOWNLOAD);
    EXPECT_EQ(TransferJournal(), "");
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
}

TEST_F(FilterPageTest, ADownloadReplacesOnlyItsFileAndOnlyOnceTheNewOneCame) {
    SetAcl(kBand1Acl, {"00:11:22:33:44:01"});
    Open();
    // This is the exact path the dialog returns, before the extension is added. It must survive,
    // since only "lists.acl" is the download's file.
    WriteAll(InFolder("lists"), "the name without the extension");
    WriteAll(InFolder("lists.acl"), "old list");
    chosenPath = InFolder("lists");
    Click(file, IDC_ACL_DOWNLOAD);
    FinishTransfer("Save ACL file Success.", "Saving ACL file Success.");
    EXPECT_EQ(ReadAll(InFolder("lists")), "the name without the extension");
    EXPECT_EQ(ReadAll(InFolder("lists.acl")), std::string(kFileHead) + "001122334401\r\n");
    EXPECT_EQ(testing_support::FolderNames(folder), (Names{"lists", "lists.acl"})) << "the old file set aside is gone";

    // Downloads that fail or do not start leave the old file as it was.
    const struct {
        // One transfer fails in its completion and one at its start. The old file has been set
        // aside in the meantime and has to come back in both cases.
        BOOL atStart;
        int code;
    } failures[] = {{FALSE, AP_ERR_TIMEOUT}, {TRUE, 77}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.code);
        WriteAll(InFolder("lists.acl"), "old list");
        // The failure meets the transfer, after the band was written.
        onFileDialog = [&] { apEmuFailNext(f.code, "No response from the device", f.atStart); };
        Click(file, IDC_ACL_DOWNLOAD);
        FinishTransfer("Save ACL file Fail.", "Saving ACL file fail,please try again.");
        EXPECT_EQ(ReadAll(InFolder("lists.acl")), "old list");
        EXPECT_EQ(testing_support::FolderNames(folder), (Names{"lists", "lists.acl"}));
    }

    // A window closed during the download puts the old file back.
    onFileDialog = nullptr;
    // Holds the answer back for a minute, so the download is certainly still open when the window
    // is destroyed.
    apEmuSetDelay(60000);
    Click(file, IDC_ACL_DOWNLOAD);
    EXPECT_EQ(ReadAll(InFolder("lists.acl")), "(none)") << "set aside";
    frame->DestroyWindow();
    frame = nullptr;  // gone with its window
    EXPECT_EQ(ReadAll(InFolder("lists.acl")), "old list");
    EXPECT_EQ(testing_support::FolderNames(folder), (Names{"lists", "lists.acl"}));
}

TEST_F(FilterPageTest, ARemoteDownloadSendsOnlyTheChosenName) {
    host::WriteHostDword(root, "FtpMethod", 1);
    // Without this call the page would go on using the local method loaded in SetUp.
    LoadFtpMethod();
    ASSERT_FALSE(IsLocalTransfer());
    SetAcl(kBand1Acl, {"00:11:22:33:44:01"});
    Open();
    otherFolder = testing_support::MakeTempFolder("filterlocal");
    // Has the same name as the download, so handling it as a local target would set it aside or
    // overwrite it.
    WriteAll(otherFolder + "\\remote.acl", "local file");
    apEmuSetTransferFolder(folder.c_str());  // the remote server's folder
    chosenPath = otherFolder + "\\remote.acl";
    Click(file, IDC_ACL_DOWNLOAD);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(TransferJournal(), "upgrade kind=6 pc=127.0.0.1 file=remote.acl timeout=4000\n");
    FinishTransfer("Save ACL file Success.", "Saving ACL file Success.");
    EXPECT_EQ(ReadAll(otherFolder + "\\remote.acl"), "local file");
    EXPECT_EQ(testing_support::FolderNames(otherFolder), (Names{"remote.acl"}));
    EXPECT_EQ(ReadAll(InFolder("remote.acl")), std::string(kFileHead) + "001122334401\r\n");
}

// Device failures end every wait.

TEST_F(FilterPageTest, AReadThatFailsOrGetsNoAnswerEndsItsWaitOnTheGuard) {
    // A refusal in the completion shows the device's text, one at the start shows only the code,
    // and silence shows the time-out text. All three must leave the wait to the guard.
    const struct {
        const char* name;
        int code;
        BOOL atStart;
        bool silent;
        const char* status;
    } cases[] = {
        {"completion", 77, FALSE, false, "device busy"},
        {"start", 77, TRUE, false, "Error 77"},
        {"silent", 0, FALSE, true, "No response from the device (time-out)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden before the failure is armed, so that the read started by showing the page is the
        // next request and takes the failure.
        page->ShowWindow(SW_HIDE);
        timers.Clear();
        if (c.silent) apEmuSetSilent(kDevice, TRUE);
        else apEmuFailNext(c.code, "device busy", c.atStart);
        page->ShowWindow(SW_SHOW);
        FinishRequests();
        // Twice the 100 ms of the normal end, which gives a wrongly started end timer time to fire
        // before the dialog is checked.
        testing_support::PumpFor(200);
        ASSERT_NE(page->m_pWaitDlg, nullptr) << "no completion ends it";
        EXPECT_FALSE(frame->IsWindowEnabled());
        EXPECT_EQ(timers.Of(page), std::vector<testing_support::TimerSet>{GuardTimer()});
        page->SendMessage(WM_TIMER, CFilterDlg::kWaitTimer);  // the guard
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(std::string(StatusText()), c.status);
        EXPECT_TRUE(boxes.empty());
        // The silence holds until it is switched off and would otherwise reach the next request.
        apEmuSetSilent(kDevice, FALSE);
    }
}

TEST_F(FilterPageTest, AWriteThatFailsEndsItsWait) {
    Open();
    SelectAccessControl(CMacAclListDlg::kAccept);

    // In its completion: the guard ends the wait.
    apEmuFailNext(77, "write refused", FALSE);
    Click(page->m_pAclTab, IDC_FILTER_SAVE);
    // FinishWait is not used here, because the dialog must be seen still open after the failed
    // completion and before the timer.
    FinishRequests();
    ASSERT_NE(page->m_pWaitDlg, nullptr);
    page->SendMessage(WM_TIMER, CFilterDlg::kWaitTimer);
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(std::string(StatusText()), "write refused");

    // At its start: at once.
    apEmuFailNext(78, "", TRUE);
    Click(page->m_pAclTab, IDC_FILTER_SAVE);
    EXPECT_EQ(page->m_pWaitDlg, nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(std::string(StatusText()), "Error 78");
    FinishRequests();
    EXPECT_EQ(Get(std::string(kBand1Acl) + "/mode"), "0") << "nothing written";
}

TEST_F(FilterPageTest, AStationRefreshThatFailsShowsTheLibrarysMessage) {
    const struct {
        BOOL atStart;
        const char* status;
    } cases[] = {{FALSE, "no stations"}, {TRUE, "Error 79"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        // The read is under way; the next request is the refresh.
        apEmuFailNext(79, "no stations", c.atStart);
        // The failed refresh does not hold up the page: the wait ends in the normal way, and only
        // the status text and the empty client list tell of it.
        FinishWait();
        EXPECT_EQ(std::string(StatusText()), c.status);
        EXPECT_TRUE(ClientRows().empty());
    }
}

}  // namespace
