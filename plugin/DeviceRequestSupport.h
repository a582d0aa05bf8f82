// Pieces shared by the device requests of the host: session re-targeting,
// results, request tags and the calls of the host's callbacks.
#pragma once

#include "CallbackArena.h"
#include "HostInterface.h"
#include "HostRecords.h"
#include "apHelp.h"

// apSnmpSetSession with the SNMP parameters of the device requests.
void RetargetSession(AP_HANDLE session, const char* address, int param2);
void RetargetSession(AP_HANDLE session, const char* address, int param2, int timeoutMs);

// A zeroed result: status 1 for a non-zero code, copies of the message and
// the address (either may be null).
PlugResult* NewResult(CCallbackArena& arena, int code, const char* message, const char* address);
void AddModelName(CCallbackArena& arena, PlugResult* result);

// Request tags: a copy of the host's tag text, its context and an optional
// parameter block (allocated with AllocateHostBlock); freed with all three.
PlugRequestTag* NewRequestTag(const char* tag, void* context, void* params = nullptr);
void FreeRequestTag(PlugRequestTag* request);

// Frees a request tag when it goes out of scope.
class CRequestTagOwner {
public:
    explicit CRequestTagOwner(PlugRequestTag* request) : m_request(request) {}
    ~CRequestTagOwner() { FreeRequestTag(m_request); }
    CRequestTagOwner(const CRequestTagOwner&) = delete;
    CRequestTagOwner& operator=(const CRequestTagOwner&) = delete;
    PlugRequestTag* operator->() const { return m_request; }

private:
    PlugRequestTag* m_request;
};

inline void* ContextOf(DWORD libraryContext) { return reinterpret_cast<void*>(libraryContext); }
inline DWORD LibraryContext(const void* pointer) { return reinterpret_cast<DWORD>(pointer); }

// Calls of the host; a null slot calls nothing.
void CallHost(PlugResultCallback callback, PlugResult* result, void* payload, void* context);
void CallHost(PlugListCallback callback, PlugResult* result, int32_t count, void* records, void* context);
