// The LAN page inside the configuration window, against an emulated device:
// the read, the address mode, the checks of a save and the record written.
#include "PageWindowFixture.h"

#include "LanDlg.h"

namespace {

// The address goes to the fixture's constructor and into each apEmuSetValue call below; the two
// must name one device.
const char kDevice[] = "127.0.0.61";

using Lines = std::vector<std::string>;

// One box holds all three lines, so the text is compared whole, line feeds included.
const char kHostBitsZero[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 0.\n"
    "Please enter a valid combination of IP address and subnet mask.";

// The device's LAN settings, as its configuration holds them.
struct LanState {
    const char* mode;  // 1 static, 2 DHCP
    const char* ip;
    const char* netmask;
    // "N/A" and an empty text both appear as a blank control.
    const char* gateway;
    const char* dns;
};

// The baseline that SetUp stores; a refused save must leave exactly this record on the device.
const LanState kStaticDevice = {"1", "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.53"};

// What the page's controls show; an empty text is a blank control.
struct LanFields {
    // The list index, one less than the device's number: 0 for "1" static, 1 for "2" DHCP.
    int mode;
    const char* ip;
    const char* netmask;
    const char* gateway;
    const char* dns;
};

// The helpers form a cycle: SetDevice stores settings, Show has the page read them, Fill types new
// ones, Save sends them. Without Show the controls would keep the texts of the read before.
class LanPageTest : public PageWindowFixture {
protected:
    LanPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        // The cast is not checked at run time, so the view member and the class must name the same
        // page.
        page = static_cast<CLanDlg*>(ViewPage(&CZRX4410View::m_pLanPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x20002);
        SetDevice(kStaticDevice);
    }
    // A failed ASSERT returns from this helper only; the calling test runs on with the device
    // partly set, though it counts as failed.
    void SetDevice(const LanState& s) {
        ASSERT_TRUE(apEmuSetValue(kDevice, "wan/rg/inf[id=1]/mode", s.mode));
        ASSERT_TRUE(apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/ip", s.ip));
        ASSERT_TRUE(apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/netmask", s.netmask));
        ASSERT_TRUE(apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/gateway", s.gateway));
        ASSERT_TRUE(apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/dns", s.dns));
    }
    // Each showing reads the device again.
    void Show() { Reshow(page); }
    void ExpectDevice(const LanState& s) const {
        EXPECT_EQ(Value("wan/rg/inf[id=1]/mode"), s.mode);
        EXPECT_EQ(Value("wan/rg/inf[id=1]/static/ip"), s.ip);
        EXPECT_EQ(Value("wan/rg/inf[id=1]/static/netmask"), s.netmask);
        EXPECT_EQ(Value("wan/rg/inf[id=1]/static/gateway"), s.gateway);
        EXPECT_EQ(Value("wan/rg/inf[id=1]/static/dns"), s.dns);
    }
    CWnd* Item(int id) const { return page->GetDlgItem(id); }
    // IPM_ISBLANK is nonzero when the fields of the address control are all empty, a state
    // distinct from 0.0.0.0.
    bool Blank(int id) const { return Item(id)->SendMessage(IPM_ISBLANK) != 0; }
    void Put(int id, const char* text) { PutAddress(Item(id), text); }
    std::string Shown(int id) const { return ShownAddress(Item(id)); }
    void SelectMode(int index) {
        Item(IDC_LAN_ADDRESS_MODE)->SendMessage(CB_SETCURSEL, index);
        // CB_SETCURSEL does not notify the parent, so without this CBN_SELCHANGE sent by hand the
        // page would leave its address controls as they were.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAN_ADDRESS_MODE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(Item(IDC_LAN_ADDRESS_MODE)->m_hWnd));
    }
    void Fill(const LanFields& f) {
        SelectMode(f.mode);
        Put(IDC_LAN_IP_ADDRESS, f.ip);
        Put(IDC_LAN_SUBNET_MASK, f.netmask);
        Put(IDC_LAN_GATEWAY, f.gateway);
        Put(IDC_LAN_DNS, f.dns);
    }
    void Save() {
        Click(page, IDC_LAN_SAVE);
        // Completes the request that the click started; without it the device could still hold the
        // old record when compared.
        FinishRequests();
    }
    void ExpectFields(const LanFields& f) const {
        EXPECT_EQ(Item(IDC_LAN_ADDRESS_MODE)->SendMessage(CB_GETCURSEL), f.mode);
        const struct {
            int id;
            const char* text;
        } rows[] = {{IDC_LAN_IP_ADDRESS, f.ip},
                    {IDC_LAN_SUBNET_MASK, f.netmask},
                    {IDC_LAN_GATEWAY, f.gateway},
                    {IDC_LAN_DNS, f.dns}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.id);
            EXPECT_EQ(Blank(row.id), *row.text == 0);
            // An empty expected text means a blank control, so the shown address is compared only
            // for rows that have a text.
            if (*row.text) EXPECT_EQ(Shown(row.id), row.text);
            // The four address controls are enabled in static mode and disabled under DHCP, after
            // a read as well as after a pick.
            EXPECT_EQ(Item(row.id)->IsWindowEnabled() != FALSE, f.mode == CLanDlg::kStaticAddress);
        }
    }
    CLanDlg* page = nullptr;
};

TEST_F(LanPageTest, ComboOffersTheTwoAddressModes) {
    CComboBox* combo = static_cast<CComboBox*>(Item(IDC_LAN_ADDRESS_MODE));
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(std::string(combo->GetLBTextString(0)), "Static IP( Manual)");
    EXPECT_EQ(std::string(combo->GetLBTextString(1)), "Dynamic IP( DHCP)");
    EXPECT_EQ(page->m_strPagePath, "Basic \\ LAN");
}

TEST_F(LanPageTest, ReadShowsTheDeviceSettings) {
    const struct {
        LanState device;
        LanFields shown;
    } cases[] = {
        {kStaticDevice, {0, "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.53"}},
        {{"2", "192.168.0.50", "255.255.0.0", "192.168.0.1", "8.8.4.4"},
         {1, "192.168.0.50", "255.255.0.0", "192.168.0.1", "8.8.4.4"}},
        // No gateway and no DNS server: blank controls.
        {{"1", "10.1.1.5", "255.255.255.0", "N/A", "0.0.0.0"}, {0, "10.1.1.5", "255.255.255.0", "", ""}},
        {{"2", "172.16.3.9", "255.255.0.0", "", ""}, {1, "172.16.3.9", "255.255.0.0", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.ip);
        SetDevice(c.device);
        Show();
        ExpectFields(c.shown);
        // The page's own copy of the mode must agree with the list right after a read, before any
        // save.
        EXPECT_EQ(page->m_nAddressMode, c.shown.mode);
    }
}

TEST_F(LanPageTest, ModeChangeEnablesOrDisablesTheAddressControls) {
    Show();
    const int ids[] = {IDC_LAN_IP_ADDRESS, IDC_LAN_SUBNET_MASK, IDC_LAN_GATEWAY, IDC_LAN_DNS};
    // Starting from a static device, 1, 0, 1 crosses the change in both directions.
    for (int mode : {1, 0, 1}) {
        SelectMode(mode);
        for (int id : ids) EXPECT_EQ(Item(id)->IsWindowEnabled() != FALSE, mode == 0) << id << " mode " << mode;
    }
}

TEST_F(LanPageTest, StaticSaveWritesTheRecord) {
    const struct {
        LanFields typed;
        LanState written;
    } cases[] = {
        {{0, "192.168.10.20", "255.255.255.0", "192.168.10.1", "192.168.10.2"},
         {"1", "192.168.10.20", "255.255.255.0", "192.168.10.1", "192.168.10.2"}},
        {{0, "172.20.0.9", "255.255.0.0", "172.20.0.1", "8.8.8.8"},
         {"1", "172.20.0.9", "255.255.0.0", "172.20.0.1", "8.8.8.8"}},
        // A blank DNS control skips the DNS checks and writes no DNS server.
        {{0, "10.1.1.6", "255.255.255.0", "10.1.1.254", ""}, {"1", "10.1.1.6", "255.255.255.0", "10.1.1.254", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.ip);
        SetDevice(kStaticDevice);
        Show();
        Fill(c.typed);
        Save();
        EXPECT_EQ(boxes, Lines{});
        ExpectDevice(c.written);
    }
}

TEST_F(LanPageTest, BlankGatewayIsWrittenAsNoGateway) {
    Show();
    Fill({0, "10.1.1.7", "255.255.255.0", "", "10.1.1.53"});
    Save();
    EXPECT_EQ(boxes, Lines{});
    ExpectDevice({"1", "10.1.1.7", "255.255.255.0", "", "10.1.1.53"});
    // Shown again blank, and saved again unchanged.
    Show();
    ExpectFields({0, "10.1.1.7", "255.255.255.0", "", "10.1.1.53"});
    Save();
    EXPECT_EQ(boxes, Lines{});
    // The second save changes no value, so comparing the device could not tell whether it was
    // sent; the write journal can.
    EXPECT_NE(Writes(), "");
    ExpectDevice({"1", "10.1.1.7", "255.255.255.0", "", "10.1.1.53"});
}

TEST_F(LanPageTest, StaticSaveRefusesBadSettings) {
    const struct {
        LanFields typed;
        const char* box;
    } cases[] = {
        {{0, "224.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.53"}, "Invalid IP Address!"},
        {{0, "127.0.0.5", "255.0.0.0", "127.0.0.1", ""}, "Invalid IP Address!"},
        {{0, "10.1.1.5", "255.0.255.0", "10.1.1.254", "10.1.1.53"}, "Invalid Subnet Mask!"},
        {{0, "10.1.1.5", "255.255.255.0", "230.1.1.1", "10.1.1.53"}, "Invalid Gateway Address!"},
        // The address and gateway against the mask.
        {{0, "10.1.1.5", "255.255.255.0", "10.1.1.0", "10.1.1.53"}, "Invalid Gateway address!"},
        {{0, "10.1.1.0", "255.255.255.0", "10.1.1.254", "10.1.1.53"}, kHostBitsZero},
        {{0, "10.1.1.5", "255.255.255.0", "10.1.1.5", "10.1.1.53"}, "Gateway can't be the same of IP address!"},
        // The last octet 0 refuses an otherwise valid address.
        {{0, "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.0.0.0"}, "Please input valid DNS."},
        {{0, "10.1.1.5", "255.255.255.0", "10.1.1.254", "192.168.4.0"}, "Please input valid DNS."},
        {{0, "10.1.1.5", "255.255.255.0", "10.1.1.254", "240.1.1.1"}, "Please input valid DNS."},
        {{0, "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.5"}, "DNS can't be the same of IP address!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed.ip) + " " + c.typed.netmask + " " + c.typed.gateway + " " + c.typed.dns);
        SetDevice(kStaticDevice);
        Show();
        Fill(c.typed);
        Save();
        EXPECT_EQ(boxes, Lines{c.box});
        // The device still holding the old values is not enough, since a save might write them
        // again; the journal must be empty.
        EXPECT_EQ(Writes(), "");
        ExpectDevice(kStaticDevice);
        // The typed settings stay.
        ExpectFields(c.typed);
    }
}

TEST_F(LanPageTest, InvalidDnsIsAWarningWithTheFocusOnTheDnsControl) {
    Show();
    Fill({0, "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.0.0.0"});
    // Puts the focus elsewhere first, so that its later place is the work of the save.
    Item(IDC_LAN_IP_ADDRESS)->SetFocus();
    Save();
    ASSERT_EQ(boxes, Lines{"Please input valid DNS."});
    EXPECT_EQ(boxCaptions.back(), "Warning");
    // MB_OK is 0, so this exact comparison also demands that no icon flag is set.
    EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OK));
    const HWND focus = ::GetFocus();
    // An IP address control consists of four child edits that take the focus, so the control
    // itself or a child of it is accepted.
    EXPECT_TRUE(focus == Item(IDC_LAN_DNS)->m_hWnd || ::IsChild(Item(IDC_LAN_DNS)->m_hWnd, focus));
}

TEST_F(LanPageTest, DhcpSaveSkipsTheAddressChecksAndKeepsTheReadTexts) {
    // Texts that a static save would refuse: a DNS server ending in 0.
    SetDevice({"2", "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.0"});
    Show();
    ExpectFields({1, "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.0"});
    Save();
    EXPECT_EQ(boxes, Lines{});
    ExpectDevice({"2", "10.1.1.5", "255.255.255.0", "10.1.1.254", "10.1.1.0"});

    // Switching a static device to DHCP writes the mode with the read texts.
    SetDevice(kStaticDevice);
    Show();
    SelectMode(CLanDlg::kDhcpAddress);
    Save();
    EXPECT_EQ(boxes, Lines{});
    // A copy of the baseline with the mode alone replaced; "2" is DHCP.
    LanState expected = kStaticDevice;
    expected.mode = "2";
    ExpectDevice(expected);
}

// Address and gateway are both 10.1.1.5. This equality check runs under DHCP too, unlike the DNS
// check that the test above sees skipped.
TEST_F(LanPageTest, DhcpSaveStillRefusesAGatewayEqualToTheAddress) {
    SetDevice({"2", "10.1.1.5", "255.255.255.0", "10.1.1.5", "10.1.1.53"});
    Show();
    Save();
    EXPECT_EQ(boxes, Lines{"Gateway can't be the same of IP address!"});
    EXPECT_EQ(Writes(), "");
    EXPECT_EQ(Value("wan/rg/inf[id=1]/mode"), "2");
}

TEST_F(LanPageTest, SaveDoesNotReadAgainButTheNextShowingDoes) {
    Show();
    Fill({0, "10.1.1.8", "255.255.255.0", "10.1.1.254", "10.1.1.53"});
    Save();
    ASSERT_EQ(Value("wan/rg/inf[id=1]/static/ip"), "10.1.1.8");
    // A change on the device is not picked up by the save.
    ASSERT_TRUE(apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/ip", "10.1.1.9"));
    FinishRequests();
    EXPECT_EQ(Shown(IDC_LAN_IP_ADDRESS), "10.1.1.8");
    Show();
    EXPECT_EQ(Shown(IDC_LAN_IP_ADDRESS), "10.1.1.9");
}

}  // namespace
