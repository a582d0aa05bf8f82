// The DHCP server page inside the configuration window, against an emulated
// device: the read of its three parts, the saves of both pool panels with
// their refusals, the static list's rows and icons, the current leases and
// the device's failures.
#include "PageWindowFixture.h"

#include <cstdlib>

#include "DhcpServerDlg.h"

namespace {

// Every helper below addresses the emulated device by this text, and TearDown puts it back as the
// application's current device.
const char kDevice[] = "127.0.0.63";
const char kWarning[] = "Warning";
const char kError[] = "Error";
const char kDeleteQuestion[] = "Are you sure that you want to delete this entry ?";
// Box texts are compared as whole strings, the trailing blank included.
const char kSameIp[] = "There is a existent entry with the same IP Address.Please change the IP Address. ";
const char kSameMac[] = "There is a existent entry with the same MAC Address.Please change the MAC Address. ";
const char kListFull[] = "Maximun number of Static DHCP List is 25!";

using Lines = std::vector<std::string>;

struct DeviceValue {
    const char* path;
    const char* value;
};

const DeviceValue kServer[] = {
    {"dhcpd/state", "0"},
    {"dhcpd/enable", "1"},
    {"dhcpd/poolkind", "1"},
    {"dhcpd/dynamic/start", "192.168.0.100"},
    {"dhcpd/dynamic/range", "50"},
    {"dhcpd/dynamic/netmask", "255.255.255.0"},
    {"dhcpd/dynamic/gateway", "0.0.0.0"},
    {"dhcpd/dynamic/wins", "0.0.0.0"},
    {"dhcpd/dynamic/dns", "0.0.0.0"},
    {"dhcpd/dynamic/domain", "office.lan"},
    {"dhcpd/dynamic/lease", "86400"},
};

// A static entry in the order of the list's columns 1 to 8.
struct Entry {
    // Brace lists, Fields and Editor all depend on this order, so a new member has to be added at
    // the same place in each of them and in kEntryLeaves.
    std::string name, mac, ip, netmask, gateway, wins, dns, domain;
};
// Leaf i belongs to element i of Fields and to list column i + 1; "ip" is leaf 2 and column 3.
const char* const kEntryLeaves[] = {"name", "mac", "ip", "netmask", "gateway", "wins", "dns", "domain"};

// The addresses and MACs differ from row to row, because the duplicate checks are tested against
// them. The camera row has no optional address and no domain, which the edit test uses for its
// blank controls.
const std::vector<Entry> kEntries = {
    {"printer", "00A0C5000001", "192.168.0.20", "255.255.255.0", "192.168.0.1", "0.0.0.0", "192.168.0.1",
     "office.lan"},
    {"camera", "00A0C5000002", "192.168.0.21", "255.255.255.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", ""},
    {"nas", "00A0C5000003", "192.168.0.22", "255.255.255.0", "192.168.0.1", "192.168.0.2", "192.168.0.3", "store"},
};

// An entry as typed: empty address texts are blank controls.
const Entry kNewEntry = {"phone", "00A0C50000AA", "192.168.0.30", "255.255.255.0", "", "", "", ""};

// As a vector, an entry can be compared in one expectation and indexed by column.
std::vector<std::string> Fields(const Entry& e) {
    return {e.name, e.mac, e.ip, e.netmask, e.gateway, e.wins, e.dns, e.domain};
}

// The dynamic pool's fields as typed; empty address texts are blank controls.
struct Pool {
    const char* start;
    const char* range;
    const char* netmask;
    const char* gateway;
    const char* wins;
    const char* dns;
    const char* domain;
    const char* lease;
};

// Passes every check of the dynamic save, for tests where the typed values are not the point.
const Pool kGoodPool = {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "", "", "office.lan", "3600"};

// Rows count from 0: row 1 and "ip" give "dhcpd/static/entry[row=1]/ip".
std::string EntryPath(int row, const char* leaf) {
    return "dhcpd/static/entry[row=" + std::to_string(row) + "]/" + leaf;
}

// Prepares the emulated device and the page for each test, and offers helpers that type into the
// panels, click and read back. A usual test sets device values, calls Show, fills a panel, saves
// through SaveDynamic or SaveStatic, which also wait for the requests, and then compares boxes,
// Writes and the device's values.
class DhcpPageTest : public PageWindowFixture {
protected:
    DhcpPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        // The base comes first, since the values below need its device and the page lookup needs
        // its window.
        PageWindowFixture::SetUp();
        for (const DeviceValue& v : kServer) Set(v.path, v.value);
        SetEntries(kEntries);
        page = static_cast<CDhcpServerDlg*>(ViewPage(&CZRX4410View::m_pDhcpServerPage));
        // A failed assertion here ends the setup before the null page is used for its panels.
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        dynamicPanel = page->m_pDynamicPool;
        staticPanel = page->m_pStaticPool;
        ASSERT_NE(dynamicPanel, nullptr);
        ASSERT_NE(staticPanel, nullptr);
    }
    void TearDown() override {
        // A seam left by a test that ended early would call a lambda whose captured locals are
        // gone, so it is removed before the base takes the window down. The current device is
        // global too and would carry over into the next test.
        AfxSetTimerSeam(nullptr);
        theApp.m_strCurrentDevice = kDevice;
        PageWindowFixture::TearDown();
    }
    // The device anew, with the server settings and the three entries.
    void FreshDevice() {
        // Setting the values again would not be enough: SetEntries overwrites rows but removes
        // none, so an entry appended by an earlier case would remain. Removing the device drops
        // it.
        apEmuRemoveDevice(kDevice);
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        for (const DeviceValue& v : kServer) Set(v.path, v.value);
        SetEntries(kEntries);
    }
    // Shown by its own style: the test's frame may stay hidden.
    static bool Shown(CWnd* panel) { return (::GetWindowLongA(panel->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    void Set(const std::string& path, const char* value) {
        // The assertion leaves only this helper; the test itself runs on with the failure
        // recorded.
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)) << path;
    }
    void SetEntries(const std::vector<Entry>& entries) {
        // The position in the vector becomes the row number. Rows beyond the vector's end keep
        // what they hold.
        for (size_t row = 0; row < entries.size(); ++row) {
            const std::vector<std::string> fields = Fields(entries[row]);
            for (size_t i = 0; i < fields.size(); ++i)
                Set(EntryPath(static_cast<int>(row), kEntryLeaves[i]), fields[i].c_str());
        }
    }
    void SetManyEntries(int count) {
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i) {
            char mac[16];
            std::snprintf(mac, sizeof mac, "00A0C50001%02X", i);
            entries.push_back({"host" + std::to_string(i), mac, "192.168.0." + std::to_string(20 + i), "255.255.255.0",
                               "0.0.0.0", "0.0.0.0", "0.0.0.0", ""});
        }
        SetEntries(entries);
    }
    // The device's static list.
    std::vector<Entry> DeviceEntries() const {
        std::vector<Entry> entries;
        // A lookup without a buffer only asks whether the name leaf exists, and a negative result
        // ends the walk. Rows must therefore follow each other without a gap to be seen.
        for (int row = 0; apEmuGetValue(kDevice, EntryPath(row, "name").c_str(), nullptr, 0) >= 0; ++row) {
            std::string v[8];
            for (int i = 0; i < 8; ++i) v[i] = Value(EntryPath(row, kEntryLeaves[i]).c_str());
            entries.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        }
        return entries;
    }
    static void ExpectEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected) {
        // Stops here on different sizes, as the loop indexes both vectors by the same row.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t row = 0; row < actual.size(); ++row)
            EXPECT_EQ(Fields(actual[row]), Fields(expected[row])) << "row " << row;
    }
    // Shows the page, waits for its read and ends its busy state.
    void Show() {
        Reshow(page);
        EndBusy();
    }
    // Sends the page's timer message directly, so no test has to wait for the real interval.
    void EndBusy() { page->SendMessage(WM_TIMER, 1); }
    // The requests have to complete first, because their completion updates the panels; the busy
    // state is ended afterwards.
    void Finish() {
        FinishRequests();
        EndBusy();
    }
    std::string Calls() const { return testing_support::Journal(&apEmuCallJournal); }
    // This overload takes a std::string and hides the base's function of the same name, hence the
    // qualified call.
    static void SetText(CWnd* panel, int id, const std::string& text) { PageWindowFixture::SetText(panel, id, text.c_str()); }
    static void PutAddress(CWnd* panel, int id, const char* text) { PageWindowFixture::PutAddress(panel->GetDlgItem(id), text); }
    static bool Enabled(CWnd* panel, int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // An address control's text as shown; "" for a blank control.
    static std::string Address(CWnd* panel, int id) {
        CWnd* control = panel->GetDlgItem(id);
        return IsBlankAddress(control) ? std::string() : ShownAddress(control);
    }
    // Chooses 0 for off or 1 for on. CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the
    // notification is sent by hand; without it the panel would not apply its enable rule.
    void SelectFunction(CDhcpPoolPanelDlg* panel, int index) {
        const int id = panel == dynamicPanel ? IDC_DHCP_DYNAMIC_FUNCTION : IDC_DHCP_STATIC_FUNCTION;
        CWnd* list = panel->GetDlgItem(id);
        list->SendMessage(CB_SETCURSEL, index);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
    }
    static int FunctionOf(CWnd* panel, int id) { return static_cast<int>(panel->SendDlgItemMessage(id, CB_GETCURSEL)); }
    // The controls are written directly, whether they are enabled or not, so values can be typed
    // into a panel whose function is off.
    void FillPool(const Pool& p) {
        PutAddress(dynamicPanel, IDC_DHCP_POOL_START, p.start);
        SetText(dynamicPanel, IDC_DHCP_POOL_RANGE, p.range);
        PutAddress(dynamicPanel, IDC_DHCP_POOL_MASK, p.netmask);
        PutAddress(dynamicPanel, IDC_DHCP_POOL_GATEWAY, p.gateway);
        PutAddress(dynamicPanel, IDC_DHCP_POOL_WINS, p.wins);
        PutAddress(dynamicPanel, IDC_DHCP_POOL_DNS, p.dns);
        SetText(dynamicPanel, IDC_DHCP_POOL_DOMAIN, p.domain);
        SetText(dynamicPanel, IDC_DHCP_POOL_LEASE, p.lease);
    }
    void FillEntry(const Entry& e) {
        SetText(staticPanel, IDC_DHCP_STATIC_HOST, e.name);
        SetText(staticPanel, IDC_DHCP_STATIC_MAC, e.mac);
        PutAddress(staticPanel, IDC_DHCP_STATIC_IP, e.ip.c_str());
        PutAddress(staticPanel, IDC_DHCP_STATIC_MASK, e.netmask.c_str());
        PutAddress(staticPanel, IDC_DHCP_STATIC_GATEWAY, e.gateway.c_str());
        PutAddress(staticPanel, IDC_DHCP_STATIC_WINS, e.wins.c_str());
        PutAddress(staticPanel, IDC_DHCP_STATIC_DNS, e.dns.c_str());
        SetText(staticPanel, IDC_DHCP_STATIC_DOMAIN, e.domain);
    }
    // What the static panel's editor holds.
    Entry Editor() const {
        // The order has to be that of Entry's members, with the address controls read through
        // Address so that blank ones give "".
        return {Text(staticPanel, IDC_DHCP_STATIC_HOST),      Text(staticPanel, IDC_DHCP_STATIC_MAC),
                Address(staticPanel, IDC_DHCP_STATIC_IP),     Address(staticPanel, IDC_DHCP_STATIC_MASK),
                Address(staticPanel, IDC_DHCP_STATIC_GATEWAY), Address(staticPanel, IDC_DHCP_STATIC_WINS),
                Address(staticPanel, IDC_DHCP_STATIC_DNS),    Text(staticPanel, IDC_DHCP_STATIC_DOMAIN)};
    }
    // Also used for saves that are refused: the boxes can be examined once it returns.
    void SaveDynamic() {
        Click(dynamicPanel, IDC_DHCP_SAVE);
        Finish();
    }
    void SaveStatic() {
        Click(staticPanel, IDC_DHCP_SAVE);
        Finish();
    }
    // The column travels in the first message parameter and the row in the second; a row of -1
    // stands for a click that hit no row. The wait covers the write and the read that a confirmed
    // delete starts.
    void ClickIcon(int column, int row) {
        staticPanel->SendMessage(WM_LIST_ICON_CLICKED, column, row);
        Finish();
    }
    // Selects a tab as the operator's click does.
    void SelectTab(int index) {
        // Setting the selection from code raises no TCN_SELCHANGE, so the page gets a notification
        // built here.
        page->m_wndTab.SetCurSel(index);
        NMHDR notify = {page->m_wndTab.m_hWnd, IDC_DHCP_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        // SendMessage returns only after the page has handled the notification, so the local
        // structure lives long enough. The wait then covers a lease fetch, which selecting the
        // third tab starts.
        page->SendMessage(WM_NOTIFY, IDC_DHCP_TAB, reinterpret_cast<LPARAM>(&notify));
        FinishRequests();
    }
    int ImageOf(int row, int column) const { return PageWindowFixture::ImageOf(staticPanel->m_wndList, row, column); }

    // Borrowed from the view and valid while the fixture's window exists; the tests delete none of
    // them.
    CDhcpServerDlg* page = nullptr;
    CDhcpDynamicPoolDlg* dynamicPanel = nullptr;
    CDhcpStaticPoolDlg* staticPanel = nullptr;
};

TEST_F(DhcpPageTest, TabsCarryTheThreePanels) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x30002);
    EXPECT_EQ(page->m_strPagePath, "Advanced \\ DHCP Server");
    const struct {
        const char* text;
        CConfigPageDlg* panel;
    } tabs[] = {{"Dynamic Pool Settings", page->m_pDynamicPool},
                {"Static Pool Settings", page->m_pStaticPool},
                {"Current IP List", page->m_pCurrentList}};
    // The count has to be right before the loop asks for items by number.
    ASSERT_EQ(page->m_wndTab.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        char text[64] = {0};
        // The mask asks for the text alone, and the control copies it into the buffer given here,
        // up to cchTextMax characters.
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        page->m_wndTab.GetItem(i, &item);
        EXPECT_STREQ(text, tabs[i].text);
        // Each tab carries its panel's pointer as item data, so the tab order and the panels
        // cannot drift apart unnoticed.
        EXPECT_EQ(page->m_wndTab.GetItemData(i), reinterpret_cast<LPARAM>(tabs[i].panel));
    }
    // The selection and the current panel agree from the start, before any tab has been clicked.
    EXPECT_EQ(page->m_wndTab.GetCurSel(), 0);
    EXPECT_EQ(page->m_pCurrentPanel, page->m_pDynamicPool);

    // The tab control fills the page; the panels lie at (0, 24).
    page->MoveWindow(0, 20, 700, 500);
    // Window rectangles come in screen coordinates, so each is converted to the page's own before
    // it is compared.
    CRect client, tab, panel;
    page->GetClientRect(&client);
    page->m_wndTab.GetWindowRect(&tab);
    page->ScreenToClient(&tab);
    EXPECT_EQ(tab, client);
    for (CConfigPageDlg* p : {static_cast<CConfigPageDlg*>(dynamicPanel), static_cast<CConfigPageDlg*>(staticPanel),
                              static_cast<CConfigPageDlg*>(page->m_pCurrentList)}) {
        p->GetWindowRect(&panel);
        page->ScreenToClient(&panel);
        // The panel is 10 narrower and 40 lower than the client area: for one of 700 by 500 it is
        // (0, 24, 690, 484).
        EXPECT_EQ(panel, CRect(0, 24, client.Width() - 10, 24 + client.Height() - 40));
    }
}

