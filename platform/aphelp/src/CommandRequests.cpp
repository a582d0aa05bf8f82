// Requests of the host's command interface: the neighbour refresh that hands
// back its text, disconnecting a station, the firmware version and the alive
// probe.
#include <cctype>
#include <cstring>

#include "Settings.h"

using namespace aphelp;

namespace {

// Prefix of the entry that apPlugSysFilterKickOff adds to the device's writes, followed by the 12
// digits of the station.
const char kKickOffJournal[] = "kickoff=";

bool IsOfFamily(AP_HANDLE handle, Family family) {
    Object* object = LookupObject(handle);
    return object && object->family == family;
}

// A MAC address as 12 upper-case digits, separators dropped.
std::string MacDigits(const std::string& text) {
    std::string digits;
    // The cast matters because isxdigit is undefined for negative values, which a plain char may
    // hold. The length is not checked here, so a caller has to test for 12 digits itself.
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += static_cast<char>(std::toupper(c));
    return digits;
}

// Expects mac already in the form MacDigits gives, and brings the address in the tree to that form
// too, so "00:11:22:33:44:55" and "001122334455" match.
bool RemoveStation(Device& device, const std::string& mac) {
    for (TiXmlElement* e : SettingElements(device.state, "monitor.stations")) {
        if (MacDigits(ElementText(e->FirstChildElement("mac"))) == mac) {
            // RemoveChild deletes the element, so the function returns at once and does not touch
            // e again.
            e->Parent()->RemoveChild(e);
            return true;
        }
    }
    return false;
}

// What a refresh with a text hands to its caller's callback.
struct RefreshTicket {
    DeviceAccessCallbackEx callback;
    DWORD context;
    // The caller's own pointer, kept without a copy, so the text has to stay valid until the
    // callback has returned.
    const char* text;
};

// Adapts a plain completion to a callback with one more argument. The ticket travels in the
// context parameter, and the caller's own context is put back from it.
int AP_CALL RefreshNewDone(DWORD data, int code, const char* message, DWORD ticket, const char* address) {
    const RefreshTicket* t = reinterpret_cast<const RefreshTicket*>(ticket);
    return t->callback ? t->callback(data, code, message, t->context, address, t->text) : 0;
}

// The probe of one address runs on a session and object of its own, which
// go once the record's callback has returned.
struct AliveProbe {
    // Copies, because the probe runs asynchronously and the caller's request may be gone before it
    // ends.
    std::string address, text1, text2;
    ApHostResultCallback callback = nullptr;
    AP_HANDLE session = nullptr;
    AP_HANDLE object = nullptr;
};

int AP_CALL AliveProbeDone(DWORD, int code, const char* message, DWORD probe, const char* address) {
    AliveProbe* p = reinterpret_cast<AliveProbe*>(probe);
    ApHostResult result = {};
    // The callback sees just two states: 0 for AP_OK and 1 for whatever other code arrives.
    result.status = code == AP_OK ? 0 : 1;
    result.message = message;
    result.address = address;
    if (p->callback)
        p->callback(&result, const_cast<char*>(p->text1.c_str()), const_cast<char*>(p->text2.c_str()));
    // The object goes before the session, as it was created with a pointer to that session.
    CloseLibraryHandle(p->object);
    CloseLibraryHandle(p->session);
    return 0;
}

std::string TextOf(const char* text) { return text ? text : ""; }

}  // namespace

AP_API int AP_CALL apSysMonitorRefreshNew(AP_HANDLE monitor, int, DeviceAccessCallbackEx callback, DWORD context,
                                          int mode, const char* text) {
    Journal("apSysMonitorRefreshNew");
    if (!IsOfFamily(monitor, Family::Monitor)) return AP_ERR_BAD_HANDLE;
    auto ticket = std::make_shared<RefreshTicket>(RefreshTicket{callback, context, text});
    // The work owns the ticket: it lives until the completion has run.
    return StartRequest(monitor, RefreshNewDone, reinterpret_cast<DWORD>(ticket.get()), mode,
                        [monitor, ticket](Device& device) {
                            // The work keeps the handle and looks the object up again, since the
                            // monitor may have been closed before the work runs. The request then
                            // still ends with AP_OK, but nothing is stored.
                            Object* object = LookupObject(monitor);
                            if (object) object->fetched = device.state;
                            return Completion{reinterpret_cast<DWORD>(monitor), AP_OK, ""};
                        });
}

