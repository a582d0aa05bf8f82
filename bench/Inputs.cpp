/*
 * Makes the benchmark's files: MakeInputs reads the fixture, grows it for each size and writes the
 * XML, the packed file and two templates. Each step reads what the one before wrote, so their
 * order is fixed. ReadBytes and WriteBytes use binary mode, which keeps CR LF untouched.
 */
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
    // fread returns 0 both at the end and on an error; only ferror tells them apart. After an
    // error, bytes keeps what was read.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered data, so a full disk may show only here.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

namespace {

std::string SizeName(size_t bytes) {
    char text[32];
    // The switch is at a decimal million but the division is binary: 999999 bytes print as 977 KB,
    // 1000000 as 1 MB.
    if (bytes >= 1000000) std::snprintf(text, sizeof text, "%.0f MB", bytes / 1048576.0);
    else std::snprintf(text, sizeof text, "%.0f KB", bytes / 1024.0);
    return text;
}

bool MakeHostTemplate(const ConfigInput& input) {
    std::string builderTemplate;
    return ParseConfigToTemplate(input.qcfPath.c_str(), input.templatePath.c_str()) &&
           ReadBytes(input.templatePath, builderTemplate) && WriteBytes(input.hostTemplatePath, HostFormTemplate(builderTemplate));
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
        // Named after the size reached, with the CRs counted, not the size asked for.
        input.name = SizeName(xml.size());
        const std::string stem = folder + "\\config" + std::to_string(inputs.size());
        input.xmlPath = stem + ".xml";
        input.qcfPath = stem + ".qcf";
        input.templatePath = stem + "-template.txt";
        input.hostTemplatePath = stem + "-host-template.txt";
        input.xmlBytes = xml.size();
        // Empty xml means the growth failed. One failed input drops the whole set, those already
        // made included.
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
