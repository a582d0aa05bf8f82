// What the configuration pipeline wrote before it was made faster, kept
// under tests/data/engine/held: the cases that make the outputs, and where
// the stored copies are.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <string>

#include "ConfigGrowth.h"

namespace held {

struct HeldCase {
    const char* name;
    size_t grownBytes;  // 0: the fixture as it is
    bool band24;        // the 5 GHz radio in a mode that makes the template a 2.4 GHz one
};

const HeldCase kHeldCases[] = {
    {"fixture", 0, false},
    {"fixture-24", 0, true},
    {"grown-200k", 200 * 1024, false},
    {"grown-1m", 1024 * 1024, false},
};

inline void PrintTo(const HeldCase& heldCase, std::ostream* out) { *out << heldCase.name; }

inline std::string DataFolder() {
    const char* root = std::getenv("ZRX_TEST_DATA");
    return std::string(root ? root : "tests/data");
}

// The case's device XML with CR LF line ends, as a device's unpacked file
// has it; empty when the fixture's layout is not what the growth expects.
inline std::string CaseXml(const std::string& fixture, const HeldCase& heldCase) {
    std::string xml = heldCase.grownBytes ? bench::GrowConfiguration(fixture, heldCase.grownBytes) : fixture;
    if (heldCase.band24) {
        const std::string band5 = "<inf id=\"2\">\n            <wlmode>7</wlmode>";
        const size_t at = xml.find(band5);
        if (at == std::string::npos) return std::string();
        xml.replace(at, band5.size(), "<inf id=\"2\">\n            <wlmode>5</wlmode>");
    }
    return bench::WithCrLf(xml);
}

// The stored template, and the digest line ("MD5HEX BYTES") of the XML that
// applying the case's template in the host's form to the case's XML gives;
// the saved XML has the line ends of the platform's text files.
inline std::string TemplatePath(const HeldCase& heldCase) {
    return DataFolder() + "/engine/held/" + heldCase.name + "-template.txt";
}
inline std::string AppliedDigestPath(const HeldCase& heldCase) {
#ifdef _WIN32
    const char kPlatform[] = "windows";
#else
    const char kPlatform[] = "native";
#endif
    return DataFolder() + "/engine/held/" + heldCase.name + "-applied-" + kPlatform + ".md5";
}

}  // namespace held
