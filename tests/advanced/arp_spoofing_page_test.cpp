// The ARP spoofing prevention page inside the configuration window, against
// an emulated device: the read, the switch rules, the gateways added,
// edited and deleted with Add's refusals, Delete All, Save, and the
// device's failures.
#include "PageWindowFixture.h"

#include "ArpSpoofingDlg.h"

namespace {

// The emulator calls here take this address, and the base fixture gets it too, so a device removed
// and recreated under it is the one the page reads next.
const char kDevice[] = "127.0.0.82";
const char kWarning[] = "Warning";
const char kError[] = "Error";
const char kInvalidMac[] = "Please input valid MAC Address.";
const char kIpListed[] = "The IP Address has already been added in the list!";
const char kMacListed[] = "The MAC Address has already been added in the list!";

// Equality is an exact string match, so "00a0c50000aa" and "00A0C50000AA" differ. The upper-case
// checks depend on that.
struct Gateway {
    std::string ip;
    std::string mac;
    bool operator==(const Gateway& other) const { return ip == other.ip && mac == other.mac; }
};
using Gateways = std::vector<Gateway>;

// Lets a failed comparison print gateways as ip/mac instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Gateway& g) { return out << g.ip << "/" << g.mac; }

const Gateways kThree = {
    {"192.168.0.1", "00A0C5000001"}, {"192.168.0.2", "00A0C5000002"}, {"192.168.0.3", "00A0C5000003"}};

Gateways Many(int count) {
    Gateways gateways;
    for (int i = 1; i <= count; ++i) {
        char mac[16];
        std::snprintf(mac, sizeof mac, "00A0C50000%02X", i);
        gateways.push_back({"10.0.0." + std::to_string(i), mac});
    }
    return gateways;
}

// Device indexes start at 1, while list rows and vector positions start at 0, so row 1 is
// "arp/gateway[index=2]/...".
std::string GatewayPath(int index, const char* leaf) {
    return "arp/gateway[index=" + std::to_string(index) + "]/" + leaf;
}

// Tests prepare the device with Set() and SetGateways(), call Show() so the page reads it, then
// drive the controls. Results are compared on both sides: DeviceGateways() for what was stored,
// ListedGateways() for what the page displays.
class ArpPageTest : public PageWindowFixture {
protected:
    ArpPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        // A page of another type gives null here, and the assertion below then ends the test
        // before anything dereferences it.
        page = dynamic_cast<CArpSpoofingDlg*>(ViewPage(&CZRX4410View::m_pArpSpoofingPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // The switch starts on, so tests that do not set it themselves find the form open after
        // Show().
        Set("arp/enable", "1");
    }
    // ASSERT_TRUE returns from this helper alone. The test is marked failed, but the caller
    // carries on.
    void Set(const std::string& path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value.c_str())) << path;
    }
    // Writes entries 1 to n and leaves higher ones alone, so a test that needs a shorter list must
    // recreate the device first.
    void SetGateways(const Gateways& gateways) {
        for (size_t i = 0; i < gateways.size(); ++i) {
            Set(GatewayPath(static_cast<int>(i) + 1, "ip"), gateways[i].ip);
            Set(GatewayPath(static_cast<int>(i) + 1, "mac"), gateways[i].mac);
        }
    }
    // Walks up from index 1 and stops at the first one without an ip. Entries behind a gap would
    // not be seen, so comparisons after a delete also prove that the remaining entries moved up.
    Gateways DeviceGateways() const {
        Gateways gateways;
        // With no buffer the call serves as a probe: a negative result ends the walk.
        for (int index = 1; apEmuGetValue(kDevice, GatewayPath(index, "ip").c_str(), nullptr, 0) >= 0; ++index)
            gateways.push_back({Value(GatewayPath(index, "ip").c_str()), Value(GatewayPath(index, "mac").c_str())});
        return gateways;
    }
    // Takes the address columns alone; column 0 holds the index and is checked separately.
    Gateways ListedGateways() const {
        Gateways gateways;
        for (int row = 0; row < page->m_wndList.GetItemCount(); ++row)
            gateways.push_back({page->m_wndList.GetItemText(row, 1).GetString(),
                                page->m_wndList.GetItemText(row, 2).GetString()});
        return gateways;
    }
    // Captions recorded so far are dropped, so a later comparison sees just the boxes the test
    // itself causes.
    void Show() {
        Reshow(page);
        boxCaptions.clear();
    }
    void Finish() { FinishRequests(); }
    // Fills the form without submitting it. An empty ip stands for a blank address control.
    void Type(const char* ip, const char* mac) {
        PutAddress(page->GetDlgItem(IDC_ARP_IP), ip);
        SetText(page, IDC_ARP_MAC, mac);
    }
    // Waits for the requests to finish, so assertions that follow see the settled state. Tests
    // that look at the state in between use Click() directly.
    void Add() {
        Click(page, IDC_ARP_ADD);
        Finish();
    }
    // Sends the list's own notification, column in wParam and row in lParam, so no mouse position
    // is needed.
    void ClickIcon(int column, int row) {
        page->SendMessage(WM_LIST_ICON_CLICKED, column, row);
        Finish();
    }
    void SelectSwitch(int index) {
        CWnd* list = page->GetDlgItem(IDC_ARP_SWITCH);
        // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent by hand. It comes
        // second so that its handler finds the new selection.
        list->SendMessage(CB_SETCURSEL, index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARP_SWITCH, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
    }
    static bool Enabled(CWnd* window, int id) { return window->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    std::string Address() const {
        CWnd* control = page->GetDlgItem(IDC_ARP_IP);
        return IsBlankAddress(control) ? std::string() : ShownAddress(control);
    }
    // The qualification is needed because this overload hides the base one of the same name.
    int ImageOf(int row, int column) const { return PageWindowFixture::ImageOf(page->m_wndList, row, column); }
    // Counts list reads in the call journal. Tests that expect 0 after Show() rely on the read
    // made by Show() no longer being in it.
    int Reads() const {
        int reads = 0;
        for (const std::string& call : testing_support::JournalLines(&apEmuCallJournal))
            if (call == "apAdvARPGetList") ++reads;
        return reads;
    }

    // Borrowed from the view in SetUp(); the fixture does not delete it.
    CArpSpoofingDlg* page = nullptr;
};

TEST_F(ArpPageTest, ReadListsTheGateways) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x3000A);
    EXPECT_EQ(page->m_strPagePath, "Advanced \\ARP Spoofing Prevention");
    CGridListCtrl& list = page->m_wndList;
    EXPECT_EQ(ColumnsOf(list), (std::vector<ShownColumn>{{"Index", 0, LVCFMT_LEFT},
                                                         {"Gateway IP Address", 130, LVCFMT_LEFT},
                                                         {"Gateway MAC Address", 130, LVCFMT_LEFT},
                                                         {"Edit", 60, LVCFMT_LEFT},
                                                         {"Delete", 60, LVCFMT_LEFT}}));
    // Just columns 3 and 4, Edit and Delete, react to clicks.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.IsClickColumn(i) != FALSE, i >= 3) << i;
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_SUBITEMIMAGES);
    // Twelve hex digits without separators make a full MAC address.
    EXPECT_EQ(page->SendDlgItemMessage(IDC_ARP_MAC, EM_GETLIMITTEXT), 12);

    // Eight gateways with the switch off show that rows are listed regardless of the switch. The
    // empty case comes after them, so rows left over from the previous read would be noticed.
    const struct {
        const char* enable;
        Gateways gateways;
    } cases[] = {{"1", kThree}, {"0", Many(8)}, {"1", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gateways.size());
        // Without a fresh device the eight entries would survive into the empty case, since
        // SetGateways() removes nothing.
        apEmuRemoveDevice(kDevice);
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        Set("arp/enable", c.enable);
        SetGateways(c.gateways);
        Show();
        // The list position equals the device value: "0" selects entry 0, "1" entry 1.
        EXPECT_EQ(page->SendDlgItemMessage(IDC_ARP_SWITCH, CB_GETCURSEL), std::atoi(c.enable));
        EXPECT_EQ(ListedGateways(), c.gateways);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            EXPECT_EQ(std::string(list.GetItemText(row, 0)), std::to_string(row + 1)) << "the entry's index";
            EXPECT_EQ(ImageOf(row, 3), 0);
            EXPECT_EQ(ImageOf(row, 4), 1);
        }
        EXPECT_EQ(Text(page, IDC_ARP_COUNT), "Total Entries: " + std::to_string(c.gateways.size()));
    }
}

