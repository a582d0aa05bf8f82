// The emulated device's one state, seen from both sides: what a page saves or
// a host request sets is in the configuration file that command 3 fetches,
// under its template key; what a template applies with command 9 is what the
// page or the request shows next.
#include "PageWindowFixture.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "AdminSettingsDlg.h"
#include "DeviceInfoDlg.h"
#include "FilterDlg.h"
#include "FilterTabDlg.h"
#include "MacAclListDlg.h"
#include "WlanPartitionDlg.h"
#include "HostRecords.h"
#include "LanDlg.h"
#include "TemplateEngine.h"
#include "TimeDateDlg.h"

namespace {

const char kDevice[] = "127.0.0.71";
const char kRoot[] = "SoftWare\\Korvane\\Halvard II";

// Which template file shows a row: PlugParseFile writes the settings of one
// band, the 5 GHz band only while its wireless mode is 7 or 8; and a system
// section in DHCP mode has no mask or gateway.
enum class Shows { StaticAnd24GHz, FiveGHz, Dhcp };

// Declared ahead because the rows' functions take the fixture, which is defined further down.
class ConfigurationStateTest;
using Step = std::function<void(ConfigurationStateTest&)>;
using Reading = std::function<std::string(ConfigurationStateTest&)>;

// The values a row sets or applies differ from what the device held before.
struct Row {
    // Printed with a failure, to tell which row of the table it came from.
    const char* setting;
    Shows shows;
    Step set;  // through a page or a request; null: no page or request sets it yet
    const char* section;  // of PlugParseFile's template; null: its system rules leave the key out
    // The key as it stands inside its section, without the band or group prefix: SSID for
    // AWS_80211g_SSID. It is null exactly when section is.
    const char* shortKey;
    const char* key;        // the template key of the flat file and of command 9
    // A row without a set step expects what the device starts with, such as "zrx-2.4" for the 2.4
    // GHz SSID.
    const char* fileValue;  // after the set (or in the default state)
    // Goes into the template of command 9 as it stands, so it is in the file's form, not in the
    // page's.
    const char* templateValue;
    Reading read;  // through a page or a request
    // Can differ from templateValue, since a page or request may word it in its own way: time zone
    // 68 is shown as "(GMT+10:00) Canberra, Melbourne, Sydney".
    const char* shown;  // after the template
};

// What a host request handed its callback.
struct Answer {
    bool done = false;
    // Starts at -1 so that an answer which never came can't pass for status 0, success.
    int status = -1;
    std::string text;
    std::string trapServer, logServer;
};
// The callbacks are plain functions and ignore their context pointer, so the answer goes through
// this one global. It therefore serves one request at a time, and whoever starts a request resets
// it first.
Answer g_answer;

// Takes a payload to be a zero-terminated text and copies it inside the callback, so the test does
// not depend on how long the caller keeps it. A request with a structured payload needs another
// callback, as OnTrapLog is.
void OnResult(PlugResult* result, void* payload, void*) {
    g_answer.done = true;
    g_answer.status = result->status;
    if (payload) g_answer.text = static_cast<const char*>(payload);
}

void OnTrapLog(PlugResult* result, void* payload, void*) {
    g_answer.done = true;
    g_answer.status = result->status;
    if (!payload) return;
    const auto* trap = static_cast<PlugTrapLogInfo*>(payload);
    // A std::string can't be assigned from a null pointer, so a server that isn't given becomes an
    // empty text.
    g_answer.trapServer = trap->first ? trap->first : "";
    g_answer.logServer = trap->second ? trap->second : "";
}

// The file itself goes to disk, so only the status and the message are kept. The message is what a
// failed fetch prints.
void OnBackup(int32_t, PlugResult* result, int32_t, void**, void*) {
    g_answer.done = true;
    g_answer.status = result->status;
    g_answer.text = result->message ? result->message : "";
}

// A text file's lines, each after a "\n".
std::string ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The newline in front lets a search for "\nkey=value\n" find the first line as well. Starting
    // each search with a newline also keeps "Mask=" from matching inside "SYS_Mask=".
    std::string text = "\n";
    for (char c : std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
        if (c != '\r') text += c;
    return text;
}

// The table's functions are not members, so the fixture's members are public and the base's
// control helpers are made public by the using lines. The page functions, the request functions
// and the file functions below are the three ways the tests look at the one device.
class ConfigurationStateTest : public PageWindowFixture {
public:
    ConfigurationStateTest() : PageWindowFixture(kDevice) {}
    using PageWindowFixture::Checked;
    using PageWindowFixture::Click;
    using PageWindowFixture::SetCheck;
    using PageWindowFixture::SetText;
    using PageWindowFixture::Text;

