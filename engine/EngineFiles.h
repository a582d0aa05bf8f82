// Whole-file helpers of the engine: binary reads and writes, and the
// temporary-file pattern that replaces a file only once its new content is
// complete.
#pragma once

#include <string>

#include "afxcoll.h"
#include "afxstr.h"

bool ReadFileBytes(LPCTSTR path, std::string& bytes);
// The lines of a text file without their line ends (LF or CR LF).
bool ReadTextLines(LPCTSTR path, CStringArray& lines);
// Creates or truncates the file; true when every byte was written and the
// file closed cleanly.
bool WriteFileBytes(LPCTSTR path, const std::string& bytes);
bool WriteFileBytes(LPCTSTR path, const char* bytes, size_t length);
// Writes the file and removes it as it is closed: when the call returns,
// the file has appeared with the bytes and is gone. False when it could not
// be created or written.
bool WriteFileAndRemove(LPCTSTR path, const char* bytes, size_t length);
// True for an existing regular file (not a folder).
bool FileExists(LPCTSTR path);
// Removes the file; true when it is gone (or never was).
bool RemoveFileIfPresent(LPCTSTR path);
// Whether a file the engine creates or replaces at the path can be handled
// there: the path, and the name the old file takes while it is replaced, fit
// the Windows path limit (the C library opens longer paths that it then
// cannot rename or remove).
bool PathFits(LPCTSTR path);
// Renames the finished temporary file over the target. A target that cannot
// be replaced is left as it was; the caller removes the temporary file then.
bool MoveTempFileIntoPlace(LPCTSTR tempPath, LPCTSTR targetPath);
// Writes the bytes to the temporary file and puts the finished file in the
// target's place. False leaves the target as it was and removes the
// temporary file.
bool WriteFileReplacing(LPCTSTR targetPath, LPCTSTR tempPath, const std::string& bytes);
