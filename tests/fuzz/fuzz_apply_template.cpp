// A host template through the loader, the checks and the application, on a
// fresh copy of the fixture device's XML.
#include <unistd.h>

#include <string>

#include "FuzzSupport.h"
#include "TemplateEngine.h"
#include "XmlRuleDocument.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static WorkFolder folder;
    static const std::string device = ReadBytes(DataFile("engine/device.xml"));
    Check(!device.empty(), "the device fixture is found");
    WriteBytes(folder.FsPath("device.xml"), device);
    WriteBytes(folder.FsPath("template.txt"), std::string(reinterpret_cast<const char*>(data), size));

    // 2.4 GHz, 5 GHz and the 5 GHz list of the second application.
    const CString channels[3] = {"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48 149 153 157 161 165", "36 40 44 48"};
    CTemplateEngine engine;
    engine.m_strDeviceName = "AP-1";
    const int result = engine.ApplyTemplate(folder.Path("device.xml").c_str(), folder.Path("template.txt").c_str(),
                                            channels);
    Check(result == 0 || result == 1, "1 or 0");
    folder.Expect({"device.xml", "template.txt"}, "no work file left");
    if (result == 1) {
        CXmlRuleDocument saved;
        Check(saved.LoadXmlFile(folder.Path("device.xml").c_str()), "a successful apply leaves XML that loads");
    } else {
        Check(ReadBytes(folder.FsPath("device.xml")) == device, "a failed apply leaves the XML as it was");
    }
    return 0;
}
