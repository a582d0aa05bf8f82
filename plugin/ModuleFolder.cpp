#include "ModuleFolder.h"

#include "DeviceHandles.h"
#include "TextFunctions.h"
#include "afxwin.h"

CString ModuleDataFolder() {
    char path[MAX_PATH + 1] = {0};
    ::GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
    return FolderOfPath(path) + "\\" + g_strModelName + g_strModelSuffix;
}
