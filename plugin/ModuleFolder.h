// Folders found from the module file's own path.
#pragma once

#include "afxstr.h"

// The folder that holds the module file.
CString ModuleFolder();
// The module data folder: the module file's folder, a backslash, the model
// name and the model suffix.
CString ModuleDataFolder();
// The installation the module belongs to: the parent of the module's folder
// (the module's folder itself when it has none). The external archiver is
// taken from here.
CString ModuleInstallFolder();
