// PlugParseFile: a device configuration file becomes the host's template file.
#include "PlugExports.h"
#include "TemplateParsing.h"

extern "C" int PlugParseFile(const char* configPath, const char* templatePath) {
    return ParseConfigToTemplate(configPath, templatePath);
}
