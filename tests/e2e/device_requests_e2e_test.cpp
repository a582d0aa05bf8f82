// The device-list requests of the real ZRX4410.plx, called as the host calls
// them, against emulated devices.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DeviceRecords.h"
#include "HostRecords.h"
#include "PluginHost.h"
#include "RequestBlocks.h"
#include "TestSupport.h"
#include "apEmu.h"

using testing_support::PumpUntil;

namespace {

const char kDevice[] = "127.0.0.60";
// An arbitrary value that is never dereferenced here. It travels through a request and is compared
// on return, which proves that the module hands the host's context back unchanged.
void* const kContext = reinterpret_cast<void*>(0x4410);

// Keeps a null pointer and an empty text apart in the checks. Building a std::string straight from
// null would be undefined behaviour.
std::string Opt(const char* text) { return text ? text : "(null)"; }

// What the host received in its last callback.
struct Answer {
    // The start values differ from real answers: a status is expected as 0 or 1 and a count as 0
    // or more, so -1 shows a field no callback has set.
    int calls = 0;
    int status = -1;
    std::string message, address, model, extra;
    void* context = nullptr;
    int count = -1;
    bool hasPayload = false;
    std::string payloadText;  // the payload read as a text
};
// Global because the callbacks are plain functions without access to the fixture. Await clears it
// before each request it starts.
Answer g_answer;
// Run inside the callback, while the module's data is valid, when there is a
// payload.
std::function<void(void* payload)> g_inspectPayload;
// Called with non-null records only, so an empty or failed list leaves the variables that a test
// captured as they were.
std::function<void(int count, void* records)> g_inspectRecords;
// The payload pointer carries no type. Tests whose requests deliver a char text turn this on, and
// OnResult then copies the payload as a NUL-terminated string.
bool g_payloadIsText = false;

// Copies each text into a std::string, since the pointers may not outlive the callback while the
// tests compare afterwards. The extra field is read as text, so a request's tag here must be a
// text or 0.
void Record(const PlugResult* r, void* context) {
    ++g_answer.calls;
    g_answer.status = r->status;
    g_answer.message = Opt(r->message);
    g_answer.address = Opt(r->address);
    g_answer.model = Opt(r->model);
    g_answer.extra = Opt(static_cast<const char*>(r->extra));
    g_answer.context = context;
}

// Callback for requests with a single payload. It leaves count at -1, and runs the hook last, when
// g_answer is already filled.
void OnResult(PlugResult* r, void* payload, void* context) {
    Record(r, context);
    g_answer.hasPayload = payload != nullptr;
    if (g_payloadIsText) g_answer.payloadText = Opt(static_cast<const char*>(payload));
    if (g_inspectPayload && payload) g_inspectPayload(payload);
}

// Callback for list requests. What records points to depends on the request: an array of record
// pointers for stations, traffic and basic configuration, but one MultiSsidData block for the
// multi-SSID request. The hook must cast accordingly.
void OnList(PlugResult* r, int32_t count, void* records, void* context) {
    Record(r, context);
    g_answer.count = count;
    g_answer.hasPayload = records != nullptr;
    if (g_inspectRecords && records) g_inspectRecords(count, records);
}

// A second callback that only counts, so that a test can tell which of two registered callbacks
// was called.
int g_otherCalls = 0;
void OnOtherResult(PlugResult*, void*, void*) { ++g_otherCalls; }

// Reads the emulated device directly, without going through the module, to check what a change
// request really stored. The buffer starts zeroed, so it reads as an empty text if nothing is
// written.
std::string Value(const char* address, const char* path) {
    char buffer[256] = {0};
    apEmuGetValue(address, path, buffer, sizeof buffer);
    return buffer;
}

// Each test gets a newly loaded module and a reset emulator with one device, so no setting or
// callback carries over from the test before.
class DeviceRequestsE2E : public ::testing::Test {
protected:
    // The hooks are globals holding lambdas that capture a test's local variables by reference.
    // They must be cleared here, or a hook left by an earlier test would write to variables that
    // no longer exist.
    void SetUp() override {
        apEmuReset();
        g_answer = Answer();
        g_inspectPayload = nullptr;
        g_inspectRecords = nullptr;
        g_payloadIsText = false;
        g_otherCalls = 0;
        // A fatal failure in SetUp makes gtest skip the test body, so no test calls through
        // exports that were not loaded.
        ASSERT_TRUE(plugin.Load(testing_support::ProgramFolder() + "ZRX4410.plx")) << GetLastError();
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        ASSERT_EQ(x().ReplaceSnmpObject(nullptr), 1);
        x().SetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 50, 0);
    }
    // The module is unloaded first, so it is gone before the emulated devices it talks to are
    // reset.
    void TearDown() override {
        plugin.Unload();
        apEmuReset();
    }
    const host::PluginExports& x() const { return plugin.exports; }

