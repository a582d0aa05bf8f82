/*
 * Splits paths and separated lists, formats numbers and replaces characters that file names cannot
 * hold. No state is kept here: a caller that walks a list with NextToken holds the position
 * itself.
 */
#include "TextFunctions.h"

#include <cstring>

CString FolderOfPath(const CString& path) {
    int cut = path.ReverseFind('\\');
    if (cut < 0) cut = path.ReverseFind(':');
    return cut < 0 ? path : path.Left(cut);
}

CString IntText(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

CString PercentText(int value) { return IntText(value) + "%"; }

CString SafeFileNamePart(const CString& text) {
    static const char kNotInFileNames[] = "\\/:*?\"<>|";
    CString safe = text;
    for (int i = 0; i < safe.GetLength(); ++i) {
        // Unsigned, so that bytes from 0x80 up do not count as control characters.
        const unsigned char c = static_cast<unsigned char>(safe[i]);
        if (c < 0x20 || c == 0x7F || std::strchr(kNotInFileNames, c)) safe.SetAt(i, '_');
    }
    return safe;
}

CString& AssignString(const char* text, CString& target) {
    target = text ? text : "";
    return target;
}

CString NextToken(const CString& text, const CString& separator, int& position) {
    // A position equal to the length is still accepted: "a,b," gives "a", "b" and an empty last
    // part before position becomes -1.
    if (position < 0 || position > text.GetLength()) {
        position = -1;
        return CString();
    }
    int found = separator.IsEmpty() ? -1 : text.Find(separator, position);
    if (found < 0) {
        CString rest = text.Mid(position);
        position = -1;
        return rest;
    }
    CString part = text.Mid(position, found - position);
    position = found + separator.GetLength();
    return part;
}