TEST_F(ArpPageTest, TheSwitchRulesFollowTheSwitchAndTheRows) {
    // The form follows the switch. Add and Clear also need fewer than eight rows, so 7 leaves them
    // open and 8 closes them. Delete All needs the switch on and at least one row.
    const struct {
        const char* enable;
        int rows;
        bool form, add, deleteAll;
    } cases[] = {
        {"1", 0, true, true, false}, {"1", 3, true, true, true},  {"1", 7, true, true, true},
        {"1", 8, true, false, true}, {"0", 3, false, false, false}, {"0", 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.enable) + " with " + std::to_string(c.rows));
        apEmuRemoveDevice(kDevice);
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        Set("arp/enable", c.enable);
        SetGateways(Many(c.rows));
        Show();
        EXPECT_EQ(Enabled(page, IDC_ARP_IP), c.form);
        EXPECT_EQ(Enabled(page, IDC_ARP_MAC), c.form);
        EXPECT_EQ(Enabled(page, IDC_ARP_ADD), c.add);
        EXPECT_EQ(Enabled(page, IDC_ARP_CLEAR), c.add);
        EXPECT_EQ(Enabled(page, IDC_ARP_DELETE_ALL), c.deleteAll);
        EXPECT_TRUE(Enabled(page, IDC_ARP_LIST));
    }
    // Choosing in the list applies the rules; nothing is written.
    SelectSwitch(CArpSpoofingDlg::kEnable);
    // The last case left the switch off and no rows, so these controls were closed until the
    // selection changed.
    EXPECT_TRUE(Enabled(page, IDC_ARP_IP));
    EXPECT_TRUE(Enabled(page, IDC_ARP_ADD));
    SelectSwitch(CArpSpoofingDlg::kDisable);
    EXPECT_FALSE(Enabled(page, IDC_ARP_MAC));
    EXPECT_FALSE(Enabled(page, IDC_ARP_ADD));
    // A changed selection stays in the page until Save or Add sends it.
    EXPECT_EQ(Writes(), "");
}

