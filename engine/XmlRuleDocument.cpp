#include "XmlRuleDocument.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "EngineFiles.h"
#include "RawXmlPrinter.h"
#include "XmlInputChecks.h"
#include "afxcoll.h"

namespace {

const int kSkippedExportRows[] = {26, 46};

bool IsSkippedExportRow(int index) {
    for (int skipped : kSkippedExportRows)
        if (index == skipped) return true;
    return false;
}

// A path segment, read in place from the rule.
struct PathSegment {
    std::string_view name;
    std::string_view filterName;
    std::string_view filterValue;
    bool HasFilter() const { return !filterName.empty() && !filterValue.empty(); }
};

enum SegmentResult { kPathEnd, kSegment, kBadName };

// The first ch in text[from, limit), else npos: rules are short, a loop
// here costs less than the C library's call.
size_t FindBefore(std::string_view text, char ch, size_t from, size_t limit) {
    for (size_t i = from; i < limit; ++i)
        if (text[i] == ch) return i;
    return std::string_view::npos;
}

size_t FindFrom(std::string_view text, char ch, size_t from) { return FindBefore(text, ch, from, text.size()); }

bool SameText(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Reads the segment whose "<" is at open. kPathEnd when there is none (no
// "<", a trailing "<" or an empty name), kBadName for a name or filter name
// that is not an XML name. end receives the position after the name.
SegmentResult ParseSegment(std::string_view rule, size_t open, PathSegment& segment, size_t& end) {
    if (open == std::string_view::npos || open + 1 >= rule.size()) return kPathEnd;
    const size_t close = FindFrom(rule, '>', open + 1);
    if (close == std::string_view::npos) return kPathEnd;
    const size_t bracket = FindBefore(rule, '[', open + 1, close);
    const size_t nameEnd = bracket != std::string_view::npos ? bracket : close;
    segment.name = rule.substr(open + 1, nameEnd - open - 1);
    if (segment.name.empty()) return kPathEnd;
    if (!IsXmlName(segment.name)) return kBadName;
    segment.filterName = std::string_view();
    segment.filterValue = std::string_view();
    if (bracket != std::string_view::npos) {
        const size_t equals = FindBefore(rule, '=', bracket + 1, close);
        if (equals != std::string_view::npos) {
            size_t closing = FindBefore(rule, ']', equals + 1, close);
            if (closing == std::string_view::npos) closing = close;
            segment.filterName = rule.substr(bracket + 1, equals - bracket - 1);
            segment.filterValue = rule.substr(equals + 1, closing - equals - 1);
            if (!segment.filterName.empty() && !IsXmlName(segment.filterName)) return kBadName;
        }
    }
    end = nameEnd;
    return kSegment;
}

// The value equals the text as CString::CompareNoCase folds letter case.
bool EqualsNoCase(const char* value, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!value[i] || std::tolower(static_cast<unsigned char>(value[i])) !=
                             std::tolower(static_cast<unsigned char>(text[i])))
            return false;
    }
    return value[text.size()] == '\0';
}

// Element::Attribute(name) for a name read in place.
const char* AttributeOf(const TiXmlElement* element, std::string_view name) {
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        if (SameText(attribute->NameTStr(), name)) return attribute->Value();
    return nullptr;
}

bool Matches(const TiXmlElement* element, const PathSegment& segment) {
    if (!segment.HasFilter()) return true;
    const char* value = AttributeOf(element, segment.filterName);
    return value && EqualsNoCase(value, segment.filterValue);
}

bool IsNamed(const TiXmlElement* element, const PathSegment& segment) {
    return SameText(element->ValueStr(), segment.name);
}

TiXmlElement* FindChild(TiXmlElement* parent, const PathSegment& segment) {
    for (TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        if (IsNamed(child, segment) && Matches(child, segment)) return child;
    return nullptr;
}

// Letter case folded as CString::CompareNoCase folds it, byte by byte.
std::string FoldCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (char c : text) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

TiXmlElement* AppendChild(TiXmlElement* parent, const PathSegment& segment) {
    TiXmlElement* child = new TiXmlElement(std::string(segment.name));
    if (segment.HasFilter()) child->SetAttribute(std::string(segment.filterName), std::string(segment.filterValue));
    parent->LinkEndChild(child);
    return child;
}

// Calls visit(x, y) for the pairs of an RRL list in order, up to the first
// stretch without "="; true as soon as visit returns true.
template <class Visit>
bool VisitRrlPairs(const CString& list, Visit visit) {
    const std::string_view text(list.GetString(), static_cast<size_t>(list.GetLength()));
    size_t start = text.find('|');
    while (start != std::string_view::npos) {
        const size_t next = text.find('|', start + 1);
        if (next == std::string_view::npos) break;
        const std::string_view pair = text.substr(start + 1, next - start - 1);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos) break;
        if (visit(pair.substr(0, equals), pair.substr(equals + 1))) return true;
        start = next;
    }
    return false;
}

// CString::CompareNoCase(text) == 0 for a text of the list.
bool SameNoCase(std::string_view listText, const char* text) {
    size_t i = 0;
    for (; i < listText.size(); ++i) {
        if (!text[i] || std::tolower(static_cast<unsigned char>(listText[i])) !=
                            std::tolower(static_cast<unsigned char>(text[i])))
            return false;
    }
    return text[i] == '\0';
}

CString EscapeForSaving(const std::string& raw) {
    CString value(raw.c_str(), static_cast<int>(raw.size()));
    int cut = value.Find("&#x0A;");
    int lineFeed = value.Find('\n');
    if (lineFeed >= 0 && (cut < 0 || lineFeed < cut)) cut = lineFeed;
    if (cut >= 0) value = value.Left(cut);
    static const char* const kEntities[][2] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};
    for (auto& entity : kEntities) value.Replace(entity[0], entity[1]);
    return value;
}

}  // namespace

