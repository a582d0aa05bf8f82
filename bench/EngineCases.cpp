/*
 * Times configuration work as floor and module steps, handed as two lambdas per input to RunPairs,
 * which calls them in turn. Each lambda returns the milliseconds of its timed part, or -1 when the
 * work failed. The parse steps read the packed file directly. The apply steps first rewrite one
 * shared work file, outside the timing, so that each starts from the same XML.
 */
#include "EngineCases.h"

#include <zlib.h>

#include <tinyxml.h>

#include "TemplateEngine.h"

namespace bench {

namespace {

const size_t kHeaderScan = 32;

// The floor of PlugParseFile: the file read, its gzip body inflated in
// memory and parsed by TinyXML; false when any of it fails.
bool GunzipAndParse(const std::string& qcfPath) {
    std::string file;
    if (!ReadBytes(qcfPath, file)) return false;
    size_t body = std::string::npos;
    // The gzip magic 1F 8B must follow a '0' character within the first 32 offsets. The i + 2
    // bound keeps the three-byte look inside short files.
    for (size_t i = 0; i + 2 < file.size() && i < kHeaderScan; ++i) {
        if (file[i] == '0' && static_cast<unsigned char>(file[i + 1]) == 0x1F &&
            static_cast<unsigned char>(file[i + 2]) == 0x8B) {
            // The body starts at the 1F byte, after the '0'.
            body = i + 1;
            break;
        }
    }
    if (body == std::string::npos) return false;
    z_stream stream = {};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(&file[body]);
    stream.avail_in = static_cast<uInt>(file.size() - body);
    std::string text;
    char chunk[65536];
    int status = Z_OK;
    // Runs while inflate makes progress. Truncated input ends it too, with Z_BUF_ERROR once no
    // more can be done.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // What inflate left unused of the chunk is subtracted, so a partly filled last chunk adds
        // only its real bytes.
        text.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    // Only a complete stream counts; the state is already released on both outcomes.
    if (status != Z_STREAM_END) return false;
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error() && document.RootElement();
}

}  // namespace

std::vector<CaseResult> RunParseCases(const host::PluginExports& exports, const std::vector<ConfigInput>& inputs,
                                      const std::string& folder, int runs) {
    std::vector<CaseResult> results;
    const std::string templatePath = folder + "\\parsed-template.txt";
    for (const ConfigInput& input : inputs) {
        auto floor = [&] {
            bool ok = true;
            const double ms = TimeMs([&] { ok = GunzipAndParse(input.qcfPath); });
            return ok ? ms : -1.0;
        };
        auto module = [&] {
            int result = 0;
            const double ms = TimeMs([&] { result = exports.ParseFile(input.qcfPath.c_str(), templatePath.c_str()); });
            return result == 1 ? ms : -1.0;
        };
        results.push_back(RunPairs("PlugParseFile " + input.name, runs, floor, module));
    }
    return results;
}

std::vector<CaseResult> RunApplyCases(const std::vector<ConfigInput>& inputs, const std::string& folder, int runs) {
    std::vector<CaseResult> results;
    const std::string workPath = folder + "\\apply-work.xml";
    for (const ConfigInput& input : inputs) {
        std::string xml;
        // An input whose XML cannot be read yields no row.
        if (!ReadBytes(input.xmlPath, xml)) continue;
        auto floor = [&] {
            if (!WriteBytes(workPath, xml)) return -1.0;
            bool ok = true;
            const double ms = TimeMs([&] {
                TiXmlDocument document;
                // SaveFile without a name writes back to the path that was loaded.
                ok = document.LoadFile(workPath.c_str()) && document.SaveFile();
            });
            return ok ? ms : -1.0;
        };
        auto module = [&] {
            if (!WriteBytes(workPath, xml)) return -1.0;
            int result = 0;
            const double ms = TimeMs([&] {
                // Construction and destruction of the engine belong to the measured time.
                CTemplateEngine engine;
                result = engine.ApplyTemplate(workPath.c_str(), input.hostTemplatePath.c_str(), nullptr);
            });
            return result == 1 ? ms : -1.0;
        };
        results.push_back(RunPairs("ApplyTemplate " + input.name, runs, floor, module));
    }
    return results;
}

}  // namespace bench