    void SetUp() override {
        // The registry values are written before the base opens the window, so the transfer
        // account is there from the start.
        host::DeleteHostKey(kRoot);
        host::WriteHostText(kRoot, "FtpUserName", "ftpuser");
        host::WriteHostText(kRoot, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
        folder = testing_support::MakeTempFolder("state");
        // ApplyTemplate writes its template here, apart from the configuration files fetched into
        // the folder above.
        CreateDirectoryA((folder + "\\tpl").c_str(), nullptr);
        PageWindowFixture::SetUp();
        // Once the Home page has read the loopback address, a LAN and trap
        // server that the pages' checks accept.
        for (const auto& v : {std::make_pair("wan/rg/inf[id=1]/static/ip", "10.1.1.5"),
                              std::make_pair("wan/rg/inf[id=1]/static/netmask", "255.255.255.0"),
                              std::make_pair("wan/rg/inf[id=1]/static/gateway", "10.1.1.254"),
                              std::make_pair("sys/snmpd/hostip[id=1]", "10.0.0.200")})
            ASSERT_TRUE(apEmuSetValue(kDevice, v.first, v.second));
        theApp.m_strInstallFolder = testing_support::ProgramFolder().c_str();
        theApp.m_strInstallFolder.TrimRight('\\');
    }
    void TearDown() override {
        // The base closes the window first, while the registry key it was opened with still
        // exists.
        PageWindowFixture::TearDown();
        host::DeleteHostKey(kRoot);
    }

    // Pages, each shown again so that it reads the device.
    CLanDlg& Lan() {
        // A step calls this once and keeps the reference. A second call would show and read the
        // page again in the middle of its edits. The same holds for the other page functions.
        auto* page = static_cast<CLanDlg*>(ViewPage(&CZRX4410View::m_pLanPage));
        Reshow(page);
        return *page;
    }
    CModelAdminSettingsDlg& Admin() {
        auto* page = static_cast<CModelAdminSettingsDlg*>(ViewPage(&CZRX4410View::m_pAdministrationPage));
        Reshow(page);
        return *page;
    }
    CModelDeviceInfoDlg& DeviceInfo() {
        auto* page = static_cast<CModelDeviceInfoDlg*>(ViewPage(&CZRX4410View::m_pDeviceInfoPage));
        Reshow(page);
        return *page;
    }
    // The Filters page, read again; its wait ended.
    CModelFilterDlg& Filter() {
        auto* page = static_cast<CModelFilterDlg*>(ViewPage(&CZRX4410View::m_pFilterPage));
        Reshow(page);
        // The answers have to be in before the timer message is sent, because that message ends
        // the page's wait and lets the tabs be used.
        FinishRequests();
        page->SendMessage(WM_TIMER, CFilterDlg::kWaitTimer);
        return *page;
    }
    void SaveFilterTab(CWnd* tab) {
        Save(*tab, IDC_FILTER_SAVE);
        // Saving puts the page into its wait again. The timer belongs to the Filters page and not
        // to the tab, so the message goes there.
        ViewPage(&CZRX4410View::m_pFilterPage)->SendMessage(WM_TIMER, CFilterDlg::kWaitTimer);
    }
    CTimeDateDlg& TimeDate() {
        auto* page = static_cast<CTimeDateDlg*>(ViewPage(&CZRX4410View::m_pTimeDatePage));
        Reshow(page);
        return *page;
    }
    void Save(CWnd& page, int id) {
        Click(&page, id);
        FinishRequests();
        // A page that refuses its input says so in a box, so any box means that the setting was
        // not saved. The first text is printed only when the check fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    void SetLanAddress(int id, const char* text) {
        CLanDlg& page = Lan();
        // Just this one address is replaced. The others stay as the page read them, and they have
        // to go together with the new one for the page to accept the save.
        PutAddress(page.GetDlgItem(id), text);
        Save(page, IDC_LAN_SAVE);
    }
    void SelectLanMode(int index) {
        CLanDlg& page = Lan();
        CWnd* combo = page.GetDlgItem(IDC_LAN_ADDRESS_MODE);
        combo->SendMessage(CB_SETCURSEL, index);
        // CB_SETCURSEL sends no notification to the parent, so the selection change a user would
        // cause is sent by hand. Without it the page would not react to the new mode.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAN_ADDRESS_MODE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo->m_hWnd));
        Save(page, IDC_LAN_SAVE);
    }
    std::string LanShown(int id) { return ShownAddress(Lan().GetDlgItem(id)); }
    CDevWirelessInfoDlg& Band(int band) {
        CModelDeviceInfoDlg& page = DeviceInfo();
        // Band 1 is the 2.4 GHz panel, and the 5 GHz rows ask for band 2.
        return band == 1 ? page.m_wirelessBand1Panel : page.m_wirelessBand2Panel;
    }

    // A host request, awaited.
    void Await(const std::function<int()>& start) {
        // Reset before the start, or the wait below would see the done flag of the previous
        // request and end at once.
        g_answer = Answer();
        // The call returns 0 when the request has been taken on. The outcome itself comes later,
        // through the callback's status.
        ASSERT_EQ(start(), 0);
        ASSERT_TRUE(testing_support::PumpUntil([] { return g_answer.done; }));
        EXPECT_EQ(g_answer.status, 0) << g_answer.text;
    }
    Answer TrapLog() {
        Await([] { return PlugGetTrapLogInfo(kDevice, OnTrapLog, 0, nullptr); });
        // A copy, so the next request's reset can't change what the caller holds.
        return g_answer;
    }

    // The device's configuration file, fetched by command 3.
    std::string FetchConfiguration() {
        g_answer = Answer();
        // The second field is the file's name without extension and the third its folder with the
        // closing backslash, so the device's file arrives as state.qcf there. A later fetch writes
        // to the same name.
        const std::string text = "x|state|" + folder + "\\";
        // args holds bare pointers, so the text is a named variable that lives until the answer
        // has come.
        PlugCmdArgs args = {kDevice, text.c_str(), ""};
        // Here 0 means started, while PlugParseFile and UnpackConfigFile below report success with
        // 1. The callbacks of the commands differ in signature, hence the cast to a plain pointer.
        EXPECT_EQ(PlugCmdAPI(3, &args, reinterpret_cast<void*>(OnBackup), nullptr), 0);
        EXPECT_TRUE(testing_support::PumpUntil([] { return g_answer.done; }));
        EXPECT_EQ(g_answer.status, 0) << g_answer.text;
        return folder + "\\state.qcf";
    }
    // The host's template of it.
    std::string ParsedTemplate() {
        const std::string templatePath = folder + "\\parsed.txt";
        // The fetch runs first, as the argument of the parse, so each call describes the device as
        // it is at that moment.
        EXPECT_EQ(PlugParseFile(FetchConfiguration().c_str(), templatePath.c_str()), 1);
        return ReadLines(templatePath);
    }
    // The flat file of the engine's export, with the full keys.
    std::string FlatFile() {
        const std::string xml = folder + "\\state.xml", flat = folder + "\\state.flat";
        // The device's file is packed: it is first turned into XML, and the engine then writes
        // that out as flat key=value lines.
        EXPECT_EQ(CTemplateEngine::UnpackConfigFile(FetchConfiguration().c_str(), xml.c_str()), 1);
        CTemplateEngine engine;
        EXPECT_TRUE(engine.ExportConfigToFlatFile(xml.c_str(), flat.c_str()));
        return ReadLines(flat);
    }
    // Command 9 with a template, awaited to its summary.
    void ApplyTemplate(const std::string& text) {
        const std::string templatePath = folder + "\\tpl\\batch.txt";
        // The stream is a temporary that closes at the end of the statement, so the whole template
        // is on disk before the command reads it.
        std::ofstream(templatePath, std::ios::binary) << text;
        const std::string jobA = std::string(kDevice) + "|5|dev1|passA";
        // The job is divided between two arguments, each with its fields parted by "|". This one
        // ends with the template to apply and the log to write.
        const std::string jobB = "passB|" + templatePath + "|" + folder + "\\task.log";
        PlugCmdArgs args = {jobA.c_str(), jobB.c_str(), ""};
        g_answer = Answer();
        ASSERT_EQ(PlugCmdAPI(9, &args, reinterpret_cast<void*>(OnResult), nullptr), 0);
        ASSERT_TRUE(testing_support::PumpUntil([] { return g_answer.done; }, 20000));
        ASSERT_EQ(g_answer.status, 0) << g_answer.text;
    }

    host::HostWindows windows;
    std::string folder;
};

// The lines of a template's section, each after a "\n".
std::string Section(const std::string& text, const char* header) {
    // The newline in front and the bracket behind make this match a whole header line, not a name
    // that merely contains it.
    const size_t at = text.find(std::string("\n[") + header + "]\n");
    // A missing section comes back empty, so the search for its key fails and the test reports
    // that row.
    if (at == std::string::npos) return std::string();
    const size_t from = text.find('\n', at + 1);
    const size_t end = text.find("\n[", from);
    // Both newlines around the section's lines are kept. In "\n[System]\nMask=1\n[X]\n" the
    // header's line end is at 9 and the next "\n[" at 16, so 16 - 9 + 1 = 8 characters are taken:
    // "\nMask=1\n". The first and last key can then be searched like the ones between.
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
}

// Rows run in this order on one device, and what a step sets stays set for the rows after it.
// PlugChangeChannel is given no band: channel 11 is expected under the 2.4 GHz key and channel 44
// under the 5 GHz one. Many rows set through a page and read through a request, or the reverse,
// which ties both sides to the same state.
const Row kRows[] = {
    {"LAN mode", Shows::Dhcp, [](ConfigurationStateTest& t) { t.SelectLanMode(1); }, "System", "DHCPclient",
     "SYS_DHCPclient", "Enable", "Enable",
     [](ConfigurationStateTest& t) {
         // The selected index is compared as text; 1 is the DHCP entry, the same one that
         // SelectLanMode(1) picks.
         return std::to_string(t.Lan().GetDlgItem(IDC_LAN_ADDRESS_MODE)->SendMessage(CB_GETCURSEL));
     },
     "1"},
    {"LAN mask", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) { t.SetLanAddress(IDC_LAN_SUBNET_MASK, "255.255.0.0"); }, "System", "Mask",
     "SYS_Mask", "255.255.0.0", "255.255.255.128",
     [](ConfigurationStateTest& t) { return t.LanShown(IDC_LAN_SUBNET_MASK); }, "255.255.255.128"},
    {"LAN gateway", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) { t.SetLanAddress(IDC_LAN_GATEWAY, "10.1.1.200"); }, "System", "Gateway",
     "SYS_Gateway", "10.1.1.200", "10.1.1.100",
     [](ConfigurationStateTest& t) { return t.LanShown(IDC_LAN_GATEWAY); }, "10.1.1.100"},
    {"administrator name", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CModelAdminSettingsDlg& page = t.Admin();
         t.SetText(page.m_pLogin, IDC_ADMIN_LOGIN_NAME, "ops.team");
         t.Save(page, IDC_ADMIN_SAVE);
     },
     "System", "Username", "SYS_Username", "ops.team", "batch-admin",
     [](ConfigurationStateTest& t) { return t.Text(t.Admin().m_pLogin, IDC_ADMIN_LOGIN_NAME); }, "batch-admin"},
    {"console time-out", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CModelAdminSettingsDlg& page = t.Admin();
         // Index 3 is the entry that the file holds as "10 Mins".
         page.m_pConsole->SendDlgItemMessage(IDC_ADMIN_CONSOLE_TIMEOUT, CB_SETCURSEL, 3, 0);
         t.Save(page, IDC_ADMIN_SAVE);
     },
     "System", "Telnet_timeout", "SYS_Telnet_timeout", "10 Mins", "15 Mins",
     [](ConfigurationStateTest& t) { return t.Text(t.Admin().m_pConsole, IDC_ADMIN_CONSOLE_TIMEOUT); }, "15 Mins"},
    {"console protocol", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CModelAdminSettingsDlg& page = t.Admin();
         // The two protocols are separate boxes on the page but one key in the file, so Telnet
         // goes off as SSH goes on.
         t.SetCheck(page.m_pConsole, IDC_ADMIN_TELNET, false);
         t.SetCheck(page.m_pConsole, IDC_ADMIN_SSH, true);
         t.Save(page, IDC_ADMIN_SAVE);
     },
     "System", "IsSSH", "SYS_IsSSH", "Enable", "Enable",
     [](ConfigurationStateTest& t) {
         return std::string(t.Checked(t.Admin().m_pConsole, IDC_ADMIN_SSH) ? "SSH" : "Telnet");
     },
     "SSH"},
    {"trap server", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CModelAdminSettingsDlg& page = t.Admin();
         // Typed on the page here and read back by the host's trap request below.
         t.SetText(page.m_pSnmp, IDC_ADMIN_TRAP_SERVER, "10.1.2.3");
         t.Save(page, IDC_ADMIN_SAVE);
     },
     nullptr, nullptr, "SYS_TRAPSEARVERIP", "10.1.2.3", "10.9.8.7",
     [](ConfigurationStateTest& t) { return t.TrapLog().trapServer; }, "10.9.8.7"},
    {"trap status", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) { t.Await([] { return PlugSetTrapLogInfo(kDevice, OnResult, 0, nullptr, 0); }); },
     nullptr, nullptr, "SYS_TRAPSTATUS", "0", "0",
     [](ConfigurationStateTest& t) {
         // The other way round from the trap server: a host request sets the status and the page
         // shows it.
         return std::string(t.Checked(t.Admin().m_pSnmp, IDC_ADMIN_TRAP_STATUS) ? "on" : "off");
     },
     "off"},
    {"system log server", Shows::StaticAnd24GHz, nullptr, nullptr, nullptr, "SYS_SYSLOGIP", "0.0.0.0", "10.5.5.5",
     [](ConfigurationStateTest& t) { return t.TrapLog().logServer; }, "10.5.5.5"},
    {"time zone", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CTimeDateDlg& page = t.TimeDate();
         // The list counts from 0 and the file from 1, so index 13 is expected as 14.
         page.m_pTimeZone->m_cbZone.SetCurSel(13);
         t.Save(page, IDC_TIME_SAVE);
     },
     nullptr, nullptr, "SYS_TimeZone", "14", "68",
     [](ConfigurationStateTest& t) { return t.Text(t.TimeDate().m_pTimeZone, IDC_TIME_ZONE); },
     "(GMT+10:00) Canberra, Melbourne, Sydney"},
    {"daylight saving", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CTimeDateDlg& page = t.TimeDate();
         t.SetCheck(page.m_pTimeZone, IDC_TIME_DST_ENABLE, false);
         t.Save(page, IDC_TIME_SAVE);
     },
     nullptr, nullptr, "SYS_Daylight", "Disable", "Enable",
     [](ConfigurationStateTest& t) {
         return std::string(t.Checked(t.TimeDate().m_pTimeZone, IDC_TIME_DST_ENABLE) ? "on" : "off");
     },
     "on"},
    {"NTP server", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CTimeDateDlg& page = t.TimeDate();
         // This row stands before the one that turns NTP off, so the name is typed while NTP is
         // still on.
         t.SetText(page.m_pNtp, IDC_TIME_NTP_SERVER, "ntp2.korvane.net");
         t.Save(page, IDC_TIME_SAVE);
     },
     nullptr, nullptr, "SYS_NTPServer", "ntp2.korvane.net", "ntp3.korvane.org",
     [](ConfigurationStateTest& t) { return t.Text(t.TimeDate().m_pNtp, IDC_TIME_NTP_SERVER); }, "ntp3.korvane.org"},
    {"NTP", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CTimeDateDlg& page = t.TimeDate();
         t.SetCheck(page.m_pNtp, IDC_TIME_NTP_ENABLE, false);
         // The click lets the page react to the changed box. The row relies on the box still being
         // off afterwards, since it looks for "Disable" in the file.
         t.Click(page.m_pNtp, IDC_TIME_NTP_ENABLE);
         t.Save(page, IDC_TIME_SAVE);
     },
     nullptr, nullptr, "SYS_NTPEnable", "Disable", "Enable",
     [](ConfigurationStateTest& t) {
         return std::string(t.Checked(t.TimeDate().m_pNtp, IDC_TIME_NTP_ENABLE) ? "on" : "off");
     },
     "on"},
    {"2.4 GHz SSID", Shows::StaticAnd24GHz, nullptr, "2.4GHz_WirelessSettings", "SSID", "AWS_80211g_SSID",
     "zrx-2.4", "batch 24",
     [](ConfigurationStateTest& t) { return t.Text(&t.Band(1), IDC_DEV_SSID); }, "batch 24"},
    {"2.4 GHz channel", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) { t.Await([] { return PlugChangeChannel(kDevice, OnResult, 0, nullptr, 11); }); },
     "2.4GHz_WirelessSettings", "Channel", "AWS_80211g_Channel", "11", "1",
     [](ConfigurationStateTest& t) { return t.Text(&t.Band(1), IDC_DEV_CHANNEL); }, "1"},
    {"2.4 GHz transmit power", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) { t.Await([] { return PlugSetTransPower(kDevice, OnResult, 0, nullptr, 2); }); },
     "2.4GHz_WirelessSettings", "Traspower", "AWS_80211g_Traspower", "50", "25",
     [](ConfigurationStateTest& t) {
         // The answer names both bands, 2.4 GHz first. The template sets 25 for that band alone,
         // so it reads "quarter" while the other stays "full".
         t.Await([] { return PlugGetTransPower(kDevice, OnResult, 0, nullptr); });
         return g_answer.text;
     },
     "quarter/full"},
    {"2.4 GHz security", Shows::StaticAnd24GHz, nullptr, "2.4GHz_SecuritySettings", "auth_type",
     "SCR_80211g_auth_type", "WPA2-Personal", "WPA-Personal",
     [](ConfigurationStateTest& t) { return t.Text(&t.Band(1), IDC_DEV_SECURITY); }, "WPA-Personal"},
    {"2.4 GHz access control", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CModelFilterDlg& page = t.Filter();
         // The list entry for kReject is chosen on the panel, but the save goes through the tab
         // that holds it.
         page.m_pAclTab->m_listPanel.m_wndAccessControl.SetCurSel(CMacAclListDlg::kReject);
         t.SaveFilterTab(page.m_pAclTab);
     },
     "2.4GHz_Filter", "filter_mac_SID0_acl", "Flt_80211g_filter_mac_SID0_acl", "Reject", "Accept",
     [](ConfigurationStateTest& t) { return t.Text(&t.Filter().m_pAclTab->m_listPanel, IDC_ACL_MODE); }, "Accept"},
    {"2.4 GHz link integrity", Shows::StaticAnd24GHz,
     [](ConfigurationStateTest& t) {
         CModelFilterDlg& page = t.Filter();
         t.SetCheck(&page.m_pPartitionTab->m_partitionPanel, IDC_PARTITION_LINK, true);
         t.SaveFilterTab(page.m_pPartitionTab);
     },
     nullptr, nullptr, "AWS_80211g_WPIntegrality", "Enable", "Disable",
     [](ConfigurationStateTest& t) {
         return std::string(t.Checked(&t.Filter().m_pPartitionTab->m_partitionPanel, IDC_PARTITION_LINK) ? "on" : "off");
     },
     "off"},
    {"5 GHz SSID", Shows::FiveGHz, nullptr, "5GHz_WirelessSettings", "SSID", "AWS_80211a_SSID", "zrx-5",
     "batch 5", [](ConfigurationStateTest& t) { return t.Text(&t.Band(2), IDC_DEV_SSID); }, "batch 5"},
    {"5 GHz channel", Shows::FiveGHz,
     [](ConfigurationStateTest& t) { t.Await([] { return PlugChangeChannel(kDevice, OnResult, 0, nullptr, 44); }); },
     "5GHz_WirelessSettings", "Channel", "AWS_80211a_Channel", "44", "40",
     [](ConfigurationStateTest& t) { return t.Text(&t.Band(2), IDC_DEV_CHANNEL); }, "40"},
    {"5 GHz security", Shows::FiveGHz, nullptr, "5GHz_SecuritySettings", "auth_type", "SCR_80211a_auth_type",
     "Open System", "WPA2-Personal",
     [](ConfigurationStateTest& t) { return t.Text(&t.Band(2), IDC_DEV_SECURITY); }, "WPA2-Personal"},
};

