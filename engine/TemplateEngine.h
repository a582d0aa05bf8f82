// The configuration template engine: the object every template operation
// belongs to, with the template's section lists and the problem channel.
#pragma once

#include <string>

#include "afxcoll.h"
#include "afxstr.h"

class CXmlRuleDocument;

// One template setting: key and value.
struct TemplateEntry {
    CString key;
    CString value;
};
typedef CList<TemplateEntry> TemplateEntryList;

// The WEP key index a template gives one multi-SSID. nBand is the band's
// interface id (1: 2.4 GHz, 2: 5 GHz), so that the two bands' SSIDs of the
// same number keep their own key slots.
struct WepKeyIndexPair {
    int nSsid;
    int nKeyIndex;
    int nBand;
};
typedef CList<WepKeyIndexPair> WepKeyIndexList;

// Indexes of the section table, the order in which the checks walk the lists.
enum TemplateSection {
    SECTION_SYS = 0,
    SECTION_MUL5_SSID1 = 1,    // 1-7: 5 GHz multi-SSID lists of SSID 1-7
    SECTION_MUL24_SSID1 = 8,   // 8-14: 2.4 GHz multi-SSID lists of SSID 1-7
    SECTION_SCR5 = 15,
    SECTION_AWS5 = 16,
    SECTION_FLT5 = 17,
    SECTION_MUL5 = 18,         // 5 GHz multi-SSID general list
    SECTION_SCR24 = 19,
    SECTION_AWS24 = 20,
    SECTION_FLT24 = 21,
    SECTION_MUL24 = 22,        // 2.4 GHz multi-SSID general list
    SECTION_CPL = 23,
    SECTION_ARF = 24,
    SECTION_BW = 25,
    SECTION_SPARE1 = 26,       // left empty by the loader
    SECTION_MBP = 27,
    SECTION_VLAN = 28,
    SECTION_SPARE2 = 29,       // left empty by the loader
    SECTION_SCH = 30,
    SECTION_COUNT = 31
};

// The message of every problem report.
const UINT ENGINE_WM_COPYDATA = 0x004A;

class CTemplateEngine {
public:
    CTemplateEngine();
    ~CTemplateEngine();
    CTemplateEngine(const CTemplateEngine&) = delete;
    CTemplateEngine& operator=(const CTemplateEngine&) = delete;

    // Sends a problem text to the host; in multi-plant mode it also goes to
    // the task's log file. The host channel always carries WM_COPYDATA.
    void ReportProblem(UINT message, LPCTSTR text);
    // Appends "[yyyy/mm/dd hh:mm:ss] {Message} text" to m_strLogPath; 1 always.
    int AppendLogLine(LPCTSTR text);
    // Empties KeyInfoList and the section lists, rebuilds the section table.
    void ResetLists();

    // Device configuration file (.qcf) <-> plain XML text file; 1 or 0.
    static int PackConfigFile(LPCTSTR xmlPath, LPCTSTR configPath);
    static int UnpackConfigFile(LPCTSTR configPath, LPCTSTR xmlPath);
    // The work file that unpacking into the XML path uses.
    static CString UnpackWorkPathFor(LPCTSTR xmlPath);
    // Writes the flat "key=value" file of a configuration XML. False, with
    // nothing written, when the XML does not load or the flat file cannot be
    // created.
    static bool ExportConfigToFlatFile(LPCTSTR xmlPath, LPCTSTR flatPath);
    // The same from the XML file's text to the flat file's bytes, in memory
    // (xmlPath only names the document).
    static bool ExportConfigTextToFlatText(LPCTSTR xmlPath, std::string xmlText, std::string& flatText);
    // UnpackConfigFile up to the XML text, which stays in memory: the work
    // file named after xmlPath appears and is removed as there. The text is
    // the body's, before the LF to CR LF step.
    static int UnpackConfigText(LPCTSTR configPath, LPCTSTR xmlPath, std::string& xmlText);

