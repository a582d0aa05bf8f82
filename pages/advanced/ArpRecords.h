// The ARP spoofing prevention list's record, as the device access library
// fills it. Texts are NUL-terminated within their field.
#pragma once

#include "DeviceRecords.h"

#pragma pack(push, 1)

// One trusted gateway of the ARP spoofing prevention list.
struct ArpEntry {
    int32_t index;
    char ipAddress[20];
    char macAddress[20];
};
static_assert(offsetof(ArpEntry, ipAddress) == 4, "ARP entry layout");
static_assert(offsetof(ArpEntry, macAddress) == 24, "ARP entry layout");
static_assert(sizeof(ArpEntry) == 44, "ARP entry layout");

#pragma pack(pop)