TEST_F(ConfigurationStateTest, WhatPagesAndRequestsSetIsInTheConfigurationFile) {
    // The order matters. The DHCP row comes last because it takes the mask and gateway out of the
    // system section, where the static rows look for theirs. Each pass runs its own rows' steps
    // and fetches the file before the next pass changes the device.
    for (Shows shows : {Shows::StaticAnd24GHz, Shows::FiveGHz, Shows::Dhcp}) {
        for (const Row& row : kRows)
            if (row.shows == shows && row.set) row.set(*this);
        // Set after the steps and just before the fetch, so the host's template describes the 5
        // GHz band. It stays at 8 for the DHCP pass, whose one row is a system setting and does
        // not depend on it.
        if (shows == Shows::FiveGHz) ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=2]/wlmode", "8"));
        // Two fetches with nothing changed between them, so both texts describe the same state.
        const std::string parsed = ParsedTemplate(), flat = FlatFile();
        for (const Row& row : kRows) {
            if (row.shows != shows) continue;
            SCOPED_TRACE(row.setting);
            if (row.section) {
                const std::string line = std::string("\n") + row.shortKey + "=" + row.fileValue + "\n";
                EXPECT_NE(Section(parsed, row.section).find(line), std::string::npos) << parsed;
            } else {
                // Adding 4 skips the group prefix: SYS_TimeZone is looked for as "TimeZone". The
                // whole template is searched, so the key may not turn up under another section
                // either.
                EXPECT_EQ(parsed.find(std::string("\n") + (row.key + 4) + "="), std::string::npos)
                    << "left out of the host's template";
            }
            // The flat file has to hold every row, also those the host's template leaves out.
            const std::string entry = std::string("\n") + row.key + "=" + row.fileValue + "\n";
            EXPECT_NE(flat.find(entry), std::string::npos) << flat;
        }
    }
}

TEST_F(ConfigurationStateTest, WhatATemplateAppliesIsWhatPagesAndRequestsShow) {
    std::string text;
    // All rows go into one template, whatever their shows value, since that only concerns what
    // PlugParseFile writes. DHCP mode and the static mask and gateway are thus applied together,
    // and the LAN page is expected to show all three.
    for (const Row& row : kRows) text += std::string(row.key) + "=" + row.templateValue + "\r\n";
    ApplyTemplate(text);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.setting);
        // Each read shows its page again or sends a new request, so the value comes from the
        // device after the template and not from what a page held before.
        EXPECT_EQ(row.read(*this), row.shown);
    }
}

}  // namespace
