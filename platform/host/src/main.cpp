// zrxhost: the host stand-in as a command-line program.
//   zrxhost [--module PATH] [--device ADDRESS] demo|requests
//   zrxhost [--module PATH] parse CONFIG.qcf TEMPLATE.txt
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "RequestDemo.h"
#include "apEmu.h"

namespace {

std::string ModuleBeside(const char* argv0) {
    std::string path(argv0);
    size_t cut = path.find_last_of("\\/");
    return (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "ZRX4410.plx";
}

void PrintCaps(const PlugModuleCaps& caps) {
    std::printf("model:       %s\n", caps.modelName);
    std::printf("description: %s\n", caps.description);
    std::printf("band:        %s\n", caps.band);
    std::printf("object id:   %s\n", caps.objectId);
    std::printf("values:      %d %d %d\n", caps.value1, caps.value2, caps.value3);
    std::printf("long model:  %s\n", caps.modelNameLong);
    std::printf("version:     %s\n", caps.version);
}

int RunDemo(host::PluginHost& plugin, const std::string& device) {
    PlugModuleCaps caps = {};
    caps.size = kPlugModuleCapsLongSize;
    plugin.exports.GetModuleCaps(&caps);
    PrintCaps(caps);

    apEmuCreateDevice(device.c_str());
    int opened = plugin.exports.ReplaceSnmpObject(nullptr);
    std::printf("device access set up: %d\n", opened);
    plugin.exports.SetSnmpParameter(host::AddressFromText(device.c_str()), "public", "private", 1, 2000, 0);
    std::printf("SNMP parameters set for %s\n", device.c_str());

    char journal[4096];
    apEmuCallJournal(journal, sizeof journal);
    std::printf("library calls:\n%s", journal);
    return 0;
}

// Converts a device configuration file into a template file and shows it.
int RunParse(host::PluginHost& plugin, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zrxhost parse CONFIG.qcf TEMPLATE.txt\n");
        return 2;
    }
    int result = plugin.exports.ParseFile(args[0].c_str(), args[1].c_str());
    std::printf("PlugParseFile(%s, %s) = %d\n", args[0].c_str(), args[1].c_str(), result);
    if (result != 1) return 1;
    std::ifstream in(args[1], std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string modulePath = ModuleBeside(argv[0]);
    std::string device = "127.0.0.10";
    std::string command = "demo";
    std::vector<std::string> args;  // what follows the command
    bool haveCommand = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--module") && i + 1 < argc) {
            modulePath = argv[++i];
        } else if (!std::strcmp(argv[i], "--device") && i + 1 < argc) {
            device = argv[++i];
        } else if (!haveCommand) {
            command = argv[i];
            haveCommand = true;
        } else {
            args.push_back(argv[i]);
        }
    }

    host::HostWindows windows;
    host::PluginHost plugin;
    if (!plugin.Load(modulePath)) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", modulePath.c_str(), GetLastError());
        return 1;
    }
    int result = 2;
    if (command == "demo") {
        result = RunDemo(plugin, device);
    } else if (command == "parse") {
        result = RunParse(plugin, args);
    } else if (command == "requests") {
        result = host::RunRequests(plugin, device);
    } else {
        std::fprintf(stderr, "unknown command %s\n", command.c_str());
    }
    plugin.Unload();
    std::printf("module unloaded\n");
    return result;
}
