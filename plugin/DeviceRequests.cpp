// Asynchronous requests of the host's device list: each export keeps the
// host's callback in its slot, re-targets its session, starts one library
// request and returns the start code; the completion builds the host's
// result and payload, calls the slot and frees what it built.
#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "DeviceRequestSupport.h"
#include "HostRecordBuilders.h"
#include "HostSettings.h"
#include "PlugExports.h"
#include "RequestTexts.h"

namespace {

// A slot holds the callback of the latest call. The completion reads it when it runs, not when its
// request was started.
PlugResultCallback g_pfnDeviceInfoResult = nullptr;
PlugResultCallback g_pfnSystemInfoResult = nullptr;
PlugListCallback g_pfnClientInfoResult = nullptr;
PlugResultCallback g_pfnRadioQueryResult = nullptr;   // channel list and transmit power
PlugResultCallback g_pfnRadioChangeResult = nullptr;  // channel change and transmit power set
PlugResultCallback g_pfnRogueApResult = nullptr;
PlugResultCallback g_pfnTrafficStatsResult = nullptr;
PlugListCallback g_pfnTrafficResult = nullptr;
PlugListCallback g_pfnBasicConfigResult = nullptr;
PlugResultCallback g_pfnTrapLogResult = nullptr;
PlugResultCallback g_pfnSetTrapLogResult = nullptr;
PlugResultCallback g_pfnSetIpResult = nullptr;
PlugListCallback g_pfnMultiSsidResult = nullptr;
PlugListCallback g_pfnBasicConfigNewResult = nullptr;

// A tagged request: the tag is freed when the start fails.
int StartTagged(PlugRequestTag* request, int started) {
    // After a start code of 0 the tag belongs to the completion, whose CRequestTagOwner frees it.
    // The exports therefore no longer touch the request once they have passed it here.
    if (started != 0) FreeRequestTag(request);
    return started;
}

// A success that came with its data block.
bool HasBlock(int code, DWORD data) { return code == 0 && data != 0; }

// The library passes its block as a DWORD. The cast does not check it, so callers ask HasBlock
// first; the block is then read in place.
template <class Block>
const Block* BlockOf(DWORD data) {
    return reinterpret_cast<const Block*>(data);
}

// Result of a request without a payload of its own: status, message and
// address; the payload is none.
void ReportPlainResult(PlugResultCallback callback, int code, const char* message, DWORD context,
                       const char* address) {
    // The arena lives until the callback has returned. The host must copy whatever it wants to
    // keep from the result, here and in the other completions.
    CCallbackArena arena;
    CallHost(callback, NewResult(arena, code, message, address), nullptr, ContextOf(context));
}

// Here data is a library handle and not a block: the record is read from it with a second call and
// goes to the host in the library's own layout. After a failed request the payload is null.
int AP_CALL OnDeviceInfoDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    // The library's context is the tag that PlugGetDeviceInfo made; the host's own context is
    // inside it. The owner frees the tag on return.
    CRequestTagOwner request(reinterpret_cast<PlugRequestTag*>(context));
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    // The tag text is lent, not copied. That works because the owner above keeps it alive until
    // CallHost is done.
    result->extra = request->tag;
    DeviceInfoRecord* record = nullptr;
    if (code == 0) {
        record = arena.New<DeviceInfoRecord>();
        // The selector is an input and must be set before the read: 0 asks for the device
        // information, 2 would ask for the LAN settings in the same record.
        record->selector = kDeviceInfoSelector;
        record->bandCount = 1;
        apSysDeviceGetInfor(reinterpret_cast<AP_HANDLE>(data), record);
    }
    CallHost(g_pfnDeviceInfoResult, result, record, request->context);
    return 0;
}

// The status follows the code alone. A code of 0 without a block gives status 0 and a null
// payload, so a host has to check the payload as well as the status.
int AP_CALL OnSystemInfoDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    PlugSystemInfo* info = nullptr;
    if (HasBlock(code, data)) info = BuildSystemInfo(arena, *BlockOf<SystemInfoBlock>(data));
    CallHost(g_pfnSystemInfoResult, result, info, ContextOf(context));
    return 0;
}

int QueryStations(AP_HANDLE handle, RecordCount* query) { return apSysMonitorQueryInfor(handle, query); }

