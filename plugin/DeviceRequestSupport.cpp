/*
 * Serves both ends of a device request: before the start it points a session at the device and
 * packs the host's tag, context and parameters into one block; at completion it fills a result in
 * the caller's arena and calls the host.
 */
#include "DeviceRequestSupport.h"

#include <cstring>

#include "DeviceHandles.h"

void RetargetSession(AP_HANDLE session, const char* address, int param2) {
    // The timeout is read at each call, so a changed g_nSnmpTimeout applies from the next request.
    RetargetSession(session, address, param2, g_nSnmpTimeout);
}

void RetargetSession(AP_HANDLE session, const char* address, int param2, int timeoutMs) {
    apSnmpSetSession(session, g_nSnmpParam, g_strCommunity1, g_strCommunity2, timeoutMs, address, 1, param2);
}

PlugResult* NewResult(CCallbackArena& arena, int code, const char* message, const char* address) {
    PlugResult* result = arena.New<PlugResult>();
    result->status = code == 0 ? 0 : 1;
    result->message = arena.Copy(message);
    result->address = arena.Copy(address);
    return result;
}

void AddModelName(CCallbackArena& arena, PlugResult* result) { result->model = arena.Copy(g_strModelName); }

PlugRequestTag* NewRequestTag(const char* tag, void* context, void* params) {
    auto* request = static_cast<PlugRequestTag*>(AllocateHostBlock(sizeof(PlugRequestTag)));
    if (tag) {
        const size_t length = std::strlen(tag);
        request->tag = static_cast<char*>(AllocateHostBlock(length + 1));
        std::memcpy(request->tag, tag, length);
    }
    request->context = context;
    request->params = params;
    return request;
}

void FreeRequestTag(PlugRequestTag* request) {
    if (!request) return;
    // The inner blocks go first, since their pointers are read from the tag itself.
    FreeHostBlock(request->tag);
    FreeHostBlock(request->params);
    FreeHostBlock(request);
}

void CallHost(PlugResultCallback callback, PlugResult* result, void* payload, void* context) {
    if (callback) callback(result, payload, context);
}

void CallHost(PlugListCallback callback, PlugResult* result, int32_t count, void* records, void* context) {
    if (callback) callback(result, count, records, context);
}
