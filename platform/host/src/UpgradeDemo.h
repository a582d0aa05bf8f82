// The zrxhost "upgrade" command: the firmware upgrade of the host's device
// list against emulated devices, with what the host receives.
#pragma once

#include "PluginHost.h"

namespace host {

// withSilentDevice: one more selected row of this model whose device
// answers nothing.
int RunUpgrade(PluginHost& plugin, HostWindows& windows, bool withSilentDevice);

}  // namespace host
