/*
 * Implements a byte string whose object holds just a pointer to its characters, with length and
 * capacity in a header in front of them. Empty texts without a buffer point to one static block,
 * which must not be written or freed, so IsShared is tested before either. Other buffers belong to
 * a single object and are copied on assignment. Changes go through Assign, Append and Reserve,
 * which may replace the buffer, so pointers from GetBuffer go stale. After direct writing,
 * ReleaseBuffer must restore the length.
 */
#include "afxstr.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// ASCII letters change case alike in every locale; other bytes go to the C
// library, which knows the locale's code page.
inline int LowerByte(unsigned char c) {
    if (c >= 0x80) return std::tolower(c);
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
inline int UpperByte(unsigned char c) {
    if (c >= 0x80) return std::toupper(c);
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

// strstr's answer, found here: the C library's search costs a call per
// use and most texts are short.
const char* FindCText(const char* text, const char* sub) {
    // An empty search text matches at once, as with strstr.
    if (!*sub) return text;
    for (; *text; ++text) {
        if (*text != *sub) continue;
        const char* t = text + 1;
        const char* s = sub + 1;
        // The end of the text stops this loop as well, because a non-zero *s cannot equal its NUL.
        while (*s && *t == *s) {
            ++t;
            ++s;
        }
        if (!*s) return text;
    }
    return nullptr;
}

// The shared empty text: a header with length and capacity 0 and a NUL.
struct EmptyData {
    // The fields must lie as in the header of an allocated text, since Header() is used on this
    // block too.
    int length = 0;
    int capacity = 0;
    char nul[4] = {0, 0, 0, 0};
};
// Constant-initialized, so CString objects built during static initialization can already point to
// it.
EmptyData g_empty;

LPTSTR EmptyChars() { return g_empty.nul; }

int SafeLength(LPCTSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

// Any empty text of capacity 0 is shared, also that of another module using
// the framework: texts of host records are assigned across modules.
bool CString::IsShared() const { return Header()->capacity == 0; }

bool CString::PointsIntoBuffer(LPCTSTR text) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    const uintptr_t buffer = reinterpret_cast<uintptr_t>(m_pchData);
    // The end is included because the terminating NUL belongs to the buffer. Integers are
    // compared, as ordering pointers to unrelated memory is not defined.
    return text && !IsShared() && at >= buffer && at <= buffer + static_cast<uintptr_t>(Header()->capacity);
}

CString::CString() : m_pchData(EmptyChars()) {}

CString::CString(const CString& other) : m_pchData(EmptyChars()) {
    Assign(other.m_pchData, other.GetLength());
}

CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) {
    // The source stays usable as an empty text, and its destructor frees nothing.
    other.m_pchData = EmptyChars();
}

CString::CString(LPCTSTR text) : m_pchData(EmptyChars()) { Assign(text, SafeLength(text)); }

CString::CString(LPCTSTR text, int length) : m_pchData(EmptyChars()) {
    // The text may hold NUL bytes and needs no terminator, but length bytes must be readable.
    if (!text || length < 0) length = 0;
    Assign(text, length);
}

CString::CString(TCHAR ch, int repeat) : m_pchData(EmptyChars()) {
    if (repeat > 0) {
        Reserve(repeat);
        std::memset(m_pchData, ch, repeat);
        SetLength(repeat);
    }
}

CString::~CString() {
    // The static empty block did not come from malloc and must not reach free.
    if (!IsShared()) std::free(Header());
}

CString& CString::operator=(const CString& other) {
    if (this != &other) Assign(other.m_pchData, other.GetLength());
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        if (!IsShared()) std::free(Header());
        m_pchData = other.m_pchData;
        other.m_pchData = EmptyChars();
    }
    return *this;
}

CString& CString::operator=(LPCTSTR text) {
    if (!text) text = "";
    // A text inside this object's own buffer is copied first: the buffer
    // may be replaced.
    if (PointsIntoBuffer(text)) {
        std::string copy(text);
        Assign(copy.c_str(), static_cast<int>(copy.size()));
    } else {
        Assign(text, static_cast<int>(std::strlen(text)));
    }
    return *this;
}