    // Starts a request (expecting start code 0) and pumps until the host is called.
    void Await(const std::function<int()>& start) {
        // Without this reset the call count of the previous request would end the wait below at
        // once, and the old answer would be checked.
        g_answer = Answer();
        // A failed ASSERT leaves only Await, not the calling test. The test then goes on with the
        // default answer, whose status of -1 fails its status check too.
        ASSERT_EQ(start(), 0);
        ASSERT_TRUE(PumpUntil([] { return g_answer.calls > 0; }));
        // Pumping a little longer gives a second, unwanted callback the chance to arrive before
        // the count is checked.
        testing_support::PumpFor(10);
        EXPECT_EQ(g_answer.calls, 1) << "one callback per request";
    }
    // Checks what most failed requests share: status 1, the device's address, the caller's context
    // and no payload. The station list and the channel and power changes also report the model, so
    // their tests pass it. Count and extra are left to the caller. It does not fit requests that
    // deliver a payload with a failure, such as the rogue mark and the traffic statistics.
    void ExpectFailure(const char* message, const char* model = "(null)") {
        EXPECT_EQ(g_answer.status, 1);
        EXPECT_EQ(g_answer.message, message);
        EXPECT_EQ(g_answer.address, kDevice);
        EXPECT_EQ(g_answer.model, model);
        EXPECT_FALSE(g_answer.hasPayload);
        EXPECT_EQ(g_answer.context, kContext);
    }

    // Declared before the plugin, so it is constructed first and destroyed last: the host's
    // windows outlast the module that reports to them.
    host::HostWindows windows;
    host::PluginHost plugin;
};

// The names are looked up as exact strings, so odd spellings such as PlugGetClinetInfor are part
// of the interface. Correcting one on either side alone would break the lookup.
TEST_F(DeviceRequestsE2E, EveryRequestIsExportedByItsPlainName) {
    for (const char* name :
         {"PlugGetDeviceInfo", "PlugGetSystemInfoNewAsy", "PlugGetClinetInfor", "PlugGetChannelList",
          "PlugGetTransPower", "PlugChangeChannel", "PlugSetTransPower", "PlugSetRogueAP", "PlugGetTrafficStatsInfo",
          "PlugGetTrafficInfor", "PlugGetBasicConfigInfor", "PlugGetTrapLogInfo", "PlugSetTrapLogInfo", "PlugSetIP",
          "PlugGetMULTISSIDInfor", "PlugGetBasicConfigInforNew", "PlugGetSystemInfo", "PlugGetSystemInfoNew",
          "PlugSystemCmd"})
        EXPECT_NE(plugin.Find(name), nullptr) << name;
}

