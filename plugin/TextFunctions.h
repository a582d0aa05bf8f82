// Shared text helpers: paths, assignment and the diagnostic trace.
#pragma once

#include "afxstr.h"

// The part before the last "\"; without one, before the last ":"; without
// either, the whole path.
CString FolderOfPath(const CString& path);

// A number as "%d", and followed by "%".
CString IntText(int value);
CString PercentText(int value);

// The text with every character that a file name cannot hold (a folder or
// drive separator, a quote, a wildcard, a redirection or control character)
// turned into "_".
CString SafeFileNamePart(const CString& text);

// Assigns text (null: empty) and returns the target.
CString& AssignString(const char* text, CString& target);

// Size of DebugPrint's buffer; a longer text is cut to fit.
const int kDebugPrintBufferSize = 61200;

// printf-style text to the debugger output.
void DebugPrint(const char* format, ...);

// The part of text from position up to the next separator; position moves
// past it. The last part is the rest of the text, after which position is -1
// and every further call gives an empty text.
CString NextToken(const CString& text, const CString& separator, int& position);