// The refresh does not deliver the stations. They are read afterwards from the handle in data,
// with one query for the count and one that fills the array, and then filtered and converted for
// the host.
int AP_CALL OnStationsRefreshed(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    if (code != 0) {
        PlugResult* result = NewResult(arena, code, message, address);
        AddModelName(arena, result);
        CallHost(g_pfnClientInfoResult, result, 0, nullptr, ContextOf(context));
        return 0;
    }
    RecordCount query;
    const AP_HANDLE handle = reinterpret_cast<AP_HANDLE>(data);
    // The read is cut at kMaxCountedRecords, 4096 stations. It gives no records when either query
    // fails, so that case takes the same path as an empty list below.
    CountedRecords<MonitorStationRecord> stations = ReadCountedRecords<MonitorStationRecord>(
        query, [handle](RecordCount* q) { return QueryStations(handle, q); });
    if (stations.Count() == 0) {
        // An empty list is a success without message or model name; the failed refresh above and
        // the filled list below both carry the model name.
        CallHost(g_pfnClientInfoResult, NewResult(arena, 0, nullptr, address), 0, nullptr, ContextOf(context));
        return 0;
    }
    // Room for every station read, though the filter may keep fewer. With 5 stations of which 2
    // are not listed, entries 0 to 2 are filled and the host gets a count of 3.
    auto** list = static_cast<PlugStationInfo**>(arena.Allocate(sizeof(PlugStationInfo*) * stations.Count()));
    int kept = 0;
    for (int i = 0; i < stations.Count(); ++i)
        if (IsListedStation(stations[i])) list[kept++] = BuildStationInfo(arena, stations[i]);
    PlugResult* result = NewResult(arena, 0, CleanLibraryMessage(message), address);
    AddModelName(arena, result);
    // When the filter keeps nothing, the host gets a null list, as it does when no station was
    // read, and not an array without valid entries.
    CallHost(g_pfnClientInfoResult, result, kept, kept ? list : nullptr, ContextOf(context));
    return 0;
}

// Completes both PlugGetChannelList and PlugGetTransPower. Both answers are read as the same block
// and reach the host as one text through the slot the two exports share.
int AP_CALL OnBandTextsDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    char* payload = nullptr;
    if (HasBlock(code, data)) payload = arena.Copy(BandTextsPayload(*BlockOf<BandTextsBlock>(data)));
    CallHost(g_pfnRadioQueryResult, result, payload, ContextOf(context));
    return 0;
}

int AP_CALL OnRadioChangeDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    // The message is cleaned for a success only; a failure's text is passed on as the library gave
    // it. Both branches yield a temporary that lasts until NewResult has copied it.
    PlugResult* result = NewResult(arena, code, code == 0 ? CleanLibraryMessage(message) : CString(message),
                                   address);
    AddModelName(arena, result);
    // A success passes a text of its own; null is kept for a failure.
    CallHost(g_pfnRadioChangeResult, result, code == 0 ? arena.Copy("") : nullptr, ContextOf(context));
    return 0;
}

int AP_CALL OnRogueApDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    CRequestTagOwner request(reinterpret_cast<PlugRequestTag*>(context));
    CString report;
    // Format takes raw pointers for its texts, so a null is replaced first. Without an address,
    // the message "OK" gives " : OK".
    report.Format("%s : %s", address ? address : "", message ? message : "");
    ReportToHost(report);
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    AddModelName(arena, result);
    result->extra = request->tag;
    // The message goes out twice, in the result and as the payload, whatever the code is.
    CallHost(g_pfnRogueApResult, result, arena.Copy(message), request->context);
    return 0;
}

// The payload does not come from the library's data argument. It is the record that
// PlugGetTrafficStatsInfo stored in the tag's params, passed on after a failure too, so the host
// must look at the status before it uses the numbers. It is freed with the tag on return.
int AP_CALL OnTrafficStatsDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    CRequestTagOwner request(reinterpret_cast<PlugRequestTag*>(context));
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    result->extra = request->tag;
    CallHost(g_pfnTrafficStatsResult, result, request->params, request->context);
    return 0;
}

int AP_CALL OnTrafficDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    if (!HasBlock(code, data)) {
        // The literal 1 is needed because this branch also takes a code of 0 without a block,
        // which NewResult would otherwise turn into status 0.
        CallHost(g_pfnTrafficResult, NewResult(arena, 1, message, address), 0, nullptr, ContextOf(context));
        return 0;
    }
    const TrafficBlock& block = *BlockOf<TrafficBlock>(data);
    // On success the result's address is taken from the block's text120, read within its width,
    // and not from the address argument.
    PlugResult* result = NewResult(arena, 0, nullptr, FieldText(block.text120));
    // The list callback takes an array of pointers, so the single record travels in an array of
    // one entry with a count of 1.
    auto** list = static_cast<PlugTrafficInfo**>(arena.Allocate(sizeof(PlugTrafficInfo*)));
    list[0] = BuildTrafficInfo(arena, block);
    CallHost(g_pfnTrafficResult, result, 1, list, ContextOf(context));
    return 0;
}

