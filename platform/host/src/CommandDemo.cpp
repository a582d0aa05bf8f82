/*
 * Runs one numbered plug-in command against an emulated device and prints what comes back.
 * RunCommand creates the device, prepares the module, looks up in a table which callback signature
 * and payload the command uses, and calls CmdAPI. OnResult or OnHost then prints the answer and
 * sets g_answered, which ends the message pump. The callbacks share file-level globals with
 * RunCommand, so these must be set before the call and only one command can run at a time.
 */
#include "DemoSupport.h"
#include "CommandDemo.h"

#include <cstdio>
#include <cstdlib>

#include "apEmu.h"

namespace host {

namespace {

// Result selects OnResult and Host selects OnHost; None marks a command that is not waited for.
enum class Form { Result, Host, None };
enum class Payload { None, Text, Number, Clients };

// How the host takes each command's callback.
struct CommandForm {
    unsigned command;
    Form form;
    Payload payload;
};

// FormOf searches by command value, so the order of rows is free. Command 4 and numbers above 14
// have no row and get kNoForm.
const CommandForm kCommandForms[] = {
    {0, Form::Host, Payload::Clients},  {1, Form::Result, Payload::None},  {2, Form::Result, Payload::Text},
    {3, Form::Host, Payload::None},     {5, Form::Result, Payload::Text},  {6, Form::Result, Payload::Text},
    {7, Form::Result, Payload::Text},   {8, Form::Result, Payload::Text},  {10, Form::Result, Payload::Text},
    {9, Form::Result, Payload::Text},   {11, Form::Result, Payload::Number}, {12, Form::Result, Payload::Number},
    {13, Form::Result, Payload::Text},  {14, Form::Result, Payload::Text},
};

const unsigned kMultiConfig = 9;
const int kAnswerLimitMs = 5000;
const int kJobLimitMs = 30000;

const CommandForm kNoForm = {0, Form::None, Payload::None};

const CommandForm& FormOf(unsigned command) {
    for (const CommandForm& f : kCommandForms)
        if (f.command == command) return f;
    return kNoForm;
}

// Set as the last step of either callback, so the pump ends only once the answer has been printed.
bool g_answered = false;
int g_status = 0;  // of the last answer
Payload g_payload = Payload::None;
bool g_newerClients = false;
bool g_contextIsText = false;        // command 2: the library passes the second text back
const void* g_olderContext = nullptr;  // command 0, older form: the second text itself

std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "(null)"; }

// The context is printed in one of three ways: as text for command 2, by name when it is the very
// pointer stored in g_olderContext, and otherwise as a raw pointer. The comparison is by address,
// not by content.
void PrintResult(const PlugResult* result, void* context) {
    std::printf("  result: status %d, message %s, address %s, model %s\n", result->status,
                Quoted(result->message).c_str(), Quoted(result->address).c_str(), Quoted(result->model).c_str());
    if (g_contextIsText)
        std::printf("  context: %s\n", Quoted(static_cast<const char*>(context)).c_str());
    else if (context == g_olderContext)
        std::printf("  context: the second command text\n");
    else
        std::printf("  context: %p\n", context);
}

// The payload is untyped, so g_payload decides how it is read. A wrong table row would make this
// read a number as text or the reverse.
void PrintPayload(void* payload) {
    if (g_payload == Payload::Number && payload)
        std::printf("  payload: %d\n", *static_cast<int32_t*>(payload));
    else if (g_payload == Payload::Text && payload)
        std::printf("  payload: %s\n", Quoted(static_cast<const char*>(payload)).c_str());
    else
        std::printf("  payload: %s\n", payload ? "(present)" : "none");
}

void OnResult(PlugResult* result, void* payload, void* context) {
    g_status = result ? result->status : 1;
    PrintResult(result, context);
    PrintPayload(payload);
    g_answered = true;
}

// A template because both client record types have these text fields but are separate types. It
// leaves the line open for the caller to add the newer fields or just the newline.
template <class Form>
void PrintClientTexts(const Form& c) {
    std::printf("  neighbour: %s, channel %s, BSSID %s, %s, band %s, SSID %s, %s", Quoted(c.classification).c_str(),
                Quoted(c.channel).c_str(), Quoted(c.bssid).c_str(), Quoted(c.text12).c_str(),
                Quoted(c.bandText).c_str(), Quoted(c.ssid).c_str(), Quoted(c.text24).c_str());
}

void OnHost(int32_t zero, PlugResult* result, int32_t count, void** records, void* context) {
    std::printf("  first argument: %d\n", zero);
    g_status = result ? result->status : 1;
    PrintResult(result, context);
    if (result->extra) std::printf("  extra: %s\n", Quoted(static_cast<const char*>(result->extra)).c_str());
    std::printf("  count: %d\n", count);
    // The two record types are read through different casts, so g_newerClients must match the
    // layout the module was initialised for. A null records pointer skips the loop whatever the
    // count.
    for (int32_t i = 0; records && i < count; ++i) {
        if (g_newerClients) {
            const PlugClientInfo* c = static_cast<PlugClientInfo*>(records[i]);
            PrintClientTexts(*c);
            std::printf(", device %s, band %d, index %d\n", Quoted(c->address).c_str(), c->band, c->index);
        } else {
            PrintClientTexts(*static_cast<PlugClientInfoV1*>(records[i]));
            std::printf("\n");
        }
    }
    g_answered = true;
}

void Pump(int limitMs) { PumpUntilSet(g_answered, limitMs); }


void PrintTransferFolder(const std::string& folder) {
    std::printf("transfer folder %s:\n", folder.c_str());
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // Directories are skipped, which also drops the . and .. entries.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            std::printf("  %s (%lu bytes)\n", found.cFileName, static_cast<unsigned long>(found.nFileSizeLow));
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

}  // namespace

int RunCommand(PluginHost& plugin, HostWindows& windows, const std::string& device,
               const std::vector<std::string>& args, bool multiPlant) {
    if (args.empty() || !plugin.exports.CmdAPI) {
        std::fprintf(stderr, "usage: zrxhost [--device ADDRESS] [--multi-plant] cmd NUMBER [TEXT1 [TEXT2]]\n");
        return 2;
    }
    const unsigned command = static_cast<unsigned>(std::strtoul(args[0].c_str(), nullptr, 10));
    const std::string text1 = args.size() > 1 ? args[1] : "";
    const std::string text2 = args.size() > 2 ? args[2] : "";
    // The batch job's texts fill the address and the first text.
    const bool job = command == kMultiConfig;
    const std::string address = job ? text1.substr(0, text1.find('|')) : device;

    if (!apEmuCreateDevice(address.c_str())) {
        std::fprintf(stderr, "emulated devices live at loopback addresses\n");
        return 2;
    }
    // The host's home directory, published by its transfer server.
    const std::string folder = TransferFolder();
    apEmuSetTransferFolder(folder.c_str());
    windows.homeDir = folder;
    FakeHostSettings settings;
    settings.homeDir = folder;
    if (multiPlant) plugin.exports.InitForMultiPlants(&settings);
    plugin.exports.ReplaceSnmpObject(nullptr);
    plugin.exports.SetSnmpParameter(AddressFromText(address.c_str()), "public", "private", 1, 2000, 0);

    const CommandForm& form = FormOf(command);
    // These are set before CmdAPI because the callback may run before that call returns.
    g_payload = form.payload;
    g_newerClients = multiPlant;
    g_contextIsText = command == 2;
    g_olderContext = text2.c_str();
    g_answered = false;
    g_status = 0;
    // The job has no separate device argument, so its two texts move up one place and the third
    // stays empty.
    PlugCmdArgs cmdArgs = job ? PlugCmdArgs{text1.c_str(), text2.c_str(), ""}
                              : PlugCmdArgs{device.c_str(), text1.c_str(), text2.c_str()};
    void* callback = form.form == Form::Host ? reinterpret_cast<void*>(OnHost) : reinterpret_cast<void*>(OnResult);
    std::printf("PlugCmdAPI %u (\"%s\", \"%s\", \"%s\")\n", command, cmdArgs.address, cmdArgs.text1,
                cmdArgs.text2);
    std::printf("  returns %d%s\n", plugin.exports.CmdAPI(command, &cmdArgs, callback, reinterpret_cast<void*>(0x4410)),
                g_answered ? ", answered inside the call" : "");
    if (form.form == Form::None) {
        std::printf("  no callback for this command\n");
        return 0;
    }
    Pump(job ? kJobLimitMs : kAnswerLimitMs);
    if (!g_answered) std::printf("  no answer\n");
    if (job) {
        for (const std::string& line : multiPlant ? settings.reports : windows.Reports())
            std::printf("  report: \"%s\"\n", line.c_str());
    }
    // homeDir is read again here instead of folder because the module may have changed it during
    // the command.
    if (command == 3 || command == 6 || job) PrintTransferFolder(multiPlant ? settings.homeDir : windows.homeDir);
    // A failure status or no answer at all is a failed command.
    return g_answered && g_status == 0 ? 0 : 1;
}

}  // namespace host
