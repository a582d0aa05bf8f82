// The zrxhost "requests" command: every device-list request against an
// emulated device, with what the host receives.
#pragma once

#include <string>

#include "PluginHost.h"

namespace host {

int RunRequests(PluginHost& plugin, const std::string& device);

}  // namespace host
