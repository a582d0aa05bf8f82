#include "TemplateFileBuilder.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "EngineFiles.h"
#include "TemplateConditionRules.h"
#include "afxfile.h"

namespace {

typedef CTemplateFileBuilder Builder;

const char kBandModeKey[] = "AWS_80211a_WirelessMode";
const char* const kBand5Modes[] = {"7", "8"};
const char kTemplateTempSuffix[] = "__new.tmp";

enum RouteBand { ROUTE_BAND_5, ROUTE_BAND_24, ROUTE_EITHER_BAND };

// Where a flat line goes: the key prefix, the band it belongs to, its
// section, and for the wireless settings the key that is dropped instead.
struct SortRoute {
    const char* prefix;
    RouteBand band;
    Builder::Section section;
    const char* droppedKey;
};

const SortRoute kSortRoutes[] = {
    {"SCR_80211a_", ROUTE_BAND_5, Builder::SECURITY_5, nullptr},
    {"SCR_80211g_", ROUTE_BAND_24, Builder::SECURITY_24, nullptr},
    {"AWS_80211a_", ROUTE_BAND_5, Builder::WIRELESS_5, "AWS_80211a_WirelessMode"},
    {"AWS_80211g_", ROUTE_BAND_24, Builder::WIRELESS_24, "AWS_80211g_WirelessMode"},
    {"Flt_80211a_", ROUTE_BAND_5, Builder::FILTER_5, nullptr},
    {"Flt_80211g_", ROUTE_BAND_24, Builder::FILTER_24, nullptr},
    {"MUL_80211a_", ROUTE_BAND_5, Builder::MULTI_SSID_5, nullptr},
    {"MUL_80211g_", ROUTE_BAND_24, Builder::MULTI_SSID_24, nullptr},
    {"SYS_", ROUTE_EITHER_BAND, Builder::SYSTEM, nullptr}};

struct PruneStep {
    Builder::Section section;
    ConditionTable table;
};

const PruneStep kPruneSteps[] = {
    {Builder::SYSTEM, CONDITIONS_SYSTEM},          {Builder::SECURITY_5, CONDITIONS_SECURITY},
    {Builder::SECURITY_24, CONDITIONS_SECURITY},   {Builder::FILTER_5, CONDITIONS_FILTER},
    {Builder::FILTER_24, CONDITIONS_FILTER},       {Builder::MULTI_SSID_5, CONDITIONS_MULTI_SSID},
    {Builder::MULTI_SSID_24, CONDITIONS_MULTI_SSID}};

struct SectionHeader {
    const char* header;
    Builder::Section section;
};

// The template file's order.
const SectionHeader kSectionHeaders[] = {
    {"[System]", Builder::SYSTEM},
    {"[5GHz_WirelessSettings]", Builder::WIRELESS_5},
    {"[2.4GHz_WirelessSettings]", Builder::WIRELESS_24},
    {"[5GHz_SecuritySettings]", Builder::SECURITY_5},
    {"[2.4GHz_SecuritySettings]", Builder::SECURITY_24},
    {"[5GHz_Filter]", Builder::FILTER_5},
    {"[2.4GHz_Filter]", Builder::FILTER_24},
    {"[5GHz_MultiSSIDSettings]", Builder::MULTI_SSID_5},
    {"[2.4GHz_MultiSSIDSettings]", Builder::MULTI_SSID_24}};

// The text after the first "=".
CString ValueOf(const CString& line) {
    int equals = line.Find('=');
    return equals < 0 ? CString() : line.Mid(equals + 1);
}

// The key's length: the text before the first "=", else the whole line.
int KeyLength(const CString& line) {
    const int equals = line.Find('=');
    return equals < 0 ? line.GetLength() : equals;
}

// Letter case as CString::MakeUpper changes it.
int UpperOf(unsigned char c) {
    if (c >= 0x80) return std::toupper(c);
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

// Where part first lies in text[0, length) (a text that also ends at a NUL),
// as CString::Find finds it in that text; -1 when nowhere. With foldCase,
// as both would be found after MakeUpper. Read in place: every flat line is
// tried against several prefixes.
template <bool kFoldCase>
bool SameByte(char a, char b) {
    if (!kFoldCase) return a == b;
    return UpperOf(static_cast<unsigned char>(a)) == UpperOf(static_cast<unsigned char>(b));
}

template <bool kFoldCase>
int FindWithinAs(const char* text, int length, std::string_view part) {
    if (part.empty()) return 0;
    const int partLength = static_cast<int>(part.size());
    for (int i = 0; i < length && text[i]; ++i) {
        if (!SameByte<kFoldCase>(text[i], part[0])) continue;
        int j = 1;
        while (j < partLength && i + j < length && SameByte<kFoldCase>(text[i + j], part[j])) ++j;
        if (j == partLength) return i;
    }
    return -1;
}

int FindWithin(const char* text, int length, std::string_view part, bool foldCase = false) {
    return foldCase ? FindWithinAs<true>(text, length, part) : FindWithinAs<false>(text, length, part);
}

// The condition texts hold no NUL: their length is where they end.
bool Contains(std::string_view text, const CString& part) {
    return FindWithinAs<false>(text.data(), static_cast<int>(text.size()),
                               std::string_view(part.GetString(), static_cast<size_t>(part.GetLength()))) >= 0;
}

bool KeyContainsNoCase(const CString& line, int keyLength, const char* part) {
    return FindWithin(line, keyLength, part, true) >= 0;
}

bool RouteTakesBand(RouteBand route, bool band5) {
    return route == ROUTE_EITHER_BAND || (route == ROUTE_BAND_5) == band5;
}

// The texts between consecutive vertical bars of a condition rule.
std::vector<CString> SplitRule(const CString& rule) {
    std::vector<CString> texts;
    int start = rule.Find('|');
    while (start >= 0) {
        int next = rule.Find('|', start + 1);
        if (next < 0) break;
        texts.push_back(rule.Mid(start + 1, next - start - 1));
        start = next;
    }
    return texts;
}

// A condition "name=value" ("name" alone: any value); "*" stands for
// anything. Its index is that of its text among the table's distinct
// conditions.
struct Condition {
    CString name;
    CString value;
    bool anyName;
    bool anyValue;
    size_t index;
};

// A rule split once: its conditions (the texts before the colon) and every
// text of it, which is what it allows.
struct CompiledRule {
    std::vector<Condition> conditions;
    std::vector<CString> texts;
};

struct CompiledTable {
    std::vector<CompiledRule> rules;
    size_t conditionCount = 0;
};

Condition ParseCondition(const CString& text, size_t index) {
    int equals = text.Find('=');
    Condition c;
    c.name = equals < 0 ? text : text.Left(equals);
    c.value = equals < 0 ? CString("*") : text.Mid(equals + 1);
    c.anyName = c.name == "*";
    c.anyValue = c.value == "*";
    c.index = index;
    return c;
}

CompiledTable CompileTable(ConditionTable table) {
    CStringArray rules;
    GetConditionRules(table, rules);
    CompiledTable compiled;
    std::unordered_map<std::string, size_t> indexes;
    for (int r = 0; r < rules.GetSize(); ++r) {
        CompiledRule rule;
        rule.texts = SplitRule(rules[r]);
        for (const CString& text : rule.texts) {
            if (text == ":") break;
            auto known = indexes.emplace(text.GetString(), indexes.size()).first;
            rule.conditions.push_back(ParseCondition(text, known->second));
        }
        compiled.rules.push_back(std::move(rule));
    }
    compiled.conditionCount = indexes.size();
    return compiled;
}

// The tables never change: each is split once.
const CompiledTable& CompiledRules(ConditionTable table) {
    static const CompiledTable tables[] = {CompileTable(CONDITIONS_SYSTEM), CompileTable(CONDITIONS_SECURITY),
                                           CompileTable(CONDITIONS_FILTER), CompileTable(CONDITIONS_MULTI_SSID)};
    return tables[table];
}

// The keys and values of a list's lines, split once, in place: the lines
// stay while they are read.
struct SplitLines {
    std::vector<std::string_view> keys;
    std::vector<std::string_view> values;
};

SplitLines SplitAll(const CStringList& lines) {
    SplitLines split;
    split.keys.reserve(static_cast<size_t>(lines.GetCount()));
    split.values.reserve(static_cast<size_t>(lines.GetCount()));
    for (POSITION p = lines.GetHeadPosition(); p;) {
        const CString& line = lines.GetNext(p);
        const std::string_view text(line.GetString(), static_cast<size_t>(line.GetLength()));
        const int keyLength = KeyLength(line);
        split.keys.push_back(text.substr(0, static_cast<size_t>(keyLength)));
        split.values.push_back(keyLength < line.GetLength() ? text.substr(static_cast<size_t>(keyLength) + 1)
                                                            : std::string_view());
    }
    return split;
}

bool MeetsCondition(const SplitLines& lines, const Condition& condition) {
    for (size_t i = 0; i < lines.keys.size(); ++i) {
        bool nameMet = condition.anyName || Contains(lines.keys[i], condition.name);
        bool valueMet = condition.anyValue || Contains(lines.values[i], condition.value);
        if (nameMet && valueMet) return true;
    }
    return false;
}

// Whether each condition is met by some line, worked out once per list: many
// rules share a condition.
class ConditionResults {
public:
    ConditionResults(const SplitLines& lines, size_t count) : m_lines(lines), m_known(count, kUnknown) {}
    bool Met(const Condition& condition) {
        signed char& known = m_known[condition.index];
        if (known == kUnknown) known = MeetsCondition(m_lines, condition) ? 1 : 0;
        return known == 1;
    }

private:
    static constexpr signed char kUnknown = -1;
    const SplitLines& m_lines;
    std::vector<signed char> m_known;
};

// A rule applies to a list with lines when each condition is met by some
// line.
bool RuleApplies(const SplitLines& lines, const CompiledRule& rule, ConditionResults& results) {
    if (lines.keys.empty()) return false;
    for (const Condition& condition : rule.conditions)
        if (!results.Met(condition)) return false;
    return true;
}

// The texts that the applying rules allow; a key is allowed when one of
// them contains it.
class AllowedTexts {
public:
    // The texts are the compiled tables' own, which stay.
    void Add(const std::vector<CString>& texts) {
        for (const CString& text : texts) {
            m_texts.push_back(&text);
            m_whole.insert(ViewOf(text));
        }
    }
    bool Allows(std::string_view key) const {
        if (m_whole.count(key)) return true;  // a text that is the key contains it
        for (const CString* text : m_texts)
            if (FindWithin(*text, text->GetLength(), key) >= 0) return true;
        return false;
    }

private:
    static std::string_view ViewOf(const CString& text) {
        return std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
    }

    std::vector<const CString*> m_texts;
    std::unordered_set<std::string_view> m_whole;
};

// When no rule applies the list keeps every line.
void PruneList(CStringList& lines, const CompiledTable& table) {
    const SplitLines split = SplitAll(lines);
    ConditionResults results(split, table.conditionCount);
    AllowedTexts allowed;
    bool anyApplied = false;
    for (const CompiledRule& rule : table.rules) {
        if (!RuleApplies(split, rule, results)) continue;
        anyApplied = true;
        allowed.Add(rule.texts);
    }
    if (!anyApplied) return;
    size_t index = 0;
    for (POSITION p = lines.GetHeadPosition(); p; ++index) {
        POSITION at = p;
        lines.GetNext(p);
        if (!allowed.Allows(split.keys[index])) lines.RemoveAt(at);
    }
}

}  // namespace

// As the text-mode reader splits them: at each LF, a CR right before it
// dropped; a last line without LF counts when it is not empty.
void CTemplateFileBuilder::ReadLinesFromText(const std::string& flatText) {
    m_inputLines.RemoveAll();
    size_t start = 0;
    while (start < flatText.size()) {
        size_t end = flatText.find('\n', start);
        const bool lineFeed = end != std::string::npos;
        if (!lineFeed) end = flatText.size();
        size_t length = end - start;
        if (lineFeed && length > 0 && flatText[end - 1] == '\r') --length;
        m_inputLines.AddTail(CString(flatText.data() + start, static_cast<int>(length)));
        start = end + 1;
    }
}

int CTemplateFileBuilder::ReadLines(LPCTSTR flatPath) {
    m_inputLines.RemoveAll();
    CStdioFile file;
    if (!file.Open(flatPath, CFile::modeRead | CFile::typeText)) return 0;
    try {
        CString line;
        while (file.ReadString(line)) m_inputLines.AddTail(line);
    } catch (CFileException* e) {
        e->Delete();
        m_inputLines.RemoveAll();
        return 0;
    }
    return 1;
}

void CTemplateFileBuilder::Convert(int conversionType) {
    for (CStringList& section : m_sections) section.RemoveAll();
    if (conversionType != CONVERT_TEMPLATE) return;
    SortLines(ChoosesBand5());
    PruneSections();
}

bool CTemplateFileBuilder::ChoosesBand5() const {
    for (POSITION p = m_inputLines.GetHeadPosition(); p;) {
        const CString& line = m_inputLines.GetNext(p);
        if (!KeyContainsNoCase(line, KeyLength(line), kBandModeKey)) continue;
        CString mode = ValueOf(line);
        for (const char* band5Mode : kBand5Modes)
            if (mode == band5Mode) return true;
        return false;
    }
    return false;
}

// Routes are tried in order on the key alone, so a value never decides
// where its line goes.
void CTemplateFileBuilder::SortLines(bool band5) {
    CString taken;  // the line once a route has taken its prefix off
    for (POSITION p = m_inputLines.GetHeadPosition(); p;) {
        const CString* line = &m_inputLines.GetNext(p);
        int keyLength = KeyLength(*line);
        for (const SortRoute& route : kSortRoutes) {
            if (!RouteTakesBand(route.band, band5)) continue;
            const int at = FindWithin(*line, keyLength, route.prefix);
            if (at < 0) continue;
            if (route.droppedKey && KeyContainsNoCase(*line, keyLength, route.droppedKey)) break;
            if (line != &taken) {
                taken = *line;
                line = &taken;
            }
            taken.Delete(at, static_cast<int>(std::strlen(route.prefix)));
            m_sections[route.section].AddTail(taken);
            // The later routes see the line without the prefix.
            keyLength = KeyLength(taken);
        }
    }
}

void CTemplateFileBuilder::PruneSections() {
    for (const PruneStep& step : kPruneSteps) PruneList(m_sections[step.section], CompiledRules(step.table));
}

namespace {

// The line and its line end as a text-mode file takes them: each LF as
// CR LF, and the text only up to a NUL in it (the line end then goes too).
void AppendLine(std::string& out, const CString& line) {
    const char* text = line;
    const char* end = text + line.GetLength();
    for (; text < end && *text; ++text) {
        if (*text == '\n') out += '\r';
        out += *text;
    }
    if (text == end) out += "\r\n";
}

}  // namespace

std::string CTemplateFileBuilder::SectionsText() const {
    size_t size = 0;
    for (const CStringList& lines : m_sections)
        for (POSITION p = lines.GetHeadPosition(); p;) size += lines.GetNext(p).GetLength() + 2;
    std::string text;
    text.reserve(size + 256);
    for (const SectionHeader& header : kSectionHeaders) {
        AppendLine(text, header.header);
        const CStringList& lines = m_sections[header.section];
        for (POSITION p = lines.GetHeadPosition(); p;) AppendLine(text, lines.GetNext(p));
    }
    return text;
}

int CTemplateFileBuilder::WriteTemplate(LPCTSTR templatePath) {
    if (!templatePath || !*templatePath) return 0;
    const CString temp = CString(templatePath) + kTemplateTempSuffix;
    if (!PathFits(templatePath) || !PathFits(temp)) return 0;
    return WriteFileReplacing(templatePath, temp, SectionsText()) ? 1 : 0;
}