TEST_F(ArpPageTest, AddAppendsAGatewayInUpperCase) {
    SetGateways(kThree);
    Show();
    Type("192.168.0.10", "00a0c50000aa");
    Add();
    EXPECT_TRUE(boxes.empty());
    Gateways expected = kThree;
    expected.push_back({"192.168.0.10", "00A0C50000AA"});
    EXPECT_EQ(DeviceGateways(), expected);
    EXPECT_EQ(ListedGateways(), expected) << "read again";
    EXPECT_EQ(Text(page, IDC_ARP_COUNT), "Total Entries: 4");
    EXPECT_EQ(Value("arp/enable"), "1") << "the switch goes with it";
    EXPECT_EQ(Address(), "");
    EXPECT_EQ(Text(page, IDC_ARP_MAC), "");
    // A successful Add puts the form back into its adding state, with no write outstanding.
    EXPECT_EQ(page->m_nEditIndex, CArpSpoofingDlg::kNoEditRow);
    EXPECT_EQ(page->m_nPendingWrite, 0);
}

TEST_F(ArpPageTest, EditReplacesTheRowAndTakesItsOwnAddresses) {
    SetGateways(kThree);
    Show();
    // Row 1 is the second gateway, which the device keeps at index 2.
    ClickIcon(CArpSpoofingDlg::kEditColumn, 1);
    EXPECT_EQ(page->m_nEditIndex, 1);
    EXPECT_EQ(Address(), "192.168.0.2");
    EXPECT_EQ(Text(page, IDC_ARP_MAC), "00A0C5000002");
    // Its own unchanged IP and MAC address are no duplicates.
    Add();
    EXPECT_TRUE(boxes.empty());
    // The values did not change, so the device's content cannot show that a write took place; the
    // journal can.
    EXPECT_NE(Writes().find("arp/gateway[index=2]/ip=192.168.0.2"), std::string::npos) << Writes();
    EXPECT_EQ(DeviceGateways(), kThree);

    ClickIcon(CArpSpoofingDlg::kEditColumn, 2);
    Type("192.168.0.33", "00A0C5000033");
    Add();
    Gateways expected = kThree;
    expected[2] = {"192.168.0.33", "00A0C5000033"};
    EXPECT_EQ(DeviceGateways(), expected);
    EXPECT_EQ(ListedGateways(), expected);
    EXPECT_EQ(page->m_nEditIndex, CArpSpoofingDlg::kNoEditRow);
    // The form keeps an edited row across a read.
    ClickIcon(CArpSpoofingDlg::kEditColumn, 0);
    Show();
    EXPECT_EQ(page->m_nEditIndex, 0);
    EXPECT_EQ(Address(), "192.168.0.1");
    // Nothing happens without a row.
    page->SendMessage(WM_LIST_ICON_CLICKED, CArpSpoofingDlg::kEditColumn, -1);
    // Row -1 must leave the running edit of row 0 untouched.
    EXPECT_EQ(page->m_nEditIndex, 0);
}

