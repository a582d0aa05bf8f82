// The host's record forms, built from the library's records and blocks.
#pragma once

#include "CallbackArena.h"
#include "DeviceRecords.h"
#include "HostRecords.h"
#include "RequestBlocks.h"

// A station that the host's station list shows: its MAC text is none of the
// placeholders.
bool IsListedStation(const MonitorStationRecord& record);
PlugStationInfo* BuildStationInfo(CCallbackArena& arena, const MonitorStationRecord& record);

PlugSystemInfo* BuildSystemInfo(CCallbackArena& arena, const SystemInfoBlock& block);
// The first text, and with a count of 2 "/" and the second.
CString BandTextsPayload(const BandTextsBlock& block);
PlugTrafficInfo* BuildTrafficInfo(CCallbackArena& arena, const TrafficBlock& block);
PlugBasicConfig* BuildBasicConfig(CCallbackArena& arena, const BasicConfigBlock& block);
PlugBasicConfigNew* BuildBasicConfigNew(CCallbackArena& arena, const BasicConfigBlock& block);
PlugTrapLogInfo* BuildTrapLogInfo(CCallbackArena& arena, const TrapLogBlock& block);
// Makes each entry's index count from 0 and writes its three texts.
void CompleteMultiSsidData(MultiSsidData& data);
