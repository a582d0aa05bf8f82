// A rule text and a value (separated by the first NUL) through the rule
// document's reads, translations and writes on a small configuration; what
// it then saves must load again.
#include <unistd.h>

#include <string>

#include "FuzzSupport.h"
#include "XmlRuleDocument.h"

using namespace fuzz;

namespace {

// The small tree has repeated inf elements told apart by id, a nested index, an attribute besides
// id and an escaped ampersand.
const char kXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cfg4410><wlan><inf id=\"1\"><ssid>a&amp;b</ssid>"
    "<multi><index id=\"2\"><auth>5</auth></index></multi></inf><inf id=\"2\"><ssid>five</ssid></inf></wlan>"
    "<sys><user id=\"1\" mode=\"x\"><name>admin</name></user></sys></cfg4410>\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One folder serves all inputs of the process, so each input must leave it empty for the next
    // one's Expect.
    static WorkFolder folder;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const CString rule(input.substr(0, cut).c_str());
    // The value ends at a second NUL: "ab\0cd\0e" gives rule "ab" and value "cd". Without a NUL
    // the whole input is the rule.
    const CString value(cut == std::string::npos ? "" : input.substr(cut + 1).c_str());

    CXmlRuleDocument doc;
    Check(doc.LoadXmlText(folder.Path("doc.xml").c_str(), kXml), "the document loads");
    CString name, text, translated;
    bool hasValue = false;
    // The results of these calls are not compared; they only have to return.
    doc.GetRuleValue(rule, name, text, &hasValue);
    doc.FindPath(rule);
    doc.TranslateRrl(value, translated, RRL_FROM_XML);
    doc.TranslateRrl(value, translated, RRL_TO_XML);
    CString param;
    for (const char* tag : {"ARR", "PRE", "FFN", "VAL", "RRL"}) doc.GetRuleParam(tag, param);
    doc.ApplyRule(rule, false);
    // The second call works on the document as the first left it.
    doc.ApplyRule(rule, true);
    doc.EscapeXmlValues();
    if (doc.SaveXmlFile()) {
        CXmlRuleDocument again;
        Check(again.LoadXmlFile(folder.Path("doc.xml").c_str()), "what was saved loads again");
        folder.Expect({"doc.xml"}, "the saved file alone");
    } else {
        folder.Expect({}, "nothing after a refused save");
    }
    // After a refused save there is no file, and fs::remove then just returns false.
    folder.Remove("doc.xml");
    return 0;
}