TEST_F(DhcpPageTest, StaticListHasElevenColumnsAndTwoClickColumns) {
    // A width of 0 hides a column but keeps its text. The index and the five fields from mask to
    // domain name are stored this way, so a row still holds the whole entry.
    const std::vector<ShownColumn> columns = {
        {"Index", 0, LVCFMT_LEFT},       {"Host Name", 105, LVCFMT_LEFT}, {"MAC Address", 115, LVCFMT_LEFT},
        {"IP Address", 105, LVCFMT_LEFT}, {"Mask", 0, LVCFMT_LEFT},       {"GateWay", 0, LVCFMT_LEFT},
        {"Wins", 0, LVCFMT_LEFT},        {"Dns", 0, LVCFMT_LEFT},         {"Domain Name", 0, LVCFMT_LEFT},
        {"Edit", 60, LVCFMT_LEFT},       {"Delete", 60, LVCFMT_LEFT}};
    CGridListCtrl& list = staticPanel->m_wndList;
    EXPECT_EQ(ColumnsOf(list), columns);
    // Only columns 9 and 10, Edit and Delete, answer to clicks.
    for (int column = 0; column < 11; ++column) EXPECT_EQ(list.IsClickColumn(column) != FALSE, column >= 9) << column;
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_SUBITEMIMAGES);
}

