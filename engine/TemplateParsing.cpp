#include "TemplateParsing.h"

#include <algorithm>

#include "EngineFiles.h"
#include "TemplateEngine.h"
#include "TemplateFileBuilder.h"

namespace {

// The work paths beside the template file: the XML text's names the
// unpacking's work file; the flat lines have one too, so that the same paths
// are refused as when both were files.
const char kXmlWorkSuffix[] = "__xml.tmp";
const char kFlatWorkSuffix[] = "__flat.tmp";

bool SamePath(const CString& a, LPCTSTR b) { return a.CompareNoCase(b) == 0; }

// The XML text and the flat lines are handed on in memory; the unpacking's
// own work file (named after the XML work path) appears and goes as there.
int ConvertInMemory(LPCTSTR configPath, LPCTSTR templatePath, const CString& xmlPath) {
    std::string xmlText;
    if (!CTemplateEngine::UnpackConfigText(configPath, xmlPath, xmlText)) return 0;
    // What the file would hold (each LF as CR LF) read as the parser reads
    // line ends (CR LF and CR as LF) is the body with each CR as LF.
    std::replace(xmlText.begin(), xmlText.end(), '\r', '\n');
    std::string flatText;
    if (!CTemplateEngine::ExportConfigTextToFlatText(xmlPath, std::move(xmlText), flatText)) return 0;

    CTemplateFileBuilder builder;
    builder.ReadLinesFromText(flatText);
    builder.Convert(CTemplateFileBuilder::CONVERT_TEMPLATE);
    return builder.WriteTemplate(templatePath);
}

}  // namespace

int ParseConfigToTemplate(LPCTSTR configPath, LPCTSTR templatePath) {
    if (!configPath || !*configPath || !templatePath || !*templatePath) return 0;
    const CString xmlPath = CString(templatePath) + kXmlWorkSuffix;
    const CString flatPath = CString(templatePath) + kFlatWorkSuffix;
    // The configuration file is never written.
    const CString config(configPath);
    if (SamePath(config, templatePath) || SamePath(config, xmlPath) || SamePath(config, flatPath)) return 0;
    // Every work file must be removable: paths past the limit are refused.
    if (!PathFits(templatePath) || !PathFits(xmlPath) || !PathFits(flatPath) ||
        !PathFits(CTemplateEngine::UnpackWorkPathFor(xmlPath)))
        return 0;

    int result = 0;
    try {
        result = ConvertInMemory(configPath, templatePath, xmlPath);
    } catch (...) {
        result = 0;
    }
    return result;
}