// For a parent, a child name and a filter attribute (none for a segment
// without a filter): the first child of that name for each value of the
// attribute, folded. A lookup walks the children itself until it has passed
// kWalkLimit of them; past that the parent's children of the name are
// indexed, so that a lookup among many siblings costs no walk.
struct CXmlRuleDocument::ChildIndex {
    using Key = std::tuple<const TiXmlElement*, std::string, std::string>;
    using Firsts = std::unordered_map<std::string, TiXmlElement*>;
    static const size_t kWalkLimit = 32;
    std::map<Key, Firsts> children;

    TiXmlElement* Find(TiXmlElement* parent, const PathSegment& segment) {
        const std::string_view filter = segment.HasFilter() ? segment.filterName : std::string_view();
        if (!children.empty()) {
            auto indexed = children.find(KeyOf(parent, segment, filter));
            if (indexed != children.end()) return FirstOf(indexed->second, segment, filter);
        }
        size_t walked = 0;
        for (TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (++walked > kWalkLimit) {
                Key key = KeyOf(parent, segment, filter);
                Firsts firsts = Index(parent, std::get<1>(key), std::get<2>(key));
                return FirstOf(children.emplace(std::move(key), std::move(firsts)).first->second, segment, filter);
            }
            if (IsNamed(child, segment) && Matches(child, segment)) return child;
        }
        return nullptr;
    }

private:
    static Key KeyOf(const TiXmlElement* parent, const PathSegment& segment, std::string_view filter) {
        return Key(parent, std::string(segment.name), std::string(filter));
    }

    static TiXmlElement* FirstOf(const Firsts& firsts, const PathSegment& segment, std::string_view filter) {
        auto hit = firsts.find(filter.empty() ? std::string() : FoldCase(segment.filterValue));
        return hit == firsts.end() ? nullptr : hit->second;
    }

    static Firsts Index(TiXmlElement* parent, const std::string& name, const std::string& filter) {
        Firsts firsts;
        for (TiXmlElement* child = parent->FirstChildElement(name.c_str()); child;
             child = child->NextSiblingElement(name.c_str())) {
            if (filter.empty()) {
                firsts.emplace(std::string(), child);
                break;
            }
            if (const char* value = child->Attribute(filter.c_str())) firsts.emplace(FoldCase(value), child);
        }
        return firsts;
    }
};

CXmlRuleDocument::CXmlRuleDocument() {
    // Text values keep their blanks.
    TiXmlBase::SetCondenseWhiteSpace(false);
}

CXmlRuleDocument::~CXmlRuleDocument() { m_flatFile.Close(); }

