// The module data folder: the module file's folder, a backslash, the model
// name and the model suffix.
#pragma once

#include "afxstr.h"

CString ModuleDataFolder();
