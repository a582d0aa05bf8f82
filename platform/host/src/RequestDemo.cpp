/*
 * Runs a fixed table of requests against one emulated device and prints what comes back. Run
 * resets the file-level state, starts a step, pumps messages until a callback sets g_answered, and
 * compares the status with what the step expects. The callbacks find the step's printer through
 * that shared state, so only one request may be under way at a time. Later steps read back what
 * earlier ones changed, which makes the order of the table part of the result. The synchronous
 * calls and the device's journal come last.
 */
#include "DemoSupport.h"
#include "RequestDemo.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "DeviceRecords.h"
#include "HostRecords.h"
#include "RequestBlocks.h"
#include "apEmu.h"

namespace host {

namespace {

using PayloadPrinter = void (*)(void* payload);
using ListPrinter = void (*)(int count, void* records);

// Raised by the callbacks as their last act and watched by Pump. Run clears it before the start
// call rather than after, so an answer delivered while the request is still being started is not
// lost.
bool g_answered = false;
// Printer of the step in progress, set by Run because the callbacks are not handed the Step. Null
// means that the payload is not printed.
PayloadPrinter g_printPayload = nullptr;
ListPrinter g_printList = nullptr;

// A null pointer gives (null) without quotes, which keeps it apart from an empty string, printed
// as "". The result is a temporary, so c_str() on it is valid only to the end of the printf
// statement that uses it.
std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "(null)"; }

void PrintResult(const PlugResult* result, void* context) {
    std::printf("  result: status %d, message %s, address %s, model %s, context %p\n", result->status,
                Quoted(result->message).c_str(), Quoted(result->address).c_str(), Quoted(result->model).c_str(),
                context);
}

void PrintExtraText(const PlugResult* result) {
    std::printf("  extra:  %s\n", Quoted(static_cast<const char*>(result->extra)).c_str());
}

int g_status = 0;  // of the last answer

// Callback of the single-payload requests. Everything is printed before it returns and only the
// status is copied out, so no pointer into the answer is kept. The payload goes to the printer
// even when null; the printers deal with that themselves.
void OnResult(PlugResult* result, void* payload, void* context) {
    g_status = result->status;
    PrintResult(result, context);
    if (result->extra) PrintExtraText(result);
    if (g_printPayload) g_printPayload(payload);
    g_answered = true;
}

// Callback of the list requests. Unlike OnResult it tests the records for null before calling the
// printer, so the list printers do not test again. The count is printed either way.
void OnList(PlugResult* result, int32_t count, void* records, void* context) {
    g_status = result->status;
    PrintResult(result, context);
    if (result->extra) PrintExtraText(result);
    std::printf("  count:  %d\n", count);
    if (g_printList && records) g_printList(count, records);
    g_answered = true;
}

void PrintText(void* payload) {
    std::printf("  payload: %s\n", Quoted(static_cast<const char*>(payload)).c_str());
}

// Tells only whether there is a payload and never reads it. The typed payload printers also fall
// back to it when they get null.
void PrintNothing(void* payload) { std::printf("  payload: %s\n", payload ? "(present)" : "none"); }

void PrintDeviceInfo(void* payload) {
    if (!payload) return PrintNothing(payload);
    const auto* r = static_cast<const DeviceInfoRecord*>(payload);
    std::printf("  model %s, firmware %s, name %s, bands %d\n", r->modelName, r->firmwareVersion, r->systemName,
                r->bandCount);
    std::printf("  IP %s, mask %s, gateway %s, MAC %s\n", r->ipAddress, r->subnetMask, r->gateway,
                r->ethernetMac);
    // The limit of 2 holds whatever bandCount says: a count of 3 still prints two lines, a count
    // of 1 prints one. The index starts at 0, the printed band number at 1.
    for (int band = 0; band < r->bandCount && band < 2; ++band)
        std::printf("  band %d: SSID %s, channel %s, mode %s, radio %s, security %s\n", band + 1, r->ssid[band],
                    r->channel[band], r->apMode[band], r->radioState[band], r->security[band]);
}

void PrintSystemInfo(void* payload) {
    if (!payload) return PrintNothing(payload);
    const auto* s = static_cast<const PlugSystemInfo*>(payload);
    std::printf("  firmware %s, MAC %s, mask %s, gateway %s\n", Quoted(s->firmwareVersion).c_str(),
                Quoted(s->ethernetMac).c_str(), Quoted(s->subnetMask).c_str(), Quoted(s->gateway).c_str());
}

void PrintStations(int count, void* records) {
    // The records are an array of pointers to stations, not the stations laid end to end, so each
    // step of the loop moves by one pointer.
    auto** stations = static_cast<PlugStationInfo**>(records);
    for (int i = 0; i < count; ++i) {
        const PlugStationInfo* s = stations[i];
        std::printf("  station: band %d, mode %s, MAC %s, auth %s, RSSI %d, power saving %s, SSID %s, %s, %d\n",
                    s->band, Quoted(s->wirelessMode).c_str(), Quoted(s->mac).c_str(),
                    Quoted(s->authentication).c_str(), s->rssi, Quoted(s->powerSaving).c_str(),
                    Quoted(s->ssid).c_str(), Quoted(s->extraText).c_str(), s->extraValue);
    }
}

void PrintTrafficStats(void* payload) {
    if (!payload) return PrintNothing(payload);
    const auto* t = static_cast<const TrafficStatsRecord*>(payload);
    std::printf("  statistics: %d %d %d %d | tx packets %d, rx packets %d, tx bytes %d, rx bytes %d\n", t->first,
                t->second, t->flag8, t->flag12, t->values[0], t->values[1], t->values[2], t->values[3]);
}

// Prints the first record only and ignores the count, so records[0] must point to a record. The
// two basic-config printers work the same way.
void PrintTraffic(int, void* records) {
    const PlugTrafficInfo* t = static_cast<PlugTrafficInfo**>(records)[0];
    std::printf("  traffic: band %s, %s, %s, %s, values %s %s %s\n", Quoted(t->band).c_str(),
                Quoted(t->empty).c_str(), Quoted(t->text120).c_str(), Quoted(t->text140).c_str(),
                Quoted(t->value8).c_str(), Quoted(t->value104).c_str(), Quoted(t->value112).c_str());
}

void PrintBasicConfig(int, void* records) {
    const PlugBasicConfig* c = static_cast<PlugBasicConfig**>(records)[0];
    std::printf("  basic: %d %s, auth %d %s, mode %d %s, %s, %s, power %d %s\n", c->one, Quoted(c->band).c_str(),
                c->authentication, Quoted(c->authenticationText).c_str(), c->mode, Quoted(c->modeText).c_str(),
                Quoted(c->text2058).c_str(), Quoted(c->text4106).c_str(), c->power, Quoted(c->powerText).c_str());
}

void PrintBasicConfigNew(int, void* records) {
    const PlugBasicConfigNew* c = static_cast<PlugBasicConfigNew**>(records)[0];
    std::printf("  basic: band %d %s, auth %d %s, mode %d %s, %s, %s, power %d %s\n", c->band,
                Quoted(c->bandText).c_str(), c->authentication, Quoted(c->authenticationText).c_str(), c->mode,
                Quoted(c->modeText).c_str(), Quoted(c->text2058).c_str(), Quoted(c->text4106).c_str(), c->power,
                Quoted(c->powerText).c_str());
    std::printf("         %d %s, cipher %d %s, radio %d %s, %s\n", c->enableFlag, Quoted(c->enableText).c_str(),
                c->cipher, Quoted(c->cipherText).c_str(), c->radioFlag, Quoted(c->radioText).c_str(),
                Quoted(c->text6232).c_str());
}

void PrintTrapLog(void* payload) {
    if (!payload) return PrintNothing(payload);
    const auto* t = static_cast<const PlugTrapLogInfo*>(payload);
    std::printf("  trap: %d, %s, %s\n", t->value, Quoted(t->first).c_str(), Quoted(t->second).c_str());
}

// Here the records pointer leads to one structure for both bands, not to an array of pointers as
// with the other list printers. The loop takes its limits from the structure's own counts and
// ignores the count passed in, and it never goes past kMultiSsidEntriesPerBand.
void PrintMultiSsid(int, void* records) {
    const auto* data = static_cast<const MultiSsidData*>(records);
    for (int band = 0; band < 2; ++band)
        for (int i = 0; i < data->count[band] && i < kMultiSsidEntriesPerBand; ++i) {
            const MultiSsidEntry* e = data->entries[band][i];
            // An empty slot is passed over without a line, so fewer lines than the band's count
            // may appear.
            if (!e) continue;
            std::printf("  band %d SSID %d: %s, %s, %s, %s\n", band + 1, e->index, e->ssid, e->authenticationText,
                        e->stateText, e->cipherText);
        }
}

void Pump(int limitMs) { PumpUntilSet(g_answered, limitMs); }

// One row of the request table. A start that passes OnResult goes with a payload printer, one that
// passes OnList with a list printer; the other pointer stays null.
struct Step {
    const char* title;
    std::function<int()> start;
    PayloadPrinter payload;
    ListPrinter list;
    bool failureShown = false;  // the step shows how a failure reaches the host
};

// Whether the step went as it should: started, answered, and with the
// status the step expects.
bool Run(const Step& step) {
    std::printf("%s\n", step.title);
    g_answered = false;
    g_status = 0;
    g_printPayload = step.payload;
    g_printList = step.list;
    const int started = step.start();
    // A non-zero start code is taken to mean that no callback will follow, so there is no wait.
    // The step then counts as failed even if it was meant to show a failure.
    if (started != 0) {
        std::printf("  start code %d, no callback\n", started);
        return false;
    }
    // Waits at most 5000 ms; the callback is expected to run while messages are pumped here,
    // unless it already ran during the start.
    Pump(5000);
    if (!g_answered) {
        std::printf("  no answer\n");
        return false;
    }
    // True when failure and expectation agree: status 0 passes an ordinary step, a non-zero status
    // passes a step with failureShown set. A step meant to fail that answers with status 0
    // therefore counts as failed.
    return (g_status != 0) == step.failureShown;
}

// Recognisable value handed to each request as its context. PrintResult shows it, so the output
// tells whether it came back unchanged.
const int kContext = 0x4410;

}  // namespace

