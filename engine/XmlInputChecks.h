// Checks on XML text that comes from outside (device configurations), made
// before the parser sees it: the parser trusts its input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Well above any device configuration.
const size_t kMaxConfigXmlBytes = 16u << 20;
const int kMaxXmlElementDepth = 256;

// Whether the parser reads the text as UTF-8: a byte-order mark, or a first
// declaration whose encoding is empty, "UTF-8" or "UTF8".
bool IsReadAsUtf8(const std::string& text);
// Every sequence complete, shortest form, no surrogates, at most U+10FFFF.
bool IsWellFormedUtf8(const char* text, size_t length);
inline bool IsWellFormedUtf8(const std::string& text) { return IsWellFormedUtf8(text.data(), text.size()); }
// Whether elements nest deeper than the limit (comments, CDATA, declarations
// and quoted attribute values are passed over).
bool NestsDeeperThan(const std::string& text, int limit);
// An XML name: a letter, "_" or ":" (or a byte of a multi-byte character)
// first, then also digits, ".", "-".
bool IsXmlName(const char* name);
bool IsXmlName(std::string_view name);
// Line ends as the parser's file reader gives them: CR LF and CR become LF.
void NormalizeLineEnds(std::string& text);
