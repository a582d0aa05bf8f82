// CString: the framework's 8-bit text class. One pointer wide, like the
// original, so records that embed texts keep their layout.
#pragma once

#include <cstdarg>
#include "afxtypes.h"

// Keeps a text as one pointer to its characters, with length and capacity in a Data record placed
// directly before them. Length queries read that record without a null test, so m_pchData must
// point just behind a valid record even when the text is empty. Conversions to LPCTSTR hand out
// the same pointer, which lets a CString go straight into Win32 calls that take a zero-terminated
// text.
class CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(LPCTSTR text);
    CString(LPCTSTR text, int length);
    CString(TCHAR ch, int repeat = 1);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(LPCTSTR text);
    CString& operator=(TCHAR ch);

    CString& operator+=(const CString& other);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(TCHAR ch);

    int GetLength() const { return Header()->length; }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty();

    TCHAR GetAt(int index) const;
    void SetAt(int index, TCHAR ch);
    TCHAR operator[](int index) const { return GetAt(index); }
    // The characters still belong to the string, and an edit may move them, so don't hold this
    // pointer across a change of the text.
    operator LPCTSTR() const { return m_pchData; }
    LPCTSTR GetString() const { return m_pchData; }

    int Compare(LPCTSTR text) const;
    int CompareNoCase(LPCTSTR text) const;
    // Same order as Compare; no locale rules are applied.
    int Collate(LPCTSTR text) const { return Compare(text); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    int Replace(TCHAR oldCh, TCHAR newCh);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(TCHAR ch);
    int Insert(int index, TCHAR ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    void TrimLeft();
    void TrimLeft(TCHAR ch);
    void TrimLeft(LPCTSTR targets);
    void TrimRight();
    void TrimRight(TCHAR ch);
    void TrimRight(LPCTSTR targets);
    void Trim() { TrimRight(); TrimLeft(); }

    int Find(TCHAR ch) const { return Find(ch, 0); }
    int Find(TCHAR ch, int start) const;
    int Find(LPCTSTR sub) const { return Find(sub, 0); }
    int Find(LPCTSTR sub, int start) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    void Format(LPCTSTR format, ...);
    void FormatV(LPCTSTR format, va_list args);
    void AppendFormat(LPCTSTR format, ...);

    LPTSTR GetBuffer(int minLength);
    // No text can have the length -1, so the default marks a call that gives no length.
    void ReleaseBuffer(int newLength = -1);
    LPTSTR GetBufferSetLength(int newLength);
    // Does nothing, so spare capacity stays reserved.
    void FreeExtra() {}

    // String-table texts of the current resource module (Win32 only).
    BOOL LoadString(UINT id);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, TCHAR b);
    friend CString operator+(TCHAR a, const CString& b);

private:
    struct Data {
        int length;
        int capacity;
        // The characters start right behind the record: with two 4-byte ints that is 8 bytes after
        // its start.
        TCHAR* chars() { return reinterpret_cast<TCHAR*>(this + 1); }
    };
    // The reverse of chars(): one Data back from the characters. It is valid just for a pointer
    // that chars() produced.
    Data* Header() const { return reinterpret_cast<Data*>(m_pchData) - 1; }
    void Assign(LPCTSTR text, int length);
    void Append(LPCTSTR text, int length);
    void Reserve(int capacity);   // keeps the text
    void SetLength(int length);
    bool IsShared() const;
    // An argument can lie inside this string's own buffer, as in s += s.GetString() + 1, and
    // growing the block would then move the source away.
    bool PointsIntoBuffer(LPCTSTR text) const;

    LPTSTR m_pchData;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

static_assert(sizeof(void*) != 4 || sizeof(CString) == 4, "CString is one pointer");