CString& CString::operator=(TCHAR ch) {
    Assign(&ch, 1);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    if (&other == this) {
        // Append may free the old buffer in Reserve before it copies, so the object's own text is
        // duplicated first.
        CString copy(other);
        Append(copy.m_pchData, copy.GetLength());
    } else {
        Append(other.m_pchData, other.GetLength());
    }
    return *this;
}

CString& CString::operator+=(LPCTSTR text) {
    if (PointsIntoBuffer(text)) {
        // Growing the buffer would free the text.
        std::string copy(text);
        Append(copy.c_str(), static_cast<int>(copy.size()));
    } else {
        Append(text, SafeLength(text));
    }
    return *this;
}

CString& CString::operator+=(TCHAR ch) {
    Append(&ch, 1);
    return *this;
}

// Ensures room for capacity characters and keeps the text; the length does not change. It may move
// the buffer.
void CString::Reserve(int capacity) {
    if (capacity <= Header()->capacity && !IsShared()) return;
    if (capacity <= 0 && IsShared()) return;
    int newCapacity = capacity;
    if (!IsShared()) {
        // Grows by at least half to keep repeated appends cheap: from capacity 100, a request for
        // 101 gives 150. A first buffer gets just the size asked for.
        int grown = Header()->capacity + Header()->capacity / 2;
        if (grown > newCapacity) newCapacity = grown;
    }
    // The extra byte is for the NUL, which capacity does not count.
    Data* data = static_cast<Data*>(std::malloc(sizeof(Data) + newCapacity + 1));
    if (!data) throw std::bad_alloc();
    int length = GetLength();
    // Copies the NUL as well, so the new buffer is a valid text even before the caller adds to it.
    std::memcpy(data->chars(), m_pchData, length + 1);
    data->length = length;
    data->capacity = newCapacity;
    if (!IsShared()) std::free(Header());
    m_pchData = data->chars();
}

void CString::SetLength(int length) {
    if (IsShared()) return;  // only length 0 can be shared
    Header()->length = length;
    m_pchData[length] = 0;
}

void CString::Assign(LPCTSTR text, int length) {
    if (length <= 0) {
        Empty();
        return;
    }
    if (IsShared() || Header()->capacity < length) {
        // The old text is dropped before reserving, which spares copying it and gives a buffer of
        // just the needed size.
        if (!IsShared()) std::free(Header());
        m_pchData = EmptyChars();
        Reserve(length);
    }
    // memmove, because the source may overlap the buffer when it is large enough to be kept.
    std::memmove(m_pchData, text, length);
    SetLength(length);
}

void CString::Append(LPCTSTR text, int length) {
    if (length <= 0) return;
    int old = GetLength();
    // The caller must make sure that text does not lie in this buffer, which may be freed here.
    Reserve(old + length);
    std::memcpy(m_pchData + old, text, length);
    SetLength(old + length);
}

void CString::Empty() {
    if (!IsShared()) std::free(Header());
    m_pchData = EmptyChars();
}

TCHAR CString::GetAt(int index) const {
    // Reading out of range gives 0 and SetAt ignores such an index; neither throws.
    if (index < 0 || index >= GetLength()) return 0;
    return m_pchData[index];
}

void CString::SetAt(int index, TCHAR ch) {
    if (index < 0 || index >= GetLength()) return;
    m_pchData[index] = ch;
}

// Stops at the first NUL, so bytes behind an embedded NUL do not count. Null compares like an
// empty text. The comparison operators below share these rules.
int CString::Compare(LPCTSTR text) const { return std::strcmp(m_pchData, text ? text : ""); }

int CString::CompareNoCase(LPCTSTR text) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pchData);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++a, ++b) {
        int ca = LowerByte(*a), cb = LowerByte(*b);
        // Unsigned bytes are compared after lowering, so bytes from 0x80 up sort behind ASCII
        // unless the locale maps them.
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength() - first); }

CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    int length = GetLength();
    if (first > length) first = length;
    // Compared with what is left instead of adding first and count, which could overflow. On a
    // text of length 5, Mid(3, 10) gives the last 2 characters and Mid(7) an empty text.
    if (count > length - first) count = length - first;
    return CString(m_pchData + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    int length = GetLength();
    if (count < 0) count = 0;
    if (count > length) count = length;
    return CString(m_pchData + length - count, count);
}

CString CString::SpanIncluding(LPCTSTR charSet) const {
    return Left(static_cast<int>(std::strspn(m_pchData, charSet ? charSet : "")));
}

CString CString::SpanExcluding(LPCTSTR charSet) const {
    return Left(static_cast<int>(std::strcspn(m_pchData, charSet ? charSet : "")));
}

void CString::MakeUpper() {
    // The shared empty text has length 0, so the loop does not write to it. The cast to unsigned
    // char is needed because tolower and toupper are undefined for negative values other than EOF.
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = static_cast<char>(UpperByte(static_cast<unsigned char>(m_pchData[i])));
}

void CString::MakeLower() {
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = static_cast<char>(LowerByte(static_cast<unsigned char>(m_pchData[i])));
}

void CString::MakeReverse() {
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        char t = m_pchData[i];
        m_pchData[i] = m_pchData[j];
        m_pchData[j] = t;
    }
}

int CString::Replace(TCHAR oldCh, TCHAR newCh) {
    int count = 0;
    if (oldCh == newCh) return 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] == oldCh) {
            m_pchData[i] = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
    int oldLength = SafeLength(oldText);
    if (oldLength == 0) return 0;
    // Most texts hold nothing to replace: no copies then.
    if (std::string_view(m_pchData, GetLength()).find(oldText) == std::string_view::npos) return 0;
    // Works on copies, so both arguments may point into this object's own buffer.
    std::string source(m_pchData, GetLength());
    std::string result;
    std::string replacement(newText ? newText : "");
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = source.find(oldText, pos);
        if (hit == std::string::npos) break;
        result.append(source, pos, hit - pos);
        result += replacement;
        // Continues behind the match, so matches do not overlap and inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" becomes "ba", count 1.
        pos = hit + oldLength;
        ++count;
    }
    if (count == 0) return 0;
    result.append(source, pos, std::string::npos);
    Assign(result.c_str(), static_cast<int>(result.size()));
    return count;
}

int CString::Remove(TCHAR ch) {
    // Packs the kept characters towards the front in place; out cannot overtake i.
    int out = 0, length = GetLength();
    for (int i = 0; i < length; ++i)
        if (m_pchData[i] != ch) m_pchData[out++] = m_pchData[i];
    int removed = length - out;
    if (removed) SetLength(out);
    return removed;
}

int CString::Insert(int index, TCHAR ch) {
    // A NUL character makes an empty text, so nothing is inserted.
    TCHAR text[2] = {ch, 0};
    return Insert(index, text);
}

int CString::Insert(int index, LPCTSTR text) {
    // Built in a separate string, so text may come from this object. An index outside the text is
    // moved to the nearer end.
    std::string value(m_pchData, GetLength());
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    value.insert(static_cast<size_t>(index), text ? text : "");
    Assign(value.c_str(), static_cast<int>(value.size()));
    return GetLength();
}

int CString::Delete(int index, int count) {
    int length = GetLength();
    if (index < 0) index = 0;
    if (count > 0 && index < length) {
        if (count > length - index) count = length - index;
        // The + 1 brings the NUL along. Deleting 2 at index 1 of "abcdef" moves the four bytes of
        // "def" and its NUL, giving "adef".
        std::memmove(m_pchData + index, m_pchData + index + count, length - index - count + 1);
        SetLength(length - count);
    }
    return GetLength();
}

void CString::TrimLeft() {
    int i = 0;
    while (i < GetLength() && std::isspace(static_cast<unsigned char>(m_pchData[i]))) ++i;
    Delete(0, i);
}

void CString::TrimLeft(TCHAR ch) {
    int i = 0;
    while (i < GetLength() && m_pchData[i] == ch) ++i;
    Delete(0, i);
}

void CString::TrimLeft(LPCTSTR targets) {
    Delete(0, static_cast<int>(std::strspn(m_pchData, targets ? targets : "")));
}

