// The IPv6 page inside the configuration window, against an emulated device:
// the address check, the read, the enable box and mode list, and the save.
#include "PageWindowFixture.h"

#include "Ipv6Dlg.h"
#include "TextPredicates.h"

namespace {

const char kDevice[] = "127.0.0.62";

using Lines = std::vector<std::string>;

struct TextCase {
    const char* text;
    bool valid;
};

const TextCase kIpv6Texts[] = {
    {"::", true},
    {"", false},
    {"ff02::1", false},
    {"FF02::1", false},
    {"fF::1", false},
    {"fe80::1", true},
    {"1:2:3:4:5:6:7:8", true},
    {"1:2:3:4:5:6:7", false},
    {"1:2:3:4:5:6:7:8:9", false},
    // The last group holds four characters at most, as the others do.
    {"1:2:3:4:5:6:7:12345", false},
    {"1:2:3:4:5:6:7:abcd", true},
    {"::12345", false},
    {"::1234", true},
    {"1::2::3", false},
    {":1::2", false},
    {"1::2:", false},
    {"1::", true},
    {"::1", true},
    {"2001:db8::abcd", true},
    {"2001:db8::abcde:1", false},
    {"2001:0db8:85a3:0000:0000:8a2e:0370:7334", true},
    {"2001:db8::g1", false},
    {"2001:db8:: 1", false},
    {"1:2", false},
    {":::", false},
    {"::ffff:192.168.1.1", true},
    {"::ffff:192.168.1.255", false},
    {"1:2:3:4:5:6:10.1.1.5", true},
    {"1:2:3:4:5:10.1.1.5", false},
    {"1:2:3:4:5:6:7:10.1.1.5", false},
    {"::ffff:127.0.0.1", false},
};

TEST(Ipv6TextTest, AcceptsTheAddressesTheDeviceTakes) {
    for (const TextCase& c : kIpv6Texts)
        EXPECT_EQ(IsValidIpv6Text(c.text), c.valid) << '"' << c.text << '"';
}

// The device's IPv6 settings, as device paths.
struct Ipv6State {
    const char* enable;
    // "0" matches the list's "Static" and "1" its "Auto"; another number leaves the list's
    // selection alone.
    const char* mode;
    const char* address;
    const char* prefix;
    const char* gateway;
};

// SetUp stores this record and the save tests store it again for each case. Its prefix 64 is what
// a save without checks writes back.
const Ipv6State kStaticDevice = {"1", "0", "2001:db8::10", "64", "2001:db8::1"};

// The page's controls: box, list selection, edit texts.
struct Ipv6Fields {
    bool enabled;
    int mode;
    const char* address;
    const char* prefix;
    const char* gateway;
};

// A test stores settings with SetDevice, lets the page read them with Show, types with Fill and
// sends with Save; the Expect helpers then compare the controls and the device.
class Ipv6PageTest : public PageWindowFixture {
protected:
    Ipv6PageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        // The page is found by a pointer to member, and static_cast does no check at run time, so
        // the member and the class named here must belong together.
        page = static_cast<CIpv6Dlg*>(ViewPage(&CZRX4410View::m_pIpv6Page));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x20003);
        SetDevice(kStaticDevice);
    }
    // A failed ASSERT leaves this helper, not the test that called it: the test is marked as
    // failed but runs on.
    void SetDevice(const Ipv6State& s) {
        ASSERT_TRUE(apEmuSetValue(kDevice, "ipv6/enable", s.enable));
        ASSERT_TRUE(apEmuSetValue(kDevice, "ipv6/mode", s.mode));
        ASSERT_TRUE(apEmuSetValue(kDevice, "ipv6/address", s.address));
        ASSERT_TRUE(apEmuSetValue(kDevice, "ipv6/prefix", s.prefix));
        ASSERT_TRUE(apEmuSetValue(kDevice, "ipv6/gateway", s.gateway));
    }
    // A showing starts a read of the device, so values stored with SetDevice reach the controls
    // with the next Show, not before.
    void Show() { Reshow(page); }
    void ExpectDevice(const Ipv6State& s) const {
        EXPECT_EQ(Value("ipv6/enable"), s.enable);
        EXPECT_EQ(Value("ipv6/mode"), s.mode);
        EXPECT_EQ(Value("ipv6/address"), s.address);
        EXPECT_EQ(Value("ipv6/prefix"), s.prefix);
        EXPECT_EQ(Value("ipv6/gateway"), s.gateway);
    }
    CWnd* Item(int id) const { return page->GetDlgItem(id); }
    std::string Text(int id) const { return std::string(Item(id)->GetWindowTextString()); }
    bool Enabled(int id) const { return Item(id)->IsWindowEnabled() != FALSE; }
    void SetBox(bool checked) {
        // BM_SETCHECK changes the mark without telling the page. Click follows so that the page
        // reacts, and it must come second to find the new state.
        Item(IDC_IPV6_ENABLE)->SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
        Click(page, IDC_IPV6_ENABLE);
    }
    void SelectMode(int index) {
        Item(IDC_IPV6_ADDRESS_MODE)->SendMessage(CB_SETCURSEL, index);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is built by hand: control id in
        // the low word, code in the high word, the list's window in lParam.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IPV6_ADDRESS_MODE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(Item(IDC_IPV6_ADDRESS_MODE)->m_hWnd));
    }
    void Fill(const Ipv6Fields& f) {
        // Box and list go first, so the page has reacted to them before the texts are set.
        // SetWindowText also fills an edit that is disabled, which the cases with the box off or
        // "Auto" rely on.
        SetBox(f.enabled);
        SelectMode(f.mode);
        Item(IDC_IPV6_ADDRESS)->SetWindowText(f.address);
        Item(IDC_IPV6_PREFIX)->SetWindowText(f.prefix);
        Item(IDC_IPV6_GATEWAY)->SetWindowText(f.gateway);
    }
    void Save() {
        Click(page, IDC_IPV6_SAVE);
        // Lets the write started by the click finish, so that callers can compare the device right
        // after Save.
        FinishRequests();
    }
    void ExpectFields(const Ipv6Fields& f) const {
        EXPECT_EQ(Item(IDC_IPV6_ENABLE)->SendMessage(BM_GETCHECK) == BST_CHECKED, f.enabled);
        EXPECT_EQ(Item(IDC_IPV6_ADDRESS_MODE)->SendMessage(CB_GETCURSEL), f.mode);
        EXPECT_EQ(Text(IDC_IPV6_ADDRESS), f.address);
        EXPECT_EQ(Text(IDC_IPV6_PREFIX), f.prefix);
        EXPECT_EQ(Text(IDC_IPV6_GATEWAY), f.gateway);
    }
    // The list follows the box; the edits are on only with the box and Static.
    void ExpectEnabling(bool list, bool edits) const {
        EXPECT_EQ(Enabled(IDC_IPV6_ADDRESS_MODE), list);
        for (int id : {IDC_IPV6_ADDRESS, IDC_IPV6_PREFIX, IDC_IPV6_GATEWAY}) EXPECT_EQ(Enabled(id), edits) << id;
    }
    CIpv6Dlg* page = nullptr;
};

