// Shared steps of the zrxhost demo commands.
#pragma once

#include <string>

namespace host {

// Pumps this thread's messages until the flag is set or the limit passes.
void PumpUntilSet(const bool& done, int limitMs);

// The folder that the host's transfer server publishes for the demo.
std::string TransferFolder();

}  // namespace host
