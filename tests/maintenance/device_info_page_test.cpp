// The Device Information page inside the real configuration window, against
// an emulated device: panel texts, band layouts and stacking, the MAC panel's
// rows, the IPv6 rows of the model page and failures.
// Winsock before the window headers.
#include "LocalAddress.h"

#include <gtest/gtest.h>

#include <string>

#include "DeviceHandles.h"
#include "DeviceInfoDlg.h"
#include "MainFrm.h"
#include "PageScroller.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "ZRX4410App.h"
#include "ZRX4410View.h"
#include "apEmu.h"
#include "resource.h"

using testing_support::PumpUntil;

namespace {

const char kDevice[] = "127.0.0.51";

struct DeviceValue {
    const char* path;
    const char* value;
};

const DeviceValue kDeviceValues[] = {
    {"sys/fwver", "2.01b07"},
    {"wan/rg/inf[id=1]/mac", "00A0C5440001"},
    {"wan/rg/inf[id=1]/static/ip", "127.0.0.51"},
    {"wan/rg/inf[id=1]/static/netmask", "255.0.0.0"},
    {"wan/rg/inf[id=1]/static/gateway", "127.0.0.254"},
    {"sys/cpu", "12"},
    {"sys/memory", "47"},
    {"aparray/state", "Enabled"},
    {"aparray/role", "Master"},
    {"aparray/location", "Lobby"},
    {"wlan/inf[id=1]/enable", "1"},
    {"wlan/inf[id=2]/enable", "1"},
    {"wlan/inf[id=1]/mac", "00A0C5442001"},
    {"wlan/inf[id=1]/ssid1mac", "00A0C5442002"},
    {"wlan/inf[id=1]/ssid7mac", "00A0C5442008"},
    {"wlan/inf[id=2]/mac", "00A0C5443001"},
    {"wlan/inf[id=2]/ssid1mac", "00A0C5443002"},
    {"wlan/inf[id=2]/ssid7mac", "00A0C5443008"},
    {"wlan/inf[id=1]/ssid", "hall-24"},
    {"wlan/inf[id=2]/ssid", "hall-5"},
    {"wlan/inf[id=1]/channel", "6"},
    {"wlan/inf[id=2]/channel", "36"},
    {"wlan/inf[id=1]/fixedrate", "Best"},  // no rate code: shown as it stands
    {"wlan/inf[id=2]/fixedrate", "7"},
    {"wlan/inf[id=1]/authentication", "0"},
    {"wlan/inf[id=2]/authentication", "1"},
};

class DeviceInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        for (const DeviceValue& v : kDeviceValues) Set(v.path, v.value);
        theApp.OpenDeviceObjects(nullptr);
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 500, 0);
        theApp.CreateMainWindow();
        frame = static_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_pView, nullptr);
        page = static_cast<CModelDeviceInfoDlg*>(g_pView->GetPage(&CZRX4410View::m_pDeviceInfoPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // The opening read of the first page.
        ASSERT_TRUE(PumpUntil([&] { return apEmuPendingCount() == 0; }));
    }
    void TearDown() override {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        theApp.ExitInstance();
        apEmuReset();
    }
    // Each showing reads the device again.
    void Show() {
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        ASSERT_TRUE(PumpUntil([&] { return page->m_bReadPending == 0; }));
    }
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    static CString Text(CWnd& panel, int id) { return panel.GetDlgItem(id)->GetWindowTextString(); }
    static bool Visible(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
    CRect Rect(CWnd& wnd) const { return page->ChildRect(wnd); }
    CString StatusText() const {
        CWnd* bar = frame->GetMessageBar();
        return bar ? bar->GetWindowTextString() : CString();
    }
    int ScrollHeight() const { return page->m_pScroller->ContentHeight(); }

    CMainFrame* frame = nullptr;
    CModelDeviceInfoDlg* page = nullptr;
};

TEST_F(DeviceInfoPageTest, ShowsTheRecordInItsPanels) {
    Show();
    CDevFirmwareInfoDlg& firmware = page->m_firmwarePanel;
    EXPECT_EQ(Text(firmware, IDC_DEV_FIRMWARE), "2.01b07");
    EXPECT_EQ(Text(firmware, IDC_DEV_ETHERNET_MAC), "00:A0:C5:44:00:01");

    const struct {
        CDevWirelessMacDlg& panel;
        const char* title;
        const char* primary;
        const char* first;
        const char* last;
    } macs[] = {
        {page->m_macBand1Panel, "Wireless MAC Address(2.4GHz): ", "00:A0:C5:44:20:01", "00:A0:C5:44:20:02",
         "00:A0:C5:44:20:08"},
        {page->m_macBand2Panel, "Wireless MAC Address(5GHz): ", "00:A0:C5:44:30:01", "00:A0:C5:44:30:02",
         "00:A0:C5:44:30:08"},
    };
    for (const auto& m : macs) {
        SCOPED_TRACE(m.title);
        EXPECT_EQ(Text(m.panel, IDC_DEV_MAC_TITLE), m.title);
        EXPECT_EQ(Text(m.panel, IDC_DEV_MAC_PRIMARY), m.primary);
        EXPECT_EQ(Text(m.panel, IDC_DEV_MAC_FIRST), m.first);
        EXPECT_EQ(Text(m.panel, IDC_DEV_MAC_LAST), m.last);
        EXPECT_EQ(Text(m.panel, IDC_DEV_MAC_FIRST_LABEL), "SSID1: ");
        EXPECT_EQ(Text(m.panel, IDC_DEV_MAC_LAST_LABEL), "SSID2: ");
        EXPECT_EQ(m.panel.m_wndSsid3Label.GetWindowTextString(), "SSID3: ");
        EXPECT_EQ(m.panel.m_wndSsid3Value.GetWindowTextString(), "00:00:00:00:00:00 ");
    }

    const struct {
        CDevWirelessInfoDlg& panel;
        const char* frame;
        const char* ssid;
        const char* channel;
        const char* rate;
        const char* security;
    } radios[] = {
        {page->m_wirelessBand1Panel, "Wireless (2.4GHz) ", "hall-24", "6", "Best", "Open System"},
        {page->m_wirelessBand2Panel, "Wireless (5GHz) ", "hall-5", "36", "54", "Shared Key"},
    };
    for (const auto& r : radios) {
        SCOPED_TRACE(r.frame);
        EXPECT_EQ(Text(r.panel, IDC_DEV_WIRELESS_FRAME), r.frame);
        EXPECT_EQ(Text(r.panel, IDC_DEV_SSID), r.ssid);
        EXPECT_EQ(Text(r.panel, IDC_DEV_CHANNEL), r.channel);
        EXPECT_EQ(Text(r.panel, IDC_DEV_DATA_RATE), r.rate);
        EXPECT_EQ(Text(r.panel, IDC_DEV_SECURITY), r.security);
    }

    EXPECT_EQ(Text(page->m_ethernetPanel, IDC_DEV_IP_ADDRESS), "127.0.0.51");
    EXPECT_EQ(Text(page->m_ethernetPanel, IDC_DEV_SUBNET_MASK), "255.0.0.0");
    EXPECT_EQ(Text(page->m_ethernetPanel, IDC_DEV_GATEWAY), "127.0.0.254");
    EXPECT_EQ(Text(page->m_apArrayPanel, IDC_DEV_AP_ARRAY), "Enabled");
    EXPECT_EQ(Text(page->m_apArrayPanel, IDC_DEV_AP_ROLE), "Master");
    EXPECT_EQ(Text(page->m_apArrayPanel, IDC_DEV_AP_LOCATION), "Lobby");
    EXPECT_EQ(Text(page->m_statusPanel, IDC_DEV_CPU), "12%");
    EXPECT_EQ(Text(page->m_statusPanel, IDC_DEV_MEMORY), "47%");

    Set("wan/rg/inf[id=1]/mac", "");
    Show();
    EXPECT_EQ(Text(firmware, IDC_DEV_ETHERNET_MAC), ":::::");
}

TEST_F(DeviceInfoPageTest, BandsChooseThePanelsThatAreStacked) {
    struct Case {
        const char* bands;
        const char* singleBand;
        const char* enable1;
        const char* enable2;
        bool band1;
        bool band2;
    };
    const Case cases[] = {
        {"2", "", "1", "1", true, true},
        {"2", "", "1", "0", true, false},
        {"2", "", "0", "1", false, true},
        {"2", "", "0", "0", false, false},
        {"1", "", "0", "0", true, false},  // the 2.4 GHz band
        {"1", "band5gHz", "1", "1", false, true},
    };
    int heightBoth = 0, heightOne = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("bands ") + c.bands + " '" + c.singleBand + "' " + c.enable1 + c.enable2);
        Set("sys/bands", c.bands);
        Set("sys/singleband", c.singleBand);
        Set("wlan/inf[id=1]/enable", c.enable1);
        Set("wlan/inf[id=2]/enable", c.enable2);
        Show();
        EXPECT_EQ(Visible(page->m_macBand1Panel), c.band1);
        EXPECT_EQ(Visible(page->m_wirelessBand1Panel), c.band1);
        EXPECT_EQ(Visible(page->m_macBand2Panel), c.band2);
        EXPECT_EQ(Visible(page->m_wirelessBand2Panel), c.band2);
        EXPECT_FALSE(Visible(page->m_statusPanel));
        EXPECT_TRUE(Visible(page->m_firmwarePanel));
        EXPECT_TRUE(Visible(page->m_ethernetPanel));
        EXPECT_TRUE(Visible(page->m_apArrayPanel));

        // Shown panels follow each other from the firmware panel down, at x 0.
        CWnd* const order[] = {&page->m_firmwarePanel,      &page->m_macBand1Panel,      &page->m_macBand2Panel,
                               &page->m_ethernetPanel,      &page->m_wirelessBand1Panel, &page->m_wirelessBand2Panel,
                               &page->m_apArrayPanel};
        int y = Rect(page->m_firmwarePanel).top;
        for (CWnd* panel : order) {
            if (!Visible(*panel)) continue;
            EXPECT_EQ(Rect(*panel).TopLeft(), CPoint(0, y));
            y = Rect(*panel).bottom;
        }
        EXPECT_EQ(ScrollHeight(), Rect(page->m_apArrayPanel).bottom + 10);
        EXPECT_EQ(page->m_pScroller->ContentWidth(), 600);
        if (c.band1 && c.band2) heightBoth = ScrollHeight();
        if (c.band1 != c.band2) heightOne = ScrollHeight();
    }
    EXPECT_GT(heightBoth, heightOne);
    EXPECT_GT(heightOne, 0);
}