namespace {

const char kSaveTempSuffix[] = "__save.tmp";

// What the checks of a load refuse before the parser runs.
bool IsParserSafeText(const std::string& text, bool utf8) {
    if (text.empty() || text.size() > kMaxConfigXmlBytes) return false;
    if (utf8 && !IsWellFormedUtf8(text)) return false;
    return !NestsDeeperThan(text, kMaxXmlElementDepth);
}

// The encoding the parser is told: the one the checks judged the text in,
// so that it never guesses otherwise from an odd declaration (a UTF-8 read
// of a text checked as another encoding runs past a cut-off character). A
// byte-order mark it finds itself, and keeps for saving.
TiXmlEncoding ParserEncoding(const std::string& text, bool utf8) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return TIXML_ENCODING_UNKNOWN;
    return utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
}

// Whether the text, as written, loads again.
bool LoadsAgain(std::string text) {
    NormalizeLineEnds(text);
    const bool utf8 = IsReadAsUtf8(text);
    if (!IsParserSafeText(text, utf8)) return false;
    TiXmlDocument check;
    check.Parse(text.c_str(), nullptr, ParserEncoding(text, utf8));
    return !check.Error() && check.RootElement() != nullptr;
}

}  // namespace

bool CXmlRuleDocument::LoadXmlFile(LPCTSTR path) {
    m_bUtf8 = false;
    std::string text;
    if (!path || !ReadFileBytes(path, text)) return false;
    return LoadXmlText(path, std::move(text));
}

bool CXmlRuleDocument::LoadXmlText(LPCTSTR path, std::string text) {
    m_bUtf8 = false;
    CacheLookups(false);
    m_document.Clear();
    NormalizeLineEnds(text);
    const bool utf8 = IsReadAsUtf8(text);
    if (!IsParserSafeText(text, utf8)) return false;
    // The text alone in its buffer, as the parser's own file reader gives it:
    // a read past its end cannot land in bytes of ours.
    const TiXmlEncoding encoding = ParserEncoding(text, utf8);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    std::string().swap(text);
    m_document.Parse(buffer.data(), nullptr, encoding);
    m_document.SetValue(path ? path : "");
    if (m_document.Error()) return false;
    m_bUtf8 = utf8;
    return true;
}

bool CXmlRuleDocument::SaveXmlFile() {
    CString path = m_document.Value();
    if (path.IsEmpty() || !PathFits(path) || !PathFits(path + kSaveTempSuffix)) return false;
    CRawXmlPrinter printer;
    m_document.Accept(&printer);
    const std::string& text = printer.Text();
    if (!LoadsAgain(text)) return false;

    CString temp = path + kSaveTempSuffix;
    FILE* file = std::fopen(temp, "w");
    if (!file) return false;
    bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0) ok = false;
    if (ok) ok = MoveTempFileIntoPlace(temp, path);
    if (!ok) RemoveFileIfPresent(temp);
    return ok;
}

CString CXmlRuleDocument::GetRootName() const {
    const TiXmlElement* root = m_document.RootElement();
    return root ? CString(root->Value()) : CString();
}

void CXmlRuleDocument::CacheLookups(bool on) {
    m_bCacheLookups = on;
    m_lookupCache.clear();
    m_childIndex.reset(on ? new ChildIndex : nullptr);
}

TiXmlElement* CXmlRuleDocument::LookUpPath(LPCTSTR rule, bool create) {
    m_strCurrentRule = rule;
    // Creating elements changes the document: the cache ends there.
    if (create && m_bCacheLookups) CacheLookups(false);
    try {
        TiXmlElement* element = m_document.RootElement();
        if (!element) return nullptr;
        // The rule as kept: no copy of it per lookup.
        const std::string_view text(m_strCurrentRule.GetString(), static_cast<size_t>(m_strCurrentRule.GetLength()));
        size_t position = 0;
        PathSegment segment;
        size_t end = 0;
        for (size_t depth = 0;; ++depth) {
            const SegmentResult result = ParseSegment(text, FindFrom(text, '<', position), segment, end);
            if (result == kBadName) return nullptr;
            if (result == kPathEnd) break;
            TiXmlElement* child = nullptr;
            if (m_bCacheLookups && depth < m_lookupCache.size()) {
                const CachedSegment& cached = m_lookupCache[depth];
                if (SameText(cached.name, segment.name) && SameText(cached.filterName, segment.filterName) &&
                    SameText(cached.filterValue, segment.filterValue))
                    child = cached.element;
                else
                    m_lookupCache.resize(depth);
            }
            if (!child) {
                child = m_childIndex ? m_childIndex->Find(element, segment) : FindChild(element, segment);
                if (child && m_bCacheLookups && depth == m_lookupCache.size())
                    m_lookupCache.push_back({std::string(segment.name), std::string(segment.filterName),
                                             std::string(segment.filterValue), child});
            }
            if (!child) {
                if (!create) return nullptr;
                child = AppendChild(element, segment);
            }
            element = child;
            position = end;
        }
        return element;
    } catch (...) {
        return nullptr;
    }
}