TEST_F(DhcpPageTest, ReadShowsTheDynamicPool) {
    // The cases share one device. The first changes nothing and sees the values of kServer, the
    // second replaces all eight pool values.
    const struct {
        std::vector<DeviceValue> device;
        Pool shown;
    } cases[] = {
        // No gateway, WINS or DNS server: blank controls.
        {{}, {"192.168.0.100", "50", "255.255.255.0", "", "", "", "office.lan", "86400"}},
        {{{"dhcpd/dynamic/start", "10.1.0.10"},
          {"dhcpd/dynamic/range", "200"},
          {"dhcpd/dynamic/netmask", "255.255.0.0"},
          {"dhcpd/dynamic/gateway", "10.1.0.1"},
          {"dhcpd/dynamic/wins", "10.1.0.2"},
          {"dhcpd/dynamic/dns", "10.1.0.3"},
          {"dhcpd/dynamic/domain", ""},
          {"dhcpd/dynamic/lease", "31536000"}},
         {"10.1.0.10", "200", "255.255.0.0", "10.1.0.1", "10.1.0.2", "10.1.0.3", "", "31536000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.start);
        for (const DeviceValue& v : c.device) Set(v.path, v.value);
        Show();
        EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_START), c.shown.start);
        EXPECT_EQ(Text(dynamicPanel, IDC_DHCP_POOL_RANGE), c.shown.range);
        EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_MASK), c.shown.netmask);
        EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_GATEWAY), c.shown.gateway);
        EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_WINS), c.shown.wins);
        EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_DNS), c.shown.dns);
        EXPECT_EQ(Text(dynamicPanel, IDC_DHCP_POOL_DOMAIN), c.shown.domain);
        EXPECT_EQ(Text(dynamicPanel, IDC_DHCP_POOL_LEASE), c.shown.lease);
        // Zero means that no part of the read is still awaited.
        EXPECT_EQ(page->m_nPendingReads, 0);
    }
    // The edits' limits.
    EXPECT_EQ(dynamicPanel->SendDlgItemMessage(IDC_DHCP_POOL_RANGE, EM_GETLIMITTEXT), 3);
    EXPECT_EQ(dynamicPanel->SendDlgItemMessage(IDC_DHCP_POOL_DOMAIN, EM_GETLIMITTEXT), 30);
    EXPECT_EQ(dynamicPanel->SendDlgItemMessage(IDC_DHCP_POOL_LEASE, EM_GETLIMITTEXT), 8);
}

TEST_F(DhcpPageTest, ReadListsTheStaticEntriesWithTheirHiddenColumns) {
    Show();
    CGridListCtrl& list = staticPanel->m_wndList;
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // The hidden index column counts from 0, as the device's rows do.
        EXPECT_EQ(std::string(list.GetItemText(row, 0)), std::to_string(row));
        // Column 0 is the index, so field n stands in column n + 1.
        const std::vector<std::string> fields = Fields(kEntries[row]);
        for (int column = 1; column <= 8; ++column)
            EXPECT_EQ(std::string(list.GetItemText(row, column)), fields[column - 1]) << column;
        // The edit column shows image 0 of the list's icons and the delete column image 1.
        EXPECT_EQ(ImageOf(row, 9), 0);
        EXPECT_EQ(ImageOf(row, 10), 1);
    }
    // The editor waits for a new entry, with the dynamic pool's values as
    // defaults ("0.0.0.0" blank).
    const Entry defaults = {"", "", "", "255.255.255.0", "", "", "", "office.lan"};
    EXPECT_EQ(Fields(Editor()), Fields(defaults));
    // This marker means that no row is being edited, so a save appends an entry.
    EXPECT_EQ(staticPanel->m_nEditIndex, kNewStaticEntry);
    EXPECT_TRUE(Enabled(staticPanel, IDC_DHCP_SAVE));

    Set("dhcpd/dynamic/netmask", "255.255.0.0");
    Set("dhcpd/dynamic/gateway", "192.168.0.1");
    Set("dhcpd/dynamic/wins", "192.168.0.2");
    Set("dhcpd/dynamic/dns", "192.168.0.3");
    Set("dhcpd/dynamic/domain", "lab");
    // A new showing has to replace the defaults of the previous one, all five of them here.
    Show();
    EXPECT_EQ(Fields(Editor()), Fields({"", "", "", "255.255.0.0", "192.168.0.1", "192.168.0.2", "192.168.0.3", "lab"}));
    // Twelve characters are exactly the hexadecimal digits of a MAC address.
    EXPECT_EQ(staticPanel->SendDlgItemMessage(IDC_DHCP_STATIC_HOST, EM_GETLIMITTEXT), 20);
    EXPECT_EQ(staticPanel->SendDlgItemMessage(IDC_DHCP_STATIC_MAC, EM_GETLIMITTEXT), 12);
    EXPECT_EQ(staticPanel->SendDlgItemMessage(IDC_DHCP_STATIC_DOMAIN, EM_GETLIMITTEXT), 30);
}