TEST_F(DeviceInfoPageTest, SingleBandTitleAndBand2FirstSsidAddress) {
    Set("sys/bands", "1");
    Show();
    EXPECT_EQ(Text(page->m_macBand1Panel, IDC_DEV_MAC_TITLE), "Wireless MAC Address: ");
    Set("sys/singleband", "band5gHz");
    Show();
    EXPECT_FALSE(Visible(page->m_macBand1Panel));
    EXPECT_TRUE(Visible(page->m_macBand2Panel));
    // As the record holds it: a single band's addresses are band 1's fields.
    EXPECT_EQ(Text(page->m_macBand2Panel, IDC_DEV_MAC_FIRST), ":::::");
    EXPECT_EQ(Text(page->m_macBand2Panel, IDC_DEV_MAC_PRIMARY), ":::::");
}

TEST_F(DeviceInfoPageTest, AScrolledRevisitKeepsTheWholeContentReachable) {
    frame->ShowWindow(SW_SHOWNOACTIVATE);  // a hidden window's content does not scroll
    Set("ipv6/enable", "1");
    Show();
    const int height = ScrollHeight();
    const int firmwareTop = Rect(page->m_firmwarePanel).top;
    CRect client;
    page->GetClientRect(&client);
    ASSERT_GT(height, client.Height()) << "the page must be able to scroll";
    for (int i = 0; i < 20; ++i) page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    const int scrolled = page->m_pScroller->ScrollY();
    ASSERT_GT(scrolled, 0);
    // Leaving the page and coming back reads and stacks it again.
    Show();
    EXPECT_EQ(ScrollHeight(), height);
    // The recomputed bars may hold the place one pixel higher.
    EXPECT_NEAR(page->m_pScroller->ScrollY(), scrolled, 1);
    EXPECT_EQ(Rect(page->m_apArrayPanel).bottom + page->m_pScroller->ScrollY() + 10, height);
    for (int i = 0; i < 20; ++i) page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    page->GetClientRect(&client);
    EXPECT_LE(Rect(page->m_apArrayPanel).bottom, client.bottom) << "the last panel scrolls into view";
    for (int i = 0; i < 20; ++i) page->SendMessage(WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(page->m_pScroller->ScrollY(), 0);
    EXPECT_EQ(Rect(page->m_firmwarePanel).top, firmwareTop) << "and the first back to the top";
}

TEST_F(DeviceInfoPageTest, MacPanelRowsStandBelowThePrimaryRow) {
    Show();
    CDevWirelessMacDlg& panel = page->m_macBand1Panel;
    auto rect = [&](CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        panel.ScreenToClient(&r);
        return r;
    };
    const CRect label = rect(*panel.GetDlgItem(IDC_DEV_MAC_PRIMARY_LABEL));
    const CRect value = rect(*panel.GetDlgItem(IDC_DEV_MAC_PRIMARY));
    const int h = label.Height(), top = label.top;
    const struct {
        CWnd& label;
        CWnd& value;
        int labelTop;
        int valueTop;
        int labelWidth;
    } rows[] = {
        {*panel.GetDlgItem(IDC_DEV_MAC_LAST_LABEL), *panel.GetDlgItem(IDC_DEV_MAC_LAST), top + 2 * h + 20,
         top + 2 * h + 23, label.Width()},
        {panel.m_wndSsid3Label, panel.m_wndSsid3Value, top + 3 * h + 30, top + 3 * h + 33, 100},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rect(row.label).TopLeft(), CPoint(label.left, row.labelTop));
        EXPECT_EQ(rect(row.value).TopLeft(), CPoint(value.left, row.valueTop));
        EXPECT_EQ(rect(row.label).Width(), row.labelWidth);
        EXPECT_TRUE(Visible(row.label));
    }
    EXPECT_EQ(rect(panel.m_wndSsid3Value).Width(), 200);
    const CRect first = rect(*panel.GetDlgItem(IDC_DEV_MAC_FIRST_LABEL));
    EXPECT_EQ(first.left, label.left);
    EXPECT_EQ(first.Width(), label.Width());
    EXPECT_EQ(rect(*panel.GetDlgItem(IDC_DEV_MAC_FIRST)).left, value.left);

    CRect dialog(0, 0, 330, 28);  // the panel's dialog size
    ::MapDialogRect(panel.m_hWnd, &dialog);
    CRect client;
    panel.GetClientRect(&client);
    EXPECT_EQ(client.Height(), dialog.Height() + 3 * h + 10);
}

