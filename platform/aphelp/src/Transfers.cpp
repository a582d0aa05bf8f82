// Transfers between a device and the PC's transfer server: real files in the
// folder that the server publishes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AccessList.h"
#include "Settings.h"
#include "TarArchive.h"
#include "TemplateEngine.h"

namespace aphelp {

namespace {

// A failure set up in advance for one action; times is how many more requests it will hit.
struct InjectedTransferFailure {
    int times = 0;
    int code = 0;
    std::string message;
};

const int kTftpPort = 69;

// One state for the whole process. The apEmu calls set it up and read it back, and the transfers
// consult it while they run.
struct TransferState {
    std::string folder;  // the PC's transfer folder; empty: no server runs
    int tftpPort = kTftpPort;
    std::map<int, InjectedTransferFailure> failures;  // by action
    std::map<int, int> withheld;                      // files still to withhold, by action
    std::map<std::string, std::string> fetchedMembers;  // by device: the last archive's member names
    std::vector<std::string> journal;
    std::string lastUser, lastPassword;
};

// Built at its first use, so callers need not care about the order in which static objects are
// initialised.
TransferState& Transfers() {
    static TransferState state;
    return state;
}

}  // namespace

void AppendCommandJournal(const std::string& line) { Transfers().journal.push_back(line); }

// Forgets only what was recorded about past calls; the folder, the port and the prepared failures
// stay.
void ClearCommandRequests() {
    Transfers().journal.clear();
    Transfers().lastUser.clear();
    Transfers().lastPassword.clear();
}

int TftpServerPort() { return Transfers().tftpPort; }

// Goes back to the initial state: no folder means no server, and nothing is left to fail or
// withhold.
void ResetCommandRequests() {
    ClearCommandRequests();
    Transfers().folder.clear();
    Transfers().tftpPort = kTftpPort;
    Transfers().failures.clear();
    Transfers().withheld.clear();
    Transfers().fetchedMembers.clear();
}

}  // namespace aphelp

using namespace aphelp;

namespace {

// A firmware image of the model starts with this line head and the version.
const char kImageHead[] = "ZRX-4410 firmware ";
// Longer versions make the whole image unacceptable; they are not cut.
const size_t kMaxVersionLength = 31;

// None, Number, Update and ApplyConfig finish without a file on the PC. The others need a folder
// and a plain file name. PrepareToPc and PreparedToPc are two halves of one upload: the first
// keeps the name, the second sends the file.
enum class Direction { ToPc, FromPc, None, Number, Image, Update, PrepareToPc, PreparedToPc, ConfigFromPc, ApplyConfig };

struct TransferAction {
    int action;
    Direction direction;
    const char* done;  // the message of a success
};

const TransferAction kTransferActions[] = {
    {AP_ACTION_SEND_CONFIG, Direction::ToPc, "Configuration file sent"},
    {AP_ACTION_FETCH_IMAGE, Direction::Image, "Firmware image received"},
    {AP_ACTION_UPDATE, Direction::Update, "Firmware updated"},
    {AP_ACTION_RESET, Direction::None, "Device restarted"},
    {AP_ACTION_PREPARE_CONFIG, Direction::PrepareToPc, "Ready to put the configuration file"},
    {AP_ACTION_PUT_CONFIG, Direction::PreparedToPc, "Configuration file sent"},
    {AP_ACTION_APPLY_CONFIG, Direction::ApplyConfig, "Configuration applied"},
    {AP_ACTION_COMMAND_15, Direction::None, "Done"},
    {AP_ACTION_FILE_COUNT, Direction::Number, "Done"},
    {AP_ACTION_LAST_FILE_SIZE, Direction::Number, "Done"},
    {AP_ACTION_FETCH_FILE, Direction::FromPc, "File received"},
    {AP_ACTION_FETCH_CONFIG, Direction::ConfigFromPc, "Configuration file received"},
    {AP_ACTION_COMMAND_20, Direction::None, "Done"},
    {AP_ACTION_COMMAND_21, Direction::None, "Done"},
};

// Null for an action that is not in the table, which RunTransfer reports as unknown.
const TransferAction* FindAction(int action) {
    for (const TransferAction& a : kTransferActions)
        if (a.action == action) return &a;
    return nullptr;
}

// Null becomes an empty text, so later tests for empty cover both.
std::string TextOf(const char* text) { return text ? text : ""; }

// A name that stays in the transfer folder and in the device's file list.
bool IsPlainFileName(const std::string& name) {
    // Separators and the colon would lead out of the folder, and the brackets and the equals sign
    // would break the path that FetchFile builds from the name.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:[]=*?\"<>|") == std::string::npos;
}

// Adds a separator only where none is: "C:\pub" and "C:\pub\" both give "C:\pub\a.qcf". An empty
// folder would give a path at the root of the drive, so callers refuse it first.
std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
    return folder + "\\" + name;
}

