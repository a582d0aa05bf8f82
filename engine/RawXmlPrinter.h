// Prints a TinyXML document with its texts and attribute values exactly as
// they stand. The rule document keeps values in their escaped form, so the
// stock printer (which escapes again) would double every entity.
//
// Elements are indented one per line, except that an element holding text is
// printed on one line with everything inside it: with whitespace condensing
// off, any indentation next to a text would become part of that text when
// the file is read again.
#pragma once

#include <string>

#include <tinyxml.h>

class CRawXmlPrinter : public TiXmlVisitor {
public:
    CRawXmlPrinter() : m_depth(0), m_nInline(0) {}

    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;
    bool VisitExit(const TiXmlElement& element) override;
    bool Visit(const TiXmlDeclaration& declaration) override;
    bool Visit(const TiXmlText& text) override;
    bool Visit(const TiXmlComment& comment) override;
    bool Visit(const TiXmlUnknown& unknown) override;

    const std::string& Text() const { return m_text; }

private:
    static bool HoldsText(const TiXmlElement& element);
    void Indent();
    void LineBreak();

    int m_depth;
    int m_nInline;  // > 0 inside an element that holds text
    std::string m_text;
};