TEST_F(DeviceInfoPageTest, Ipv6RowsStandUnderTheGatewayWhenIpv6IsOn) {
    Show();
    const CRect panel = Rect(page->m_ethernetPanel);
    const CRect frame = page->m_rectEthernetFrame;
    Set("ipv6/enable", "1");
    Set("ipv6/address", "");
    Set("ipv6/prefix", "0");
    Set("ipv6/linklocal", "fe80::2a0:c5ff:fe44:1");
    Set("ipv6/llprefix", "64");
    Set("ipv6/gateway", "");
    Show();
    const char* const labels[] = {"IPv6 IP Address", "IPv6 Prefix", "Link-Local IP Address", "Link-Local Prefix",
                                  "IPv6 Gateway"};
    const char* const values[] = {"", "", "fe80::2a0:c5ff:fe44:1", "64", "N/A"};
    const CRect gateway = Rect(*page->m_ethernetPanel.GetDlgItem(IDC_DEV_GATEWAY));
    for (int row = 0; row < CModelDeviceInfoDlg::kIpv6RowCount; ++row) {
        SCOPED_TRACE(labels[row]);
        CStatic& label = page->m_wndIpv6Labels[row];
        CStatic& value = page->m_wndIpv6Values[row];
        EXPECT_EQ(label.GetWindowTextString(), labels[row]);
        EXPECT_EQ(value.GetWindowTextString(), values[row]);
        EXPECT_TRUE(Visible(label));
        EXPECT_TRUE(Visible(value));
        const int top = gateway.bottom + 5 + 20 * row;
        EXPECT_EQ(Rect(label).TopLeft(), CPoint(23, top));
        EXPECT_EQ(Rect(value).TopLeft(), CPoint(gateway.left, top));
        EXPECT_EQ(Rect(label).Size(), CSize(150, 15));
    }
    CRect frameNow;
    page->m_ethernetPanel.GetDlgItem(IDC_DEV_ETHERNET_FRAME)->GetWindowRect(&frameNow);
    EXPECT_EQ(frameNow.Height(), frame.Height() + 100);
    EXPECT_EQ(Rect(page->m_ethernetPanel).Height(), panel.Height() + 95);

    Set("ipv6/address", "2001:db8::51");
    Set("ipv6/prefix", "64");
    Set("ipv6/gateway", "2001:db8::1");
    Show();
    EXPECT_EQ(page->m_wndIpv6Values[0].GetWindowTextString(), "2001:db8::51");
    EXPECT_EQ(page->m_wndIpv6Values[1].GetWindowTextString(), "64");
    EXPECT_EQ(page->m_wndIpv6Values[4].GetWindowTextString(), "2001:db8::1");

    Set("ipv6/enable", "0");
    Show();
    for (int row = 0; row < CModelDeviceInfoDlg::kIpv6RowCount; ++row) {
        EXPECT_FALSE(Visible(page->m_wndIpv6Labels[row])) << row;
        EXPECT_FALSE(Visible(page->m_wndIpv6Values[row])) << row;
    }
    page->m_ethernetPanel.GetDlgItem(IDC_DEV_ETHERNET_FRAME)->GetWindowRect(&frameNow);
    EXPECT_EQ(frameNow.Height(), frame.Height());
    EXPECT_EQ(Rect(page->m_ethernetPanel).Height(), panel.Height());
}