TEST_F(ArpPageTest, DeleteRemovesTheRowWithoutConfirmation) {
    SetGateways(kThree);
    Show();
    // An edit is open on row 2 when row 1 is deleted. The edited gateway moves up to row 1, so a
    // kept edit index would point past the end; the page ends the edit instead.
    ClickIcon(CArpSpoofingDlg::kEditColumn, 2);
    ClickIcon(CArpSpoofingDlg::kDeleteColumn, 1);
    EXPECT_TRUE(boxes.empty());
    const Gateways expected = {kThree[0], kThree[2]};
    EXPECT_EQ(DeviceGateways(), expected);
    EXPECT_EQ(ListedGateways(), expected);
    EXPECT_EQ(page->m_nEditIndex, CArpSpoofingDlg::kNoEditRow);
    EXPECT_EQ(Address(), "");
}

TEST_F(ArpPageTest, DeleteAllDeletesEveryRowAfterTheConfirmation) {
    SetGateways(kThree);
    Show();
    // Answers the first confirmation with Cancel. The second click finds no queued reply, and the
    // deletion goes ahead.
    replies.push_back(IDCANCEL);
    Click(page, IDC_ARP_DELETE_ALL);
    EXPECT_EQ(boxes, std::vector<std::string>{"Are you sure delete all the rules?"});
    EXPECT_EQ(boxCaptions, std::vector<std::string>{kWarning});
    // The low four bits hold the button set; the mask drops icon and other flags.
    EXPECT_EQ(boxTypes.back() & 0xF, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(DeviceGateways(), kThree);
    EXPECT_EQ(apEmuPendingCount(), 0);

    // The delay holds a request back long enough to inspect the page in the middle of the
    // deletion.
    apEmuSetDelay(50);
    Click(page, IDC_ARP_DELETE_ALL);
    // Of three rows, the first two are gone when the click returns and the third waits for
    // Finish().
    EXPECT_EQ(DeviceGateways(), Gateways{kThree[2]}) << "two written at once";
    EXPECT_EQ(apEmuPendingCount(), 1) << "the last one on its way";
    Finish();
    EXPECT_EQ(DeviceGateways(), Gateways{});
    EXPECT_EQ(ListedGateways(), Gateways{});
    EXPECT_EQ(Text(page, IDC_ARP_COUNT), "Total Entries: 0");
}

TEST_F(ArpPageTest, DeleteAllGoesOnPastAFailingWrite) {
    SetGateways(kThree);
    Show();
    // The device no longer has the second gateway as the list shows it.
    Set(GatewayPath(2, "mac"), "00A0C50000FF");
    // The list still shows 00A0C5000002 for this gateway, so its delete no longer matches the
    // device and is refused.
    apEmuSetDelay(50);
    Click(page, IDC_ARP_DELETE_ALL);
    char text[256] = {0};
    // The expected text comes from the library, so the test does not repeat its wording.
    apSnmpGetErrorMsg(AP_ERR_BAD_VALUE, text);
    EXPECT_EQ(StatusText(), text);
    Finish();
    // The first and third gateways are gone, and the refused one now sits at index 1. The list
    // shows its current MAC address, which proves a read after the last write.
    EXPECT_EQ(DeviceGateways(), (Gateways{{"192.168.0.2", "00A0C50000FF"}}));
    EXPECT_EQ(ListedGateways(), DeviceGateways());
}

TEST_F(ArpPageTest, SaveWritesTheSwitchWithoutARead) {
    Set("arp/enable", "0");
    SetGateways(kThree);
    Show();
    SelectSwitch(CArpSpoofingDlg::kEnable);
    // A gateway typed but not added must not be written by Save, though the form is cleared.
    Type("192.168.0.40", "00A0C5000040");
    Click(page, IDC_ARP_SAVE);
    // Checked before Finish(), because completion resets it to 0.
    EXPECT_EQ(page->m_nPendingWrite, CArpSpoofingDlg::kPendingSwitch);
    Finish();
    EXPECT_EQ(Value("arp/enable"), "1");
    EXPECT_EQ(DeviceGateways(), kThree);
    EXPECT_EQ(Reads(), 0);
    EXPECT_EQ(page->m_nPendingWrite, 0);
    EXPECT_EQ(Address(), "") << "the form cleared";
    EXPECT_EQ(StatusText(), "Success");
}

// Each case is refused with one box. An invalid IP address is blanked, while a duplicate one stays
// in the form. MAC text stays in upper case even when refused: "01a0c5000010" becomes
// "01A0C5000010". That address fails because its first byte is odd, which marks a group address;
// others are all zeros, one digit short, or hold a G.
TEST_F(ArpPageTest, AddRefusesWithTextCaptionAndFocus) {
    const struct {
        const char* ip;
        const char* mac;
        const char* text;
        const char* caption;
        int focus;
        const char* ipAfter;
        const char* macAfter;
    } cases[] = {
        {"", "00A0C5000010", "Please Input IP Address!", kWarning, IDC_ARP_IP, "", "00A0C5000010"},
        {"224.0.0.1", "00A0C5000010", "Invalid IP Address.", kWarning, IDC_ARP_IP, "", "00A0C5000010"},
        {"10.0.0.255", "00A0C5000010", "Invalid IP Address.", kWarning, IDC_ARP_IP, "", "00A0C5000010"},
        {"192.168.0.2", "00A0C5000010", kIpListed, kWarning, IDC_ARP_IP, "192.168.0.2", "00A0C5000010"},
        {"192.168.0.10", "", "Please Input MAC Address!", kWarning, IDC_ARP_MAC, "192.168.0.10", ""},
        {"192.168.0.10", "000000000000", kInvalidMac, kError, IDC_ARP_MAC, "192.168.0.10", "000000000000"},
        {"192.168.0.10", "01a0c5000010", kInvalidMac, kError, IDC_ARP_MAC, "192.168.0.10", "01A0C5000010"},
        {"192.168.0.10", "00A0C500001", kInvalidMac, kError, IDC_ARP_MAC, "192.168.0.10", "00A0C500001"},
        {"192.168.0.10", "00A0C500001G", kInvalidMac, kError, IDC_ARP_MAC, "192.168.0.10", "00A0C500001G"},
        {"192.168.0.10", "00a0c5000003", kMacListed, kWarning, IDC_ARP_MAC, "192.168.0.10", "00A0C5000003"},
        // A MAC that the device lists in the other letter case.
        {"192.168.0.10", "00A0C50000BB", kMacListed, kWarning, IDC_ARP_MAC, "192.168.0.10", "00A0C50000BB"},
    };
    Gateways listed = kThree;
    // Stored in lower case on purpose: typing 00A0C50000BB must still count as a duplicate, so the
    // comparison has to ignore case.
    listed.push_back({"192.168.0.4", "00a0c50000bb"});
    SetGateways(listed);
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " " + c.mac);
        // Emptied per case so that exactly one box is expected. The form needs no reset, since
        // Type() overwrites both fields.
        boxes.clear();
        boxCaptions.clear();
        Type(c.ip, c.mac);
        Add();
        EXPECT_EQ(boxes, std::vector<std::string>{c.text});
        EXPECT_EQ(boxCaptions, std::vector<std::string>{c.caption});
        EXPECT_EQ(FocusedItem(page), c.focus);
        // The address control has several fields, so focus on the control alone does not say where
        // typing starts.
        if (c.focus == IDC_ARP_IP) EXPECT_TRUE(FocusOnFirstField(page, IDC_ARP_IP));
        EXPECT_EQ(Address(), c.ipAfter);
        EXPECT_EQ(Text(page, IDC_ARP_MAC), c.macAfter);
        EXPECT_EQ(Writes(), "") << "nothing written";
        EXPECT_EQ(DeviceGateways(), listed);
    }
}

