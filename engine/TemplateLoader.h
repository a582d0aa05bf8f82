// The template loader's free functions; LoadTemplateFile, GetKeyPart,
// GetValuePart and DigestToSwappedHex are members of CTemplateEngine.
#pragma once

#include "TemplateEngine.h"

// Caps the entry's value at "300" when it reads as a number above 300.
void ClampBandwidthText(TemplateEntry& entry);
// Caps the BW_DownlinkSpeed / BW_UplinkSpeed entries whose partner entry
// (BW_DownlinkSpeed_Type<n> / BW_UplinkSpeed_Type<n>) gives "Mbits/sec".
void ClampBandwidthEntries(TemplateEntryList& list);