int AP_CALL OnBasicConfigDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    if (!HasBlock(code, data)) {
        PlugResult* result = NewResult(arena, 1, message, address);
        // This request has no tag, so the host's text comes from the global that
        // PlugGetBasicConfigInfor set. It is returned only when no block came; on success extra is
        // the block's text6188.
        result->extra = arena.Copy(g_strBasicConfigText);
        CallHost(g_pfnBasicConfigResult, result, 0, nullptr, ContextOf(context));
        return 0;
    }
    const BasicConfigBlock& block = *BlockOf<BasicConfigBlock>(data);
    PlugResult* result = NewResult(arena, 0, nullptr, address);
    result->extra = arena.Copy(FieldText(block.text6188));
    auto** list = static_cast<PlugBasicConfig**>(arena.Allocate(sizeof(PlugBasicConfig*)));
    list[0] = BuildBasicConfig(arena, block);
    CallHost(g_pfnBasicConfigResult, result, 1, list, ContextOf(context));
    return 0;
}

// As with the system information, status 0 can come with a null payload when the library sends no
// block.
int AP_CALL OnTrapLogDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CCallbackArena arena;
    PlugResult* result = NewResult(arena, code, message, address);
    PlugTrapLogInfo* info = nullptr;
    if (HasBlock(code, data)) info = BuildTrapLogInfo(arena, *BlockOf<TrapLogBlock>(data));
    CallHost(g_pfnTrapLogResult, result, info, ContextOf(context));
    return 0;
}

int AP_CALL OnSetTrapLogDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    // The set has no answer data, so the host learns its outcome from status and message alone.
    ReportPlainResult(g_pfnSetTrapLogResult, code, message, context, address);
    return 0;
}

int AP_CALL OnSetIpDone(DWORD, int code, const char* message, DWORD context, const char* address) {
    ReportPlainResult(g_pfnSetIpResult, code, message, context, address);
    return 0;
}

int AP_CALL OnMultiSsidDone(DWORD data, int code, const char* message, DWORD context, const char* address) {
    CRequestTagOwner request(reinterpret_cast<PlugRequestTag*>(context));
    CCallbackArena arena;
    // Success needs both a code of 0 and a block. The status is built from this flag and not from
    // the code, so a missing block counts as a failure.
    const bool answered = HasBlock(code, data);
    PlugResult* result = NewResult(arena, answered ? 0 : 1, message, address);
    result->extra = request->tag;
    if (!answered) {
        CallHost(g_pfnMultiSsidResult, result, 0, nullptr, request->context);
        return 0;
    }
    // BlockOf gives a const block; this one is cast directly because CompleteMultiSsidData changes
    // it in place before the host sees it.
    auto* block = reinterpret_cast<MultiSsidData*>(data);
    CompleteMultiSsidData(*block);
    // Unlike the other list callbacks here, records points at the library's block itself and not
    // at an array of pointers, and the count is a fixed 2.
    CallHost(g_pfnMultiSsidResult, result, 2, block, request->context);
    return 0;
}

// Reads the same library block as OnBasicConfigDone but builds the PlugBasicConfigNew form, and it
// works with a tag. The tag text is returned as extra only when no block came; on success the
// block's text6188 takes its place.
int AP_CALL OnBasicConfigNewDone(DWORD data, int code, const char* message, DWORD context,
                                 const char* address) {
    CRequestTagOwner request(reinterpret_cast<PlugRequestTag*>(context));
    CCallbackArena arena;
    if (!HasBlock(code, data)) {
        PlugResult* result = NewResult(arena, 1, message, address);
        result->extra = request->tag;
        CallHost(g_pfnBasicConfigNewResult, result, 0, nullptr, request->context);
        return 0;
    }
    const BasicConfigBlock& block = *BlockOf<BasicConfigBlock>(data);
    PlugResult* result = NewResult(arena, 0, message, address);
    result->extra = arena.Copy(FieldText(block.text6188));
    auto** list = static_cast<PlugBasicConfigNew**>(arena.Allocate(sizeof(PlugBasicConfigNew*)));
    list[0] = BuildBasicConfigNew(arena, block);
    CallHost(g_pfnBasicConfigNewResult, result, 1, list, request->context);
    return 0;
}

}  // namespace

