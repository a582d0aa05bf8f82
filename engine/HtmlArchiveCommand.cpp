/*
 * Builds the archiver's arguments from a template: a line whose key contains the HTML mark and
 * whose value is not empty adds one archive, named after the value. A single refused name discards
 * the whole command and sets the flag. An unreadable template or one without such lines also gives
 * an empty string, but leaves the flag false.
 */
#include <string>

#include "EngineFiles.h"
#include "TemplateEngine.h"

namespace {

const char kHtmlKeyMark[] = "_HTMLfile";
const char kArchiveExtension[] = ".tar";
const char kIncludeSwitch[] = " -ir!";

CString Quoted(const CString& text) { return "\"" + text + "\""; }

// A name that stays in the template folder and that the archiver takes as
// it stands on its command line.
bool IsSafeHtmlName(const CString& name) {
    if (name == "." || name == ".." || name.FindOneOf("\\/:\"*?<>|") >= 0) return false;
    // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
    // where char is signed.
    for (int i = 0; i < name.GetLength(); ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7F) return false;
    return true;
}

}  // namespace

CString CTemplateEngine::BuildHtmlArchiveCommand(LPCTSTR templatePath, LPCTSTR archivePath,
                                                 LPCTSTR templateFolder, bool* refused) {
    if (refused) *refused = false;
    CStringArray lines;
    if (!templatePath || !ReadTextLines(templatePath, lines)) return CString();
    const CString folder = templateFolder ? templateFolder : "";
    CString command = "a -ttar " + Quoted(archivePath ? archivePath : "") + " \"";
    int appended = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (!line.IsEmpty() && line[0] == '[') continue;
        const CString value = GetValuePart(line);
        if (GetKeyPart(line).Find(kHtmlKeyMark) < 0 || value.IsEmpty()) continue;
        if (!IsSafeHtmlName(value)) {
            if (refused) *refused = true;
            return CString();
        }
        const CString archive = folder + value + kArchiveExtension;
        // The first archive closes the quote opened above; later ones bring a switch and their own
        // quotes, as in "a.tar" -ir!"b.tar".
        command += appended == 0 ? archive + "\"" : kIncludeSwitch + Quoted(archive);
        ++appended;
    }
    return appended ? command : CString();
}