Completion Failure(int code, const char* message) { return Completion{0, code, message}; }

// The device's configuration as a configuration file.
Completion SendConfiguration(Device& device, const std::string& target) {
    char folder[MAX_PATH] = {0};
    char xmlPath[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, folder);
    // With 0 as its number, GetTempFileNameA also creates the file, so from here on it has to be
    // deleted on every way out.
    if (!GetTempFileNameA(folder, "zcf", 0, xmlPath)) return Failure(AP_ERR_NO_SERVER, "Cannot write the file");
    bool saved = device.state.SaveFile(xmlPath);
    // Packing is skipped when saving failed, and the temporary file goes before either result is
    // looked at.
    int packed = saved ? CTemplateEngine::PackConfigFile(xmlPath, target.c_str()) : 0;
    DeleteFileA(xmlPath);
    if (!packed) return Failure(AP_ERR_NO_SERVER, "Cannot write the file");
    return Completion{0, AP_OK, ""};
}

// Gives -1 for a file that cannot be opened or measured and 0 for an empty one, so callers can
// tell missing from empty.
long FileSize(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return -1;
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    return size;
}

// The device takes a file from the PC and keeps its name and size.
Completion FetchFile(Device& device, const std::string& source, const std::string& name) {
    long size = FileSize(source);
    if (size < 0) return Failure(AP_ERR_FILE_NOT_FOUND, "File not found on the server");
    if (size == 0) return Failure(AP_ERR_FILE_REJECTED, "");
    // The entry is addressed by the file name, for example [name=logo.gif]/size, so the name must
    // already have passed IsPlainFileName.
    const std::string entry = SettingPath("files.entries") + "[name=" + name + "]/size";
    WritePath(device.state, entry, std::to_string(size));
    // Kept apart from the entries so that AP_ACTION_LAST_FILE_SIZE can answer without knowing the
    // file's name.
    WritePath(device.state, SettingPath("files.lastsize"), std::to_string(size));
    device.writes.push_back(entry + "=" + std::to_string(size));
    return Completion{0, AP_OK, ""};
}

// The version named by the image's first line; empty for a file that is no
// image of this model.
std::string ImageVersion(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::string();
    // Room for the head of 18 characters, a version of 31 and the line end. A first line that is
    // cut at 127 characters leaves 109 for the version and is refused by the length test.
    char line[128] = {0};
    bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    std::string head(read ? line : "");
    while (!head.empty() && (head.back() == '\n' || head.back() == '\r')) head.pop_back();
    // Without the terminating zero that sizeof counts in the array.
    const size_t headLength = sizeof kImageHead - 1;
    // A line shorter than the head compares unequal too, so the substr below starts within the
    // text.
    if (head.compare(0, headLength, kImageHead) != 0) return std::string();
    std::string version = head.substr(headLength);
    if (version.empty() || version.size() > kMaxVersionLength) return std::string();
    // Only printable characters without spaces pass: "2.1.7" is a version, "2.1 beta" is not.
    for (char c : version)
        if (c <= ' ' || c > '~') return std::string();
    return version;
}