TEST_F(DhcpPageTest, ServerStateFromFourDisablesBothFunctionLists) {
    // 3 is the last state that leaves the lists enabled. It comes again after 9 to show that a
    // disabled list is enabled once more.
    const struct {
        const char* state;
        bool enabled;
    } cases[] = {{"0", true}, {"3", true}, {"4", false}, {"9", false}, {"3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Set("dhcpd/state", c.state);
        Show();
        EXPECT_EQ(Enabled(dynamicPanel, IDC_DHCP_DYNAMIC_FUNCTION), c.enabled);
        EXPECT_EQ(Enabled(staticPanel, IDC_DHCP_STATIC_FUNCTION), c.enabled);
        EXPECT_EQ(page->m_nServerState, std::atoi(c.state));
    }
}

TEST_F(DhcpPageTest, EnableRuleAndDomainEditsFollowEachPanelsPoolKind) {
    const int dynamicFields[] = {IDC_DHCP_POOL_START, IDC_DHCP_POOL_RANGE, IDC_DHCP_POOL_MASK, IDC_DHCP_POOL_GATEWAY,
                                 IDC_DHCP_POOL_WINS,  IDC_DHCP_POOL_DNS,   IDC_DHCP_POOL_LEASE};
    const int staticFields[] = {IDC_DHCP_STATIC_HOST,    IDC_DHCP_STATIC_IP,   IDC_DHCP_STATIC_MAC,
                                IDC_DHCP_STATIC_MASK,    IDC_DHCP_STATIC_GATEWAY, IDC_DHCP_STATIC_WINS,
                                IDC_DHCP_STATIC_DNS};
    // The domain edit is enabled when the function is on and the pool kind is not the other
    // panel's. Kind 1 belongs to the dynamic panel and kind 2 to the static one; with kind 0 both
    // may edit the domain.
    const struct {
        const char* enable;
        const char* kind;
        bool dynamicDomain;
        bool staticDomain;
    } cases[] = {
        {"1", "0", true, true},   {"1", "1", true, false},  {"1", "2", false, true},
        {"0", "0", false, false}, {"0", "1", false, false}, {"0", "2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("enable ") + c.enable + " kind " + c.kind);
        Set("dhcpd/enable", c.enable);
        Set("dhcpd/poolkind", c.kind);
        Show();
        const bool on = *c.enable == '1';
        // Entry 1 of the function list is on and entry 0 off, and both panels follow the one
        // enable value of the server.
        EXPECT_EQ(FunctionOf(dynamicPanel, IDC_DHCP_DYNAMIC_FUNCTION), on ? 1 : 0);
        EXPECT_EQ(FunctionOf(staticPanel, IDC_DHCP_STATIC_FUNCTION), on ? 1 : 0);
        EXPECT_EQ(dynamicPanel->m_nPoolKind, std::atoi(c.kind));
        EXPECT_EQ(staticPanel->m_nPoolKind, std::atoi(c.kind));
        for (int id : dynamicFields) EXPECT_EQ(Enabled(dynamicPanel, id), on) << id;
        for (int id : staticFields) EXPECT_EQ(Enabled(staticPanel, id), on) << id;
        EXPECT_EQ(Enabled(dynamicPanel, IDC_DHCP_POOL_DOMAIN), c.dynamicDomain);
        EXPECT_EQ(Enabled(staticPanel, IDC_DHCP_STATIC_DOMAIN), c.staticDomain);
    }
    // A change of the list applies the rule at once.
    SelectFunction(dynamicPanel, 1);
    for (int id : dynamicFields) EXPECT_TRUE(Enabled(dynamicPanel, id)) << id;
    EXPECT_FALSE(Enabled(dynamicPanel, IDC_DHCP_POOL_DOMAIN));
    SelectFunction(staticPanel, 1);
    EXPECT_TRUE(Enabled(staticPanel, IDC_DHCP_STATIC_DOMAIN));
    SelectFunction(staticPanel, 0);
    for (int id : staticFields) EXPECT_FALSE(Enabled(staticPanel, id)) << id;
}

TEST_F(DhcpPageTest, DynamicSaveWritesServerControlAndPoolTogetherThenReadsAgain) {
    Show();
    // Every value but the mask differs from the device's, and WINS stays blank to show what is
    // written for it.
    FillPool({"192.168.0.150", "40", "255.255.255.0", "192.168.0.1", "", "192.168.0.53", "corp", "7200"});
    // Clicked without Finish, so that the checks below see the device before the test pumps any
    // message.
    Click(dynamicPanel, IDC_DHCP_SAVE);
    // Written at once, in one set request, before the read that follows.
    EXPECT_EQ(Value("dhcpd/dynamic/start"), "192.168.0.150");
    // The journal lists the library calls in order, so a smaller position in the text means an
    // earlier call. Both staging calls must come before the one set request, and the get request
    // after it.
    const std::string calls = Calls();
    const size_t set = calls.find("apSnmpSendSetRequest");
    ASSERT_NE(set, std::string::npos);
    EXPECT_EQ(calls.find("apSnmpSendSetRequest", set + 1), std::string::npos) << calls;
    EXPECT_LT(calls.find("apAdvDHCPServerControl"), set);
    EXPECT_LT(calls.find("apAdvDHCPDynamicSet"), set);
    EXPECT_NE(calls.find("apSnmpSendGetRequest", set), std::string::npos) << calls;
    Finish();
    EXPECT_EQ(boxes, Lines{});
    EXPECT_EQ(Writes(),
              "dhcpd/enable=1\ndhcpd/poolkind=1\n"
              "dhcpd/dynamic/start=192.168.0.150\ndhcpd/dynamic/range=40\ndhcpd/dynamic/netmask=255.255.255.0\n"
              "dhcpd/dynamic/gateway=192.168.0.1\ndhcpd/dynamic/wins=0.0.0.0\ndhcpd/dynamic/dns=192.168.0.53\n"
              "dhcpd/dynamic/domain=corp\ndhcpd/dynamic/lease=7200\n");
    EXPECT_EQ(page->m_nPendingReads, 0);
    EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_WINS), "");
    EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_DNS), "192.168.0.53");
}

TEST_F(DhcpPageTest, EnablingSaveGivesAServerWithoutPoolKindThePanelsKind) {
    // A kind of 0 takes the kind of the panel that saves, 1 for dynamic and 2 for static. A kind
    // that is already set stays, even when it belongs to the other panel.
    const struct {
        bool staticPanel;
        const char* kindBefore;
        const char* kindAfter;
    } cases[] = {{false, "0", "1"}, {false, "2", "2"}, {true, "0", "2"}, {true, "1", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.staticPanel ? "static" : "dynamic") + " kind " + c.kindBefore);
        // Both static cases save the same new entry. On a device that still held it from the
        // first, the second would be refused as a duplicate address.
        FreshDevice();
        Set("dhcpd/poolkind", c.kindBefore);
        Show();
        if (c.staticPanel) {
            FillEntry(kNewEntry);
            SaveStatic();
        } else {
            FillPool(kGoodPool);
            SaveDynamic();
        }
        EXPECT_EQ(boxes, Lines{});
        EXPECT_EQ(Value("dhcpd/enable"), "1");
        EXPECT_EQ(Value("dhcpd/poolkind"), c.kindAfter);
    }
}

TEST_F(DhcpPageTest, DisableOnEitherPanelSavesOnlyTheServerControlWithoutChecks) {
    for (bool onStatic : {false, true}) {
        SCOPED_TRACE(onStatic ? "static" : "dynamic");
        // The first round ends with the server off, so it is switched on again before the other
        // panel is tried.
        Set("dhcpd/enable", "1");
        Set("dhcpd/poolkind", "2");
        Show();
        // Values that every check would refuse.
        FillPool({"", "0", "", "0.0.0.0", "224.0.0.1", "224.0.0.1", "bad name", "1"});
        FillEntry({" bad", "zz", "", "", "0.0.0.0", "224.0.0.1", "224.0.0.1", "bad name"});
        CDhcpPoolPanelDlg* panel = onStatic ? static_cast<CDhcpPoolPanelDlg*>(staticPanel) : dynamicPanel;
        SelectFunction(panel, 0);
        Click(panel, IDC_DHCP_SAVE);
        // Written synchronously, before any message is pumped.
        EXPECT_EQ(Value("dhcpd/enable"), "0");
        Finish();
        EXPECT_EQ(boxes, Lines{});
        // The pool kind goes back as it was read, and neither the pool nor an entry is written.
        EXPECT_EQ(Writes(), "dhcpd/enable=0\ndhcpd/poolkind=2\n");
        EXPECT_NE(Calls().find("apSnmpSendGetRequest"), std::string::npos) << "read again";
        ExpectEntries(DeviceEntries(), kEntries);
        // One panel was switched off, but after the read both show it, since they share the
        // server's enable value.
        EXPECT_EQ(FunctionOf(dynamicPanel, IDC_DHCP_DYNAMIC_FUNCTION), 0);
        EXPECT_EQ(FunctionOf(staticPanel, IDC_DHCP_STATIC_FUNCTION), 0);
    }
}