TEST_F(Ipv6PageTest, ControlsAndPagePath) {
    CComboBox* list = static_cast<CComboBox*>(Item(IDC_IPV6_ADDRESS_MODE));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(std::string(list->GetLBTextString(0)), "Static");
    EXPECT_EQ(std::string(list->GetLBTextString(1)), "Auto");
    // Three characters suffice for the largest prefix, 128.
    EXPECT_EQ(Item(IDC_IPV6_PREFIX)->SendMessage(EM_GETLIMITTEXT), 3);
    EXPECT_EQ(page->m_strPagePath, "Basic \\ IPv6");
}

TEST_F(Ipv6PageTest, ReadShowsTheDeviceSettings) {
    const struct {
        Ipv6State device;
        Ipv6Fields shown;
        bool list;
        bool edits;
    } cases[] = {
        {kStaticDevice, {true, 0, "2001:db8::10", "64", "2001:db8::1"}, true, true},
        {{"1", "1", "2001:db8::20", "48", ""}, {true, 1, "2001:db8::20", "48", ""}, true, false},
        // A prefix of 0 shows an empty edit.
        {{"0", "0", "", "0", ""}, {false, 0, "", "", ""}, false, false},
        {{"1", "0", "fe80::2", "0", "fe80::1"}, {true, 0, "fe80::2", "", "fe80::1"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.address);
        SetDevice(c.device);
        Show();
        ExpectFields(c.shown);
        ExpectEnabling(c.list, c.edits);
    }
}

// Mode 7 matches neither list entry. The other settings are still shown, while the list keeps
// index 0 from the first read and later index 1 from the pick; the edits are enabled by the entry
// that stands in the list.
TEST_F(Ipv6PageTest, UnknownModeLeavesTheListAsItIs) {
    Show();
    SetDevice({"1", "7", "2001:db8::30", "64", ""});
    Show();
    ExpectFields({true, 0, "2001:db8::30", "64", ""});
    SelectMode(1);
    Show();
    EXPECT_EQ(Item(IDC_IPV6_ADDRESS_MODE)->SendMessage(CB_GETCURSEL), 1);
    ExpectEnabling(true, false);
}

TEST_F(Ipv6PageTest, BoxAndListEnableTheControls) {
    Show();
    const struct {
        bool box;
        int mode;
        bool list;
        bool edits;
    } steps[] = {
        {true, 1, true, false},
        {true, 0, true, true},
        {false, 0, false, false},
        {false, 1, false, false},
        {true, 1, true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.box << " " << s.mode);
        SetBox(s.box);
        // With the box off the list is disabled and a user could not pick from it, so the
        // selection is set without a notification.
        if (s.box) SelectMode(s.mode);
        else Item(IDC_IPV6_ADDRESS_MODE)->SendMessage(CB_SETCURSEL, s.mode);
        ExpectEnabling(s.list, s.edits);
    }
}

TEST_F(Ipv6PageTest, SaveWritesTheRecord) {
    const struct {
        Ipv6Fields typed;
        Ipv6State written;
    } cases[] = {
        {{true, 0, "2001:db8::44", "56", "2001:db8::1"}, {"1", "0", "2001:db8::44", "56", "2001:db8::1"}},
        // An empty gateway passes.
        {{true, 0, "::", "128", ""}, {"1", "0", "::", "128", ""}},
        {{true, 0, "::ffff:10.1.1.5", "0", "fe80::1"}, {"1", "0", "::ffff:10.1.1.5", "0", "fe80::1"}},
        // Off or automatic: no checks, the texts as they stand, the prefix as read.
        {{false, 0, "not an address", "999", "ff02::1"}, {"0", "0", "not an address", "64", "ff02::1"}},
        {{true, 1, "ff02::1", "abc", "ff02::1"}, {"1", "1", "ff02::1", "64", "ff02::1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.address);
        SetDevice(kStaticDevice);
        Show();
        Fill(c.typed);
        Save();
        EXPECT_EQ(boxes, Lines{});
        ExpectDevice(c.written);
    }
}

// The gateway 2001:db8::ab is refused against the address 2001:DB8::AB, so the two are compared
// without regard to case.
TEST_F(Ipv6PageTest, StaticSaveRefusesBadSettings) {
    const struct {
        Ipv6Fields typed;
        const char* box;
        int focus;  // 0: not examined
    } cases[] = {
        {{true, 0, "", "64", ""}, "Invaild IP address!", IDC_IPV6_ADDRESS},
        {{true, 0, "ff02::1", "64", ""}, "Invaild IP address!", IDC_IPV6_ADDRESS},
        {{true, 0, "1:2:3:4:5:6:7", "64", ""}, "Invaild IP address!", IDC_IPV6_ADDRESS},
        {{true, 0, "1:2:3:4:5:6:7:12345", "64", ""}, "Invaild IP address!", IDC_IPV6_ADDRESS},
        {{true, 0, "2001:db8::44", "64", "::12345"}, "Invaild gateway address!", IDC_IPV6_GATEWAY},
        {{true, 0, "2001:db8::44", "64", "1::2::3"}, "Invaild gateway address!", IDC_IPV6_GATEWAY},
        {{true, 0, "2001:DB8::AB", "64", "2001:db8::ab"}, "Invaild gateway address!", IDC_IPV6_GATEWAY},
        {{true, 0, "2001:db8::44", "129", ""}, "Please enter an integer between 0 and 128.", 0},
        {{true, 0, "2001:db8::44", "x", ""}, "Please enter an integer.", 0},
        {{true, 0, "2001:db8::44", "", ""}, "Please enter an integer.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed.address) + " / " + c.typed.prefix + " / " + c.typed.gateway);
        SetDevice(kStaticDevice);
        Show();
        Fill(c.typed);
        // The focus starts on the box, so finding it on the refused edit afterwards proves that
        // the save moved it.
        Item(IDC_IPV6_ENABLE)->SetFocus();
        Save();
        EXPECT_EQ(boxes, Lines{c.box});
        // Equal device values would also result from writing the old ones back; the empty write
        // journal rules that out.
        EXPECT_EQ(Writes(), "");
        ExpectDevice(kStaticDevice);
        ExpectFields(c.typed);
        if (c.focus) EXPECT_EQ(::GetFocus(), Item(c.focus)->m_hWnd);
    }
}

TEST_F(Ipv6PageTest, LongTextsStayWithinTheirRecordFields) {
    Show();
    const std::string longText(2000, 'a');
    for (int id : {IDC_IPV6_ADDRESS, IDC_IPV6_GATEWAY}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Item(id)->SendMessage(EM_GETLIMITTEXT), 1023);
        // The edit is emptied first so that the insertion has the full 1023 characters to fill.
        Item(id)->SetWindowText("");
        // EM_REPLACESEL obeys the edit's text limit as typing does, whereas SetWindowText goes
        // past it; Fill below uses the second way.
        Item(id)->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(longText.c_str()));
        EXPECT_EQ(Text(id).size(), 1023u) << "typing or pasting stops at the limit";
    }
    // Texts set past the limit are cut to the record's fields (automatic
    // mode saves them unchecked).
    Fill({true, 1, longText.c_str(), "", longText.c_str()});
    Save();
    EXPECT_EQ(boxes, Lines{});
    EXPECT_EQ(Value("ipv6/address"), longText.substr(0, 1023));
    EXPECT_EQ(Value("ipv6/gateway"), longText.substr(0, 1023));
}

TEST_F(Ipv6PageTest, SaveDoesNotReadAgain) {
    Show();
    Fill({true, 0, "2001:db8::55", "64", ""});
    Save();
    ASSERT_EQ(Value("ipv6/address"), "2001:db8::55");
    ASSERT_TRUE(apEmuSetValue(kDevice, "ipv6/address", "2001:db8::56"));
    // A read that the save had started would finish here and bring 2001:db8::56 into the edit.
    FinishRequests();
    EXPECT_EQ(Text(IDC_IPV6_ADDRESS), "2001:db8::55");
    Show();
    EXPECT_EQ(Text(IDC_IPV6_ADDRESS), "2001:db8::56");
}

}  // namespace