TEST_F(DeviceInfoPageTest, FailuresKeepThePanels) {
    Show();
    Set("sys/fwver", "3.00");
    apEmuFailNext(77, "device busy", FALSE);
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return apEmuPendingCount() == 0; }));
    testing_support::PumpFor(20);
    EXPECT_EQ(StatusText(), "device busy");
    EXPECT_EQ(Text(page->m_firmwarePanel, IDC_DEV_FIRMWARE), "2.01b07");

    // An object of another family: the library refuses the fetch.
    AP_HANDLE info = page->m_hDeviceObj;
    page->m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
    page->OnReadComplete();
    apHandleClose(page->m_hDeviceObj);
    page->m_hDeviceObj = info;
    char text[256];
    apSnmpGetErrorMsg(AP_ERR_BAD_HANDLE, text);
    EXPECT_EQ(StatusText(), text);
    EXPECT_EQ(Text(page->m_firmwarePanel, IDC_DEV_FIRMWARE), "2.01b07");
    EXPECT_EQ(Text(page->m_ethernetPanel, IDC_DEV_IP_ADDRESS), "127.0.0.51");

    Show();
    EXPECT_EQ(Text(page->m_firmwarePanel, IDC_DEV_FIRMWARE), "3.00");
}

TEST(DeviceInfoText, FormatMacText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"001122AABBCC", "00:11:22:AA:BB:CC"},
        {"", ":::::"},
        {"00112", "00:11:2:::"},
        {"001122AABBCCDD", "00:11:22:AA:BB:CC"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMacText(c.in), c.out) << "'" << c.in << "'";
}

TEST(DeviceInfoText, LayoutFromBandCountAndExactTexts) {
    const struct {
        int bands;
        const char* single;
        const char* radio1;
        const char* radio2;
        DeviceInfoLayout layout;
    } cases[] = {
        {1, "band2dot4gHz", "off", "off", kDeviceInfoBand1},
        {1, "band5gHz", "on", "on", kDeviceInfoBand2},
        {1, "Band2dot4gHz", "", "", kDeviceInfoBand2},
        {2, "band2dot4gHz", "off", "off", kDeviceInfoNoBands},
        {2, "", "on", "off", kDeviceInfoBand1},
        {2, "", "off", "on", kDeviceInfoBand2},
        {2, "", "on", "on", kDeviceInfoBothBands},
        {2, "", "On", "on", kDeviceInfoNoBands},
        {2, "", "on", "", kDeviceInfoNoBands},
        {0, "band2dot4gHz", "on", "on", kDeviceInfoNoBands},
        {3, "", "on", "on", kDeviceInfoNoBands},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseDeviceInfoLayout(c.bands, c.single, c.radio1, c.radio2), c.layout)
            << c.bands << " '" << c.single << "' '" << c.radio1 << "' '" << c.radio2 << "'";
}

}  // namespace
