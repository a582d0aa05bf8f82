// The zrxhost "cmd" command: one PlugCmdAPI command against an emulated
// device, with what the host receives.
#pragma once

#include <string>
#include <vector>

#include "PluginHost.h"

namespace host {

// args: the command number, then the first and second command texts; for
// command 9 the two job texts ("address|number|name|text" and
// "text|template path|log path"), the device being the job's address.
// multiPlant: the host fills its settings block (the newer client list).
int RunCommand(PluginHost& plugin, HostWindows& windows, const std::string& device,
               const std::vector<std::string>& args, bool multiPlant);

}  // namespace host