// The device takes a firmware image and keeps it until the update action.
Completion FetchImage(Device& device, const std::string& source) {
    // ImageVersion gives an empty text for a missing file as well, so this test comes first to
    // keep the two errors apart.
    if (FileSize(source) < 0) return Failure(AP_ERR_FILE_NOT_FOUND, "File not found on the server");
    const std::string version = ImageVersion(source);
    if (version.empty()) return Failure(AP_ERR_FILE_REJECTED, "");
    // Only the version is kept, not the bytes of the image. ApplyImage reads it back from this
    // setting.
    WriteSetting(device, "sys.pendingfw", version);
    return Completion{0, AP_OK, ""};
}

// Action 7: a missing image is rejected like one of another model.
Completion FetchUpgradeImage(Device& device, const std::string& source) {
    // Turns the not-found error of FetchImage into a rejection before it can arise; the rest is
    // the same check.
    if (FileSize(source) < 0) return Failure(AP_ERR_FILE_REJECTED, "");
    return FetchImage(device, source);
}

// The update action applies a fetched image.
void ApplyImage(Device& device) {
    // Without a waiting image nothing changes, and the update action still reports success.
    const std::string version = ReadSetting(device.state, "sys.pendingfw");
    if (version.empty()) return;
    // Cleared on use, so a second update without a new fetch finds nothing to apply.
    WritePath(device.state, SettingPath("sys.pendingfw"), "");
    WriteSetting(device, "sys.fwver", version);
}

int32_t FileCount(Device& device) {
    return static_cast<int32_t>(SettingElements(device.state, "files.entries").size());
}

const char kConfigExtension[] = ".qcf";

// Ignores case, so "SITE.QCF" counts. The name must be longer than the extension, so ".qcf" alone
// does not.
bool HasConfigExtension(const std::string& name) {
    const size_t n = sizeof kConfigExtension - 1;
    return name.size() > n && _stricmp(name.c_str() + name.size() - n, kConfigExtension) == 0;
}

// The configuration of a configuration file's bytes; false when they are not
// one the device can use.
bool LoadConfigBytes(const std::string& bytes, TiXmlDocument& config) {
    char folder[MAX_PATH] = {0};
    char configPath[MAX_PATH] = {0};
    char xmlPath[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, folder);
    if (!GetTempFileNameA(folder, "zcf", 0, configPath)) return false;
    // The first temporary file exists by now, so a failure here has to remove it.
    if (!GetTempFileNameA(folder, "zcx", 0, xmlPath)) {
        DeleteFileA(configPath);
        return false;
    }
    // Each step needs the file left by the one before, and the chain stops at the first failure. A
    // document without a root element is refused as well.
    bool loaded = tar::WriteFile(configPath, bytes) && CTemplateEngine::UnpackConfigFile(configPath, xmlPath) &&
                  config.LoadFile(xmlPath) && config.RootElement() != nullptr;
    // Both files are deleted whether or not loading worked.
    DeleteFileA(configPath);
    DeleteFileA(xmlPath);
    return loaded;
}

// The device takes the configuration file of a tar archive; it keeps it
// until it is told to apply it.
Completion FetchConfiguration(Device& device, const std::string& source) {
    std::string bytes;
    if (!tar::ReadFile(source, bytes)) return Failure(AP_ERR_FILE_NOT_FOUND, "File not found on the server");
    std::vector<tar::Member> members;
    auto config = std::make_unique<TiXmlDocument>();
    // Points into members, which must stay unchanged while it is in use. The first member with the
    // extension wins and later ones are ignored.
    const tar::Member* file = nullptr;
    if (tar::ParseArchive(bytes, members))
        for (const tar::Member& member : members)
            if (!file && HasConfigExtension(member.name)) file = &member;
    std::string names;
    for (const tar::Member& member : members) names += member.name + "\n";
    // Recorded before the archive is judged, so apEmuFetchedArchiveMembers can also show what a
    // rejected one held.
    Transfers().fetchedMembers[device.address] = names;
    if (!file || !LoadConfigBytes(file->data, *config))
        return Failure(AP_ERR_FILE_REJECTED, "The device cannot use the file");
    // Replaced only on success; a rejected archive leaves an earlier fetched configuration
    // waiting.
    device.fetchedConfig = std::move(config);
    return Completion{0, AP_OK, ""};
}

