#include "TemplateParsing.h"

#include "EngineFiles.h"
#include "TemplateEngine.h"
#include "TemplateFileBuilder.h"

namespace {

// The work files live beside the template file.
const char kXmlWorkSuffix[] = "__xml.tmp";
const char kFlatWorkSuffix[] = "__flat.tmp";

bool SamePath(const CString& a, LPCTSTR b) { return a.CompareNoCase(b) == 0; }

int ConvertThroughWorkFiles(LPCTSTR configPath, LPCTSTR templatePath, const CString& xmlPath,
                            const CString& flatPath) {
    CTemplateEngine engine;
    if (!engine.UnpackConfigFile(configPath, xmlPath)) return 0;
    if (!engine.ExportConfigToFlatFile(xmlPath, flatPath)) return 0;
    if (!RemoveFileIfPresent(xmlPath)) return 0;

    CTemplateFileBuilder builder;
    if (!builder.ReadLines(flatPath)) return 0;
    if (!RemoveFileIfPresent(flatPath)) return 0;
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
        result = ConvertThroughWorkFiles(configPath, templatePath, xmlPath, flatPath);
    } catch (...) {
        result = 0;
    }
    const bool xmlGone = RemoveFileIfPresent(xmlPath);
    const bool flatGone = RemoveFileIfPresent(flatPath);
    // A work file holds the whole configuration: no success while one is left.
    if (!xmlGone || !flatGone) result = 0;
    return result;
}
