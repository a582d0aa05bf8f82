// The cases of the configuration window: PlugInit + PlugShow until the frame
// is painted, and each page's navigation command until painted (first and
// later visits), against the same dialog templates of the module's
// resources created and shown as plain dialogs.
#pragma once

#include <vector>

#include "Measure.h"
#include "PluginHost.h"

namespace bench {

// runs pairs of window runs (one warm-up pair first, not counted); a run
// opens the window, visits every page twice and closes it.
std::vector<CaseResult> RunWindowCases(host::PluginHost& plugin, const std::string& device, int runs);

}  // namespace bench