TiXmlElement* CXmlRuleDocument::FindPath(LPCTSTR rule) { return LookUpPath(rule, false); }

TiXmlElement* CXmlRuleDocument::FindOrCreatePath(LPCTSTR rule) { return LookUpPath(rule, true); }

TCHAR CXmlRuleDocument::GetRuleType(LPCTSTR rule) {
    if (!rule) return 0;
    const char* colon = std::strchr(rule, ':');
    return colon && colon > rule ? colon[-1] : 0;
}

bool CXmlRuleDocument::GetRuleParam(LPCTSTR tag, CString& value) const {
    // A short needle stays in the string's own buffer.
    std::string needle = ":[";
    needle += tag ? tag : "";
    needle += '=';
    int at = m_strCurrentRule.Find(needle.c_str());
    if (at < 0) return false;
    int start = at + static_cast<int>(needle.size());
    int close = m_strCurrentRule.Find(']', start);
    if (close < 0) return false;
    // Values never hold "<": a "<" before the "]" means the "]" belongs to
    // the path.
    int path = m_strCurrentRule.Find('<', start);
    if (path < close) return false;
    // Into the value's own buffer: no text is made per parameter.
    const int length = close - start;
    std::memcpy(value.GetBufferSetLength(length), m_strCurrentRule.GetString() + start, static_cast<size_t>(length));
    value.Replace("&mend;", "]");
    return true;
}

bool CXmlRuleDocument::TranslateRrl(LPCTSTR value, CString& result, RrlDirection direction) const {
    CString& list = m_strRrlList;
    if (!value || !GetRrlParam(list)) return false;
    // A match on the direction's own side first, then on the other side.
    for (int pass = 0; pass < 2; ++pass) {
        const bool matchX = (pass == 0) == (direction == RRL_FROM_XML);
        const bool found = VisitRrlPairs(list, [&](std::string_view x, std::string_view y) {
            if (!SameNoCase(matchX ? x : y, value)) return false;
            const std::string_view other = matchX ? y : x;
            std::memcpy(result.GetBufferSetLength(static_cast<int>(other.size())), other.data(), other.size());
            return true;
        });
        if (found) return true;
    }
    return false;
}

bool CXmlRuleDocument::GetRuleValue(LPCTSTR rule, CString& name, CString& value, bool* pHasValue) {
    // Emptied with their buffers kept for the texts that follow.
    if (!name.IsEmpty()) name.GetBufferSetLength(0);
    if (!value.IsEmpty()) value.GetBufferSetLength(0);
    if (pHasValue) *pHasValue = false;
    TiXmlElement* element = FindPath(rule);
    if (!element) return false;
    const char* text = nullptr;
    switch (GetRuleType(rule)) {
    case 'e': {
        name = element->Value();
        const TiXmlNode* first = element->FirstChild();
        if (first && first->ToText()) text = first->Value();
        break;
    }
    case 'a': {
        CString attribute;
        if (GetArrParam(attribute)) {
            name = attribute;
            text = element->Attribute(attribute);
        }
        break;
    }
    default:
        return false;
    }
    if (text) value = text;
    if (pHasValue) *pHasValue = text != nullptr;
    return true;
}

bool CXmlRuleDocument::PutFlatEntry(LPCTSTR name, LPCTSTR value) {
    CString& key = m_strParamValue;
    CString prefix;
    if (!GetFfnParam(key)) {
        key = (GetPreParam(prefix) && !prefix.IsEmpty()) ? prefix + name : CString(name);
    }
    CString& text = m_strParamText;
    text.Empty();
    if (value && !TranslateRrl(value, text, RRL_FROM_XML)) text = value;
    return m_flatFile.AppendEntry(key, text);
}

bool CXmlRuleDocument::ExportRule(LPCTSTR rule) {
    CString& name = m_strRuleName;
    CString& value = m_strRuleValue;
    bool hasValue = false;
    if (!GetRuleValue(rule, name, value, &hasValue)) return false;
    return PutFlatEntry(name, hasValue ? static_cast<LPCTSTR>(value) : nullptr);
}