// A refusal: the box, its caption (nullptr: not checked) and the control
// that gets the focus (0: the focus stays where it was).
struct Refusal {
    const char* what;
    const char* box;
    const char* caption;
    int focus;
    // Left out in a brace list it is false. It is checked on top of focus, as an address control
    // has several fields of its own.
    bool firstField;  // the focus in the address control's first field
};

TEST_F(DhcpPageTest, DynamicSaveRefusesEachStepAndWritesNothing) {
    struct Case {
        Pool typed;
        Refusal refusal;
    };
    // Each case has a single wrong value and valid ones elsewhere, so the box names the step under
    // test. The pool's last address is start + range - 1: from .200 with 56 it is .255, one too
    // far, and from .2 with 254 it is .255 as well.
    const Case cases[] = {
        {{"", "50", "255.255.255.0", "", "", "", "", "3600"},
         {"no first address", "Please input valid IP address", kWarning, IDC_DHCP_POOL_START, true}},
        {{"224.0.0.10", "50", "255.255.255.0", "", "", "", "", "3600"},
         {"multicast first address", "Please input valid IP address", kWarning, IDC_DHCP_POOL_START, true}},
        {{"192.168.0.255", "1", "255.255.255.0", "", "", "", "", "3600"},
         {"first address ending in 255", "Please input valid IP address", kWarning, IDC_DHCP_POOL_START, true}},
        {{"192.168.0.100", "", "255.255.255.0", "", "", "", "", "3600"},
         {"no range", "Please input a number between 1 and 254.", kWarning, IDC_DHCP_POOL_RANGE, false}},
        {{"192.168.0.100", "0", "255.255.255.0", "", "", "", "", "3600"},
         {"range 0", "Please input a number between 1 and 254.", kWarning, IDC_DHCP_POOL_RANGE, false}},
        {{"192.168.0.1", "255", "255.255.255.0", "", "", "", "", "3600"},
         {"range 255", "Please input a number between 1 and 254.", kWarning, IDC_DHCP_POOL_RANGE, false}},
        // The pool may end at .254 at most: from .200, 55 addresses.
        {{"192.168.0.200", "56", "255.255.255.0", "", "", "", "", "3600"},
         {"pool past .254", "Invalid IP range!", kError, 0, false}},
        {{"192.168.0.2", "254", "255.255.255.0", "", "", "", "", "3600"},
         {"254 from .2", "Invalid IP range!", kError, 0, false}},
        {{"192.168.0.100", "50", "", "", "", "", "", "3600"},
         {"no mask", "Please input valid SubMask.", kWarning, IDC_DHCP_POOL_MASK, true}},
        {{"192.168.0.100", "50", "255.0.255.0", "", "", "", "", "3600"},
         {"broken mask", "Please input valid SubMask.", kWarning, IDC_DHCP_POOL_MASK, true}},
        {{"192.168.0.100", "50", "255.255.255.0", "0.0.0.0", "", "", "", "3600"},
         {"all-zero gateway", "Please input valid Gateway.", kWarning, IDC_DHCP_POOL_GATEWAY, true}},
        {{"192.168.0.100", "50", "255.255.255.0", "230.1.1.1", "", "", "", "3600"},
         {"multicast gateway", "Please input valid Gateway.", kWarning, IDC_DHCP_POOL_GATEWAY, true}},
        {{"192.168.0.100", "50", "255.255.255.0", "192.168.0.0", "", "", "", "3600"},
         {"gateway against the mask", "Invalid Gateway address!", nullptr, 0, false}},
        {{"192.168.0.100", "50", "255.255.255.0", "", "224.0.0.9", "", "", "3600"},
         {"multicast WINS", "Please input valid WINS.", kWarning, IDC_DHCP_POOL_WINS, true}},
        {{"192.168.0.100", "50", "255.255.255.0", "", "", "240.1.1.1", "", "3600"},
         {"reserved DNS", "Please input valid DNS.", kWarning, IDC_DHCP_POOL_DNS, true}},
        {{"192.168.0.100", "50", "255.255.255.0", "", "", "", "my office", "3600"},
         {"blank in the domain", "Invalid Domain Name!", kWarning, 0, false}},
        {{"192.168.0.100", "50", "255.255.255.0", "", "", "", "", "59"},
         {"lease 59", "Please input a number between 60 and 31536000.", kError, IDC_DHCP_POOL_LEASE, false}},
        {{"192.168.0.100", "50", "255.255.255.0", "", "", "", "", "31536001"},
         {"lease 31536001", "Please input a number between 60 and 31536000.", kError, IDC_DHCP_POOL_LEASE, false}},
        {{"192.168.0.100", "50", "255.255.255.0", "", "", "", "", ""},
         {"no lease", "Please input a number between 60 and 31536000.", kError, IDC_DHCP_POOL_LEASE, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.what);
        // Shows the device's values again, so nothing typed in the case before is left in the
        // form.
        Show();
        FillPool(c.typed);
        // The focus is parked on the function list. Refusals that move no focus can then be told
        // from those that do.
        dynamicPanel->GetDlgItem(IDC_DHCP_DYNAMIC_FUNCTION)->SetFocus();
        SaveDynamic();
        // The whole list is compared, so a second box would fail too. It has to be an assertion,
        // because the next line takes the last caption.
        ASSERT_EQ(boxes, Lines{c.refusal.box});
        if (c.refusal.caption) EXPECT_EQ(boxCaptions.back(), c.refusal.caption);
        EXPECT_EQ(FocusedItem(dynamicPanel), c.refusal.focus ? c.refusal.focus : IDC_DHCP_DYNAMIC_FUNCTION);
        if (c.refusal.firstField) EXPECT_TRUE(FocusOnFirstField(dynamicPanel, c.refusal.focus));
        EXPECT_EQ(Writes(), "");
        // The refusal comes before the library is called at all, so no half-built request can slip
        // into a later save.
        EXPECT_EQ(Calls().find("apAdvDHCP"), std::string::npos) << "nothing staged";
        EXPECT_EQ(Value("dhcpd/dynamic/start"), "192.168.0.100");
    }
}

TEST_F(DhcpPageTest, DynamicSaveAcceptsTheBoundaries) {
    // Each first address plus its range ends at .254: 200 + 55 - 1, 1 + 254 - 1 and 254 + 1 - 1.
    // The leases of 60 and 31536000 are the two ends of their range, and the last domain holds the
    // punctuation that is allowed.
    const Pool cases[] = {
        {"192.168.0.200", "55", "255.255.255.0", "", "", "", "", "60"},
        {"192.168.0.1", "254", "255.255.255.0", "", "", "", "", "31536000"},
        {"10.0.0.254", "1", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "a-b.c_d@e", "86400"},
    };
    for (const Pool& p : cases) {
        SCOPED_TRACE(std::string(p.start) + " " + p.range + " " + p.lease);
        Show();
        FillPool(p);
        SaveDynamic();
        EXPECT_EQ(boxes, Lines{});
        EXPECT_EQ(Value("dhcpd/dynamic/start"), p.start);
        EXPECT_EQ(Value("dhcpd/dynamic/range"), p.range);
        EXPECT_EQ(Value("dhcpd/dynamic/lease"), p.lease);
        EXPECT_EQ(Value("dhcpd/dynamic/domain"), p.domain);
    }
}

TEST_F(DhcpPageTest, StaticSaveRefusesEachStepAndWritesNothing) {
    struct Case {
        Entry typed;
        Refusal refusal;
    };
    // Starts from the valid new entry and lets the case spoil one field. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer.
    auto with = [](void (*change)(Entry&)) {
        Entry e = kNewEntry;
        change(e);
        return e;
    };
    // The values sit close to what is valid: a MAC beginning with 01 has the multicast bit of its
    // first byte set, and eleven digits are one too few. The MAC of row 2 in lower case has to be
    // found although the device holds it in upper case.
    const Case cases[] = {
        {with([](Entry& e) { e.name = ""; }), {"no host name", "Invalid Host Name!", kWarning, IDC_DHCP_STATIC_HOST}},
        {with([](Entry& e) { e.name = " phone"; }),
         {"leading blank", "Invalid Host Name!", kWarning, IDC_DHCP_STATIC_HOST}},
        {with([](Entry& e) { e.name = "phone "; }),
         {"trailing blank", "Invalid Host Name!", kWarning, IDC_DHCP_STATIC_HOST}},
        {with([](Entry& e) { e.name = "ph*ne"; }), {"bad character", "Invalid Host Name!", kWarning, IDC_DHCP_STATIC_HOST}},
        {with([](Entry& e) { e.ip = ""; }),
         {"no address", "Please input valid IP address", kWarning, IDC_DHCP_STATIC_IP, true}},
        {with([](Entry& e) { e.ip = "127.0.0.5"; }),
         {"loopback address", "Please input valid IP address", kWarning, IDC_DHCP_STATIC_IP, true}},
        {with([](Entry& e) { e.ip = "192.168.0.21"; }), {"address of row 1", kSameIp, kWarning, IDC_DHCP_STATIC_IP, true}},
        {with([](Entry& e) { e.mac = "00A0C50000A"; }),
         {"eleven digits", "Please input valid MAC.", kWarning, IDC_DHCP_STATIC_MAC}},
        {with([](Entry& e) { e.mac = "01A0C50000AA"; }),
         {"multicast MAC", "Please input valid MAC.", kWarning, IDC_DHCP_STATIC_MAC}},
        {with([](Entry& e) { e.mac = "000000000000"; }),
         {"all-zero MAC", "Please input valid MAC.", kWarning, IDC_DHCP_STATIC_MAC}},
        {with([](Entry& e) { e.mac = "00A0C50000AG"; }),
         {"not hexadecimal", "Please input valid MAC.", kWarning, IDC_DHCP_STATIC_MAC}},
        {with([](Entry& e) { e.mac = "00a0c5000003"; }), {"MAC of row 2 in lower case", kSameMac, kWarning, 0}},
        {with([](Entry& e) { e.netmask = ""; }),
         {"no mask", "Please input valid Submask.", kWarning, IDC_DHCP_STATIC_MASK, true}},
        {with([](Entry& e) { e.netmask = "255.255.255.255"; }),
         {"full mask", "Please input valid Submask.", kWarning, IDC_DHCP_STATIC_MASK, true}},
        {with([](Entry& e) { e.gateway = "0.0.0.0"; }),
         {"all-zero gateway", "Please input valid Gateway.", kWarning, IDC_DHCP_STATIC_GATEWAY, true}},
        {with([](Entry& e) { e.gateway = "192.168.0.0"; }),
         {"gateway against the mask", "Invalid Gateway address!", nullptr, 0}},
        {with([](Entry& e) { e.wins = "224.0.0.9"; }),
         {"multicast WINS", "Please input valid WINS.", kWarning, IDC_DHCP_STATIC_WINS, true}},
        {with([](Entry& e) { e.dns = "250.0.0.1"; }),
         {"reserved DNS", "Please input valid DNS.", kWarning, IDC_DHCP_STATIC_DNS, true}},
        {with([](Entry& e) { e.domain = "my lab"; }),
         {"blank in the domain", "Invalid Domain Name!", kWarning, IDC_DHCP_STATIC_DOMAIN}},
    };
    // Every field editable, the domain name too.
    Set("dhcpd/poolkind", "2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.what);
        Show();
        FillEntry(c.typed);
        // As in the dynamic test, a known starting focus makes an unmoved one visible.
        staticPanel->GetDlgItem(IDC_DHCP_STATIC_FUNCTION)->SetFocus();
        SaveStatic();
        ASSERT_EQ(boxes, Lines{c.refusal.box});
        if (c.refusal.caption) EXPECT_EQ(boxCaptions.back(), c.refusal.caption);
        EXPECT_EQ(FocusedItem(staticPanel), c.refusal.focus ? c.refusal.focus : IDC_DHCP_STATIC_FUNCTION);
        if (c.refusal.firstField) EXPECT_TRUE(FocusOnFirstField(staticPanel, c.refusal.focus));
        EXPECT_TRUE(Enabled(staticPanel, IDC_DHCP_SAVE)) << "enabled again";
        EXPECT_EQ(Writes(), "");
        EXPECT_EQ(Calls().find("apAdvDHCP"), std::string::npos) << "nothing staged";
        ExpectEntries(DeviceEntries(), kEntries);
    }
}

TEST_F(DhcpPageTest, StaticSaveRefusesTheManagedDevicesOwnAddress) {
    // Only the application's idea of its current device changes; the emulated one stays at
    // kDevice. TearDown restores the text.
    theApp.m_strCurrentDevice = "192.168.0.50";
    Show();
    Entry e = kNewEntry;
    // No static entry has this address and it is valid in itself, so only the comparison with the
    // managed device can refuse it.
    e.ip = "192.168.0.50";
    FillEntry(e);
    SaveStatic();
    ASSERT_EQ(boxes, Lines{"Invalid IP address"});
    EXPECT_EQ(boxCaptions.back(), kWarning);
    EXPECT_TRUE(FocusOnFirstField(staticPanel, IDC_DHCP_STATIC_IP));
    EXPECT_EQ(Writes(), "");
}

TEST_F(DhcpPageTest, NewEntryIsAppendedWithItsMacInUpperCase) {
    Show();
    Entry typed = kNewEntry;
    // Typed in lower case, while the device is expected to store capitals.
    typed.mac = "00a0c50000aa";
    typed.gateway = "192.168.0.1";
    typed.domain = "office.lan";
    FillEntry(typed);
    SaveStatic();
    EXPECT_EQ(boxes, Lines{});
    Entry stored = typed;
    stored.mac = "00A0C50000AA";
    stored.wins = "0.0.0.0";
    stored.dns = "0.0.0.0";
    std::vector<Entry> expected = kEntries;
    expected.push_back(stored);
    ExpectEntries(DeviceEntries(), expected);
    // Read again: the list shows the new row, the editor waits for the next.
    ASSERT_EQ(staticPanel->m_wndList.GetItemCount(), 4);
    // Row 3 is the fourth, and column 2 is the MAC address.
    EXPECT_EQ(std::string(staticPanel->m_wndList.GetItemText(3, 2)), "00A0C50000AA");
    // An empty host name shows that the editor was reset after the save and does not keep the
    // entry just stored.
    EXPECT_EQ(Text(staticPanel, IDC_DHCP_STATIC_HOST), "");
}

TEST_F(DhcpPageTest, EditLoadsARowAndSaveReplacesIt) {
    Show();
    // The icon only loads the row into the editor. Nothing is written until the save.
    ClickIcon(CDhcpStaticPoolDlg::kEditColumn, 1);
    EXPECT_EQ(staticPanel->m_nEditIndex, 1);
    // "0.0.0.0" shows blank in the gateway, WINS and DNS controls.
    Entry loaded = kEntries[1];
    loaded.gateway = loaded.wins = loaded.dns = "";
    EXPECT_EQ(Fields(Editor()), Fields(loaded));

    SetText(staticPanel, IDC_DHCP_STATIC_HOST, "doorcam");
    SaveStatic();
    EXPECT_EQ(boxes, Lines{});
    std::vector<Entry> expected = kEntries;
    expected[1].name = "doorcam";
    ExpectEntries(DeviceEntries(), expected);
    // After the save the editor is back to new entries, so the next save would append and not
    // replace row 1 again.
    EXPECT_EQ(staticPanel->m_nEditIndex, kNewStaticEntry);
}

TEST_F(DhcpPageTest, UnchangedEditPassesTheDuplicateChecksThatTheSameNewEntryFails) {
    Show();
    // The row's own address and MAC are in the list, so the duplicate checks have to skip the row
    // that is being edited.
    ClickIcon(CDhcpStaticPoolDlg::kEditColumn, 2);
    SaveStatic();
    EXPECT_EQ(boxes, Lines{});
    ExpectEntries(DeviceEntries(), kEntries);
    // Proves that the save did write the row; an unchanged list alone would also fit a save that
    // did nothing.
    EXPECT_NE(Writes().find("dhcpd/static/entry[row=2]/ip=192.168.0.22"), std::string::npos);

    // The same data as a new entry: first its address, then its MAC.
    const struct {
        // The first case repeats both address and MAC, and the address is reported since it is
        // checked first. With the free address .40 the check gets as far as the MAC.
        const char* ip;
        const char* box;
    } cases[] = {{"192.168.0.22", kSameIp}, {"192.168.0.40", kSameMac}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Show();
        Entry again = kEntries[2];
        again.ip = c.ip;
        FillEntry(again);
        SaveStatic();
        EXPECT_EQ(boxes, Lines{c.box});
        EXPECT_EQ(Writes(), "");
    }
}

TEST_F(DhcpPageTest, DeleteIconAsksAndDeletesThatRowOnOk) {
    // Cancel runs first and leaves all three rows for the OK case, which keeps rows 0 and 2.
    const struct {
        int reply;
        std::vector<Entry> left;
    } cases[] = {{IDCANCEL, kEntries}, {IDOK, {kEntries[0], kEntries[2]}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply == IDOK ? "OK" : "Cancel");
        SetEntries(kEntries);
        // With 2 on the device, the pool kind of 1 among the writes of a confirmed delete shows up
        // as a change.
        Set("dhcpd/poolkind", "2");
        Show();
        // The answer is queued before the click, because the question is asked and answered while
        // the click's message is still being handled.
        replies.push_back(c.reply);
        ClickIcon(CDhcpStaticPoolDlg::kDeleteColumn, 1);
        ASSERT_EQ(boxes, Lines{kDeleteQuestion});
        EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OKCANCEL));
        ExpectEntries(DeviceEntries(), c.left);
        if (c.reply == IDOK) {
            // With the static panel's server control and pool kind 1.
            EXPECT_EQ(Writes(), "dhcpd/enable=1\ndhcpd/poolkind=1\ndhcpd/static/entry[row=1]=(deleted)\n");
            // The list was read again, and the nas entry has moved up from row 2 to row 1.
            EXPECT_EQ(staticPanel->m_wndList.GetItemCount(), 2);
        } else {
            EXPECT_EQ(Writes(), "");
        }
    }
}

