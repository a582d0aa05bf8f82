#include <string>

#include "EngineFiles.h"
#include "TemplateEngine.h"

namespace {

const char kHtmlKeyMark[] = "_HTMLfile";
const char kArchiveExtension[] = ".tar";
const char kIncludeSwitch[] = " -ir!";

CString Quoted(const CString& text) { return "\"" + text + "\""; }

// A name that stays in the template folder and that the archiver takes as
// it stands: no folders, quotes or wildcards.
bool IsSafeHtmlName(const CString& name) {
    return !name.IsEmpty() && name != "." && name != ".." && name.FindOneOf("\\/:\"*?<>|") < 0;
}

}  // namespace

CString CTemplateEngine::BuildHtmlArchiveCommand(LPCTSTR templatePath, LPCTSTR archivePath,
                                                 LPCTSTR templateFolder) {
    CStringArray lines;
    if (!templatePath || !ReadTextLines(templatePath, lines)) return CString();
    const CString folder = templateFolder ? templateFolder : "";
    CString command = "a -ttar " + Quoted(archivePath ? archivePath : "") + " \"";
    int appended = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (!line.IsEmpty() && line[0] == '[') continue;
        const CString value = GetValuePart(line);
        if (GetKeyPart(line).Find(kHtmlKeyMark) < 0 || !IsSafeHtmlName(value)) continue;
        const CString archive = folder + value + kArchiveExtension;
        command += appended == 0 ? archive + "\"" : kIncludeSwitch + Quoted(archive);
        ++appended;
    }
    return appended ? command : CString();
}
