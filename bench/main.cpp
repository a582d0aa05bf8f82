// zrxbench: the module against its floors, measured side by side in one
// process: each case runs interleaved floor/module pairs and prints the
// medians, their spread and the ratio.
//
//   zrxbench [--quick] [--runs N] [--window-runs N] [--data DIR] [--out FILE] [--module PATH]
//            [--only parse|apply|window]
//
// --quick: the smallest inputs and a few runs (CI: the program keeps
// working; no figure is judged). --data: the tests' data folder (the fixture
// engine/device.xml). --out: the table is also written there. --only: one
// group of cases (PlugParseFile, ApplyTemplate or the window's).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineCases.h"
#include "Inputs.h"
#include "Measure.h"
#include "PluginHost.h"
#include "WindowCases.h"

namespace {

struct Options {
    bool quick = false;
    int runs = 21;
    int windowRuns = 7;
    std::string data = "tests\\data";
    std::string out;
    std::string module;
    std::string only;  // parse, apply or window: that group of cases alone
};

const char kUsage[] =
    "usage: zrxbench [--quick] [--runs N] [--window-runs N] [--data DIR] [--out FILE] [--module PATH] [--only parse|apply|window]\n";

// An option that needs a value but stands last on the command line matches no branch, so it ends
// in the usage text just like an unknown option.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--quick")) options.quick = true;
        else if (!std::strcmp(argv[i], "--runs") && hasValue) options.runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--window-runs") && hasValue) options.windowRuns = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--data") && hasValue) options.data = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && hasValue) options.out = argv[++i];
        else if (!std::strcmp(argv[i], "--module") && hasValue) options.module = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && hasValue) options.only = argv[++i];
        else return false;
    }
    // Applied after the loop so that --quick wins over --runs and --window-runs wherever it stands
    // among the arguments.
    if (options.quick) {
        options.runs = 3;
        options.windowRuns = 1;
    }
    const bool knownGroup = options.only.empty() || options.only == "parse" || options.only == "apply" ||
                            options.only == "window";
    // atoi gives 0 for text that is no number, so "--runs abc" is turned down here, unless --quick
    // has already replaced the count with 3.
    return knownGroup && options.runs > 0 && options.windowRuns > 0;
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path);
    // "C:\b\zrxbench.exe" gives "C:\b\", with the separator kept so that a file name can be
    // appended directly. Without any separator npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_of("\\/") + 1);
}

std::string MakeFolder() {
    char base[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, base);
    // GetTempPathA ends its path with a backslash, so none is added. The process id keeps runs at
    // the same time out of each other's folder.
    std::string folder = std::string(base) + "zrxbench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Deletes the files directly inside, then the folder. Subfolders are not entered, and
// RemoveDirectoryA leaves a folder that still holds something.
void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        // The search handle is closed first because an open one can keep the folder from being
        // removed.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

void Append(std::vector<bench::CaseResult>& all, const std::vector<bench::CaseResult>& some) {
    all.insert(all.end(), some.begin(), some.end());
}

// The ratio of each size's PlugParseFile case to the smallest one's, per byte.
std::string GrowthLine(const std::vector<bench::CaseResult>& parse, const std::vector<bench::ConfigInput>& inputs) {
    // One size gives nothing to compare, as with --quick, and parse is empty when its group was
    // not asked for. The sizes must also match the inputs one for one.
    if (parse.size() < 2 || parse.size() != inputs.size()) return std::string();
    std::string line = "PlugParseFile ratio by size:";
    for (const bench::CaseResult& r : parse) {
        if (r.floorMs.empty()) return std::string();
        char text[64];
        // Each figure is the module's median over the floor's for the same size: 3 ms against 2 ms
        // prints 1.50. The name is printed from behind the prefix, so every parse case must be
        // named with it.
        std::snprintf(text, sizeof text, " %s %.2f", r.name.c_str() + std::strlen("PlugParseFile "),
                      bench::SpreadOf(r.moduleMs).median / bench::SpreadOf(r.floorMs).median);
        line += text;
    }
    return line + "\n";
}

}  // namespace

// Returns 2 for wrong arguments, 1 when something could not be loaded, prepared or written or a
// case carries a note, else 0.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (options.module.empty()) options.module = ProgramFolder() + "ZRX4410.plx";

    host::HostWindows windows;
    host::PluginHost plugin;
    if (!windows.Parent() || !plugin.Load(options.module)) {
        std::fprintf(stderr, "zrxbench: cannot load %s (or no display)\n", options.module.c_str());
        return 1;
    }
    const std::string folder = MakeFolder();
    std::vector<size_t> sizes = {0};
    // The larger inputs, 204800 and 1048576, serve only the parse and apply groups; the window
    // cases take no input files.
    if (!options.quick && options.only != "window") sizes = {0, 200 * 1024, 1024 * 1024};
    const std::vector<bench::ConfigInput> inputs =
        bench::MakeInputs(options.data + "\\engine\\device.xml", folder, sizes);
    if (inputs.empty()) {
        RemoveFolder(folder);
        return 1;
    }

    auto wanted = [&](const char* group) { return options.only.empty() || options.only == group; };
    std::vector<bench::CaseResult> results, parse;
    // Kept apart from results as well, because GrowthLine needs the parse cases alone.
    if (wanted("parse")) parse = bench::RunParseCases(plugin.exports, inputs, folder, options.runs);
    Append(results, parse);
    // Only the last input is used, the one made for the last entry of sizes.
    if (wanted("apply")) Append(results, bench::RunApplyCases({inputs.back()}, folder, options.runs));
    if (wanted("window")) Append(results, bench::RunWindowCases(plugin, "127.0.0.10", options.windowRuns));
    // Comes after the last group, since the parse and window cases call into the loaded module.
    plugin.Unload();
    RemoveFolder(folder);

    const std::string table = bench::FormatTable(results) + GrowthLine(parse, inputs);
    std::printf("%s", table.c_str());
    // Binary mode keeps the table's bytes as they were printed into the string, with no line end
    // translated.
    if (!options.out.empty()) {
        FILE* out = std::fopen(options.out.c_str(), "wb");
        if (!out || std::fwrite(table.data(), 1, table.size(), out) != table.size()) {
            std::fprintf(stderr, "zrxbench: cannot write %s\n", options.out.c_str());
            if (out) std::fclose(out);
            return 1;
        }
        std::fclose(out);
    }
    // Checked last, so the table is printed and saved even when a note turns the exit code to 1.
    for (const bench::CaseResult& r : results)
        if (!r.note.empty()) return 1;
    return 0;
}
