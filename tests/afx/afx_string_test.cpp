/*
 * Checks CString as a text with a stored length: building, comparing, searching, cutting, editing,
 * formatting and direct buffer access. Two tests take their expected results from the C library
 * over many inputs instead of fixed values. Others hand a string a pointer into its own buffer, or
 * a text with a NUL inside, where freeing too early or stopping at the first NUL would show. The
 * last test assembles a string by hand and so depends on the memory layout of the class.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "afxstr.h"

TEST(CStringTest, BuildsAndComparesTexts) {
    CString a("hello");
    a += " world";
    EXPECT_EQ(a.GetLength(), 11);
    EXPECT_TRUE(a == "hello world");
    EXPECT_EQ(a.CompareNoCase("HELLO WORLD"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ(static_cast<LPCTSTR>(empty), "");
}

// Letter case is the C library's, byte for byte, ASCII or not.
TEST(CStringTest, CaseFollowsTheCLibrary) {
    // Starts at 1 because a 0 would make the text empty. The int counter keeps each value within 0
    // to 255, the range tolower and toupper accept, where a negative char would not be.
    for (int c = 1; c < 0x100; ++c) {
        const char one[] = {static_cast<char>(c), 0};
        const char lower[] = {static_cast<char>(std::tolower(c)), 0};
        const char upper[] = {static_cast<char>(std::toupper(c)), 0};
        CString text(one);
        text.MakeLower();
        EXPECT_STREQ(text, lower) << c;
        text = one;
        text.MakeUpper();
        EXPECT_STREQ(text, upper) << c;
        EXPECT_EQ(CString(one).CompareNoCase(lower), 0) << c;
        EXPECT_EQ(CString(upper).CompareNoCase(one), 0) << c;
    }
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_NE(CString("ab").CompareNoCase("a"), 0);
}

// A text is found where the C library's strstr finds it, from any start.
TEST(CStringTest, FindsTextsAsStrstrDoes) {
    // The explicit length 5 keeps the part behind the NUL. As strstr stops at a NUL, "cd" is not
    // found from 0, but is found at 3 when the search starts there.
    const CString texts[] = {CString("aaab"), CString("key=value=more"), CString("ab\0cd", 5), CString(""),
                             CString("|a|ab|abc|")};
    const char* const parts[] = {"", "a", "aab", "ab", "b", "cd", "=", "=more", "value=more!", "|abc|", "x"};
    for (const CString& text : texts) {
        for (const char* part : parts) {
            // Goes one past both ends: a negative start counts as 0, a start at the length matches
            // only the empty part, and a start beyond it matches nothing, not even that.
            for (int start = -1; start <= text.GetLength() + 1; ++start) {
                int expected = -1;
                if (start <= text.GetLength()) {
                    const char* from = text.GetString() + (start < 0 ? 0 : start);
                    const char* hit = std::strstr(from, part);
                    expected = hit ? static_cast<int>(hit - text.GetString()) : -1;
                }
                EXPECT_EQ(text.Find(part, start), expected) << text.GetString() << " / " << part << " @" << start;
            }
        }
    }
}

TEST(CStringTest, TakesATextFromItsOwnBuffer) {
    CString s("key=a fairly long value that needs its own buffer");
    // The source lies inside the buffer being replaced, so its characters must be moved or copied
    // before that buffer is overwritten or freed.
    s = s.GetString() + 4;
    EXPECT_EQ(s, "a fairly long value that needs its own buffer");
    s = static_cast<LPCTSTR>(s);
    EXPECT_EQ(s, "a fairly long value that needs its own buffer");
    CString shorter("ab");
    s = shorter;
    // A null pointer gives an empty text, and the string can be assigned to afterwards.
    s = static_cast<LPCTSTR>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s = "x";
    EXPECT_EQ(s, "x");
}

TEST(CStringTest, ExtractsParts) {
    CString s("key=value=more");
    EXPECT_EQ(s.Find('='), 3);
    EXPECT_EQ(s.Find('=', 4), 9);
    EXPECT_EQ(s.ReverseFind('='), 9);
    EXPECT_EQ(s.Left(3), "key");
    EXPECT_EQ(s.Mid(4), "value=more");
    EXPECT_EQ(s.Mid(4, 5), "value");
    EXPECT_EQ(s.Right(4), "more");
    // Positions and counts outside the 14 characters are clipped instead of failing: a start of 40
    // leaves nothing, a count of -2 acts as 0, and 100 takes the whole text.
    EXPECT_EQ(s.Mid(40), "");
    EXPECT_EQ(s.Left(-2), "");
    EXPECT_EQ(s.Right(100), s);
    EXPECT_EQ(s.Find("value"), 4);
    EXPECT_EQ(s.Find("absent"), -1);
    // The lowest position wins, whatever the order in the set: '=' stands at 3, 'v' at 4.
    EXPECT_EQ(s.FindOneOf("=v"), 3);
    EXPECT_EQ(CString("12ab").SpanIncluding("0123456789"), "12");
    EXPECT_EQ(CString("ab;cd").SpanExcluding(";"), "ab");
}

TEST(CStringTest, EditsInPlace) {
    CString s("  a.b.c  ");
    s.Trim();
    EXPECT_EQ(s, "a.b.c");
    EXPECT_EQ(s.Replace(".", "::"), 2);
    EXPECT_EQ(s, "a::b::c");
    // Remove counts characters, while Replace counts matches: the two "::" put in above are four
    // colons.
    EXPECT_EQ(s.Remove(':'), 4);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYbc");
    s.Delete(1, 2);
    EXPECT_EQ(s, "abc");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC");
    s.MakeReverse();
    EXPECT_EQ(s, "CBA");
    CString t("xxabcxx");
    t.TrimLeft('x');
    t.TrimRight("x");
    EXPECT_EQ(t, "abc");
}

TEST(CStringTest, ReplaceReadsTheWholeText) {
    CString absent("abc");
    EXPECT_EQ(absent.Replace("x", "y"), 0);
    EXPECT_EQ(absent, "abc");
    // The only match lies after a NUL inside the text.
    CString held("a\0b&", 4);
    // One character of four becomes five, hence the length of 8.
    EXPECT_EQ(held.Replace("&", "&amp;"), 1);
    EXPECT_EQ(held.GetLength(), 8);
    EXPECT_EQ(std::string(held.GetString(), 8), std::string("a\0b&amp;", 8));
}

TEST(CStringTest, FormatsLongTextsWhole) {
    CString s;
    s.Format("%d-%s", 42, "x");
    EXPECT_EQ(s, "42-x");
    CString big(std::string(5000, 'q').c_str());
    s.Format("[%s]", static_cast<LPCTSTR>(big));
    // 5000 characters and the two brackets.
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat("%03d", 7);
    EXPECT_EQ(s.Right(3), "007");
}

TEST(CStringTest, BufferAccessKeepsLength) {
    CString s;
    char* p = s.GetBuffer(16);
    std::strcpy(p, "device");
    // Without an argument the length is taken from the NUL that strcpy wrote; until then the
    // string does not know its new length.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 6);
    p = s.GetBufferSetLength(3);
    EXPECT_EQ(s, "dev");
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "de");
}

TEST(CStringTest, SelfAssignmentAndAliasing) {
    CString s("abc");
    s = s;
    EXPECT_EQ(s, "abc");
    // The appended text is the string's own buffer, which may move while it grows.
    s += s;
    EXPECT_EQ(s, "abcabc");
    s = static_cast<LPCTSTR>(s) + 3;  // a text inside its own buffer
    EXPECT_EQ(s, "abc");
    CString grown("abc");
    grown += static_cast<LPCTSTR>(grown) + 1;  // a part of itself, while the buffer grows
    EXPECT_EQ(grown, "abcbc");
    CString moved(std::move(s));
    EXPECT_EQ(moved, "abc");
}

// A text constructed by another module that uses the framework (a host
// record) starts out on that module's empty text, which is not ours to free.
TEST(CStringTest, EmptyTextOfAnotherModuleIsNeverFreed) {
    // Puts two ints directly in front of the characters, the place where the string looks for its
    // header.
    struct {
        int length = 0;
        int capacity = 0;
        char nul[4] = {0, 0, 0, 0};
    } otherModulesEmpty;
    // Raw storage, so no constructor runs and only the pointer to the characters is filled in. For
    // the same reason the destructor is called by hand at the end.
    alignas(CString) unsigned char storage[sizeof(CString)];
    char* chars = otherModulesEmpty.nul;
    std::memcpy(storage, &chars, sizeof chars);
    CString& text = *reinterpret_cast<CString*>(storage);
    EXPECT_TRUE(text.IsEmpty());
    text = "assigned";  // would free the foreign empty text if it counted as ours
    EXPECT_EQ(text, "assigned");
    text.~CString();
}
