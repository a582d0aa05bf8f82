// Opening and closing the object families.
#include "Internal.h"

using namespace aphelp;

namespace {

// Every open function ends up here. The family stored in the object is what later calls compare
// against, so a handle works only with its own family's functions. The name is journalled before
// the session is checked, so failed opens are recorded too, and an unknown session gives a null
// handle.
AP_HANDLE OpenObject(const char* name, Family family, AP_HANDLE sessionHandle, int kind) {
    Journal(name);
    Session* session = LookupSession(sessionHandle);
    if (!session) return nullptr;
    return RegisterHandle(std::make_unique<Object>(family, session, kind));
}

// An object whose Get calls answer, after a successful set request, with
// what it sent (its page fills from the object after its writes).
AP_HANDLE OpenObjectFetchingOnSet(const char* name, Family family, AP_HANDLE sessionHandle) {
    AP_HANDLE handle = OpenObject(name, family, sessionHandle, 0);
    // The lookup doubles as the failure check: if the open failed there is no object to mark, and
    // the null handle is passed on unchanged.
    if (Object* object = LookupObject(handle)) object->fetchesOnSet = true;
    return handle;
}

// Closes a handle only through its own family's function. An unknown handle and one of another
// family get the same error, and the latter stays open.
int CloseObject(const char* name, Family family, AP_HANDLE handle) {
    Journal(name);
    Object* object = LookupObject(handle);
    if (!object || object->family != family) return AP_ERR_BAD_HANDLE;
    // Must stay behind the family check, and object must not be used after it.
    CloseLibraryHandle(handle);
    return AP_OK;
}

}  // namespace

// The unnamed second argument is accepted for the signature and ignored, as in the other open
// functions below.
AP_API AP_HANDLE AP_CALL apSysCommandObjOpen(AP_HANDLE s, int) {
    return OpenObject("apSysCommandObjOpen", Family::SysCommand, s, 0);
}
AP_API int AP_CALL apSysCommandObjClose(AP_HANDLE o) {
    return CloseObject("apSysCommandObjClose", Family::SysCommand, o);
}
// The one open function that passes a kind on to the object; the others pass 0. Closing needs no
// kind, because all monitors share one family.
AP_API AP_HANDLE AP_CALL apSysMonitorOpen(AP_HANDLE s, int kind, int) {
    return OpenObject("apSysMonitorOpen", Family::Monitor, s, kind);
}
AP_API int AP_CALL apSysMonitorClose(AP_HANDLE o) { return CloseObject("apSysMonitorClose", Family::Monitor, o); }
// The resulting handle serves both the record calls, which use the object's fetched settings and
// staged values, and apPlugGetDeviceInfo, which reads the device's state.
AP_API AP_HANDLE AP_CALL apSysDeviceInforOpen(AP_HANDLE s, int) {
    return OpenObject("apSysDeviceInforOpen", Family::DeviceInfo, s, 0);
}
AP_API int AP_CALL apSysDeviceInforClose(AP_HANDLE o) {
    return CloseObject("apSysDeviceInforClose", Family::DeviceInfo, o);
}
AP_API AP_HANDLE AP_CALL apStatisticOpen(AP_HANDLE s, int) {
    return OpenObject("apStatisticOpen", Family::Statistic, s, 0);
}
AP_API int AP_CALL apStatisticClose(AP_HANDLE o) { return CloseObject("apStatisticClose", Family::Statistic, o); }
// One of two families opened with fetchesOnSet, the other being the VLAN object.
AP_API AP_HANDLE AP_CALL apWirelessOpen(AP_HANDLE s, int) {
    return OpenObjectFetchingOnSet("apWirelessOpen", Family::Wireless, s);
}
AP_API int AP_CALL apWirelessClose(AP_HANDLE o) { return CloseObject("apWirelessClose", Family::Wireless, o); }
// The string repeats the exported name letter for letter, so the journal shows what the caller
// called. The matching close function has a differently formed name and is tied to this one by the
// family alone.
AP_API AP_HANDLE AP_CALL apAdvInstrusionOpen(AP_HANDLE s, int) {
    return OpenObject("apAdvInstrusionOpen", Family::Intrusion, s, 0);
}
AP_API int AP_CALL apAdvInstrusionInfoClose(AP_HANDLE o) {
    return CloseObject("apAdvInstrusionInfoClose", Family::Intrusion, o);
}
// FilterObject accepts only this family, so the band, access list and partition calls all need a
// handle from here.
AP_API AP_HANDLE AP_CALL apAdvFilterOpen(AP_HANDLE s, int) {
    return OpenObject("apAdvFilterOpen", Family::Filter, s, 0);
}
AP_API int AP_CALL apAdvFilterClose(AP_HANDLE o) { return CloseObject("apAdvFilterClose", Family::Filter, o); }
AP_API AP_HANDLE AP_CALL apSysAdministratorOpen(AP_HANDLE s, int) {
    return OpenObject("apSysAdministratorOpen", Family::Administrator, s, 0);
}
AP_API int AP_CALL apSysAdministratorClose(AP_HANDLE o) {
    return CloseObject("apSysAdministratorClose", Family::Administrator, o);
}
AP_API AP_HANDLE AP_CALL apAdvIPv6Open(AP_HANDLE s, int) { return OpenObject("apAdvIPv6Open", Family::Ipv6, s, 0); }
AP_API int AP_CALL apAdvIPv6Close(AP_HANDLE o) { return CloseObject("apAdvIPv6Close", Family::Ipv6, o); }
// DhcpObject tests for this family before any of the DHCP calls stage or read a setting.
AP_API AP_HANDLE AP_CALL apAdvDHCPOpen(AP_HANDLE s, int) { return OpenObject("apAdvDHCPOpen", Family::Dhcp, s, 0); }
AP_API AP_HANDLE AP_CALL apAdvQosOpen(AP_HANDLE s, int) { return OpenObject("apAdvQosOpen", Family::Qos, s, 0); }
AP_API AP_HANDLE AP_CALL apAdvScheduleListOpen(AP_HANDLE s, int) {
    return OpenObject("apAdvScheduleListOpen", Family::Schedule, s, 0);
}
AP_API AP_HANDLE AP_CALL apAdvAPArrayOpen(AP_HANDLE s, int) {
    return OpenObject("apAdvAPArrayOpen", Family::ApArray, s, 0);
}
AP_API AP_HANDLE AP_CALL apAdvARPOpen(AP_HANDLE s, int) { return OpenObject("apAdvARPOpen", Family::Arp, s, 0); }
AP_API AP_HANDLE AP_CALL apSysTimeConfigOpen(AP_HANDLE s, int) {
    return OpenObject("apSysTimeConfigOpen", Family::TimeConfig, s, 0);
}
// Needs the fetching variant: a plain OpenObject would leave fetchesOnSet unset for this family.
AP_API AP_HANDLE AP_CALL apAdvVlanOpen(AP_HANDLE s, int) {
    return OpenObjectFetchingOnSet("apAdvVlanOpen", Family::Vlan, s);
}
AP_API AP_HANDLE AP_CALL apSysLogSettingsOpen(AP_HANDLE s, int) {
    return OpenObject("apSysLogSettingsOpen", Family::LogSettings, s, 0);
}
