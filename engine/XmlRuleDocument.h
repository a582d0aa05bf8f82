// The device configuration XML, addressed by the engine's text rules.
//
// A rule is one line: the type letter and ":", then parameters of the form
// "[TAG=value]:" (tags FFN, VAL, RRL, PRE, ARR), then the path below the
// root element as segments "<name>" or "<name[attribute=value]>", e.g.
//     e:[FFN=SYS_Mask]:<wan><rg><inf[id=1]><static><netmask>
// Types: "e" reads an element's text, "a" an attribute (ARR), "m" writes an
// element's text (VAL), "n" writes an attribute (ARR, VAL). Inside a value
// "&mend;" stands for "]". RRL is a translation list "|x=y|x=y|" between the
// XML's side (x) and the flat file's and template's side (y).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "FlatFileWriter.h"
#include "afxstr.h"

// Which side of an RRL pair a value is looked up on first.
enum RrlDirection {
    RRL_FROM_XML,  // a value read from the XML: x first, then y
    RRL_TO_XML     // a value to be written to the XML: y first, then x
};

class CXmlRuleDocument {
public:
    CXmlRuleDocument();
    ~CXmlRuleDocument();
    CXmlRuleDocument(const CXmlRuleDocument&) = delete;
    CXmlRuleDocument& operator=(const CXmlRuleDocument&) = delete;

    // Loads a file, refusing what the parser must not see: a text read as
    // UTF-8 that is not well-formed UTF-8, too deep a nesting, too large a file.
    bool LoadXmlFile(LPCTSTR path);
    bool LoadXmlText(LPCTSTR path, std::string text);
    // Saves to the file it was loaded from, values as they stand (they are
    // kept escaped, see EscapeXmlValues). What it would write must load
    // again, else the file stays as it was and the save fails.
    bool SaveXmlFile();
    // Whether the parser read the document as UTF-8.
    bool IsUtf8() const { return m_bUtf8; }
    // Empty when the document has no root element.
    CString GetRootName() const;

    // The element a rule's path addresses, or NULL; the rule becomes the
    // current rule of the parameter operations.
    TiXmlElement* FindPath(LPCTSTR rule);
    // As FindPath, appending what is missing; NULL only without a root.
    TiXmlElement* FindOrCreatePath(LPCTSTR rule);

    static TCHAR GetRuleType(LPCTSTR rule);

    // Parameters of the current rule.
    bool GetRuleParam(LPCTSTR tag, CString& value) const;
    bool GetArrParam(CString& value) const { return GetRuleParam("ARR", value); }
    bool GetPreParam(CString& value) const { return GetRuleParam("PRE", value); }
    bool GetFfnParam(CString& value) const { return GetRuleParam("FFN", value); }
    bool GetValParam(CString& value) const { return GetRuleParam("VAL", value); }
    bool GetRrlParam(CString& value) const { return GetRuleParam("RRL", value); }
    // The current rule's RRL translation of a value; false when it has none.
    bool TranslateRrl(LPCTSTR value, CString& result, RrlDirection direction) const;

    // Reads what an "e" or "a" rule addresses. pHasValue tells a missing text
    // or attribute from an empty one.
    bool GetRuleValue(LPCTSTR rule, CString& name, CString& value, bool* pHasValue = nullptr);
    // One flat-file line under the current rule's key (FFN, else PRE + name,
    // else name); value NULL writes an empty value.
    bool PutFlatEntry(LPCTSTR name, LPCTSTR value);
    // One flat-file line with the key and value as they are given.
    bool PutFlatText(LPCTSTR key, LPCTSTR value) { return m_flatFile.AppendEntry(key, value); }
    bool ExportRule(LPCTSTR rule);
    // Loads the XML, creates the flat file and exports the rules (but 26 and
    // 46). The flat file stays open for further PutFlatEntry calls.
    int ExportRules(LPCTSTR xmlPath, LPCTSTR flatPath, const char* const* rules, int count);
    // As ExportRules on the document as it was loaded: into the flat file, or
    // into the text, which takes the flat file's bytes.
    int ExportLoadedRules(LPCTSTR flatPath, const char* const* rules, int count);
    void ExportLoadedRulesToText(std::string* flatText, const char* const* rules, int count);
    // Ends the flat output: every line is in the file. False when a line
    // could not be written.
    bool CloseFlatFile() { return m_flatFile.Close(); }
    // While on, a lookup takes the elements of the path it shares with the
    // one before from that one, and finds a child among many siblings
    // without walking them again; for reads only: any change to the
    // document turns it off.
    void CacheLookups(bool on);

    // Carries out an "m" or "n" rule; false, writing nothing, for a rule
    // without a path or with a name that is not an XML name.
    bool ApplyRule(LPCTSTR rule, bool createMissing);
    // Cuts every value below the root at its first line break and escapes
    // it for saving; 1 without a root element, else 0.
    int EscapeXmlValues();
    void RemoveChildren(LPCTSTR rule, LPCTSTR childName) { RemoveChildren(rule, &childName, 1); }
    // The same for each of the names, the element looked up once.
    void RemoveChildren(LPCTSTR rule, const LPCTSTR* childNames, int count);
    void RemoveMacChildren(LPCTSTR rule) { RemoveChildren(rule, "mac"); }

    const CString& GetCurrentRule() const { return m_strCurrentRule; }

private:
    TiXmlElement* LookUpPath(LPCTSTR rule, bool create);
    void ExportRows(const char* const* rules, int count);

    // A path segment as the lookup cache keeps it, with its element.
    struct CachedSegment {
        std::string name, filterName, filterValue;
        TiXmlElement* element;
    };
    static void SetElementText(TiXmlElement* element, LPCTSTR text);
    static void EscapeBelow(TiXmlNode* node);

    CFlatFileWriter m_flatFile;
    TiXmlDocument m_document;
    CString m_strCurrentRule;  // a copy: callers pass formatted temporaries
    CString m_strParamValue;
    CString m_strParamText;
    mutable CString m_strRrlList;  // the list a translation reads
    CString m_strRuleName;         // what an exported rule read
    CString m_strRuleValue;
    bool m_bUtf8 = false;
    bool m_bCacheLookups = false;
    std::vector<CachedSegment> m_lookupCache;
    struct ChildIndex;
    std::unique_ptr<ChildIndex> m_childIndex;
};