AP_API int AP_CALL apPlugSysFilterKickOff(AP_HANDLE filter, DeviceAccessCallback callback, const char* mac,
                                          DWORD context, int mode, int) {
    Journal("apPlugSysFilterKickOff");
    if (!IsOfFamily(filter, Family::Filter)) return AP_ERR_BAD_HANDLE;
    // The address is reduced to digits before the request starts, so the work does not depend on
    // the caller's buffer. A null mac becomes an empty text.
    std::string digits = MacDigits(TextOf(mac));
    return StartRequest(filter, callback, context, mode, [digits](Device& device) {
        // The length test comes first, so a malformed address never searches the stations and gets
        // the same answer as an unknown one.
        if (digits.size() != 12 || !RemoveStation(device, digits))
            return Completion{0, AP_ERR_NO_SUCH_CLIENT, "No such client"};
        device.writes.push_back(kKickOffJournal + digits);
        return Completion{0, AP_OK, "Client " + digits + " disconnected"};
    });
}

AP_API int AP_CALL apPlugGetFWVervion(AP_HANDLE command, DeviceAccessCallback callback, DWORD context, int mode) {
    Journal("apPlugGetFWVervion");
    if (!IsOfFamily(command, Family::SysCommand)) return AP_ERR_BAD_HANDLE;
    // The version text lives with the work until the completion has run.
    auto version = std::make_shared<std::string>();
    // The completion carries a bare pointer to the version text. Capturing the shared string in
    // the work keeps that pointer valid for the callback, which has to copy the text if it wants
    // it later.
    return StartRequest(command, callback, context, mode, [version](Device& device) {
        *version = ReadSetting(device.state, "sys.fwver");
        if (version->empty()) return Completion{0, AP_ERR_NO_SUCH_NAME, "No such name"};
        return Completion{reinterpret_cast<DWORD>(version->c_str()), AP_OK, ""};
    });
}

AP_API int AP_CALL apPlugSysDeviceIsActive(AP_HANDLE deviceInfo, int timeoutMs, ApAliveRequest* request) {
    Journal("apPlugSysDeviceIsActive");
    Object* object = LookupObject(deviceInfo);
    // The session is required as well, because the probe's own session takes its model from it.
    if (!object || object->family != Family::DeviceInfo || !object->session) return AP_ERR_BAD_HANDLE;
    if (!request) return AP_ERR_BAD_VALUE;
    auto probe = std::make_shared<AliveProbe>();
    probe->address = TextOf(request->address);
    probe->text1 = TextOf(request->text1);
    probe->text2 = TextOf(request->text2);
    probe->callback = reinterpret_cast<ApHostResultCallback>(request->callback);

    auto session = std::make_unique<Session>();
    session->model = object->session->model;
    session->address = probe->address;
    session->timeoutMs = timeoutMs;
    // The raw pointer is taken before the move empties the unique_ptr; the new object needs it to
    // refer to its session.
    Session* sessionPointer = session.get();
    probe->session = RegisterHandle(std::move(session));
    probe->object = RegisterHandle(std::make_unique<Object>(Family::DeviceInfo, sessionPointer, 0));
    AppendCommandJournal("alive address=" + probe->address + " timeout=" + std::to_string(timeoutMs));

    // The start code tells only whether the probe began; its result comes through AliveProbeDone.
    // The lambda holds the probe, which keeps the pointer passed as context valid.
    int start = StartRequest(probe->object, AliveProbeDone, reinterpret_cast<DWORD>(probe.get()), AP_MODE_ASYNC,
                             [probe](Device&) { return Completion{0, AP_OK, "The device is active"}; });
    // Without a started request the handles are closed here, in the same order as in
    // AliveProbeDone.
    if (start != AP_OK) {
        CloseLibraryHandle(probe->object);
        CloseLibraryHandle(probe->session);
    }
    return start;
}
