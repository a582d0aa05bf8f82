// The configurations the benchmark works on, made at bench time in a folder
// of its own: the fixture and grown copies, each as its device XML (CR LF)
// and packed as the device's .qcf, with the template PlugParseFile makes
// and that template in the host's form, as the batch task gets it.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ConfigInput {
    std::string name;      // "5 KB", "200 KB", "1 MB"
    std::string xmlPath;   // the unpacked XML, CR LF
    std::string qcfPath;   // the packed configuration
    std::string templatePath;      // the engine's template of it
    std::string hostTemplatePath;  // the same in the host's form (keys with their prefixes)
    size_t xmlBytes = 0;
};

// Writes the inputs into folder; sizes 0 stand for the fixture itself.
// Empty with a message on stderr when the fixture cannot be read or packed.
std::vector<ConfigInput> MakeInputs(const std::string& fixturePath, const std::string& folder,
                                    const std::vector<size_t>& sizes);

bool ReadBytes(const std::string& path, std::string& bytes);
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace bench
