// The configuration file codec and the template pipeline on one input: the
// first byte chooses whether the rest is a whole .qcf or the XML body that
// a device would pack into one.
#include <unistd.h>

#include <string>

#include "ConfigFile.h"
#include "FuzzSupport.h"
#include "TemplateParsing.h"

using namespace fuzz;

namespace {

// The root name, the separator and the gzip member of the text.
std::string PackedBody(const WorkFolder& folder, const std::string& xml) {
    {
        CGzipFile gzip;
        Check(gzip.Open(folder.Path("body.gz").c_str(), CCompressedFile::MODE_WRITE), "gzip opens");
        if (!xml.empty()) Check(gzip.Write(xml.data(), static_cast<int>(xml.size())), "gzip writes");
        Check(gzip.Close(), "gzip closes");
    }
    std::string qcf = "cfg44100" + ReadBytes(folder.FsPath("body.gz"));
    folder.Remove("body.gz");
    return qcf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static WorkFolder folder;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string qcf = data[0] & 1 ? rest : PackedBody(folder, rest);
    WriteBytes(folder.FsPath("in.qcf"), qcf);

    const int result = ParseConfigToTemplate(folder.Path("in.qcf").c_str(), folder.Path("out.txt").c_str());
    Check(result == 0 || result == 1, "1 or 0");
    Check(ReadBytes(folder.FsPath("in.qcf")) == qcf, "the configuration file is never written");
    if (result == 1) folder.Expect({"in.qcf", "out.txt"}, "only the template beside the configuration");
    else folder.Expect({"in.qcf"}, "no template and no work file after a failure");
    folder.Remove("in.qcf");
    folder.Remove("out.txt");
    return 0;
}
