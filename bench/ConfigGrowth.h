// Device configurations of a chosen size, grown from the engine's fixture
// (tests/data/engine/device.xml): what the flat export walks is filled to its
// limits (both bands' access lists, every multi-SSID entry with its fields),
// then repeated entries of the lists the batch task clears (schedule rules,
// the multi-SSID entries' own access lists) until the text reaches the size.
// Deterministic: the same fixture and size give the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// The fixture grown to at least targetBytes (LF line ends, as the fixture).
// Empty when the text is not the fixture's layout.
std::string GrowConfiguration(const std::string& fixtureXml, size_t targetBytes);

// The text with every LF as CR LF, as the device's unpacked XML has it.
std::string WithCrLf(const std::string& text);

// The builder's template as the host hands it to the batch task: each key
// with its section's prefix, CR LF line ends. Empty when a section header
// is none of the nine.
std::string HostFormTemplate(const std::string& builderTemplate);

}  // namespace bench
