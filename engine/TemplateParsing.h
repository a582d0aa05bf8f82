// The engine side of PlugParseFile: a device configuration file (.qcf)
// becomes the host's sectioned template file.
#pragma once

#include "afxstr.h"

// 1 when the template file was written, else 0 (the configuration file does
// not unpack, its XML does not load, or a file cannot be written). The work
// files, which hold the configuration's secrets in the clear, are removed on
// every path; the configuration file is only read, and a template file that
// already exists is replaced only by a complete new one.
int ParseConfigToTemplate(LPCTSTR configPath, LPCTSTR templatePath);