Completion ApplyConfiguration(Device& device) {
    if (!device.fetchedConfig) return Failure(AP_ERR_FILE_NOT_FOUND, "No configuration file fetched");
    AdoptConfiguration(device, *device.fetchedConfig);
    // Used up by applying, so the same action again fails until another file is fetched.
    device.fetchedConfig.reset();
    device.writes.push_back("command=apply configuration");
    return Completion{0, AP_OK, ""};
}

// The device takes a configuration file and loads it as its state.
Completion TakeConfiguration(Device& device, const std::string& source) {
    // The source is the configuration file itself, not an archive around it, and it takes effect
    // at once without an apply step.
    std::string bytes;
    if (!tar::ReadFile(source, bytes)) return Failure(AP_ERR_FILE_NOT_FOUND, "File not found on the server");
    TiXmlDocument config;
    if (!LoadConfigBytes(bytes, config)) return Failure(AP_ERR_FILE_REJECTED, "The device cannot use the file");
    AdoptConfiguration(device, config);
    device.writes.push_back("command=apply configuration");
    return Completion{0, AP_OK, ""};
}

// Shared by both export calls; for apSysUpGradeFTP the action field holds the kind.
struct TransferRequest {
    int action;
    std::string pcAddress, fileName;
    int32_t number = 0;  // the data of the number actions
};

