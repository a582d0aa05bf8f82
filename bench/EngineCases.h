// The cases of the configuration pipeline: PlugParseFile through the
// module's export against gunzip + TinyXML parse of the same body, and the
// batch task's template application against TinyXML's load and save.
#pragma once

#include <vector>

#include "Inputs.h"
#include "Measure.h"
#include "PluginHost.h"

namespace bench {

std::vector<CaseResult> RunParseCases(const host::PluginExports& exports, const std::vector<ConfigInput>& inputs,
                                      const std::string& folder, int runs);
std::vector<CaseResult> RunApplyCases(const std::vector<ConfigInput>& inputs, const std::string& folder, int runs);

}  // namespace bench