TEST_F(ArpPageTest, ClearingTheFormEndsAnEdit) {
    // Edit, Clear, Add adds a gateway; the edited one stays.
    SetGateways(kThree);
    Show();
    ClickIcon(CArpSpoofingDlg::kEditColumn, 0);
    // Had the edit survived Clear, the Add below would replace the first gateway instead of
    // appending a fourth.
    Click(page, IDC_ARP_CLEAR);
    EXPECT_EQ(page->m_nEditIndex, CArpSpoofingDlg::kNoEditRow);
    Type("192.168.0.50", "00A0C5000050");
    Add();
    Gateways expected = kThree;
    expected.push_back({"192.168.0.50", "00A0C5000050"});
    EXPECT_EQ(DeviceGateways(), expected);

    // With eight gateways Edit opens Add and Clear; Clear closes them again.
    apEmuRemoveDevice(kDevice);
    ASSERT_TRUE(apEmuCreateDevice(kDevice));
    Set("arp/enable", "1");
    SetGateways(Many(8));
    Show();
    EXPECT_FALSE(Enabled(page, IDC_ARP_ADD));
    ClickIcon(CArpSpoofingDlg::kEditColumn, 3);
    // An edit replaces a row and does not lengthen the list, so the limit of eight does not apply
    // while it is open.
    EXPECT_TRUE(Enabled(page, IDC_ARP_ADD));
    EXPECT_TRUE(Enabled(page, IDC_ARP_CLEAR));
    Click(page, IDC_ARP_CLEAR);
    EXPECT_FALSE(Enabled(page, IDC_ARP_ADD));
    EXPECT_FALSE(Enabled(page, IDC_ARP_CLEAR));
    // An edit on a full list is still saved.
    ClickIcon(CArpSpoofingDlg::kEditColumn, 3);
    Type("10.0.0.44", "00A0C5000044");
    Add();
    EXPECT_EQ(DeviceGateways()[3], (Gateway{"10.0.0.44", "00A0C5000044"}));
    // Once the edit is saved, the list still has eight rows and the limit closes Add again.
    EXPECT_FALSE(Enabled(page, IDC_ARP_ADD));
}

