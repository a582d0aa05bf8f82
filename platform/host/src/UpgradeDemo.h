// The zrxhost "upgrade" command: the firmware upgrade of the host's device
// list against emulated devices, with what the host receives.
#pragma once

#include "PluginHost.h"

namespace host {

int RunUpgrade(PluginHost& plugin, HostWindows& windows);

}  // namespace host