int RunRequests(PluginHost& plugin, const std::string& device) {
    const PluginExports& x = plugin.exports;
    // Only these two exports are tested here. The others the steps call are listed for "requests"
    // in the command table of main.cpp and checked there, so a new step needs its export added to
    // that list.
    if (!x.GetDeviceInfo || !x.SystemCmd) {
        std::fprintf(stderr, "the module lacks the device-list exports\n");
        return 1;
    }
    apEmuCreateDevice(device.c_str());
    x.ReplaceSnmpObject(nullptr);
    x.SetSnmpParameter(AddressFromText(device.c_str()), "public", "private", 1, 2000, 0);
    // The lambdas below capture by reference, so this pointer, the device string and ctx must
    // outlive the table. They do, because the steps run inside this function.
    const char* a = device.c_str();
    void* ctx = reinterpret_cast<void*>(kContext);

    // The order matters: transmit power is read again after it was set to 2, and the device
    // information again after the address change. All steps go on using the address in a, even
    // after PlugSetIP. The trailing true marks the two steps that are meant to fail.
    const std::vector<Step> steps = {
        {"PlugGetDeviceInfo", [&] { return x.GetDeviceInfo(a, OnResult, "tag-1", ctx); }, PrintDeviceInfo,
         nullptr},
        {"PlugGetSystemInfoNewAsy", [&] { return x.GetSystemInfoNewAsy(a, OnResult, ctx); }, PrintSystemInfo,
         nullptr},
        {"PlugGetClinetInfor", [&] { return x.GetClinetInfor(a, OnList, 0, ctx); }, nullptr, PrintStations},
        {"PlugGetChannelList", [&] { return x.GetChannelList(a, OnResult, 0, ctx); }, PrintText, nullptr},
        {"PlugGetTransPower", [&] { return x.GetTransPower(a, OnResult, 0, ctx); }, PrintText, nullptr},
        {"PlugChangeChannel 11", [&] { return x.ChangeChannel(a, OnResult, 0, ctx, 11); }, PrintText, nullptr},
        {"PlugChangeChannel 14 (not in a list)", [&] { return x.ChangeChannel(a, OnResult, 0, ctx, 14); },
         PrintText, nullptr, true},
        {"PlugSetTransPower 2", [&] { return x.SetTransPower(a, OnResult, 0, ctx, 2); }, PrintText, nullptr},
        {"PlugGetTransPower", [&] { return x.GetTransPower(a, OnResult, 0, ctx); }, PrintText, nullptr},
        {"PlugSetRogueAP index 1 as rogue", [&] { return x.SetRogueAP(a, OnResult, "tag-rogue", 1, 4, ctx); },
         PrintText, nullptr},
        {"PlugGetTrafficStatsInfo band 1",
         [&] { return x.GetTrafficStatsInfo(a, OnResult, "tag-stats", ctx, 1, 0); }, PrintTrafficStats, nullptr},
        {"PlugGetTrafficInfor", [&] { return x.GetTrafficInfor(a, OnList, 0, ctx); }, nullptr, PrintTraffic},
        {"PlugGetBasicConfigInfor", [&] { return x.GetBasicConfigInfor(a, OnList, "basic", ctx); }, nullptr,
         PrintBasicConfig},
        {"PlugGetBasicConfigInforNew", [&] { return x.GetBasicConfigInforNew(a, OnList, "tag-new", ctx); },
         nullptr, PrintBasicConfigNew},
        {"PlugGetTrapLogInfo", [&] { return x.GetTrapLogInfo(a, OnResult, 0, ctx); }, PrintTrapLog, nullptr},
        {"PlugSetTrapLogInfo 0", [&] { return x.SetTrapLogInfo(a, OnResult, 0, ctx, 0); }, PrintNothing, nullptr},
        {"PlugSetIP 192.168.0.77",
         [&] { return x.SetIP(a, OnResult, 0, ctx, AddressFromText("192.168.0.77")); }, PrintNothing, nullptr},
        {"PlugGetMULTISSIDInfor", [&] { return x.GetMULTISSIDInfor(a, OnList, "tag-mssid", ctx); }, nullptr,
         PrintMultiSsid},
        {"PlugGetDeviceInfo (after the changes)", [&] { return x.GetDeviceInfo(a, OnResult, "tag-2", ctx); },
         PrintDeviceInfo, nullptr},
        {"PlugGetChannelList (the device fails)",
         [&] {
             // Armed inside the start function, right before the request it is meant for. Armed
             // while the table is being built, it would hit the first step instead.
             apEmuFailNext(42, "Device busy", FALSE);
             return x.GetChannelList(a, OnResult, 0, ctx);
         },
         PrintText, nullptr, true},
    };
    int failed = 0;
    // A failed step does not stop the run; it is counted and the next one starts.
    for (const Step& step : steps)
        if (!Run(step)) ++failed;

    std::printf("PlugGetSystemInfoNew (synchronous)\n");
    // All buffers start zeroed, so a value the call leaves alone prints as empty text. The MAC
    // buffer holds 12 characters and the closing zero, and the print is limited to those 12.
    char firmware[4200] = {0}, mac[13] = {0}, gateway[32] = {0};
    DWORD mask = 0;
    x.GetSystemInfoNew(a, firmware, mac, &mask, gateway);
    std::printf("  firmware \"%s\", MAC \"%.12s\", mask 0x%08lx, gateway \"%s\"\n", firmware, mac,
                static_cast<unsigned long>(mask), gateway);

    // The code is only printed; it does not count towards the failures.
    std::printf("PlugSystemCmd 3 (save and activate): %d\n", x.SystemCmd(a, 3));

    char journal[4096] = {0};
    // Read after the last command so that the journal covers the whole run.
    apEmuWriteJournal(a, journal, sizeof journal);
    std::printf("what the device was told to change:\n%s", journal);
    if (failed) std::printf("%d request(s) failed or went unanswered\n", failed);
    return failed ? 1 : 0;
}

}  // namespace host