TEST_F(DeviceRequestsE2E, DeviceInformationRecordWithTheTag) {
    apEmuSetValue(kDevice, "sys/name", "attic");
    std::string name, ssid2;
    int bands = 0;
    // Fields must be copied inside the hook, as the record is only valid during the callback.
    // Arrays per band count from 0, so ssid[1] belongs to the second band.
    g_inspectPayload = [&](void* payload) {
        const auto* r = static_cast<const DeviceInfoRecord*>(payload);
        name = r->systemName;
        ssid2 = r->ssid[1];
        bands = r->bandCount;
    };
    Await([&] { return x().GetDeviceInfo(kDevice, OnResult, "row-7", kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.message, "Success");
    EXPECT_EQ(g_answer.address, kDevice);
    EXPECT_EQ(g_answer.extra, "row-7");
    EXPECT_EQ(g_answer.context, kContext);
    EXPECT_EQ(name, "attic");
    EXPECT_EQ(ssid2, "zrx-5");
    EXPECT_EQ(bands, 2);

    // With FALSE as the last argument the request still starts with code 0 and the failure arrives
    // in the callback. The host sees status 1 and the text, not the code 21. With TRUE the start
    // itself fails, as in AFailedStartIsReturnedAndCallsNothing.
    apEmuFailNext(21, "no such object", FALSE);
    Await([&] { return x().GetDeviceInfo(kDevice, OnResult, "row-8", kContext); });
    ExpectFailure("no such object");
    EXPECT_EQ(g_answer.extra, "row-8");
}

TEST_F(DeviceRequestsE2E, SystemSummaryAsFourTexts) {
    apEmuSetValue(kDevice, "sys/fwver", "1.05r02");
    std::vector<std::string> texts;
    // This payload is a structure of text pointers, so copying the structure alone would not keep
    // the texts.
    g_inspectPayload = [&](void* payload) {
        const auto* s = static_cast<const PlugSystemInfo*>(payload);
        texts = {Opt(s->firmwareVersion), Opt(s->ethernetMac), Opt(s->subnetMask), Opt(s->gateway)};
    };
    Await([&] { return x().GetSystemInfoNewAsy(kDevice, OnResult, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"1.05r02", "00A0C5441000", "255.255.255.0", "192.168.0.1"}));

    apEmuSetSilent(kDevice, TRUE);
    // Emptied so that the last check proves the hook did not run for the silent device. Otherwise
    // the texts of the first answer would still be there.
    texts.clear();
    Await([&] { return x().GetSystemInfoNewAsy(kDevice, OnResult, kContext); });
    EXPECT_EQ(g_answer.status, 1);
    EXPECT_FALSE(g_answer.hasPayload);
    EXPECT_EQ(g_answer.message, "No response from the device (time-out)");
    EXPECT_TRUE(texts.empty());
}

std::vector<std::string> g_stations;
// Turns each station into one line of band, MAC, power saving and SSID, such as "1 001122334455
// SLEEP zrx-2.4", so a whole list can be compared at once. It is not called for a null list, so
// g_stations then keeps its old content.
void ReadStations(int count, void* records) {
    g_stations.clear();
    auto** list = static_cast<PlugStationInfo**>(records);
    for (int i = 0; i < count; ++i)
        g_stations.push_back(std::to_string(list[i]->band) + " " + Opt(list[i]->mac) + " " +
                             Opt(list[i]->powerSaving) + " " + Opt(list[i]->ssid));
}

TEST_F(DeviceRequestsE2E, StationListWithTheCleanedMessage) {
    g_inspectRecords = ReadStations;
    // Set in mixed case and expected as "SLEEP", which shows that the module converts this text to
    // upper case.
    apEmuSetValue(kDevice, "monitor/station[index=1]/psm", "Sleep");
    // The cleaned message loses "(2)" and "ampm" but keeps the spaces around them, so "Done (2)
    // ampm" becomes "Done" followed by two spaces.
    apEmuMessageNext("Done (2) ampm");
    Await([&] { return x().GetClinetInfor(kDevice, OnList, 0, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.message, "Done  ");
    EXPECT_EQ(g_answer.model, "ZRX-4410");
    EXPECT_EQ(g_answer.address, kDevice);
    EXPECT_EQ(g_answer.context, kContext);
    EXPECT_EQ(g_answer.count, 2);
    EXPECT_EQ(g_stations, (std::vector<std::string>{"1 001122334455 SLEEP zrx-2.4", "2 00AABBCCDDEE ON zrx-5"}));
}

// The device does have station entries here, but their MAC texts are placeholders. DONTSET,
// (NOTDONE) and twelve zeros are all left out of the count, while the message and model are still
// filled in.
TEST_F(DeviceRequestsE2E, StationListWithoutRealStations) {
    apEmuSetValue(kDevice, "monitor/station[index=1]/mac", "DONTSET");
    apEmuSetValue(kDevice, "monitor/station[index=2]/mac", "DONTSET");
    apEmuMessageNext("Done (2) ampm");
    Await([&] { return x().GetClinetInfor(kDevice, OnList, 0, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.count, 0);
    EXPECT_EQ(g_answer.message, "Done  ");
    EXPECT_EQ(g_answer.model, "ZRX-4410");

    apEmuSetValue(kDevice, "monitor/station[index=1]/mac", "(NOTDONE)");
    apEmuSetValue(kDevice, "monitor/station[index=2]/mac", "000000000000");
    Await([&] { return x().GetClinetInfor(kDevice, OnList, 0, kContext); });
    EXPECT_EQ(g_answer.count, 0);
    EXPECT_EQ(g_answer.status, 0);

    // The message of a failure is passed on uncleaned: "(8)" stays in the text.
    apEmuFailNext(8, "Timeout (8)", FALSE);
    Await([&] { return x().GetClinetInfor(kDevice, OnList, 0, kContext); });
    EXPECT_EQ(g_answer.count, 0);
    ExpectFailure("Timeout (8)", "ZRX-4410");
}

// Differs from a list whose entries were all filtered out: with no station element at all, message
// and model stay null and only the address is given, still with status 0.
TEST_F(DeviceRequestsE2E, EmptyStationListGivesTheAddressOnly) {
    // A device state without any station.
    std::string folder = testing_support::MakeTempFolder("empty");
    std::string file = folder + "\\state.xml";
    {
        // The file must be closed before apEmuLoadState reads it, or the text could still sit in
        // the stream's buffer.
        FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<cfg4410><sys><bands>2</bands></sys><monitor/></cfg4410>", f);
        std::fclose(f);
    }
    ASSERT_TRUE(apEmuLoadState(kDevice, file.c_str()));
    Await([&] { return x().GetClinetInfor(kDevice, OnList, 0, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.count, 0);
    EXPECT_FALSE(g_answer.hasPayload);
    EXPECT_EQ(g_answer.address, kDevice);
    EXPECT_EQ(g_answer.message, "(null)");
    EXPECT_EQ(g_answer.model, "(null)");
}

// The lists of both bands are joined with a slash: "1,6,11" and "36,40" give "1,6,11/36,40". With
// one band the slash and the second list are dropped, although the second value is still set on
// the device.
TEST_F(DeviceRequestsE2E, ChannelListOfOneOrTwoBands) {
    g_payloadIsText = true;
    apEmuSetValue(kDevice, "wlan/inf[id=1]/channeltable/channel", "1,6,11");
    apEmuSetValue(kDevice, "wlan/inf[id=2]/channeltable/channel", "36,40");
    Await([&] { return x().GetChannelList(kDevice, OnResult, 0, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.payloadText, "1,6,11/36,40");
    EXPECT_EQ(g_answer.context, kContext);

    apEmuSetValue(kDevice, "sys/bands", "1");
    Await([&] { return x().GetChannelList(kDevice, OnResult, 0, kContext); });
    EXPECT_EQ(g_answer.payloadText, "1,6,11");

    apEmuFailNext(9, "Busy", FALSE);
    Await([&] { return x().GetChannelList(kDevice, OnResult, 0, kContext); });
    ExpectFailure("Busy");
}

TEST_F(DeviceRequestsE2E, ChannelAndPowerChangesReachTheNextQuery) {
    g_payloadIsText = true;
    apEmuMessageNext("Channel set (11) ampm");
    // The request names no band. Channel 44 ends up on the second interface, which the query of
    // id=2 below confirms.
    Await([&] { return x().ChangeChannel(kDevice, OnResult, 0, kContext, 44); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.message, "Channel set  ");
    EXPECT_EQ(g_answer.model, "ZRX-4410");
    // An empty text, not a null payload, which would read as "(null)".
    EXPECT_EQ(g_answer.payloadText, "");
    EXPECT_EQ(Value(kDevice, "wlan/inf[id=2]/channel"), "44");

    Await([&] { return x().SetTransPower(kDevice, OnResult, 0, kContext, 4); });
    EXPECT_EQ(g_answer.status, 0);
    Await([&] { return x().GetTransPower(kDevice, OnResult, 0, kContext); });
    // One power code applies to both bands: 4 reads back as "eighth" for each.
    EXPECT_EQ(g_answer.payloadText, "eighth/eighth");

    std::string channel;
    g_inspectPayload = [&](void* payload) { channel = static_cast<const DeviceInfoRecord*>(payload)->channel[1]; };
    Await([&] { return x().GetDeviceInfo(kDevice, OnResult, "t", kContext); });
    EXPECT_EQ(channel, "44");
    // The hook casts its payload to DeviceInfoRecord, so it must not stay set for requests that
    // deliver something else.
    g_inspectPayload = nullptr;

    apEmuFailNext(5, "Busy (5) ampm", FALSE);
    Await([&] { return x().SetTransPower(kDevice, OnResult, 0, kContext, 2); });
    ExpectFailure("Busy (5) ampm", "ZRX-4410");
    // Channel 13 is accepted at the start and refused only in the callback. The first band keeps
    // channel 6, so a refused change leaves no trace.
    Await([&] { return x().ChangeChannel(kDevice, OnResult, 0, kContext, 13); });
    ExpectFailure("Invalid value", "ZRX-4410");
    EXPECT_EQ(Value(kDevice, "wlan/inf[id=1]/channel"), "6");

    apEmuFailNext(6, "Radio off", FALSE);
    Await([&] { return x().GetTransPower(kDevice, OnResult, 0, kContext); });
    ExpectFailure("Radio off");
}

// The channel list and the power query share one callback slot, and the two change requests share
// another. Starting the second request before the first is answered replaces the callback, so both
// answers go to the later one. Await cannot be used, as it expects a single callback recorded in
// g_answer.
TEST_F(DeviceRequestsE2E, SharedSlotsCallTheLatestCallback) {
    ASSERT_EQ(x().GetChannelList(kDevice, OnResult, 0, kContext), 0);
    ASSERT_EQ(x().GetTransPower(kDevice, OnOtherResult, 0, kContext), 0);
    ASSERT_TRUE(PumpUntil([] { return g_otherCalls == 2; }));
    EXPECT_EQ(g_answer.calls, 0);

    // The same with the roles swapped: now the recording callback is registered last and receives
    // both answers. g_answer.calls is still 0 from the check above.
    g_otherCalls = 0;
    ASSERT_EQ(x().ChangeChannel(kDevice, OnOtherResult, 0, kContext, 1), 0);
    ASSERT_EQ(x().SetTransPower(kDevice, OnResult, 0, kContext, 1), 0);
    ASSERT_TRUE(PumpUntil([] { return g_answer.calls == 2; }));
    EXPECT_EQ(g_otherCalls, 0);
}

TEST_F(DeviceRequestsE2E, RogueMarkIsReportedAndKept) {
    g_payloadIsText = true;
    Await([&] { return x().SetRogueAP(kDevice, OnResult, "mark-1", 2, 4, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.message, "Success");
    EXPECT_EQ(g_answer.payloadText, "Success");
    EXPECT_EQ(g_answer.extra, "mark-1");
    EXPECT_EQ(g_answer.model, "ZRX-4410");
    EXPECT_EQ(g_answer.context, kContext);
    // Classification 4 is stored as the type "Rogue" on the neighbor with index 2.
    EXPECT_EQ(Value(kDevice, "monitor/neighbor[index=2]/type"), "Rogue");
    // Besides the callback, the module reports the outcome to the host's window as address, " : "
    // and message.
    ASSERT_EQ(windows.Reports().size(), 1u);
    EXPECT_EQ(windows.Reports()[0], std::string(kDevice) + " : Success");

    // Neighbor 9 is refused in the callback, which still carries the message as its payload. That
    // is why ExpectFailure is not used here.
    Await([&] { return x().SetRogueAP(kDevice, OnResult, "mark-2", 9, 4, kContext); });
    EXPECT_EQ(g_answer.status, 1);
    EXPECT_EQ(g_answer.payloadText, "Invalid value");
    EXPECT_EQ(g_answer.extra, "mark-2");
    EXPECT_EQ(windows.Reports().back(), std::string(kDevice) + " : Invalid value");

    // Removes the two earlier reports, so that the empty list below proves that the refused
    // request reported nothing.
    windows.ClearRecords();
    g_answer = Answer();
    EXPECT_EQ(x().SetRogueAP(kDevice, OnResult, "mark-3", 1, 9, kContext), AP_ERR_BAD_VALUE)
        << "a classification the library refuses is not sent";
    // Pumps for a while so that a late callback or report would show up before their absence is
    // checked.
    testing_support::PumpFor(30);
    EXPECT_EQ(g_answer.calls, 0);
    EXPECT_TRUE(windows.Reports().empty());
    EXPECT_EQ(Value(kDevice, "monitor/neighbor[index=1]/type"), "New");
}

// The record repeats the two numbers of the request in first and second, so the host can match it
// to its question. For 3 and 7, which fail, they are still filled in while both values are 0.
TEST_F(DeviceRequestsE2E, TrafficStatisticsRecordInBothOutcomes) {
    std::vector<int> words;
    g_inspectPayload = [&](void* payload) {
        const auto* t = static_cast<const TrafficStatsRecord*>(payload);
        words = {t->first, t->second, t->flag8, t->flag12, t->values[0], t->values[1]};
    };
    Await([&] { return x().GetTrafficStatsInfo(kDevice, OnResult, "stats", kContext, 2, 7); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.extra, "stats");
    EXPECT_EQ(words, (std::vector<int>{2, 7, 1, 1, 300, 250}));

    Await([&] { return x().GetTrafficStatsInfo(kDevice, OnResult, "stats", kContext, 3, 7); });
    EXPECT_EQ(g_answer.status, 1);
    EXPECT_EQ(g_answer.message, "Invalid value");
    EXPECT_TRUE(g_answer.hasPayload) << "the record also comes with a failure";
    EXPECT_EQ(words, (std::vector<int>{3, 7, 1, 1, 0, 0}));
}

TEST_F(DeviceRequestsE2E, TrafficSummaryIsOneRecord) {
    std::vector<std::string> texts;
    // The list form is used although there is one record: records points to an array with a single
    // pointer.
    g_inspectRecords = [&](int, void* records) {
        const PlugTrafficInfo* t = static_cast<PlugTrafficInfo**>(records)[0];
        texts = {Opt(t->zero0), Opt(t->band), Opt(t->empty), Opt(t->text120), Opt(t->text140),
                 Opt(t->value8), Opt(t->value104), Opt(t->value112)};
    };
    apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/ip", "10.9.8.7");
    Await([&] { return x().GetTrafficInfor(kDevice, OnList, 0, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.count, 1);
    EXPECT_EQ(g_answer.message, "(null)");
    EXPECT_EQ(g_answer.address, "10.9.8.7") << "the address field carries the block's address text";
    // The distinction made by Opt matters here: zero0 is a null pointer, while empty points to an
    // empty text.
    EXPECT_EQ(texts, (std::vector<std::string>{"(null)", "2.4GHz", "", "10.9.8.7", "00A0C5441001", "1", "1200",
                                               "900"}));

    apEmuFailNext(4, "No statistics", FALSE);
    Await([&] { return x().GetTrafficInfor(kDevice, OnList, 0, kContext); });
    ExpectFailure("No statistics");
    EXPECT_EQ(g_answer.count, 0);
}

TEST_F(DeviceRequestsE2E, BasicConfigurationInBothForms) {
    std::vector<std::string> old, current;
    g_inspectRecords = [&](int, void* records) {
        const PlugBasicConfig* c = static_cast<PlugBasicConfig**>(records)[0];
        old = {Opt(c->band), Opt(c->authenticationText), Opt(c->modeText), Opt(c->text2058), Opt(c->powerText)};
    };
    Await([&] { return x().GetBasicConfigInfor(kDevice, OnList, "row text", kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.count, 1);
    EXPECT_EQ(g_answer.message, "(null)");
    // On success extra carries a MAC text instead of the tag that was passed in. The tag "row
    // text" comes back only with the failure below.
    EXPECT_EQ(g_answer.extra, "00A0C5441001");
    EXPECT_EQ(old, (std::vector<std::string>{"2.4GHz", "WPA2-Personal", "Access Point", "zrx-2.4", "full"}));

    apEmuFailNext(3, "Busy", FALSE);
    Await([&] { return x().GetBasicConfigInfor(kDevice, OnList, "row text", kContext); });
    ExpectFailure("Busy");
    EXPECT_EQ(g_answer.extra, "row text");

    // Changes the device so that the newer form reports the cipher as "wep".
    apEmuSetValue(kDevice, "wlan/inf[id=1]/wpa/wepmode", "0");
    g_inspectRecords = [&](int, void* records) {
        const PlugBasicConfigNew* c = static_cast<PlugBasicConfigNew**>(records)[0];
        current = {Opt(c->bandText), Opt(c->cipherText), Opt(c->enableText), Opt(c->radioText), Opt(c->text6232)};
    };
    Await([&] { return x().GetBasicConfigInforNew(kDevice, OnList, "tag-n", kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.message, "Success") << "unlike the older form, the newer one carries the message";
    EXPECT_EQ(g_answer.extra, "00A0C5441001");
    EXPECT_EQ(current, (std::vector<std::string>{"2.4GHz", "wep", "enabled", "on", "ZRX-4410"}));

    apEmuFailNext(3, "Busy", FALSE);
    Await([&] { return x().GetBasicConfigInforNew(kDevice, OnList, "tag-n", kContext); });
    ExpectFailure("Busy");
    EXPECT_EQ(g_answer.extra, "tag-n");
}

TEST_F(DeviceRequestsE2E, TrapSettingsAndAddressChanges) {
    std::vector<std::string> trap;
    g_inspectPayload = [&](void* payload) {
        const auto* t = static_cast<const PlugTrapLogInfo*>(payload);
        trap = {std::to_string(t->value), Opt(t->first), Opt(t->second)};
    };
    apEmuSetValue(kDevice, "sys/snmpd/hostip[id=1]", "10.0.0.5");
    Await([&] { return x().GetTrapLogInfo(kDevice, OnResult, 0, kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(trap, (std::vector<std::string>{"1", "10.0.0.5", "0.0.0.0"}));

    g_inspectPayload = nullptr;
    Await([&] { return x().SetTrapLogInfo(kDevice, OnResult, 0, kContext, 0); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.message, "Success");
    EXPECT_FALSE(g_answer.hasPayload);
    Await([&] { return x().SetTrapLogInfo(kDevice, OnResult, 0, kContext, 5); });
    ExpectFailure("Invalid value");

    g_inspectPayload = [&](void* payload) {
        const auto* t = static_cast<const PlugTrapLogInfo*>(payload);
        trap = {std::to_string(t->value), Opt(t->first), Opt(t->second)};
    };
    Await([&] { return x().GetTrapLogInfo(kDevice, OnResult, 0, kContext); });
    // The value 0 was stored by the accepted request, and the refused 5 after it did not replace
    // it.
    EXPECT_EQ(trap[0], "0");

    g_inspectPayload = nullptr;
    // The device's configured address changes, but the emulator still answers under kDevice, so
    // the later requests keep using that address.
    Await([&] { return x().SetIP(kDevice, OnResult, 0, kContext, host::AddressFromText("192.168.3.3")); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_FALSE(g_answer.hasPayload);
    // Address 0 is refused in the callback, and the record read below still shows 192.168.3.3.
    Await([&] { return x().SetIP(kDevice, OnResult, 0, kContext, 0); });
    ExpectFailure("Invalid value");

    std::string ip;
    g_inspectPayload = [&](void* payload) { ip = static_cast<const DeviceInfoRecord*>(payload)->ipAddress; };
    Await([&] { return x().GetDeviceInfo(kDevice, OnResult, "t", kContext); });
    EXPECT_EQ(ip, "192.168.3.3");

    g_inspectPayload = nullptr;
    apEmuFailNext(2, "Busy", FALSE);
    Await([&] { return x().GetTrapLogInfo(kDevice, OnResult, 0, kContext); });
    ExpectFailure("Busy");
}

TEST_F(DeviceRequestsE2E, MultiSsidBlockWithItsTexts) {
    std::vector<std::string> entries;
    g_inspectRecords = [&](int, void* records) {
        // Here records is one block and not an array of pointers. The count of 2 given to the
        // callback matches the number of bands, not the three entries, so the loop takes its
        // limits from the block's own count for each band.
        const auto* data = static_cast<const MultiSsidData*>(records);
        for (int band = 0; band < 2; ++band)
            for (int i = 0; i < data->count[band]; ++i) {
                const MultiSsidEntry* e = data->entries[band][i];
                entries.push_back(std::to_string(e->index) + " " + e->ssid + " " + e->authenticationText + " " +
                                  e->stateText + " " + e->cipherText);
            }
    };
    Await([&] { return x().GetMULTISSIDInfor(kDevice, OnList, "ms", kContext); });
    EXPECT_EQ(g_answer.status, 0);
    EXPECT_EQ(g_answer.count, 2);
    EXPECT_EQ(g_answer.extra, "ms");
    EXPECT_EQ(entries, (std::vector<std::string>{"0 zrx-guest Open System enable auto",
                                                 "1 zrx-office WPA2-Personal disable aes",
                                                 "0 zrx-guest-5 Open System enable auto"}));

    // Emptied to show that the hook does not run for the failed request.
    entries.clear();
    apEmuFailNext(3, "Busy", FALSE);
    Await([&] { return x().GetMULTISSIDInfor(kDevice, OnList, "ms", kContext); });
    ExpectFailure("Busy");
    EXPECT_EQ(g_answer.count, 0);
    EXPECT_EQ(g_answer.extra, "ms");
    EXPECT_TRUE(entries.empty());
}

TEST_F(DeviceRequestsE2E, AFailedStartIsReturnedAndCallsNothing) {
    const std::vector<std::pair<const char*, std::function<int()>>> starts = {
        {"PlugGetDeviceInfo", [&] { return x().GetDeviceInfo(kDevice, OnResult, "t", kContext); }},
        {"PlugGetClinetInfor", [&] { return x().GetClinetInfor(kDevice, OnList, 0, kContext); }},
        {"PlugChangeChannel", [&] { return x().ChangeChannel(kDevice, OnResult, 0, kContext, 6); }},
        {"PlugSetRogueAP", [&] { return x().SetRogueAP(kDevice, OnResult, "t", 1, 4, kContext); }},
        {"PlugGetTrafficStatsInfo", [&] { return x().GetTrafficStatsInfo(kDevice, OnResult, "t", kContext, 1, 0); }},
        {"PlugSetIP", [&] { return x().SetIP(kDevice, OnResult, 0, kContext, host::AddressFromText("10.0.0.1")); }},
        {"PlugGetMULTISSIDInfor", [&] { return x().GetMULTISSIDInfor(kDevice, OnList, "t", kContext); }},
    };
    for (const auto& start : starts) {
        // Set again in each round because it affects only the next request. TRUE makes the start
        // itself return the code 707, so Await, which expects 0, cannot be used.
        apEmuFailNext(707, nullptr, TRUE);
        EXPECT_EQ(start.second(), 707) << start.first;
    }
    // A refused start must not lead to a callback later either, hence the wait before the count is
    // checked.
    testing_support::PumpFor(30);
    EXPECT_EQ(g_answer.calls, 0);
}

// These calls fill the caller's buffers before they return, so no callback or pumping is involved.
TEST_F(DeviceRequestsE2E, SynchronousSystemInformation) {
    apEmuSetValue(kDevice, "sys/fwver", "2.00");
    apEmuSetValue(kDevice, "wan/rg/inf[id=1]/static/netmask", "255.255.252.0");
    char firmware[256];
    char mac[13];
    char gateway[32];
    DWORD mask = 0;
    // The thirteenth byte is a guard: it must still be '#' afterwards, as the module writes twelve
    // digits and no terminator. A caller must therefore not treat the MAC as a C string.
    std::memset(mac, '#', sizeof mac);
    EXPECT_EQ(x().GetSystemInfoNew(kDevice, firmware, mac, &mask, gateway), 0);
    EXPECT_STREQ(firmware, "2.00");
    EXPECT_EQ(std::string(mac, 12), "00A0C5441000");
    EXPECT_EQ(mac[12], '#') << "twelve digits, no NUL";
    // Compared byte by byte because the mask lies in memory as 255, 255, 252, 0. Read as a number
    // on Windows, it would be 0x00FCFFFF.
    const unsigned char expected[4] = {255, 255, 252, 0};
    EXPECT_EQ(std::memcmp(&mask, expected, 4), 0) << "network byte order";
    EXPECT_STREQ(gateway, "192.168.0.1");

    std::memset(firmware, 'X', sizeof firmware);
    EXPECT_EQ(x().GetSystemInfo(kDevice, firmware, mac, &mask), 0);
    EXPECT_STREQ(firmware, "2.00");
}

// The return value is 0 even when the device fails or does not exist, so cleared outputs are the
// caller's only sign of failure: empty texts, twelve NUL bytes for the MAC and a zero mask.
TEST_F(DeviceRequestsE2E, FailedSystemInformationLeavesNothingOfAnEarlierDevice) {
    char firmware[64], mac[12], gateway[32];
    DWORD mask = 0;
    ASSERT_EQ(x().GetSystemInfoNew(kDevice, firmware, mac, &mask, gateway), 0);
    ASSERT_STREQ(firmware, "1.00");

    // The silent case comes last because silence lasts until it is switched off, while a prepared
    // failure is used up by one request.
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"failed answer", [] { apEmuFailNext(30, "refused", FALSE); }},
        {"silent device", [] { apEmuSetSilent(kDevice, TRUE); }},
    };
    for (const auto& failure : failures) {
        failure.second();
        // The buffers are filled with junk before each call, so an empty result proves that the
        // module cleared them and did not merely leave them alone.
        std::memset(firmware, 'X', sizeof firmware);
        std::memset(gateway, 'X', sizeof gateway);
        mask = 0x12345678;
        EXPECT_EQ(x().GetSystemInfoNew(kDevice, firmware, mac, &mask, gateway), 0);
        EXPECT_STREQ(firmware, "") << failure.first;
        EXPECT_EQ(std::string(mac, 12), std::string(12, '\0')) << failure.first;
        EXPECT_EQ(mask, 0u) << failure.first;
        EXPECT_STREQ(gateway, "") << failure.first;
    }
    mask = 1;
    EXPECT_EQ(x().GetSystemInfo("127.0.0.99", firmware, mac, &mask), 0) << "no such device";
    EXPECT_EQ(mask, 0u);
}

// Types 1 to 3 each leave one command on the device. Types 4 and 0 send none, yet return 0 as
// well, so the return value does not tell whether a command was sent.
TEST_F(DeviceRequestsE2E, SystemCommandsByType) {
    struct Case {
        int type;
        const char* journal;
    };
    const Case cases[] = {
        {1, "command=restart\n"},
        {2, "command=factory reset\n"},
        {3, "command=save and activate\n"},
        {4, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        // Clearing in each round leaves only the current case's command to compare.
        apEmuClearJournals();
        EXPECT_EQ(x().SystemCmd(kDevice, c.type), 0) << c.type;
        char journal[256] = {0};
        apEmuWriteJournal(kDevice, journal, sizeof journal);
        EXPECT_STREQ(journal, c.journal) << c.type;
    }
    apEmuClearJournals();
    x().SystemCmd(kDevice, 4);
    EXPECT_EQ(testing_support::Journal(apEmuCallJournal), "apSnmpSetSession\n") << "type 4 only re-targets";
}

// The SSID falls back from "mine" to the default "zrx-2.4". It can be read straight away, as the
// command has taken effect when SystemCmd returns.
TEST_F(DeviceRequestsE2E, FactoryResetThroughTheSystemCommand) {
    apEmuSetValue(kDevice, "wlan/inf[id=1]/ssid", "mine");
    EXPECT_EQ(x().SystemCmd(kDevice, 2), 0);
    EXPECT_EQ(Value(kDevice, "wlan/inf[id=1]/ssid"), "zrx-2.4");
}

}  // namespace
