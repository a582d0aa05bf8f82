// Turns the flat "key=value" lines of a device configuration into the host's
// sectioned template file: one band's settings, pruned by what the device's
// own choices make meaningful, under nine section headers.
#pragma once

#include <string>

#include "afxcoll.h"
#include "afxstr.h"

class CTemplateFileBuilder {
public:
    enum { CONVERT_TEMPLATE = 2 };

    // The section lists.
    enum Section {
        WIRELESS_5,
        WIRELESS_24,
        SECURITY_5,
        SECURITY_24,
        FILTER_5,
        FILTER_24,
        MULTI_SSID_5,
        MULTI_SSID_24,
        SYSTEM,
        SECTION_COUNT
    };

    CTemplateFileBuilder() {}
    virtual ~CTemplateFileBuilder() {}
    CTemplateFileBuilder(const CTemplateFileBuilder&) = delete;
    CTemplateFileBuilder& operator=(const CTemplateFileBuilder&) = delete;

    // Reads the flat file (text mode) into the input lines; 0 on a file error.
    int ReadLines(LPCTSTR flatPath);
    // The same from the flat file's bytes in memory.
    void ReadLinesFromText(const std::string& flatText);
    // Conversion type 2: the band choice, the sorting into the sections and
    // the pruning. Other types convert nothing.
    void Convert(int conversionType);
    // Writes the nine sections; 0 on a file error, which leaves an existing
    // file as it was.
    int WriteTemplate(LPCTSTR templatePath);

    const CStringList& InputLines() const { return m_inputLines; }
    const CStringList& SectionLines(Section section) const { return m_sections[section]; }

private:
    bool ChoosesBand5() const;
    void SortLines(bool band5);
    void PruneSections();
    // The nine sections as the template file holds them.
    std::string SectionsText() const;

    CStringList m_inputLines;
    CStringList m_sections[SECTION_COUNT];
};
