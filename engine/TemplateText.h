// Text and list helpers shared by the template loader, the key lookup, the
// checks and the application. Text tests are case-sensitive unless named
// otherwise.
#pragma once

#include <cstddef>
#include <cstring>

#include "TemplateEngine.h"
#include "afxstr.h"

inline bool Contains(const CString& text, LPCTSTR part) { return text.Find(part) >= 0; }
// The same on a text of the rule table, read in place.
inline bool Contains(LPCTSTR text, LPCTSTR part) { return part && std::strstr(text ? text : "", part); }
bool ContainsAny(const CString& text, const char* const* parts, size_t count);
template <size_t N>
bool ContainsAny(const CString& text, const char* const (&parts)[N]) {
    return ContainsAny(text, parts, N);
}

// The usual decimal conversion: optional blanks and sign, leading digits,
// else 0; clamped to the int range.
int ReadDecimal(LPCTSTR text);
// The number read from the text's character at position on (0 past the end).
int ReadDecimalFrom(const CString& text, int position);
// The one character after the first occurrence of word, as a digit; 0 when
// the word is missing, nothing follows it or it is no digit.
int DigitAfter(const CString& key, LPCTSTR word);
// The number read from the key once every word has been removed, in order.
int StrippedNumber(const CString& key, const char* const* words, size_t count);
template <size_t N>
int StrippedNumber(const CString& key, const char* const (&words)[N]) {
    return StrippedNumber(key, words, N);
}

// A rule-table row formatted in the printf manner with integer arguments.
CString FormatRule(int index, int a = 0, int b = 0, int c = 0, int d = 0);
// The same into rule, which keeps its buffer.
void FormatRuleInto(CString& rule, int index, int a = 0, int b = 0, int c = 0, int d = 0);
// The text between a rule's first ":[FFN=" and the next "]"; empty without.
CString FlatFileName(LPCTSTR rule);
// The rule's flat-file name equals the key, letter case aside.
bool NameMatches(LPCTSTR rule, const CString& key);

// "First" ... "Fourth" give 1 to 4, anything else 0.
int KeyIndexFromName(const CString& name);

// A template value made safe for a write rule and the saved XML: "&", "]",
// "<", ">", the double quote and the apostrophe become entities ("]" becomes
// "&mend;", which the rule parser turns back).
CString EscapeTemplateValue(const CString& value);
// The exact reverse of EscapeTemplateValue.
CString UnescapeTemplateValue(const CString& value);

// An entry counts as filled when both its key and its value are non-empty.
inline bool IsFilled(const TemplateEntry& entry) { return !entry.key.IsEmpty() && !entry.value.IsEmpty(); }

// The position of the first entry that meets the test, or NULL.
template <class Test>
POSITION FindEntry(const TemplateEntryList& list, Test test) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        POSITION at = pos;
        if (test(list.GetNext(pos))) return at;
    }
    return nullptr;
}

// Removes every entry that meets the test.
template <class Test>
void RemoveEntries(TemplateEntryList& list, Test test) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        POSITION at = pos;
        if (test(list.GetNext(pos))) list.RemoveAt(at);
    }
}

inline POSITION FindKey(const TemplateEntryList& list, LPCTSTR key) {
    return FindEntry(list, [key](const TemplateEntry& e) { return e.key == key; });
}
