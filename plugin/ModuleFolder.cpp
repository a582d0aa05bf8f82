/*
 * Derives the folders from the module file's path; ModuleDataFolder also needs the model name and
 * suffix to be set already.
 */
#include "ModuleFolder.h"

#include "DeviceHandles.h"
#include "TextFunctions.h"
#include "afxwin.h"

CString ModuleFolder() {
    char path[MAX_PATH + 1] = {0};
    ::GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
    return FolderOfPath(path);
}

CString ModuleDataFolder() { return ModuleFolder() + "\\" + g_strModelName + g_strModelSuffix; }

CString ModuleInstallFolder() {
    const CString folder = ModuleFolder();
    const int cut = folder.ReverseFind('\\');
    // C:\A\B gives C:\A; without a backslash past the first character the folder stays whole.
    return cut > 0 ? folder.Left(cut) : folder;
}
