#include "Inputs.h"

#include <cstdio>

#include "ConfigGrowth.h"
#include "TemplateEngine.h"
#include "TemplateParsing.h"

namespace bench {

bool ReadBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

namespace {

std::string SizeName(size_t bytes) {
    char text[32];
    if (bytes >= 1000000) std::snprintf(text, sizeof text, "%.0f MB", bytes / 1048576.0);
    else std::snprintf(text, sizeof text, "%.0f KB", bytes / 1024.0);
    return text;
}

// The section headers of the builder's template and the key prefix each
// section's keys carry in the host's form.
const char* const kSectionPrefixes[][2] = {
    {"[System]", "SYS_"},
    {"[5GHz_WirelessSettings]", "AWS_80211a_"},
    {"[2.4GHz_WirelessSettings]", "AWS_80211g_"},
    {"[5GHz_SecuritySettings]", "SCR_80211a_"},
    {"[2.4GHz_SecuritySettings]", "SCR_80211g_"},
    {"[5GHz_Filter]", "Flt_80211a_"},
    {"[2.4GHz_Filter]", "Flt_80211g_"},
    {"[5GHz_MultiSSIDSettings]", "MUL_80211a_"},
    {"[2.4GHz_MultiSSIDSettings]", "MUL_80211g_"}};

// The template as the host hands it to the batch task: each key with its
// section's prefix, CR LF line ends.
std::string HostForm(const std::string& builderTemplate) {
    std::string text;
    const char* prefix = "";
    size_t start = 0;
    while (start < builderTemplate.size()) {
        size_t end = builderTemplate.find('\n', start);
        if (end == std::string::npos) end = builderTemplate.size();
        std::string line = builderTemplate.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') {
            prefix = "";
            for (const auto& section : kSectionPrefixes)
                if (line == section[0]) prefix = section[1];
            text += line + "\r\n";
        } else {
            text += prefix + line + "\r\n";
        }
    }
    return text;
}

bool MakeHostTemplate(const ConfigInput& input) {
    std::string builderTemplate;
    return ParseConfigToTemplate(input.qcfPath.c_str(), input.templatePath.c_str()) &&
           ReadBytes(input.templatePath, builderTemplate) && WriteBytes(input.hostTemplatePath, HostForm(builderTemplate));
}

}  // namespace

std::vector<ConfigInput> MakeInputs(const std::string& fixturePath, const std::string& folder,
                                    const std::vector<size_t>& sizes) {
    std::vector<ConfigInput> inputs;
    std::string fixture;
    if (!ReadBytes(fixturePath, fixture) || fixture.find("<cfg4410") == std::string::npos) {
        std::fprintf(stderr, "zrxbench: no fixture at %s\n", fixturePath.c_str());
        return inputs;
    }
    for (size_t size : sizes) {
        const std::string xml = WithCrLf(size ? GrowConfiguration(fixture, size) : fixture);
        ConfigInput input;
        input.name = SizeName(xml.size());
        const std::string stem = folder + "\\config" + std::to_string(inputs.size());
        input.xmlPath = stem + ".xml";
        input.qcfPath = stem + ".qcf";
        input.templatePath = stem + "-template.txt";
        input.hostTemplatePath = stem + "-host-template.txt";
        input.xmlBytes = xml.size();
        if (xml.empty() || !WriteBytes(input.xmlPath, xml) ||
            !CTemplateEngine::PackConfigFile(input.xmlPath.c_str(), input.qcfPath.c_str()) ||
            !MakeHostTemplate(input)) {
            std::fprintf(stderr, "zrxbench: cannot make the %s configuration\n", input.name.c_str());
            return std::vector<ConfigInput>();
        }
        inputs.push_back(input);
    }
    return inputs;
}

}  // namespace bench