// A file the device should send the PC that never arrives there.
bool TakeWithheldFile(int action) {
    // Each withheld file uses up one count. An entry that has reached 0 behaves like none.
    auto it = Transfers().withheld.find(action);
    if (it == Transfers().withheld.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

// Sets the failure only when it returns true, and uses up one of the prepared times.
bool TakeInjectedFailure(int action, Completion& failure) {
    auto it = Transfers().failures.find(action);
    if (it == Transfers().failures.end() || it->second.times <= 0) return false;
    --it->second.times;
    failure = Failure(it->second.code, it->second.message.c_str());
    return true;
}

Completion RunTransfer(Device& device, TransferRequest& request) {
    Completion injected;
    // Comes before all other checks, so a prepared failure also hits an unknown action or one
    // without a server.
    if (TakeInjectedFailure(request.action, injected)) return injected;
    const TransferAction* action = FindAction(request.action);
    if (!action) return Failure(AP_ERR_BAD_ACTION, "Unknown transfer action");
    const std::string& folder = Transfers().folder;
    Completion done{0, AP_OK, action->done};
    switch (action->direction) {
    case Direction::None:
    case Direction::Update:
        device.writes.push_back("command=transfer action " + std::to_string(request.action));
        if (action->direction == Direction::Update) ApplyImage(device);
        return done;
    case Direction::Number:
        // Stored in the request because the completion hands out its address; a local variable
        // would be gone when the callback reads it. The address has to fit a DWORD.
        request.number = request.action == AP_ACTION_FILE_COUNT
                             ? FileCount(device)
                             : std::atoi(ReadSetting(device.state, "files.lastsize").c_str());
        done.data = reinterpret_cast<DWORD>(&request.number);
        return done;
    case Direction::ApplyConfig:
        done = ApplyConfiguration(device);
        // The table's message is for a success only; a failure keeps its own text.
        if (done.code == AP_OK) done.message = action->done;
        return done;
    case Direction::PreparedToPc:
        // The server and name of the preparing action.
        if (device.configUploadName.empty()) return Failure(AP_ERR_NO_SERVER, "No transfer prepared");
        // Overrides whatever name came with this call. The prepared name is not cleared, so the
        // put action can be repeated.
        request.fileName = device.configUploadName;
        break;
    case Direction::ToPc:
    case Direction::FromPc:
    case Direction::Image:
    case Direction::PrepareToPc:
    case Direction::ConfigFromPc:
        break;
    }
    // The put action may come without an address, since the preparing action had to give one.
    if (action->direction != Direction::PreparedToPc && request.pcAddress.empty())
        return Failure(AP_ERR_NO_SERVER, "No transfer server");
    // The address is only tested for being empty; the files themselves go through this folder.
    if (folder.empty()) return Failure(AP_ERR_NO_SERVER, "No transfer server");
    if (!IsPlainFileName(request.fileName)) return Failure(AP_ERR_BAD_FILE_NAME, "Invalid file name");
    if (action->direction == Direction::PrepareToPc) {
        // Reached only after the server and name checks, so a refused preparation leaves the
        // earlier name in place. No file is touched yet.
        device.configUploadName = request.fileName;
        return done;
    }
    const std::string path = PathInFolder(folder, request.fileName);
    const bool toPc = action->direction == Direction::ToPc || action->direction == Direction::PreparedToPc;
    // Reports success although no file is written. The direction is tested first, so fetching
    // actions do not use up the count.
    if (toPc && TakeWithheldFile(request.action)) return done;
    Completion result;
    // The last branch serves both ways of sending the configuration, direct and prepared.
    if (action->direction == Direction::ConfigFromPc)
        result = FetchConfiguration(device, path);
    else if (action->direction == Direction::Image)
        result = FetchUpgradeImage(device, path);
    else if (action->direction == Direction::FromPc)
        result = FetchFile(device, path, request.fileName);
    else
        result = SendConfiguration(device, path);
    if (result.code == AP_OK) result.message = action->done;
    return result;
}

// The kinds of apSysUpGradeFTP that the device carries out.
struct TransferKind {
    // The path that run gets is a source or a target, depending on the kind. The plain name comes
    // along for the kinds that record it.
    int kind;
    Completion (*run)(Device& device, const std::string& source, const std::string& name);
    const char* done;
};

// Binary mode keeps the line ends as they are. An empty file still gives true, so callers that
// mind must test the bytes.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t n;
    bytes.clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return true;
}

// A file that must hold its marker (empty: any file that is not empty),
// recorded under its setting in the device.
Completion FetchMarkedFile(Device& device, const char* marker, const char* setting, const std::string& source,
                           const std::string& name) {
    std::string bytes;
    if (!ReadWholeFile(source, bytes)) return Failure(AP_ERR_FILE_NOT_FOUND, "File not found on the server");
    // An empty marker is found at position 0 of any text, even an empty one, so emptiness needs
    // its own test.
    if (bytes.empty() || bytes.find(marker) == std::string::npos)
        return Failure(AP_ERR_FILE_REJECTED, "The device cannot use the file");
    // Keeps the file's name, not its contents.
    WriteSetting(device, setting, name);
    return Completion{0, AP_OK, ""};
}

Completion TakeFirmwareImage(Device& device, const std::string& source, const std::string&) {
    // Fetches and applies in one step, where the transfer actions need a separate update. A
    // missing file is reported as not found here, not as rejected.
    Completion result = FetchImage(device, source);
    if (result.code == AP_OK) ApplyImage(device);
    return result;
}

Completion TakeCertificate(Device& device, const std::string& source, const std::string& name) {
    return FetchMarkedFile(device, "-----BEGIN CERTIFICATE-----", "ssl.cert", source, name);
}

Completion TakeKey(Device& device, const std::string& source, const std::string& name) {
    // The marker is only the tail of the line, so both "BEGIN PRIVATE KEY" and "BEGIN RSA PRIVATE
    // KEY" headings match.
    return FetchMarkedFile(device, "PRIVATE KEY-----", "ssl.key", source, name);
}

Completion TakeLanguagePack(Device& device, const std::string& source, const std::string& name) {
    return FetchMarkedFile(device, "", "sys.langpack", source, name);
}

Completion TakeConfigurationFile(Device& device, const std::string& source, const std::string&) {
    return TakeConfiguration(device, source);
}

Completion SendConfigurationFile(Device& device, const std::string& target, const std::string&) {
    return SendConfiguration(device, target);
}

// The device takes a list file as the list of its filter band.
Completion TakeAccessListFile(Device& device, const std::string& source, const std::string&) {
    std::string bytes;
    if (!ReadWholeFile(source, bytes)) return Failure(AP_ERR_FILE_NOT_FOUND, "File not found on the server");
    std::vector<std::string> list;
    // Parsed completely before the device's list is replaced, so an unusable file leaves the old
    // list in force.
    if (!ParseAccessListFile(bytes, list)) return Failure(AP_ERR_FILE_REJECTED, "The device cannot use the file");
    ReplaceAccessList(device, ReadSettingInt(device.state, "filter.band", 0, 0, 1), list);
    return Completion{0, AP_OK, ""};
}

// The list of the filter band into a list file, whole or not at all.
Completion SendAccessListFile(Device& device, const std::string& target, const std::string&) {
    const int band = ReadSettingInt(device.state, "filter.band", 0, 0, 1);
    const std::string text = AccessListFileText(AccessListDigits(device.state, band));
    // Written beside the target and then moved over it, so the target's name never stands for a
    // half-written list.
    const std::string partial = target + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes the buffered rest, so a full disk may show only here. The file must also be
    // closed before it can be moved.
    if (file && std::fclose(file) != 0) written = false;
    if (!written || !MoveFileExA(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        // Removes the partial file after a failed write or a failed move; an existing target stays
        // as it was.
        DeleteFileA(partial.c_str());
        return Failure(AP_ERR_NO_SERVER, "Cannot write the file");
    }
    return Completion{0, AP_OK, ""};
}

// These numbers are separate from the transfer actions, so the same number can mean something else
// there.
const TransferKind kTransferKinds[] = {
    {0, &TakeFirmwareImage, "Firmware upgraded"},
    {1, &TakeCertificate, "Certificate received"},
    {2, &TakeKey, "Key received"},
    {AP_KIND_CONFIG_TO_DEVICE, &TakeConfigurationFile, "Configuration file received"},
    {AP_KIND_CONFIG_FROM_DEVICE, &SendConfigurationFile, "Configuration file sent"},
    {AP_KIND_ACL_TO_DEVICE, &TakeAccessListFile, "ACL file received"},
    {AP_KIND_ACL_FROM_DEVICE, &SendAccessListFile, "ACL file sent"},
    {13, &TakeLanguagePack, "Language pack received"},
};

// Runs one entry of the table after the same server and name checks as RunTransfer. Prepared
// failures and withheld files are not consulted here; they apply to transfer actions only.
Completion RunKindTransfer(Device& device, const TransferRequest& request) {
    const TransferKind* kind = nullptr;
    for (const TransferKind& k : kTransferKinds)
        if (k.kind == request.action) kind = &k;
    if (!kind) return Failure(AP_ERR_BAD_ACTION, "Unknown transfer kind");
    const std::string& folder = Transfers().folder;
    if (request.pcAddress.empty() || folder.empty()) return Failure(AP_ERR_NO_SERVER, "No transfer server");
    if (!IsPlainFileName(request.fileName)) return Failure(AP_ERR_BAD_FILE_NAME, "Invalid file name");
    Completion result = kind->run(device, PathInFolder(folder, request.fileName), request.fileName);
    if (result.code == AP_OK) result.message = kind->done;
    return result;
}

}  // namespace

// Records the account and the journal line before the work is started, so they show what was asked
// even when the transfer fails. The journal leaves out user and password, and the timeout is only
// recorded there.
AP_API int AP_CALL apPlugSysUpGradeFTPEx(AP_HANDLE command, int action, const char* pcAddress, const char* user,
                                         const char* password, const char* fileName, int timeoutMs,
                                         DeviceAccessCallback callback, DWORD context, int mode) {
    Journal("apPlugSysUpGradeFTPEx");
    Object* object = LookupObject(command);
    if (!object || object->family != Family::SysCommand) return AP_ERR_BAD_HANDLE;
    auto request = std::make_shared<TransferRequest>();
    request->action = action;
    request->pcAddress = TextOf(pcAddress);
    request->fileName = TextOf(fileName);
    Transfers().lastUser = TextOf(user);
    Transfers().lastPassword = TextOf(password);
    AppendCommandJournal("transfer action=" + std::to_string(action) + " pc=" + request->pcAddress +
                         " file=" + request->fileName + " timeout=" + std::to_string(timeoutMs));
    // The request (and the number it may hand out) lives with the work.
    return StartRequest(command, callback, context, mode,
                        [request](Device& device) { return RunTransfer(device, *request); });
}

// Null or an empty text means that no transfer server runs, and file transfers then fail with
// AP_ERR_NO_SERVER.
AP_API void AP_CALL apEmuSetTransferFolder(const char* folder) { Transfers().folder = TextOf(folder); }

AP_API void AP_CALL apEmuSetTftpPort(int port) { Transfers().tftpPort = port; }

// Replaces what was prepared for the action before, with no adding up of counts; times of 0 or
// less switches it off.
AP_API void AP_CALL apEmuFailTransferAction(int action, int times, int code, const char* message) {
    Transfers().failures[action] = InjectedTransferFailure{times, code, TextOf(message)};
}

// Sets the number of files still to withhold for the action, replacing the rest of an earlier
// count.
AP_API void AP_CALL apEmuWithholdTransferFile(int action, int times) { Transfers().withheld[action] = times; }

namespace {

// The full length of the text; what fits is copied and ended.
int CopyOut(const std::string& text, char* buffer, int size) {
    // A null buffer or a size of 0 only asks for the length. For a text of 10 characters and a
    // size of 4, three characters and the ending zero are written and 10 is returned, so the
    // caller can see that the text was cut.
    if (buffer && size > 0) {
        size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(text.size());
}

}  // namespace

// A device that has fetched no archive gives an empty text, the same as an archive without
// members. The address must be spelt as the device has it.
AP_API int AP_CALL apEmuFetchedArchiveMembers(const char* address, char* buffer, int size) {
    auto it = Transfers().fetchedMembers.find(TextOf(address));
    return CopyOut(it == Transfers().fetchedMembers.end() ? std::string() : it->second, buffer, size);
}

// Joins the lines in the order they were added, each with a line end, so the returned length
// counts those too.
AP_API int AP_CALL apEmuCommandJournal(char* buffer, int size) {
    std::string text;
    for (const std::string& line : Transfers().journal) text += line + "\n";
    return CopyOut(text, buffer, size);
}

// Answers yes or no without handing the password out. Null equals empty, so two nulls match after
// ClearCommandRequests.
AP_API BOOL AP_CALL apEmuLastTransferAccountIs(const char* user, const char* password) {
    return Transfers().lastUser == TextOf(user) && Transfers().lastPassword == TextOf(password) ? TRUE : FALSE;
}

// Takes the same steps as apPlugSysUpGradeFTPEx, but the number is looked up among the transfer
// kinds and the journal line starts with "upgrade kind=".
AP_API int AP_CALL apSysUpGradeFTP(AP_HANDLE command, int kind, const char* pcAddress, const char* user,
                                   const char* password, const char* fileName, int timeoutMs,
                                   DeviceAccessCallback callback, DWORD context, int mode) {
    Journal("apSysUpGradeFTP");
    Object* object = LookupObject(command);
    if (!object || object->family != Family::SysCommand) return AP_ERR_BAD_HANDLE;
    auto request = std::make_shared<TransferRequest>();
    request->action = kind;
    request->pcAddress = TextOf(pcAddress);
    request->fileName = TextOf(fileName);
    Transfers().lastUser = TextOf(user);
    Transfers().lastPassword = TextOf(password);
    AppendCommandJournal("upgrade kind=" + std::to_string(kind) + " pc=" + request->pcAddress +
                         " file=" + request->fileName + " timeout=" + std::to_string(timeoutMs));
    // The lambda holds its own share of the request, which therefore outlives this call when the
    // work runs later.
    return StartRequest(command, callback, context, mode,
                        [request](Device& device) { return RunKindTransfer(device, *request); });
}
