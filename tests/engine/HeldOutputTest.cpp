// The configuration pipeline gives byte for byte what it gave before it was
// made faster: the template of each case (the fixture, its 2.4 GHz variant
// and configurations grown to 200 KB and 1 MB) and the XML that applying
// that template gives, against the copies stored in tests/data/engine/held.
#include <gtest/gtest.h>

#include <cstdio>

#include "HeldOutputs.h"
#include "Md5.h"
#include "EngineTestFiles.h"
#include "TemplateEngine.h"
#include "TemplateParsing.h"

using namespace enginetest;

namespace {

// Gives the form of the stored digest files: 32 lower-case hex digits, a space, the byte count and
// a line feed. The line feed counts, because the whole file is compared.
std::string DigestLine(const std::string& bytes) {
    Md5Context context;
    Md5Init(&context);
    Md5Update(&context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    unsigned char digest[16];
    Md5Final(digest, &context);
    std::string line;
    // Room for two digits and the closing zero. The byte is unsigned, so the format gives exactly
    // two digits, as in 0a for 10.
    char hex[3];
    for (unsigned char byte : digest) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        line += hex;
    }
    return line + " " + std::to_string(bytes.size()) + "\n";
}

class HeldOutputTest : public ScratchTest, public ::testing::WithParamInterface<held::HeldCase> {
protected:
    // What the test got, kept beside the scratch folder when it differs.
    void KeepActual(const std::string& name, const std::string& bytes) {
        // This must lie outside the scratch folder, whose exact content the test checks with
        // Listing().
        const fs::path kept = fs::current_path() / "held_actual";
        fs::create_directories(kept);
        WriteBytes(kept / name, bytes);
    }
};

TEST_P(HeldOutputTest, TemplateAndAppliedXmlAreAsStored) {
    const held::HeldCase& heldCase = GetParam();
    const std::string xml = held::CaseXml(ReadBytes(DataFile("engine/device.xml")), heldCase);
    ASSERT_FALSE(xml.empty()) << "the fixture's layout changed";
    WriteBytes(FsPath("device.xml"), xml);
    // The steps build on each other's files, so a failed one ends the test here.
    ASSERT_EQ(1, CTemplateEngine::PackConfigFile(Path("device.xml"), Path("device.qcf")));

    ASSERT_EQ(1, ParseConfigToTemplate(Path("device.qcf"), Path("template.txt")));
    const std::string templateText = ReadBytes(FsPath("template.txt"));
    const std::string storedTemplate = ReadBytes(held::TemplatePath(heldCase));
    if (templateText != storedTemplate) KeepActual(std::string(heldCase.name) + "-template.txt", templateText);
    // Tells a missing or empty stored copy apart from a real difference.
    EXPECT_FALSE(storedTemplate.empty()) << "no stored copy " << held::TemplatePath(heldCase);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of up to a megabyte.
    EXPECT_TRUE(templateText == storedTemplate) << heldCase.name << ": the template differs from the stored copy";
    // The list is exact, so a temporary file left behind by packing or parsing fails the test.
    EXPECT_EQ(Listing(), "device.qcf device.xml template.txt");

    // The template is first brought into the host form, which is what gets applied. ApplyTemplate
    // changes device.xml in place, so the result is read back from there.
    WriteBytes(FsPath("host-template.txt"), bench::HostFormTemplate(templateText));
    CTemplateEngine engine;
    ASSERT_EQ(1, engine.ApplyTemplate(Path("device.xml"), Path("host-template.txt"), nullptr));
    const std::string applied = DigestLine(ReadBytes(FsPath("device.xml")));
    if (applied != ReadBytes(held::AppliedDigestPath(heldCase)))
        KeepActual(fs::path(held::AppliedDigestPath(heldCase)).filename().string(), applied);
    EXPECT_EQ(applied, ReadBytes(held::AppliedDigestPath(heldCase))) << heldCase.name;
    EXPECT_EQ(Listing(), "device.qcf device.xml host-template.txt template.txt");
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldOutputTest, ::testing::ValuesIn(held::kHeldCases),
                         [](const ::testing::TestParamInfo<held::HeldCase>& info) {
                             // Test names may hold only letters, digits and underscores, so a case
                             // called a-b becomes a_b.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
