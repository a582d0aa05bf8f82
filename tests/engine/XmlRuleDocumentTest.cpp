/*
 * Exercises CXmlRuleDocument and CFlatFileWriter with rule strings made of a type letter,
 * bracketed parameters and an element path. A test writes XML to the scratch folder, loads it into
 * the fixture's document, runs rules, and reads the result back through "e" rules or from the
 * written bytes. The document remembers its current rule, and parameter lookups, translations and
 * flat entries work on that rule, so some tests call FindPath only to set it. Values are escaped
 * by a separate call before saving, and flat output is read after its writer has been closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestFiles.h"
#include "XmlRuleDocument.h"

using namespace enginetest;

namespace {

// Each oddity serves a lookup case: "AB" tests letter case in filter values, the fourth inf has no
// id, wpa has no text, and SSID and ssidx would catch a lookup for ssid that ignored case or
// compared only the start of a name.
const char kSmallXml[] =
    "<root>\n"
    "    <wlan>\n"
    "        <inf id=\"1\"><ssid>g-band</ssid></inf>\n"
    "        <inf id=\"2\"><ssid>a-band</ssid><wpa /></inf>\n"
    "        <inf id=\"AB\"><ssid>letters</ssid></inf>\n"
    "        <inf name=\"7\"><ssid>named</ssid></inf>\n"
    "    </wlan>\n"
    "    <SSID>upper</SSID>\n"
    "    <ssidx>longer</ssidx>\n"
    "</root>\n";

// Tests that call SaveXmlFile read the result from the file they loaded, since saving takes no
// path and writes back there. Load may run several times in one test, and each run replaces the
// document's content.
class XmlRuleDocumentTest : public ScratchTest {
protected:
    // Loads the text into m_doc from a scratch file.
    void Load(const char* xml, const char* name = "doc.xml") {
        WriteBytes(FsPath(name), xml);
        // A failed ASSERT leaves only Load, not the calling test, which then goes on with the
        // document as it is.
        ASSERT_TRUE(m_doc.LoadXmlFile(Path(name)));
    }
    // The text of the element a rule reads, "<none>" when it reads nothing.
    std::string Read(const char* rule) {
        CString name, value;
        // Separates an element without text from a missing one: GetRuleValue returns true for both
        // kinds of existing element, and only this flag tells whether there was a text.
        bool hasValue = false;
        if (!m_doc.GetRuleValue(rule, name, value, &hasValue)) return "<none>";
        return hasValue ? std::string(value) : "<no text>";
    }

    CXmlRuleDocument m_doc;
};

struct PathCase {
    const char* rule;
    const char* expected;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in that base a second time.
class FindPathTest : public XmlRuleDocumentTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FindPathTest, ReadsTheAddressedElement) {
    Load(kSmallXml);
    EXPECT_EQ(GetParam().expected, Read(GetParam().rule)) << GetParam().rule;
}

// A filter that matches nothing does not fall back to the bare name: id=3 finds nothing although
// four inf elements exist. With name=7 the first three are passed over for want of the attribute,
// and the fourth is taken. The path "in" shows that the start of a name is no match.
INSTANTIATE_TEST_SUITE_P(Paths, FindPathTest, ::testing::Values(
    PathCase{"e:<wlan><inf[id=2]><ssid>", "a-band"},
    PathCase{"e:[FFN=AWS_80211a_SSID]:<wlan><inf[id=2]><ssid>", "a-band"},
    PathCase{"e:<wlan><inf[id=ab]><ssid>", "letters"},        // filter values ignore case
    PathCase{"e:<wlan><inf><ssid>", "g-band"},                // no filter: first by name
    PathCase{"e:<wlan><inf[id=]><ssid>", "g-band"},           // empty value: by name alone
    PathCase{"e:<wlan><inf[=2]><ssid>", "g-band"},            // empty name: by name alone
    PathCase{"e:<wlan><inf[name=7]><ssid>", "named"},         // others lack the attribute
    PathCase{"e:<wlan><inf[id=3]><ssid>", "<none>"},
    PathCase{"e:<ssid>", "<none>"},                           // names are compared exactly
    PathCase{"e:<SSID>", "upper"},
    PathCase{"e:<wlan><in>", "<none>"},
    PathCase{"e:<wlan><inf[id=2]><wpa>", "<no text>"},
    PathCase{"e:<wlan><inf[id=2]><ssid><", "a-band"},         // a trailing "<" ends the path
    PathCase{"e:<wlan><inf[id=2]><ssid><>", "a-band"}));      // so does an empty name

TEST_F(XmlRuleDocumentTest, RuleWithoutPathAddressesTheRoot) {
    Load(kSmallXml);
    CString name, value;
    // The value of an "e" rule comes with the element's tag name, which is how the test sees that
    // the root was addressed. Write rules without a path are refused instead, see
    // RulesThatCannotWriteSayIt.
    ASSERT_TRUE(m_doc.GetRuleValue("e:", name, value));
    EXPECT_STREQ("root", name);
    EXPECT_STREQ("root", m_doc.GetRootName());
}

TEST_F(XmlRuleDocumentTest, DocumentWithoutRootFindsNothing) {
    EXPECT_EQ(nullptr, m_doc.FindPath("e:<wlan>"));
    EXPECT_EQ(nullptr, m_doc.FindOrCreatePath("m:[VAL=1]:<wlan>"));
    EXPECT_FALSE(m_doc.ApplyRule("m:[VAL=1]:<wlan>", true));
    EXPECT_STREQ("", m_doc.GetRootName());
    // EscapeXmlValues reports failure as 1 and success as 0, the reverse of the bool methods
    // around it, so its result must not be tested as if it were a bool.
    EXPECT_EQ(1, m_doc.EscapeXmlValues());
}

TEST_F(XmlRuleDocumentTest, TextsKeepTheirBlanks) {
    // TinyXML condenses white space by default, which would turn this text into "two blanks".
    Load("<r><ssid>  two  blanks </ssid></r>");
    EXPECT_EQ("  two  blanks ", Read("e:<ssid>"));
}

// A declaration the parser would read otherwise ("wencoding" names no
// encoding for it): the text is read in the encoding it was checked in.
TEST_F(XmlRuleDocumentTest, TheParserReadsTheEncodingTheChecksJudged) {
    Load("<?xml version=\"1.0\" wencoding=\"ISO-8859-1\"?><r><name>Caf\xE9</name></r>");
    EXPECT_EQ("Caf\xE9", Read("e:<name>"));
    // Checked as Latin-1, a lead byte cut off at the end is one character.
    Load("<?xml version=\"1.0\" wencoding=\"ISO-8859-1\"?><r><name>Caf\xCE</name></r>\n\xCE");
    // In UTF-8, CE opens a two-byte character and would claim the byte behind it: the start of the
    // end tag in the first place, and nothing at all at the end of the file.
    EXPECT_EQ("Caf\xCE", Read("e:<name>"));
}

TEST_F(XmlRuleDocumentTest, AttributeRulesReadTheNamedAttribute) {
    Load(kSmallXml);
    CString name, value;
    bool hasValue = false;
    ASSERT_TRUE(m_doc.GetRuleValue("a:[ARR=id]:<wlan><inf[id=ab]>", name, value, &hasValue));
    EXPECT_STREQ("id", name);
    // The value is the document's spelling, not the filter's "ab" that found the element.
    EXPECT_STREQ("AB", value);
    EXPECT_TRUE(hasValue);
    // The element exists but has no such attribute: the call still succeeds, and only hasValue
    // tells the difference.
    ASSERT_TRUE(m_doc.GetRuleValue("a:[ARR=mode]:<wlan><inf[id=ab]>", name, value, &hasValue));
    EXPECT_FALSE(hasValue);
    // Reading is for "e" and "a" rules. A write rule is turned down even though its path exists.
    EXPECT_FALSE(m_doc.GetRuleValue("m:[VAL=1]:<wlan>", name, value));
}

TEST(XmlRuleTypeTest, TypeIsTheLetterBeforeTheFirstColon) {
    EXPECT_EQ('e', CXmlRuleDocument::GetRuleType("e:<wlan>"));
    // The colons inside VAL do no harm, because only the first colon of the rule counts.
    EXPECT_EQ('m', CXmlRuleDocument::GetRuleType("m:[VAL=00:00:00:00:00:00]:<acl>"));
    EXPECT_EQ('n', CXmlRuleDocument::GetRuleType("n:[ARR=id]:[VAL=1]:<a>"));
    // Zero stands for "no type", both when nothing precedes the first colon and when there is no
    // colon.
    EXPECT_EQ(0, CXmlRuleDocument::GetRuleType(":<a>"));
    EXPECT_EQ(0, CXmlRuleDocument::GetRuleType("<a>"));
}

struct ParamCase {
    const char* rule;
    const char* tag;
    const char* expected;  // nullptr: not found
};

class RuleParamTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(RuleParamTest, FindsParametersBeforeThePath) {
    CXmlRuleDocument doc;
    // Nothing is loaded, so the lookup itself fails. The rule is kept all the same, and
    // GetRuleParam takes no rule of its own but searches this one.
    doc.FindPath(GetParam().rule);  // makes it the current rule
    CString value;
    bool found = doc.GetRuleParam(GetParam().tag, value);
    // A null expectation means the parameter is absent, while "" means it is there with an empty
    // value, as in the FFN= row.
    if (!GetParam().expected) {
        EXPECT_FALSE(found) << GetParam().rule;
    } else {
        ASSERT_TRUE(found) << GetParam().rule;
        EXPECT_STREQ(GetParam().expected, value);
    }
}

// A "]" ends a parameter, so a value spells it as the mend entity: the row with two of them reads
// back as "a]b]". A tag must match whole, which is why FFNX does not answer for FFN, and the order
// of the parameters does not matter.
INSTANTIATE_TEST_SUITE_P(Params, RuleParamTest, ::testing::Values(
    ParamCase{"e:[FFN=SYS_Mask]:<wan><rg>", "FFN", "SYS_Mask"},
    ParamCase{"m:[VAL=Disable]:[FFN=BW_RuleType]:[RRL=|0=Disable|]:<tc>", "RRL", "|0=Disable|"},
    ParamCase{"m:[VAL=Disable]:[FFN=BW_RuleType]:[RRL=|0=Disable|]:<tc>", "VAL", "Disable"},
    ParamCase{"m:[VAL=a&mend;b&mend;]:<x>", "VAL", "a]b]"},
    ParamCase{"m:[VAL=00:00:00:00:00:00]:<acl>", "VAL", "00:00:00:00:00:00"},
    ParamCase{"a:[ARR=id]:<x>", "ARR", "id"},
    ParamCase{"e:[PRE=Pre_]:<x>", "PRE", "Pre_"},
    ParamCase{"e:[FFN=]:<x>", "FFN", ""},
    ParamCase{"e:<x>", "FFN", nullptr},
    ParamCase{"e:[FFNX=1]:<x>", "FFN", nullptr},
    ParamCase{"e:[FFN=open:<x>", "FFN", nullptr},             // no "]"
    ParamCase{"e:[FFN=a<b]:<x>", "FFN", nullptr},            // "<" before the "]"
    ParamCase{"e:[FFN=key]:", "FFN", nullptr},                // no path behind it
    ParamCase{"e:<a[FFN=x]>", "FFN", nullptr}));

struct RrlCase {
    const char* list;
    RrlDirection direction;
    const char* value;
    const char* expected;  // nullptr: no translation
};

class TranslateRrlTest : public ::testing::TestWithParam<RrlCase> {};

TEST_P(TranslateRrlTest, TranslatesByDirection) {
    CXmlRuleDocument doc;
    // The list is placed inside a bracketed parameter, so a case may not contain "]" or "<", which
    // would end the parameter early or hide it.
    CString rule = CString("e:[FFN=k]:[RRL=") + GetParam().list + "]:<x>";
    doc.FindPath(rule);
    CString result;
    bool translated = doc.TranslateRrl(GetParam().value, result, GetParam().direction);
    if (!GetParam().expected) {
        EXPECT_FALSE(translated);
    } else {
        ASSERT_TRUE(translated) << GetParam().value;
        EXPECT_STREQ(GetParam().expected, result);
    }
}

const char kInv[] = "|1=Disable|0=Enable|";
// Here and in kRssi some texts stand on both sides of the list, such as 6 in 0=6 and in 6=48, so
// that the order in which the sides are searched shows in the result.
const char kDataRate5[] = "|0=6|1=9|2=12|3=18|4=24|5=36|6=48|7=54|31=Auto|";
const char kRssi[] = "|10=1|20=2|30=3|40=4|50=5|60=6|70=7|80=8|90=9|100=10|";

// The side named by the direction is searched through the whole list before the other side gets a
// turn. Reading "6" with kDataRate5 finds 6=48 on the left and gives 48; testing both sides pair
// by pair would stop at 0=6 and give 0. Writing "10" with kRssi finds 100=10 on the right and
// gives 100, not the 1 of the first pair. Reading "1" there has no left match, so the right side
// of 10=1 gives 10.
INSTANTIATE_TEST_SUITE_P(Lists, TranslateRrlTest, ::testing::Values(
    RrlCase{kInv, RRL_FROM_XML, "1", "Disable"},
    RrlCase{kInv, RRL_TO_XML, "Enable", "0"},
    RrlCase{kInv, RRL_TO_XML, "enable", "0"},
    RrlCase{kInv, RRL_TO_XML, "disable", "1"},
    RrlCase{kInv, RRL_FROM_XML, "Enable", "0"},       // other side when no x matches
    RrlCase{kInv, RRL_TO_XML, "1", "Disable"},        // other side when no y matches
    RrlCase{kInv, RRL_FROM_XML, "2", nullptr},
    RrlCase{kDataRate5, RRL_FROM_XML, "6", "48"},     // x first, not the pair 0=6
    RrlCase{kDataRate5, RRL_TO_XML, "48", "6"},
    RrlCase{kDataRate5, RRL_TO_XML, "6", "0"},
    RrlCase{kDataRate5, RRL_FROM_XML, "31", "Auto"},
    RrlCase{kRssi, RRL_TO_XML, "10", "100"},          // y first, not the pair 10=1
    RrlCase{kRssi, RRL_FROM_XML, "10", "1"},
    RrlCase{kRssi, RRL_FROM_XML, "1", "10"},          // a whole text matches, not its start
    RrlCase{"|1=A|broken|2=B|", RRL_FROM_XML, "2", nullptr},  // a pair without "=" ends the list
    RrlCase{"|1=A|broken|2=B|", RRL_TO_XML, "a", "1"},
    RrlCase{"", RRL_FROM_XML, "1", nullptr}));

TEST(TranslateRrlWithoutListTest, RuleWithoutRrlHasNoTranslation) {
    CXmlRuleDocument doc;
    doc.FindPath("e:[FFN=SYS_Mask]:<wan>");
    CString result;
    // A rule without a list gives false instead of passing the value through, so the caller has to
    // choose what to use then.
    EXPECT_FALSE(doc.TranslateRrl("1", result, RRL_FROM_XML));
}

TEST_F(XmlRuleDocumentTest, ApplyRuleCreatesMissingPathWithItsAttribute) {
    Load(kSmallXml);
    const char rule[] = "m:[VAL=6]:<wlan><inf[id=9]><channel>";
    // The second argument allows creation. Without it a missing path makes the rule fail and
    // leaves the tree as it was, which the read below confirms.
    EXPECT_FALSE(m_doc.ApplyRule(rule, false));
    EXPECT_EQ("<none>", Read("e:<wlan><inf[id=9]><channel>"));

    ASSERT_TRUE(m_doc.ApplyRule(rule, true));
    TiXmlElement* wlan = m_doc.FindPath("e:<wlan>");
    ASSERT_NE(nullptr, wlan);
    // The new inf goes behind the loaded ones, so a path without a filter still finds the same
    // first inf as before. Its id comes from the filter in the path.
    const TiXmlElement* created = wlan->LastChild()->ToElement();
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ("inf", created->Value());
    EXPECT_STREQ("9", created->Attribute("id"));
    EXPECT_EQ("6", Read("e:<wlan><inf[id=9]><channel>"));
}

struct WriteCase {
    const char* rule;
    const char* readRule;
    const char* expected;
};

class ApplyRuleTest : public XmlRuleDocumentTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ApplyRuleTest, WritesTheValue) {
    // Element b has a child but no text of its own, so a value written to it must be added beside
    // c and not replace it.
    Load("<r><a>old</a><b id=\"1\"><c>kept</c></b><w><e>x</e></w></r>");
    ASSERT_TRUE(m_doc.ApplyRule(GetParam().rule, true)) << GetParam().rule;
    EXPECT_EQ(GetParam().expected, Read(GetParam().readRule)) << GetParam().rule;
}

// Writing translates from the right side of the list to the left: Enable becomes 0 through
// 0=Enable, and 10 becomes 100 through 100=10. A rule without VAL still counts as a success,
// although the old text stays.
INSTANTIATE_TEST_SUITE_P(Writes, ApplyRuleTest, ::testing::Values(
    WriteCase{"m:[VAL=new]:<a>", "e:<a>", "new"},
    WriteCase{"m:[VAL=a&mend;b]:<a>", "e:<a>", "a]b"},
    WriteCase{"m:[VAL=Enable]:[RRL=|1=Disable|0=Enable|]:<a>", "e:<a>", "0"},
    WriteCase{"m:[VAL=10]:[RRL=|10=1|20=2|100=10|]:<a>", "e:<a>", "100"},
    WriteCase{"m:[VAL=7]:<b[id=1]>", "e:<b[id=1]>", "7"},     // text goes before child elements
    WriteCase{"m:[VAL=7]:<b[id=1]>", "e:<b[id=1]><c>", "kept"},
    WriteCase{"m:[FFN=k]:<a>", "e:<a>", "old"},               // no VAL: nothing written
    WriteCase{"n:[ARR=mode]:[VAL=2]:<b[id=1]>", "a:[ARR=mode]:<b[id=1]>", "2"}));

TEST_F(XmlRuleDocumentTest, RulesThatCannotWriteSayIt) {
    const char kXml[] = "<r><a>old</a><b id=\"1\"><c>kept</c></b></r>";
    const char* const rules[] = {
        "m:[VAL=x]:",                        // no path: would be the root
        "n:[ARR=mode]:[VAL=2]:",
        "n:[VAL=2]:<b[id=1]>",               // no attribute named
        "n:[ARR=1st]:[VAL=2]:<b[id=1]>",     // attribute names are XML names
        "n:[ARR=a b]:[VAL=2]:<b[id=1]>",
        "n:[ARR=a\"b]:[VAL=2]:<b[id=1]>",
        "m:[VAL=x]:<a b>",                   // so are element names
        "m:[VAL=x]:<a><1x>",
        "m:[VAL=x]:<b[i d=1]><c>",           // and filter names
        "m:[VAL=x]:<new&elem>",
    };
    // The yardstick is the document after a plain save, not kXml itself, so that a layout chosen
    // by the writer does not count as a change.
    Load(kXml);
    ASSERT_TRUE(m_doc.SaveXmlFile());
    const std::string unchanged = ReadBytes(FsPath("doc.xml"));
    for (const char* rule : rules) {
        SCOPED_TRACE(rule);
        // A fresh load for each rule keeps a partial write by one rule from showing up under the
        // next.
        Load(kXml);
        // Creation is allowed here, so a refusal can only come from the rule itself. Where just a
        // later step is bad, as in the path from a to 1x, the good steps before it must leave no
        // trace either.
        EXPECT_FALSE(m_doc.ApplyRule(rule, true));
        ASSERT_TRUE(m_doc.SaveXmlFile());
        EXPECT_EQ(unchanged, ReadBytes(FsPath("doc.xml"))) << "nothing written";
    }
}

TEST_F(XmlRuleDocumentTest, ReadRulesAreNotApplied) {
    Load("<r><a>old</a></r>");
    // The type letter decides, not the presence of VAL.
    EXPECT_FALSE(m_doc.ApplyRule("e:[VAL=new]:<a>", true));
    EXPECT_EQ("old", Read("e:<a>"));
}

TEST_F(XmlRuleDocumentTest, RemoveChildrenTakesOnlyThatName) {
    Load("<r><acl><mode>1</mode><mac id=\"1\">m1</mac><mac id=\"2\">m2</mac><x>y</x><mac>m3</mac></acl></r>");
    // Elements with an id, without one, and behind a sibling of another name must all go. Stopping
    // at the first other name would leave m3.
    m_doc.RemoveMacChildren("e:<acl>");
    EXPECT_EQ("<none>", Read("e:<acl><mac>"));
    EXPECT_EQ("1", Read("e:<acl><mode>"));
    EXPECT_EQ("y", Read("e:<acl><x>"));
    m_doc.RemoveChildren("e:<missing>", "mac");  // nothing addressed: nothing happens
}

// With the lookup cache on, every lookup finds what it finds without it,
// whatever the rule before shared with it; a change turns the cache off.
TEST_F(XmlRuleDocumentTest, CachedLookupsFindWhatUncachedOnesFind) {
    // The order matters, because a cached lookup may build on the rule before it. Neighbours share
    // the wlan step and differ in the filter, failed lookups stand between good ones, and the id=2
    // path returns after other paths have been read.
    const char* const kRules[] = {
        "e:<wlan><inf[id=2]><ssid>", "e:<wlan><inf[id=1]><ssid>", "e:<wlan><inf[id=AB]><ssid>",
        "e:<wlan><inf[id=ab]><ssid>", "e:<wlan><inf[name=7]><ssid>", "e:<wlan><inf><ssid>",
        "e:<wlan><inf[id=3]><ssid>", "e:<wlan><inf[id=2]><wpa>", "e:<SSID>", "e:<ssidx>",
        "e:<wlan><inf[id=2]><ssid>", "e:<wlan><bad name><ssid>", "e:<wlan><inf[id=2]><ssid>"};
    Load(kSmallXml);
    std::vector<std::string> uncached;
    for (const char* rule : kRules) uncached.push_back(Read(rule));
    m_doc.CacheLookups(true);
    for (size_t i = 0; i < sizeof kRules / sizeof kRules[0]; ++i) EXPECT_EQ(uncached[i], Read(kRules[i])) << kRules[i];

    // A rule that creates its path ends the cache: later reads see the change.
    EXPECT_EQ("<none>", Read("e:<wlan><inf[id=3]><ssid>"));
    ASSERT_TRUE(m_doc.ApplyRule("m:[VAL=new]:<wlan><inf[id=3]><ssid>", true));
    EXPECT_EQ("new", Read("e:<wlan><inf[id=3]><ssid>"));
    // The write turned the cache off, so it is switched on again. The read that follows then looks
    // up an element which RemoveChildren deletes, and a cache kept past that point would refer to
    // an element that is gone.
    m_doc.CacheLookups(true);
    EXPECT_EQ("a-band", Read("e:<wlan><inf[id=2]><ssid>"));
    m_doc.RemoveChildren("e:<wlan>", "inf");
    EXPECT_EQ("<none>", Read("e:<wlan><inf[id=2]><ssid>"));
}

// Among siblings the cached lookup takes the first match in document
// order, as the walk does: duplicates, letter case, children without the
// attribute, other names and attribute names in another case; also behind
// enough other siblings that the lookup indexes them instead of walking.
TEST_F(XmlRuleDocumentTest, CachedLookupsAmongSiblingsFindTheFirstMatch) {
    for (int others : {0, 40, 100}) {
        std::string padding;
        // The padding has the id that is looked for but another name, so an index that went by the
        // id alone would return a pad instead of the mac.
        for (int i = 0; i < others; ++i) padding += "<pad id=\"2\">p</pad>";
        Load(("<r><acl>" + padding + "<mac id=\"1\">a</mac><x id=\"2\">x</x><mac>no id</mac><mac id=\"2\">b</mac>"
             "<mac id=\"2\">second 2</mac><mac id=\"Ab\">c</mac><mac ID=\"3\">upper attribute</mac>"
             "<mac id=\"aB\">d</mac></acl></r>").c_str());
        // Two elements match id=2 and two match id=AB without regard to case; the earlier one
        // wins, giving "b" and "c". The name of the attribute keeps its case: id=3 finds nothing,
        // though ID=3 does.
        const struct {
            const char* rule;
            const char* expected;
        } cases[] = {
            {"e:<acl><mac[id=2]>", "b"},    {"e:<acl><mac[id=AB]>", "c"}, {"e:<acl><mac[id=ab]>", "c"},
            {"e:<acl><mac[id=3]>", "<none>"}, {"e:<acl><mac>", "a"},       {"e:<acl><mac[id=]>", "a"},
            {"e:<acl><x[id=2]>", "x"},      {"e:<acl><mac[id=9]>", "<none>"}, {"e:<acl><mac[ID=3]>", "upper attribute"},
            {"e:<acl><mac[id=1]>", "a"},
        };
        for (const auto& c : cases) EXPECT_EQ(c.expected, Read(c.rule)) << "uncached " << c.rule << " after " << others;
        m_doc.CacheLookups(true);
        for (const auto& c : cases) EXPECT_EQ(c.expected, Read(c.rule)) << "cached " << c.rule << " after " << others;
        // Going backwards gives each lookup another predecessor than in the forward pass. The
        // index is unsigned, so it is tested before it is decremented and the loop ends after row
        // 0.
        for (size_t i = sizeof cases / sizeof cases[0]; i-- > 0;)
            EXPECT_EQ(cases[i].expected, Read(cases[i].rule)) << cases[i].rule << " after " << others;
        EXPECT_EQ(others ? "p" : "<none>", Read("e:<acl><pad[id=2]>"));
    }
}

class FlatExportTest : public XmlRuleDocumentTest {
protected:
    // The flat file holds every line once the document closes it.
    std::string Flat() {
        // Closing comes first because lines may still sit in the writer's buffer. Call this after
        // the last entry, since a closed writer takes no more.
        EXPECT_TRUE(m_doc.CloseFlatFile());
        return ReadBytes(FsPath("flat.txt"));
    }
};

TEST_F(FlatExportTest, PutFlatEntryWritesUnderTheCallersKeyAfterAFailedLookup) {
    WriteBytes(FsPath("dev.xml"), kSmallXml);
    // With no rules given, ExportRules only loads the XML and opens the flat file, which stays
    // open for the entries that follow.
    ASSERT_EQ(1, m_doc.ExportRules(Path("dev.xml"), Path("flat.txt"), nullptr, 0));
    // The failed lookup still becomes the current rule. It has neither FFN nor PRE, so the entry
    // below keeps the key passed by the caller.
    EXPECT_EQ(nullptr, m_doc.FindPath("e:<wlan><inf[id=1]><acl><mac[id=3]>"));
    ASSERT_TRUE(m_doc.PutFlatEntry("Flt_80211g_filter_mac_add3", "00:11:22:33:44:03"));
    EXPECT_EQ("Flt_80211g_filter_mac_add3=00:11:22:33:44:03\r\n", Flat());
}

TEST_F(FlatExportTest, KeyIsFfnThenPrefixThenName) {
    WriteBytes(FsPath("dev.xml"), kSmallXml);
    ASSERT_EQ(1, m_doc.ExportRules(Path("dev.xml"), Path("flat.txt"), nullptr, 0));
    // FFN wins over PRE in the first row. Without FFN the key is the prefix and the element name,
    // P_ and ssid. "upper" is not in the list of its row and is written untranslated. An element
    // without text gives an empty value, while a missing element gives no line at all.
    const char* const rules[] = {
        "e:[FFN=AWS_80211a_SSID]:[PRE=P_]:<wlan><inf[id=2]><ssid>",
        "e:[PRE=P_]:<wlan><inf[id=2]><ssid>",
        "e:[PRE=]:<wlan><inf[id=1]><ssid>",
        "e:[FFN=Status]:[RRL=|1=Disable|0=Enable|]:<SSID>",
        "e:[FFN=Empty]:<wlan><inf[id=2]><wpa>",
        "e:[FFN=Missing]:<wlan><inf[id=5]>",
    };
    for (const char* rule : rules) m_doc.ExportRule(rule);
    // The element x does not exist, but the rule's FFN replaces the key "ignored" and its list
    // turns 0 into Enable. A null value is written as an empty one.
    m_doc.FindPath("e:[FFN=Translated]:[RRL=|1=Disable|0=Enable|]:<x>");
    m_doc.PutFlatEntry("ignored", "0");
    m_doc.PutFlatEntry("ignored", nullptr);
    EXPECT_EQ("AWS_80211a_SSID=a-band\r\n"
              "P_ssid=a-band\r\n"
              "ssid=g-band\r\n"
              "Status=upper\r\n"
              "Empty=\r\n"
              "Translated=Enable\r\n"
              "Translated=\r\n",
              Flat());
}

TEST_F(FlatExportTest, ExportRulesPassesOverRows26And46) {
    WriteBytes(FsPath("dev.xml"), "<r><v>x</v></r>");
    std::vector<std::string> texts;
    for (int i = 0; i < 48; ++i) texts.push_back("e:[FFN=K" + std::to_string(i) + "]:<v>");
    std::vector<const char*> rules;
    // The pointers are taken only after texts is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    for (auto& t : texts) rules.push_back(t.c_str());
    ASSERT_EQ(1, m_doc.ExportRules(Path("dev.xml"), Path("flat.txt"), rules.data(), 48));
    std::string flat = Flat();
    // Rows count from 0, so K26 is the 27th rule. Finding the neighbours back to back shows that a
    // skipped row leaves no empty line either.
    EXPECT_NE(std::string::npos, flat.find("K25=x\r\nK27=x\r\n"));
    EXPECT_NE(std::string::npos, flat.find("K45=x\r\nK47=x\r\n"));
    EXPECT_EQ(std::string::npos, flat.find("K26="));
    EXPECT_EQ(std::string::npos, flat.find("K46="));
}

TEST_F(FlatExportTest, ExportRulesFailsWhenTheFlatFileCannotBeCreated) {
    WriteBytes(FsPath("dev.xml"), kSmallXml);
    // The XML is good, so the failure comes from the flat path alone. No flat file is open
    // afterwards, and the next entry is refused.
    EXPECT_EQ(0, m_doc.ExportRules(Path("dev.xml"), Path("no/such/folder/flat.txt"), nullptr, 0));
    EXPECT_FALSE(m_doc.PutFlatEntry("k", "v"));
}

class SaveTest : public XmlRuleDocumentTest {
protected:
    std::string SaveAndRead() {
        // Saving writes the values as they stand, so this call has to come before it, and just
        // once for each load.
        EXPECT_EQ(0, m_doc.EscapeXmlValues());
        EXPECT_TRUE(m_doc.SaveXmlFile());
        return ReadBytes(FsPath("doc.xml"));
    }
};

TEST_F(SaveTest, ValuesAreWrittenEscapedOnce) {
    // Loading decodes the entities and EscapeXmlValues encodes them again. An ampersand that was
    // escaped twice would show up as one of the two doubled forms searched for below.
    Load("<r ver=\"a&amp;b\"><s q=\"say &quot;hi&quot; &amp; &lt;go&gt;\">x &lt; y &amp; z</s><t>it's</t></r>");
    std::string saved = SaveAndRead();
    EXPECT_NE(std::string::npos, saved.find("<s q=\"say &quot;hi&quot; &amp; &lt;go&gt;\">x &lt; y &amp; z</s>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<t>it&apos;s</t>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<r ver=\"a&amp;b\">")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("&amp;amp;")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("&amp;lt;")) << saved;

    CXmlRuleDocument again;
    ASSERT_TRUE(again.LoadXmlFile(Path("doc.xml")));
    CString name, value;
    ASSERT_TRUE(again.GetRuleValue("e:<s>", name, value));
    EXPECT_STREQ("x < y & z", value);
}

TEST_F(SaveTest, ValuesAreCutAtTheirFirstLineBreak) {
    Load("<r><two>first\nsecond</two><a v=\"x&#x0A;y\" /></r>");
    // The cut applies to a raw line break, to a character reference in the loaded attribute and to
    // one that arrives in a rule's value. What follows the break is lost in the saved file.
    ASSERT_TRUE(m_doc.ApplyRule("m:[VAL=left&#x0A;right]:<lit>", true));
    std::string saved = SaveAndRead();
    EXPECT_NE(std::string::npos, saved.find("<two>first</two>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<a v=\"x\" />")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<lit>left</lit>")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("second")) << saved;
}

TEST_F(SaveTest, TextNextToChildElementsSurvivesAReload) {
    Load("<r>\n  <wepkey id=\"1\">12345<keyformat>2</keyformat>\n  <keylength>64</keylength></wepkey>\n</r>");
    // The engine's order: escape what was loaded, then write values that
    // come escaped already.
    ASSERT_EQ(0, m_doc.EscapeXmlValues());
    // The value is already in its escaped form, which is why it is written after the escaping step
    // and reads back with a plain ampersand. Creation stays off because the element exists; its
    // old text 12345 is replaced and its child elements remain.
    ASSERT_TRUE(m_doc.ApplyRule("m:[VAL=abc&amp;d]:<wepkey[id=1]>", false));
    ASSERT_TRUE(m_doc.SaveXmlFile());
    CXmlRuleDocument again;
    ASSERT_TRUE(again.LoadXmlFile(Path("doc.xml")));
    CString name, value;
    ASSERT_TRUE(again.GetRuleValue("e:<wepkey[id=1]>", name, value));
    EXPECT_STREQ("abc&d", value);
    ASSERT_TRUE(again.GetRuleValue("e:<wepkey[id=1]><keylength>", name, value));
    EXPECT_STREQ("64", value);
}

TEST_F(SaveTest, FailedSaveLeavesNoWorkFile) {
    Load("<r><a>1</a></r>", "doc.xml");
    // The file must go before a folder can take its name. The document is already in memory, so
    // only the final replacement can fail, and the listing then shows that no work file was left
    // beside the target.
    fs::remove(FsPath("doc.xml"));
    fs::create_directory(FsPath("doc.xml"));  // the target cannot be replaced now
    EXPECT_FALSE(m_doc.SaveXmlFile());
    EXPECT_EQ("doc.xml", Listing());
}

TEST_F(SaveTest, UnloadedDocumentCannotBeSaved) { EXPECT_FALSE(m_doc.SaveXmlFile()); }

class FlatFileWriterTest : public ScratchTest {};

TEST_F(FlatFileWriterTest, ModesCreateUpdateOrFail) {
    CFlatFileWriter writer;
    EXPECT_FALSE(writer.Open(Path("f.txt"), CFlatFileWriter::MODE_UPDATE));  // must exist
    // A mode other than the two named ones is refused, and after a failed Open the writer takes no
    // entries.
    EXPECT_FALSE(writer.Open(Path("f.txt"), 2));
    EXPECT_FALSE(writer.AppendEntry("k", "v"));

    ASSERT_TRUE(writer.Open(Path("f.txt"), CFlatFileWriter::MODE_CREATE));
    ASSERT_TRUE(writer.AppendEntry("a", "1"));
    writer.Close();
    ASSERT_TRUE(writer.Open(Path("f.txt"), CFlatFileWriter::MODE_UPDATE));
    ASSERT_TRUE(writer.AppendEntry("b", ""));
    writer.Close();
    EXPECT_EQ("a=1\r\nb=\r\n", ReadBytes(FsPath("f.txt")));

    // Creating over an existing file empties it even when no entry follows.
    ASSERT_TRUE(writer.Open(Path("f.txt"), CFlatFileWriter::MODE_CREATE));
    writer.Close();
    EXPECT_EQ("", ReadBytes(FsPath("f.txt")));
}

TEST_F(FlatFileWriterTest, BufferedLinesArriveInOrderPastTheBufferAndAfterWhatWasThere) {
    WriteBytes(FsPath("f.txt"), "old=1\r\n");
    CFlatFileWriter writer;
    ASSERT_TRUE(writer.Open(Path("f.txt"), CFlatFileWriter::MODE_UPDATE));
    std::string expected = "old=1\r\n";
    for (int i = 0; i < 6000; ++i) {
        const std::string key = "Key_" + std::to_string(i);
        // The value is cut at its line break, so "cut" must not reach the file; a break let
        // through would start a false line.
        const std::string value = "value of entry " + std::to_string(i) + "\r\ncut";
        ASSERT_TRUE(writer.AppendEntry(key.c_str(), value.c_str()));
        expected += key + "=value of entry " + std::to_string(i) + "\r\n";
    }
    // A line with a four-digit number has 30 bytes, so 6000 lines come to about 178,000 bytes
    // against the 131,072 required here.
    ASSERT_GT(expected.size(), 128u * 1024);  // past the buffer more than once
    EXPECT_TRUE(writer.Close());
    // Compared inside EXPECT_TRUE, so that a mismatch does not print both long texts.
    EXPECT_TRUE(ReadBytes(FsPath("f.txt")) == expected);
}

TEST_F(FlatFileWriterTest, TextTargetTakesTheFilesBytes) {
    std::string text = "stale";
    CFlatFileWriter writer;
    // The writer works on the caller's string, which must therefore live until Close. Its former
    // content is dropped, as with MODE_CREATE.
    writer.OpenText(&text);
    ASSERT_TRUE(writer.AppendEntry("a", "1\nrest"));
    // Null key and null value both count as empty, which leaves a line with just the equals sign.
    ASSERT_TRUE(writer.AppendEntry(nullptr, nullptr));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ("a=1\r\n=\r\n", text);
    // Close detaches the writer from the string: the later entry is refused and the text stays as
    // it was.
    EXPECT_FALSE(writer.AppendEntry("b", "2"));
    EXPECT_EQ("a=1\r\n=\r\n", text);
}

}  // namespace
