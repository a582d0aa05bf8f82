// A 7z.exe that must never run: it only leaves a mark beside itself.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string mark(path);
    mark = mark.substr(0, mark.find_last_of("\\/") + 1) + "decoy_ran.txt";
    if (FILE* file = std::fopen(mark.c_str(), "w")) std::fclose(file);
    return 0;
}
