/*
 * Builds the text of an XML document in m_text while TinyXML walks the tree and calls the visitor
 * methods. VisitEnter and VisitExit keep m_depth and m_nInline in balance around an element's
 * children, and Indent and LineBreak consult these two to decide on whitespace. Text() holds the
 * whole result once the walk has ended.
 */
#include "RawXmlPrinter.h"

// Looks at direct children only, and a CDATA section does not count as text.
bool CRawXmlPrinter::HoldsText(const TiXmlElement& element) {
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling())
        if (child->ToText() && !child->ToText()->CDATA()) return true;
    return false;
}

void CRawXmlPrinter::Indent() {
    if (m_nInline) return;
    for (int i = 0; i < m_depth; ++i) m_text += "    ";
}

void CRawXmlPrinter::LineBreak() {
    if (!m_nInline) m_text += '\n';
}

bool CRawXmlPrinter::VisitEnter(const TiXmlElement& element, const TiXmlAttribute* attribute) {
    Indent();
    m_text += '<';
    m_text += element.Value();
    // The root's own attributes are not kept escaped (the escaping pass
    // leaves them alone): encode them here.
    bool isRoot = element.Parent() && element.Parent()->ToDocument();
    for (; attribute; attribute = attribute->Next()) {
        m_text += ' ';
        m_text += attribute->Name();
        m_text += "=\"";
        if (isRoot) {
            std::string encoded;
            TiXmlBase::EncodeString(attribute->ValueStr(), &encoded);
            m_text += encoded;
        } else {
            m_text += attribute->Value();
        }
        m_text += '"';
    }
    // Neither counter has been touched here, and VisitExit returns early on the same test, so the
    // two stay balanced.
    if (!element.FirstChild()) {
        m_text += " />";
        LineBreak();
        return false;  // no children to visit; VisitExit still runs
    }
    m_text += '>';
    // Counted after the opening tag's indent but before its line break: the tag starts on a fresh
    // line and its content follows directly.
    if (HoldsText(element)) ++m_nInline;
    LineBreak();
    ++m_depth;
    return true;
}

bool CRawXmlPrinter::VisitExit(const TiXmlElement& element) {
    if (!element.FirstChild()) return true;
    --m_depth;
    Indent();
    m_text += "</";
    m_text += element.Value();
    m_text += '>';
    // Mirrors VisitEnter: the closing tag is still inline, while the break after it is printed
    // again unless an outer element holds text.
    if (HoldsText(element)) --m_nInline;
    LineBreak();
    return true;
}

bool CRawXmlPrinter::Visit(const TiXmlDeclaration& declaration) {
    Indent();
    m_text += "<?xml";
    const char* fields[][2] = {{" version=\"", declaration.Version()},
                               {" encoding=\"", declaration.Encoding()},
                               {" standalone=\"", declaration.Standalone()}};
    // A field that is null or empty is left out together with its name.
    for (auto& field : fields) {
        if (field[1] && *field[1]) {
            m_text += field[0];
            m_text += field[1];
            m_text += '"';
        }
    }
    m_text += " ?>";
    LineBreak();
    return true;
}

bool CRawXmlPrinter::Visit(const TiXmlText& text) {
    Indent();
    if (text.CDATA()) {
        m_text += "<![CDATA[";
        m_text += text.Value();
        m_text += "]]>";
    } else {
        m_text += text.Value();
    }
    LineBreak();
    return true;
}

bool CRawXmlPrinter::Visit(const TiXmlComment& comment) {
    Indent();
    m_text += "<!--";
    m_text += comment.Value();
    m_text += "-->";
    LineBreak();
    return true;
}

bool CRawXmlPrinter::Visit(const TiXmlUnknown& unknown) {
    Indent();
    m_text += '<';
    m_text += unknown.Value();
    m_text += '>';
    LineBreak();
    return true;
}