TEST_F(DhcpPageTest, IconClicksOnAnEmptyRowOrOtherColumnsDoNothing) {
    Show();
    // A row of -1 is tried on both icon columns, and column 3 of an existing row is one that takes
    // no clicks.
    const struct {
        int column;
        int row;
    } clicks[] = {{CDhcpStaticPoolDlg::kEditColumn, -1}, {CDhcpStaticPoolDlg::kDeleteColumn, -1}, {3, 1}};
    for (const auto& c : clicks) ClickIcon(c.column, c.row);
    EXPECT_EQ(boxes, Lines{});
    EXPECT_EQ(staticPanel->m_nEditIndex, kNewStaticEntry);
    EXPECT_EQ(Writes(), "");
}

TEST_F(DhcpPageTest, TwentySixthEntryIsRefusedWhileAnEditOfTwentyFiveIsAccepted) {
    // Fills rows 0 to 24 and overwrites the fixture's three entries on the way.
    SetManyEntries(CDhcpStaticPoolDlg::kMaxEntries);
    Show();
    ASSERT_EQ(staticPanel->m_wndList.GetItemCount(), 25);
    // Neither the address .60 nor this MAC occurs among the 25, so only the full list can refuse
    // the entry.
    FillEntry({"extra", "00A0C50002AA", "192.168.0.60", "255.255.255.0", "", "", "", ""});
    staticPanel->GetDlgItem(IDC_DHCP_STATIC_FUNCTION)->SetFocus();
    SaveStatic();
    EXPECT_EQ(boxes, Lines{kListFull});
    EXPECT_EQ(boxCaptions.back(), kWarning);
    EXPECT_EQ(FocusedItem(staticPanel), IDC_DHCP_STATIC_FUNCTION);
    EXPECT_EQ(Writes(), "");

    Show();
    // Row 24 is the last of 25. Replacing it does not lengthen the list, so the limit must not
    // apply.
    ClickIcon(CDhcpStaticPoolDlg::kEditColumn, 24);
    SetText(staticPanel, IDC_DHCP_STATIC_HOST, "last");
    SaveStatic();
    EXPECT_EQ(boxes, Lines{});
    EXPECT_EQ(Value(EntryPath(24, "name").c_str()), "last");
    EXPECT_EQ(DeviceEntries().size(), 25u);
}

