// The host application stand-in: loads ZRX4410.plx, owns the window titled
// "Halvard2" and its parent, answers the module's messages and records what
// the module reports.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "PlugExports.h"

namespace host {

// The module's exports, resolved by name as the host does.
struct PluginExports {
    decltype(&PlugGetModuleCaps) GetModuleCaps = nullptr;
    decltype(&PlugReplaceSnmpObject) ReplaceSnmpObject = nullptr;
    decltype(&PlugSetSnmpParameter) SetSnmpParameter = nullptr;
    decltype(&PlugInitForMultiPlants) InitForMultiPlants = nullptr;
    decltype(&PlugInit) Init = nullptr;
    decltype(&PlugShow) Show = nullptr;
    decltype(&PlugExit) Exit = nullptr;
    decltype(&PlugPreTranslateMsg) PreTranslateMsg = nullptr;
    decltype(&PlugSetAsIndividual) SetAsIndividual = nullptr;
    decltype(&PlugSetAsIndividual) SetAsMultiple = nullptr;
    decltype(&KvGetNetInterfaceInfo) GetNetInterfaceInfo = nullptr;
    decltype(&PlugParseFile) ParseFile = nullptr;
    decltype(&PlugGetDeviceInfo) GetDeviceInfo = nullptr;
    decltype(&PlugGetSystemInfoNewAsy) GetSystemInfoNewAsy = nullptr;
    decltype(&PlugGetClinetInfor) GetClinetInfor = nullptr;
    decltype(&PlugGetChannelList) GetChannelList = nullptr;
    decltype(&PlugGetTransPower) GetTransPower = nullptr;
    decltype(&PlugChangeChannel) ChangeChannel = nullptr;
    decltype(&PlugSetTransPower) SetTransPower = nullptr;
    decltype(&PlugSetRogueAP) SetRogueAP = nullptr;
    decltype(&PlugGetTrafficStatsInfo) GetTrafficStatsInfo = nullptr;
    decltype(&PlugGetTrafficInfor) GetTrafficInfor = nullptr;
    decltype(&PlugGetBasicConfigInfor) GetBasicConfigInfor = nullptr;
    decltype(&PlugGetTrapLogInfo) GetTrapLogInfo = nullptr;
    decltype(&PlugSetTrapLogInfo) SetTrapLogInfo = nullptr;
    decltype(&PlugSetIP) SetIP = nullptr;
    decltype(&PlugGetMULTISSIDInfor) GetMULTISSIDInfor = nullptr;
    decltype(&PlugGetBasicConfigInforNew) GetBasicConfigInforNew = nullptr;
    decltype(&PlugGetSystemInfo) GetSystemInfo = nullptr;
    decltype(&PlugGetSystemInfoNew) GetSystemInfoNew = nullptr;
    decltype(&PlugSystemCmd) SystemCmd = nullptr;
    decltype(&PlugCmdAPI) CmdAPI = nullptr;
    decltype(&PlugUpgradeFirmware) UpgradeFirmware = nullptr;
    decltype(&PlugUpFirCallBack) UpFirCallBack = nullptr;
};

// Windows of the host: a parent frame and the owned window "Halvard2".
class HostWindows {
public:
    HostWindows();
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    HWND Parent() const { return m_parent; }
    HWND HostWindow() const { return m_host; }

    // Reports received by WM_COPYDATA with tag 3005, in order.
    const std::vector<std::string>& Reports() const { return m_reports; }
    std::vector<DWORD> ReportLengths() const { return m_lengths; }
    int HomeDirWriteRequests() const { return m_writeRequests; }
    int HomeDirChangedNotices() const { return m_changedNotices; }
    void ClearRecords();

    // The home directory the host writes into the registry when asked; the
    // host's transfer server publishes it (the emulated PC's transfer folder
    // follows each change the module makes).
    std::string homeDir;
    std::string registryRoot = "SoftWare\\Korvane\\Halvard II";
    // Called with each report as it arrives.
    std::function<void(const std::string&)> onReport;

private:
    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_parent = nullptr;
    HWND m_host = nullptr;
    std::vector<std::string> m_reports;
    std::vector<DWORD> m_lengths;
    int m_writeRequests = 0;
    int m_changedNotices = 0;
};

// The host's registry values under HKCU\<root>\AdvanceSystem.
bool WriteHostDword(const std::string& root, const char* name, DWORD value);
bool WriteHostText(const std::string& root, const char* name, const std::string& value);
bool ReadHostText(const std::string& root, const char* name, std::string& value);
void DeleteHostKey(const std::string& root);

// Loads the module from a path and resolves its exports.
class PluginHost {
public:
    ~PluginHost() { Unload(); }
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return m_module != nullptr; }
    HMODULE Module() const { return m_module; }
    FARPROC Find(const char* name) const;

    PluginExports exports;

private:
    HMODULE m_module = nullptr;
};

// The host's settings object for multi-plant mode, with what it answers and
// a record of what it was asked.
class FakeHostSettings : public IHostSettings {
public:
    int FillSettingsBlock(HostSettingsBlock* block) override;
    int GetHomeDir(char* buffer, int32_t* length, int32_t context) override;
    int GetAccount(char* user, int32_t* userLength, char* password, int32_t* passwordLength,
                   int32_t context) override;
    int GetExtraText(char* buffer, int32_t* length, int32_t context) override;
    int GetRegistryRoot(char* buffer, int32_t* length, int32_t reserved, int32_t context) override;
    int SetHomeDir(const char* folder, int32_t context) override;
    int ReportMessage(const char* text, int32_t context) override;

    int32_t context = 0x5150;
    int32_t interfaceVersion = 2;
    std::string homeDir, user, password, extraText, registryRoot = "SoftWare\\Korvane\\Halvard II";

    std::vector<std::string> calls;    // "Name(context)" of each call
    std::vector<std::string> reports;
    std::vector<std::string> homeDirsSet;
    int32_t lastUserLength = -1, lastPasswordLength = -1;  // lengths offered with buffers

private:
    int Answer(const std::string& value, char* buffer, int32_t* length);
};

// A sockets-free IPv4 text to the network-order number of PlugSetSnmpParameter.
DWORD AddressFromText(const char* dotted);

}  // namespace host