extern "C" int PlugGetDeviceInfo(const char* address, PlugResultCallback callback, const char* tag,
                                 void* context) {
    // The slot is set before the start because the completion takes the callback from there.
    g_pfnDeviceInfoResult = callback;
    // The address is written into the session and is not an argument of the request, so this has
    // to come before the start. The exports that share a session each set it anew.
    RetargetSession(g_hDeviceInfoSession2, address, g_nSnmpParam2);
    PlugRequestTag* request = NewRequestTag(tag, context);
    // The library carries the tag here in place of the host's context. An export and its
    // completion must agree on this: a completion that expects a tag would read a bare host
    // context as one, and free it.
    return StartTagged(request, apSnmpSendGetRequest(g_hDeviceInfoObj2, OnDeviceInfoDone, LibraryContext(request),
                                                     AP_MODE_ASYNC, 0));
}

extern "C" int PlugGetSystemInfoNewAsy(const char* address, PlugResultCallback callback, void* context) {
    g_pfnSystemInfoResult = callback;
    RetargetSession(g_hDeviceInfoSession, address, g_nSnmpParam2);
    // Without a tag the host's context goes through the library unchanged, and a failed start
    // leaves nothing to free, so its code is returned directly.
    return apPlugGetDeviceInfo(g_hDeviceInfoObj, OnSystemInfoDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugGetClinetInfor(const char* address, PlugListCallback callback, DWORD, void* context) {
    g_pfnClientInfoResult = callback;
    RetargetSession(g_hMonitorSession, address, g_nSnmpParam2);
    // This starts the refresh only; OnStationsRefreshed reads the list once the refresh is done.
    return apSysMonitorRefresh(g_hMonitorObj, 1, OnStationsRefreshed, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugGetChannelList(const char* address, PlugResultCallback callback, DWORD, void* context) {
    g_pfnRadioQueryResult = callback;
    RetargetSession(g_hCommandSession, address, g_nSnmpParam2);
    return apPlugGetChannelList(g_hSysCommandObj, OnBandTextsDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugGetTransPower(const char* address, PlugResultCallback callback, DWORD, void* context) {
    // The same slot as in PlugGetChannelList, since both use OnBandTextsDone. The later of the two
    // calls decides which callback is used.
    g_pfnRadioQueryResult = callback;
    RetargetSession(g_hCommandSession, address, g_nSnmpParam2);
    return apPlugGetTransPower(g_hSysCommandObj, OnBandTextsDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugChangeChannel(const char* address, PlugResultCallback callback, DWORD, void* context,
                                 int channel) {
    g_pfnRadioChangeResult = callback;
    RetargetSession(g_hCommandSession, address, g_nSnmpParam2);
    return apSysChangeChannel(g_hSysCommandObj, OnRadioChangeDone, channel, LibraryContext(context),
                              AP_MODE_ASYNC);
}

extern "C" int PlugSetTransPower(const char* address, PlugResultCallback callback, DWORD, void* context,
                                 int power) {
    // Shared with PlugChangeChannel in the same way, through OnRadioChangeDone.
    g_pfnRadioChangeResult = callback;
    RetargetSession(g_hCommandSession, address, g_nSnmpParam2);
    return apPlugSetTransPower(g_hSysCommandObj, OnRadioChangeDone, power, LibraryContext(context),
                               AP_MODE_ASYNC);
}

// Works in two steps on the same object: the mark for the entry is staged first, then a set
// request sends it. OnRogueApDone is given to the second step only, so the host's callback reports
// the set.
extern "C" int PlugSetRogueAP(const char* address, PlugResultCallback callback, const char* tag, int index,
                              int classification, void* context) {
    g_pfnRogueApResult = callback;
    RetargetSession(g_hIntrusionSession, address, g_nSnmpParam2);
    PlugRequestTag* request = NewRequestTag(tag, context);
    // A mark the library refuses is not sent: the set would report success.
    const int staged = apPlugSetRogueAPforSingleBand(g_hIntrusionObj, 0, index, classification,
                                                     LibraryContext(request), AP_MODE_ASYNC);
    // A non-zero code from staging ends the call here: StartTagged frees the tag and returns that
    // code, and the host gets no callback.
    if (staged != 0) return StartTagged(request, staged);
    return StartTagged(request, apSnmpSendSetRequest(g_hIntrusionObj, OnRogueApDone, LibraryContext(request),
                                                     AP_MODE_ASYNC, 0));
}

extern "C" int PlugGetTrafficStatsInfo(const char* address, PlugResultCallback callback, const char* tag,
                                       void* context, int first, int second) {
    g_pfnTrafficStatsResult = callback;
    RetargetSession(g_hStatisticSession, address, g_nSnmpParam2);
    // A host block and not arena memory, because the record must outlive this call and last until
    // the completion. From NewRequestTag on, the tag owns it, so a failed start frees both
    // together.
    auto* stats = static_cast<TrafficStatsRecord*>(AllocateHostBlock(sizeof(TrafficStatsRecord)));
    stats->first = first;
    stats->second = second;
    stats->flag8 = 1;
    stats->flag12 = 1;
    PlugRequestTag* request = NewRequestTag(tag, context, stats);
    return StartTagged(request, apPlugGetTrifficStatsInfo(g_hStatisticObj, OnTrafficStatsDone,
                                                          LibraryContext(request), AP_MODE_ASYNC));
}

extern "C" int PlugGetTrafficInfor(const char* address, PlugListCallback callback, DWORD, void* context) {
    g_pfnTrafficResult = callback;
    // The last session parameter is a fixed 0 here, as in PlugGetBasicConfigInfor and PlugSetIP;
    // the other exports pass g_nSnmpParam2.
    RetargetSession(g_hStatisticSession, address, 0);
    return apPlugGetTriffic(g_hStatisticObj, OnTrafficDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugGetBasicConfigInfor(const char* address, PlugListCallback callback, const char* text,
                                       void* context) {
    g_pfnBasicConfigResult = callback;
    // Kept in a global because the library's context is already taken by the host's own pointer.
    g_strBasicConfigText = text;
    RetargetSession(g_hDeviceInfoSession, address, 0);
    return apPlugGetBasicConfig(g_hDeviceInfoObj, OnBasicConfigDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugGetTrapLogInfo(const char* address, PlugResultCallback callback, DWORD, void* context) {
    g_pfnTrapLogResult = callback;
    RetargetSession(g_hDeviceInfoSession, address, g_nSnmpParam2);
    return apPlugGetTrapLogInfo(g_hDeviceInfoObj, OnTrapLogDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugSetTrapLogInfo(const char* address, PlugResultCallback callback, DWORD, void* context,
                                  int value) {
    g_pfnSetTrapLogResult = callback;
    RetargetSession(g_hDeviceInfoSession, address, g_nSnmpParam2);
    return apPlugSetTrapLogInfo(g_hDeviceInfoObj, value, OnSetTrapLogDone, LibraryContext(context),
                                AP_MODE_ASYNC);
}

extern "C" int PlugSetIP(const char* address, PlugResultCallback callback, DWORD, void* context, DWORD value) {
    g_pfnSetIpResult = callback;
    RetargetSession(g_hDeviceInfoSession, address, 0);
    return apPlugSetIP(g_hDeviceInfoObj, value, OnSetIpDone, LibraryContext(context), AP_MODE_ASYNC);
}

extern "C" int PlugGetMULTISSIDInfor(const char* address, PlugListCallback callback, const char* tag,
                                     void* context) {
    g_pfnMultiSsidResult = callback;
    RetargetSession(g_hDeviceInfoSession, address, g_nSnmpParam2);
    PlugRequestTag* request = NewRequestTag(tag, context);
    return StartTagged(request, apPlugGetMULTISSIDConfig(g_hDeviceInfoObj, OnMultiSsidDone,
                                                         LibraryContext(request), AP_MODE_ASYNC));
}

extern "C" int PlugGetBasicConfigInforNew(const char* address, PlugListCallback callback, const char* tag,
                                          void* context) {
    // A slot of its own keeps this form's callback apart from that of PlugGetBasicConfigInfor,
    // though both send the same library request through the same object.
    g_pfnBasicConfigNewResult = callback;
    RetargetSession(g_hDeviceInfoSession, address, g_nSnmpParam2);
    PlugRequestTag* request = NewRequestTag(tag, context);
    return StartTagged(request, apPlugGetBasicConfig(g_hDeviceInfoObj, OnBasicConfigNewDone,
                                                     LibraryContext(request), AP_MODE_ASYNC));
}