TEST_F(DhcpPageTest, AnAbandonedEditNeverMakesTheNextNewEntryReplaceARow) {
    // Edit row 2 (the third), then the list changes under the editor: a delete
    // of row 0, or simply a new showing.
    for (bool deleteFirst : {true, false}) {
        SCOPED_TRACE(deleteFirst ? "after a delete" : "after a new showing");
        FreshDevice();
        // A fourth row is needed so that row 2 still exists once row 0 is deleted. A stale edit
        // index of 2 would then silently overwrite this entry instead of failing.
        Set("dhcpd/static/entry[row=3]/name", "spare");
        Set("dhcpd/static/entry[row=3]/mac", "00A0C5000004");
        Set("dhcpd/static/entry[row=3]/ip", "192.168.0.23");
        Show();
        // Row 3 was given only three of its eight fields, so the expected list is taken from the
        // device and not written out here.
        const std::vector<Entry> before = DeviceEntries();
        ASSERT_EQ(before.size(), 4u);
        ClickIcon(CDhcpStaticPoolDlg::kEditColumn, 2);
        ASSERT_EQ(staticPanel->m_nEditIndex, 2);
        std::vector<Entry> expected = before;
        if (deleteFirst) {
            // The delete question has to find its answer ready when the icon is clicked.
            replies.push_back(IDOK);
            ClickIcon(CDhcpStaticPoolDlg::kDeleteColumn, 0);
            expected.erase(expected.begin());
        } else {
            Show();
        }
        // Both ways have to drop the edit. This marker decides whether the save below appends or
        // replaces.
        EXPECT_EQ(staticPanel->m_nEditIndex, kNewStaticEntry);
        FillEntry(kNewEntry);
        SaveStatic();
        EXPECT_EQ(boxes, deleteFirst ? Lines{kDeleteQuestion} : Lines{});
        Entry stored = kNewEntry;
        stored.gateway = stored.wins = stored.dns = "0.0.0.0";
        // The new entry belongs at the end, behind every row that was there before.
        expected.push_back(stored);
        ExpectEntries(DeviceEntries(), expected);
    }
}

