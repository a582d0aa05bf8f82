// Inner working of the emulated device access library.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tinyxml.h"

#define APHELP_BUILD
#include "apEmu.h"

namespace aphelp {

// One emulated device: its whole state is one configuration tree, beside
// the two configurations it keeps: the one saved last and the factory one.
struct Device {
    std::string address;
    TiXmlDocument state;
    TiXmlDocument saved;    // "Save And Active" saves into it, "Discard Changes" goes back to it
    TiXmlDocument factory;  // a factory reset restores it
    bool silent = false;
    std::vector<std::string> writes;  // "path=value" of every set request
    std::string configUploadName;     // prepared by action 10 for action 11
    std::unique_ptr<TiXmlDocument> fetchedConfig;  // fetched by action 19 for action 12
    std::unique_ptr<TiXmlDocument> queuedScan;     // what the next neighbour scan finds
};

// Configuration-tree paths: "sys/name", "wlan/inf[id=1]/ssid".
TiXmlElement* FindPath(TiXmlNode* root, const std::string& path, bool create);
std::string ElementText(const TiXmlElement* element);
void SetElementText(TiXmlElement* element, const std::string& value);
std::string ReadPath(const TiXmlDocument& doc, const std::string& path);
void WritePath(TiXmlDocument& doc, const std::string& path, const std::string& value);

Device* FindDevice(const std::string& address);
// The stored configuration of the control interface's number, or nullptr.
TiXmlDocument* StoredState(Device& device, int which);
bool IsLoopbackAddress(const std::string& address);
void LoadDefaultState(TiXmlDocument& doc);

enum class Family {
    Session,
    SysCommand,
    Monitor,
    DeviceInfo,
    Statistic,
    Wireless,
    Intrusion,
    Filter,
    Administrator,
    Ipv6,
    Dhcp,
    Qos,
    Schedule,
    ApArray,
    Arp,
    TimeConfig,
    Vlan,
    LogSettings,
};

struct Session;
struct Completion;

// What a device goes on doing on a thread of its own once a request's work
// is done (it sends a file to the PC); it may use nothing of the library's
// state, and gives up soon once stop is set. The request completes with its
// result, on the library's thread, when it has ended.
using DeviceTask = std::function<Completion(const std::atomic<bool>& stop)>;

struct Handle {
    explicit Handle(Family f) : family(f) {}
    virtual ~Handle() = default;
    Family family;
};

struct Session : Handle {
    Session() : Handle(Family::Session) {}
    std::string model;
    std::string address;
    std::string community1, community2;
    int timeoutMs = 0;
    int param = 0, param2 = 0, retries = 0;
};

// A typed object: staged changes for the next set request, and a snapshot of
// what the last get request fetched.
struct Object : Handle {
    Object(Family f, Session* s, int k) : Handle(f), session(s), kind(k) {}
    Session* session;
    int kind;
    DWORD readMask = 0;  // groups the next get request fetches (apStyleModify with 0); 0 = all
    DWORD markMask = 0;  // groups marked for the next set request (apStyleModify with 1)
    TiXmlDocument fetched;
    std::vector<std::pair<std::string, std::string>> staged;
    // Commands staged for the next set request of the object; each gives a
    // result code.
    std::vector<std::function<int(Device&)>> actions;
    // A successful set request also takes the state it left as fetched.
    bool fetchesOnSet = false;
    // A file the device sends at the next set request, after the staged
    // changes and commands: the request's result, or one with a task.
    std::function<Completion(Device&)> send;

    void Stage(const std::string& path, const std::string& value) { staged.emplace_back(path, value); }
    std::string Fetched(const std::string& path) const { return ReadPath(fetched, path); }
};

Handle* LookupHandle(AP_HANDLE h);
Object* LookupObject(AP_HANDLE h);
// The object when it is one of the family, else null.
Object* LookupFamilyObject(AP_HANDLE h, Family family);
// The device's state as known now: the device itself, else what the
// object's last get request fetched.
const TiXmlDocument& KnownState(const Object& object);
Session* LookupSession(AP_HANDLE h);
AP_HANDLE RegisterHandle(std::unique_ptr<Handle> handle);
bool CloseLibraryHandle(AP_HANDLE h);

// What a request gives its callback. A data block, when there is one, lives
// until the callback has returned; data then points at it.
struct Completion {
    DWORD data = 0;
    int code = AP_OK;
    std::string message;
    std::shared_ptr<std::vector<char>> block;
    DeviceTask task;  // set on a success: the request completes once it has ended
};
using Work = std::function<Completion(Device& device)>;

// Starts a request on an object: checks, failure injection, then runs the
// work now (synchronous mode) or from the message loop (asynchronous mode).
// A synchronous request returns the completion's code.
int StartRequest(AP_HANDLE object, DeviceAccessCallback callback, DWORD context, int mode,
                 Work work);
// The same for an object that must be of the given family.
int StartFamilyRequest(AP_HANDLE object, Family family, DeviceAccessCallback callback, DWORD context,
                       int mode, Work work);

// Writes a value into the device's state and the device's write journal.
void WriteDevice(Device& device, const std::string& path, const std::string& value);
// Writes a secret (key, passphrase, password): the journal records only
// "path=(changed)" or "path=(unchanged)".
void WriteSecret(Device& device, const std::string& path, const std::string& value);
// Stages a secret for the next set request of the object.
void StageSecret(Object& object, const std::string& path, const std::string& value);
// Runs the object's staged commands and clears them; the first failing
// command's code, or 0.
int RunStagedActions(Object& object, Device& device);
int RunActions(std::vector<std::function<int(Device&)>>& actions, Device& device);
// What a get request of the object fetches from the device (Library.cpp);
// the statistics object fetches only the groups selected (Statistics.cpp).
void FetchState(Object& object, const Device& device);
void FetchStatistics(Object& object, const Device& device);

void Journal(const char* function);
// The UDP port of the PC's TFTP server that devices send to (69 unless the
// control interface names another).
int TftpServerPort();
// The journal of transfers and alive probes; cleared with the other journals,
// the PC's transfer folder only by a reset.
void AppendCommandJournal(const std::string& line);
void ClearCommandRequests();
void ResetCommandRequests();
std::string ErrorText(int code);
bool IsInitialised();

}  // namespace aphelp