void CString::TrimRight() {
    int n = GetLength();
    while (n > 0 && std::isspace(static_cast<unsigned char>(m_pchData[n - 1]))) --n;
    if (n != GetLength()) SetLength(n);
}

void CString::TrimRight(TCHAR ch) {
    int n = GetLength();
    while (n > 0 && m_pchData[n - 1] == ch) --n;
    if (n != GetLength()) SetLength(n);
}

void CString::TrimRight(LPCTSTR targets) {
    // strchr also finds the terminator of targets, so the loop's last test keeps a NUL byte in the
    // text from counting as a target.
    int n = GetLength();
    while (n > 0 && targets && std::strchr(targets, m_pchData[n - 1]) && m_pchData[n - 1]) --n;
    if (n != GetLength()) SetLength(n);
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0) start = 0;
    // Searches the full length, embedded NULs included, whereas the text version stops at the
    // first NUL.
    if (start >= GetLength()) return -1;
    const char* hit = static_cast<const char*>(std::memchr(m_pchData + start, ch, GetLength() - start));
    return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::Find(LPCTSTR sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    // A start at the very end is allowed, so an empty search text is found there.
    if (start > GetLength()) return -1;
    const char* hit = FindCText(m_pchData + start, sub);
    return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::ReverseFind(TCHAR ch) const {
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch) return i;
    return -1;
}

int CString::FindOneOf(LPCTSTR charSet) const {
    if (!charSet || !*charSet) return -1;
    size_t n = std::strcspn(m_pchData, charSet);
    // strcspn returns the distance to the NUL when nothing matches, which is not below the length.
    return static_cast<int>(n) < GetLength() ? static_cast<int>(n) : -1;
}

void CString::FormatV(LPCTSTR format, va_list args) {
    // Most texts fit a buffer on the stack: formatted once.
    char small[256];
    va_list copy;
    // vsnprintf uses up its argument list, and a long text needs args for a second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format ? format : "", copy);
    va_end(copy);
    // A formatting error leaves the text empty, just like an empty result. A null format also ends
    // here, so the second pass does not meet one.
    if (needed <= 0) {
        Empty();
        return;
    }
    // needed leaves out the NUL: 255 characters still fit, 256 go to the heap buffer. Assign comes
    // after formatting, so the arguments may point into this object's text.
    if (needed < static_cast<int>(sizeof small)) {
        Assign(small, needed);
        return;
    }
    std::string buffer(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(&buffer[0], buffer.size(), format, args);
    Assign(buffer.c_str(), needed);
}

void CString::Format(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCTSTR format, ...) {
    // Formatted apart, so the arguments may refer to the text being extended.
    CString more;
    va_list args;
    va_start(args, format);
    more.FormatV(format, args);
    va_end(args);
    *this += more;
}

LPTSTR CString::GetBuffer(int minLength) {
    // Asking for less than the current length does not cut the text.
    if (minLength < GetLength()) minLength = GetLength();
    if (minLength <= 0) minLength = 1;  // a writable buffer, never the shared empty one
    Reserve(minLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int newLength) {
    if (IsShared()) return;
    // A negative length means counting up to the first NUL; the search is bounded by the capacity
    // in case the caller wrote none.
    if (newLength < 0) newLength = static_cast<int>(strnlen(m_pchData, Header()->capacity));
    if (newLength > Header()->capacity) newLength = Header()->capacity;
    SetLength(newLength);
}

LPTSTR CString::GetBufferSetLength(int newLength) {
    if (newLength < 0) newLength = 0;
    // Gives a buffer of its own even for length 0, so SetLength does not meet the shared block.
    GetBuffer(newLength);
    int old = GetLength();
    // New characters are zeroed, so the caller does not see leftover bytes; a shorter length cuts
    // the text.
    if (newLength > old) std::memset(m_pchData + old, 0, newLength - old);
    SetLength(newLength);
    return m_pchData;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCTSTR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCTSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, TCHAR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(TCHAR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, LPCTSTR b) { return a.Compare(b) != 0; }
bool operator!=(LPCTSTR a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