    TemplateEntryList& SectionList(int section) { return *m_sectionTable[section]; }

    // Template application: loads the device XML, reads its states, loads
    // the template, runs the checks, writes every KeyInfoList entry through
    // its rule and saves. 1 when the XML file was written back, else 0.
    // channelLists: [0] 2.4 GHz, [1] 5 GHz, [2] 5 GHz when the device's
    // application value is 1; NULL when there are none.
    int ApplyTemplate(LPCTSTR xmlPath, LPCTSTR templatePath, const CString* channelLists);

    // Template loader: adds the file's usable lines to the section lists,
    // with the digest and format twins of secrets and passphrases.
    void LoadTemplateFile(LPCTSTR templatePath);
    // The text before / after the first "="; empty without "=".
    static CString GetKeyPart(const CString& line);
    static CString GetValuePart(const CString& line);
    // MD5 of the text's bytes as 32 upper-case hex digits, the two digits of
    // every byte swapped; also left in m_strDigest.
    CString DigestToSwappedHex(const CString& text);

    // The archiver parameters that add the template's HTML archives (values
    // of its "_HTMLfile" keys, each templateFolder + value + ".tar") to
    // archivePath; empty when the template cannot be read or names none.
    // A value that is no plain file name of the template folder (a folder, a
    // drive, a quote, a wildcard, a redirection or control character) gives
    // an empty text and sets *refused.
    CString BuildHtmlArchiveCommand(LPCTSTR templatePath, LPCTSTR archivePath, LPCTSTR templateFolder,
                                    bool* refused = nullptr);

    // Key rule lookup: the write rules for one entry, in the order they are
    // to be applied (the key dispatch).
    void LookUpKeyRules(TemplateEntry& entry, bool bothApModes, CStringArray& rules);
    bool FindRuleForKey(TemplateEntry& entry, CString& out, int number, int familyCode);
    bool MakeModifyRule(const TemplateEntry& entry, LPCTSTR rule, CString& out);
    bool MapSpecialKeyRule(TemplateEntry& entry, CString& out);

    // Checks and fix-ups, in the order ApplyTemplate runs them.
    void CheckChannels(CXmlRuleDocument& document, const CString* channelLists);
    void CheckChannelWidth(int cipherMode, int band);
    void CheckMultiConfigSettings();
    bool HasBandwidthKeys() const;
    void ClearAclLists(bool clear, CXmlRuleDocument& document);
    void ResetTrafficControlRules(bool reset, CXmlRuleDocument& document);
    void ClearVlanGroups(CXmlRuleDocument& document);
    void ClearCaptivePortalLists(CXmlRuleDocument& document);
    void DisableMultiSsids(bool disable, CXmlRuleDocument& document);
    void CollectWepKeyIndexes();
    void CheckRadiusServers(CXmlRuleDocument& document);
    void CheckAutoRekey(CXmlRuleDocument& document);
    void MapConsoleProtocol(CXmlRuleDocument& document);
    void NormalizeTemplateLists();
    void CheckWepKeySharing(int bandSelector);
    int FixChannelWidth(CXmlRuleDocument& document);

    // A problem text formatted in the printf manner, sent through ReportProblem.
    void ReportFormatted(LPCTSTR format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    CString m_strDigestInput;
    CString m_strDigest;
    CString m_strLogPath;
    CString m_strDeviceName;
    int m_nWlMode24;
    int m_nWlMode5;
    int m_nApMode5;
    int m_nApMode24;
    TemplateEntryList KeyInfoList;
    int m_nWepSsid;
    int m_nWepKeyIndex;
    WepKeyIndexList m_wepKeyIndexList;
    int m_nActiveKey24;
    int m_nActiveKey5;
    int m_nMultiState24;
    int m_nMultiState5;
    TemplateEntryList m_sectionLists[SECTION_COUNT];
    TemplateEntryList* m_sectionTable[SECTION_COUNT];
};