void CXmlRuleDocument::ExportRows(const char* const* rules, int count) {
    for (int i = 0; rules && i < count; ++i) {
        if (!IsSkippedExportRow(i)) ExportRule(rules[i]);
    }
}

int CXmlRuleDocument::ExportRules(LPCTSTR xmlPath, LPCTSTR flatPath, const char* const* rules, int count) {
    LoadXmlFile(xmlPath);
    return ExportLoadedRules(flatPath, rules, count);
}

int CXmlRuleDocument::ExportLoadedRules(LPCTSTR flatPath, const char* const* rules, int count) {
    if (!m_flatFile.Open(flatPath, CFlatFileWriter::MODE_CREATE)) return 0;
    ExportRows(rules, count);
    return 1;
}

void CXmlRuleDocument::ExportLoadedRulesToText(std::string* flatText, const char* const* rules, int count) {
    m_flatFile.OpenText(flatText);
    ExportRows(rules, count);
}

void CXmlRuleDocument::SetElementText(TiXmlElement* element, LPCTSTR text) {
    TiXmlNode* first = element->FirstChild();
    if (!first) {
        element->LinkEndChild(new TiXmlText(text));
    } else if (TiXmlText* old = first->ToText()) {
        // The first text becomes a plain text of the value.
        old->SetValue(text);
        old->SetCDATA(false);
    } else {
        // Never give up child elements for a text: put it in front of them.
        element->InsertBeforeChild(first, TiXmlText(text));
    }
}

bool CXmlRuleDocument::ApplyRule(LPCTSTR rule, bool createMissing) {
    const TCHAR type = GetRuleType(rule);
    // A rule without a path would address the root: it writes nothing.
    if ((type != 'm' && type != 'n') || !std::strchr(rule, '<')) return false;
    CacheLookups(false);
    m_strCurrentRule = rule;
    CString attribute;
    if (type == 'n' && (!GetArrParam(attribute) || !IsXmlName(attribute))) return false;
    // One walk: creating finds what is there first.
    TiXmlElement* element = createMissing ? FindOrCreatePath(rule) : FindPath(rule);
    if (!element) return false;
    if (type == 'm') {
        if (GetValParam(m_strParamValue)) {
            if (!TranslateRrl(m_strParamValue, m_strParamText, RRL_TO_XML)) m_strParamText = m_strParamValue;
            SetElementText(element, m_strParamText);
        }
    } else if (GetValParam(m_strParamValue)) {
        element->SetAttribute(attribute, m_strParamValue);
    }
    return true;
}

namespace {

// EscapeForSaving leaves the value as it is: nothing to cut, escape or
// end early (a NUL ends the saved value).
bool SavesUnchanged(const std::string& raw) {
    static const char kTouched[] = "&<>\"'\n";
    return raw.find_first_of(std::string_view(kTouched, sizeof kTouched)) == std::string::npos;
}

}  // namespace

void CXmlRuleDocument::EscapeBelow(TiXmlNode* node) {
    for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (TiXmlText* text = child->ToText()) {
            if (!SavesUnchanged(text->ValueStr())) text->SetValue(EscapeForSaving(text->ValueStr()));
        } else if (TiXmlElement* element = child->ToElement()) {
            for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
                if (!SavesUnchanged(attribute->ValueStr())) attribute->SetValue(EscapeForSaving(attribute->ValueStr()));
            EscapeBelow(element);
        }
    }
}

int CXmlRuleDocument::EscapeXmlValues() {
    CacheLookups(false);
    TiXmlElement* root = m_document.RootElement();
    if (!root) return 1;
    EscapeBelow(root);
    return 0;
}

void CXmlRuleDocument::RemoveChildren(LPCTSTR rule, const LPCTSTR* childNames, int count) {
    CacheLookups(false);
    TiXmlElement* element = FindPath(rule);
    if (!element || !childNames) return;
    for (int i = 0; i < count; ++i) {
        const LPCTSTR childName = childNames[i];
        if (!childName) continue;
        TiXmlElement* child = element->FirstChildElement(childName);
        while (child) {
            TiXmlElement* next = child->NextSiblingElement(childName);
            element->RemoveChild(child);
            child = next;
        }
    }
}