TEST_F(ArpPageTest, DeviceFailuresShowTheLibrarysMessage) {
    SetGateways(kThree);
    Show();
    // A failing write: no read follows.
    Type("192.168.0.10", "00A0C5000010");
    // With FALSE the request starts and its answer fails with the given text. With TRUE, used
    // below, it fails at the start, and the message is looked up from the code.
    apEmuFailNext(77, "device busy", FALSE);
    Add();
    EXPECT_EQ(StatusText(), "device busy");
    EXPECT_EQ(Reads(), 0);
    EXPECT_EQ(DeviceGateways(), kThree);
    EXPECT_EQ(ListedGateways(), kThree);

    // A write that cannot start.
    apEmuFailNext(1234, nullptr, TRUE);
    ClickIcon(CArpSpoofingDlg::kDeleteColumn, 0);
    char text[256] = {0};
    apSnmpGetErrorMsg(1234, text);
    EXPECT_EQ(StatusText(), text);
    // Still 0 over both failures, as neither write led to a read.
    EXPECT_EQ(Reads(), 0);

    // A failing read.
    apEmuFailNext(78, "no answer", FALSE);
    // Showing the page again starts a read, which meets the failure prepared above.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    Finish();
    EXPECT_EQ(StatusText(), "no answer");
}

}  // namespace