TEST_F(DhcpPageTest, CurrentIpListTabListsTheLeases) {
    // Lease indexes start at 1, unlike the rows of the static pool's entries. A static lease has
    // no time.
    const DeviceValue leases[] = {
        {"dhcpd/leases/dynamic[index=1]/name", "laptop"},   {"dhcpd/leases/dynamic[index=1]/mac", "001122334455"},
        {"dhcpd/leases/dynamic[index=1]/ip", "192.168.0.100"}, {"dhcpd/leases/dynamic[index=1]/time", "23:59:10"},
        {"dhcpd/leases/dynamic[index=2]/name", "phone"},    {"dhcpd/leases/dynamic[index=2]/mac", "0011223344AA"},
        {"dhcpd/leases/dynamic[index=2]/ip", "192.168.0.101"}, {"dhcpd/leases/dynamic[index=2]/time", "00:10:00"},
        {"dhcpd/leases/static[index=1]/name", "printer"},   {"dhcpd/leases/static[index=1]/mac", "00A0C5000001"},
        {"dhcpd/leases/static[index=1]/ip", "192.168.0.20"},
    };
    for (const DeviceValue& v : leases) Set(v.path, v.value);
    Show();
    // The third tab is the lease list; its leases are fetched when the tab is selected.
    SelectTab(2);
    CDhcpCurrentListDlg* current = page->m_pCurrentList;
    EXPECT_EQ(page->m_pCurrentPanel, current);
    EXPECT_TRUE(Shown(current));
    EXPECT_FALSE(Shown(dynamicPanel));
    // The columns are index, name, MAC, IP address and time. The static list ends before the time,
    // which gives it four columns against five.
    const Lines dynamicRows[] = {{"1", "laptop", "001122334455", "192.168.0.100", "23:59:10"},
                                 {"2", "phone", "0011223344AA", "192.168.0.101", "00:10:00"}};
    ASSERT_EQ(current->m_wndDynamicLeases.GetItemCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(std::string(current->m_wndDynamicLeases.GetItemText(row, column)), dynamicRows[row][column]);
    ASSERT_EQ(current->m_wndStaticLeases.GetItemCount(), 1);
    const Lines staticRow = {"1", "printer", "00A0C5000001", "192.168.0.20"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(std::string(current->m_wndStaticLeases.GetItemText(0, column)), staticRow[column]);
    EXPECT_EQ(current->m_wndStaticLeases.GetHeaderCtrl()->GetItemCount(), 4);
    EXPECT_EQ(current->m_wndDynamicLeases.GetHeaderCtrl()->GetItemCount(), 5);

    // Another tab hides the list; coming back fetches the leases again.
    SelectTab(1);
    EXPECT_TRUE(Shown(staticPanel));
    EXPECT_FALSE(Shown(current));
    // Added while the lease list is hidden. A count of 2 on return can only come from a new fetch;
    // one name is enough to make a lease.
    Set("dhcpd/leases/static[index=2]/name", "scanner");
    SelectTab(2);
    EXPECT_EQ(current->m_wndStaticLeases.GetItemCount(), 2);
}

TEST_F(DhcpPageTest, LeaseRefreshThatFailsShowsTheLibrarysMessage) {
    // A failure at the start comes with an empty message here, and the status then shows the text
    // for a time-out. A failure in the completion brings its own message, which is shown as it is.
    const struct {
        const char* what;
        bool atStart;
        const char* message;
        const char* status;
    } cases[] = {
        {"at its start", true, "", "No response from the device (time-out)"},
        {"in its completion", false, "Lease table unavailable", "Lease table unavailable"},
    };
    Show();
    SelectTab(2);
    // The list must hold something first, or the empty lists expected below would prove nothing.
    ASSERT_GT(page->m_pCurrentList->m_wndDynamicLeases.GetItemCount(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tab is left so that selecting it again starts a fetch. The failure is armed only
        // after that, to meet the lease request and no other.
        SelectTab(0);
        apEmuFailNext(AP_ERR_TIMEOUT, c.message, c.atStart);
        SelectTab(2);
        EXPECT_EQ(std::string(StatusText()), c.status);
        // Both lists are emptied on failure, so old leases are not taken for current ones.
        EXPECT_EQ(page->m_pCurrentList->m_wndDynamicLeases.GetItemCount(), 0);
        EXPECT_EQ(page->m_pCurrentList->m_wndStaticLeases.GetItemCount(), 0);
    }
}

TEST_F(DhcpPageTest, ReadThatFailsKeepsTheFormAndTheBusyStateEndsOnTimerOne) {
    Show();
    // The device now differs from the form. If the failed read still reached the panel, the start
    // address would turn into .120.
    Set("dhcpd/dynamic/start", "192.168.0.120");
    apEmuFailNext(AP_ERR_TIMEOUT, "No answer from the DHCP server", FALSE);
    // The test drives the page's timers.
    std::vector<std::pair<UINT_PTR, UINT>> timers;
    // Records only the timers of the page's own window. Returning the id tells the caller that the
    // timer was set, and the busy state then lasts until the test sends the timer message.
    AfxSetTimerSeam([&](HWND window, UINT_PTR id, UINT elapse) {
        if (window == page->m_hWnd) timers.emplace_back(id, elapse);
        return id;
    });
    // Done by hand instead of through Show, which would end the busy state before it can be
    // examined.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    // The lambda refers to a local vector, so it is removed as soon as the timers have been
    // collected.
    AfxSetTimerSeam(nullptr);
    // Exactly one timer may be started: id 1, after 500 milliseconds.
    ASSERT_EQ(timers, (std::vector<std::pair<UINT_PTR, UINT>>{{1, 500}}));
    // No OnReadComplete: the form and the pending flags stay.
    EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_START), "192.168.0.100");
    // The server control and the dynamic pool share one flag word, and both bits are still set
    // because neither part arrived.
    EXPECT_EQ(page->m_nPendingReads, CDhcpServerDlg::kServerControlPending | CDhcpServerDlg::kDynamicPoolPending);
    EXPECT_EQ(std::string(StatusText()), "No answer from the DHCP server");
    // While the page is busy the whole frame takes no input. Timer 1 is what enables it again,
    // also after a read that failed.
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_bBusy, 1);
    page->SendMessage(WM_TIMER, 1);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_bBusy, 0);
    // Ending the busy state must not wipe the failure's message from the status bar.
    EXPECT_EQ(std::string(StatusText()), "No answer from the DHCP server");
}

TEST_F(DhcpPageTest, SynchronousSaveThatFailsLeavesTheDeviceAndTheReadShowsItsValues) {
    Show();
    FillPool({"192.168.0.150", "40", "255.255.255.0", "", "", "", "corp", "7200"});
    // Only the next request fails, here in its completion. That is the set request, so the read
    // after it succeeds.
    apEmuFailNext(AP_ERR_TIMEOUT, "Set refused", FALSE);
    SaveDynamic();
    EXPECT_EQ(boxes, Lines{});
    // The request carries the server control and the pool together, so its failure leaves none of
    // the values written.
    EXPECT_EQ(Writes(), "");
    EXPECT_EQ(Value("dhcpd/dynamic/start"), "192.168.0.100");
    EXPECT_EQ(Value("dhcpd/dynamic/lease"), "86400");
    // The re-read shows the device's values, and its status text replaced the failure's.
    EXPECT_EQ(Address(dynamicPanel, IDC_DHCP_POOL_START), "192.168.0.100");
    // The typed 7200 is gone: the read after the failed save puts the device's 86400 back into the
    // form.
    EXPECT_EQ(Text(dynamicPanel, IDC_DHCP_POOL_LEASE), "86400");
    EXPECT_EQ(Text(dynamicPanel, IDC_DHCP_POOL_DOMAIN), "office.lan");
    EXPECT_EQ(std::string(StatusText()), "Success");
}

}  // namespace
