/*
 * Builds the engine with its section table ready and carries problem texts to the host, with a
 * copy to the log in multi-plant mode.
 */
#include "TemplateEngine.h"

#include <cstdio>
#include <ctime>

#include "EnginePlatform.h"

CTemplateEngine::CTemplateEngine()
    : m_nWlMode24(0),
      m_nWlMode5(0),
      m_nApMode5(-1),
      m_nApMode24(-1),
      m_nWepSsid(0),
      m_nWepKeyIndex(0),
      m_nActiveKey24(0),
      m_nActiveKey5(0),
      m_nMultiState24(0),
      m_nMultiState5(0) {
    // SectionList dereferences m_sectionTable, whose pointers stay unset until this call fills
    // them.
    ResetLists();
}

CTemplateEngine::~CTemplateEngine() {}

void CTemplateEngine::ReportProblem(UINT message, LPCTSTR text) {
    (void)message;  // the host channel always sends WM_COPYDATA
    IEnginePlatform& platform = GetEnginePlatform();
    CString problem(text);
    platform.ReportToHost(problem);
    if (platform.IsMultiPlantMode()) AppendLogLine(problem);
}

int CTemplateEngine::AppendLogLine(LPCTSTR text) {
    // An empty path means no log is kept; this and a failed open also return 1, so callers cannot
    // tell whether a line was written.
    if (m_strLogPath.IsEmpty()) return 1;
    FILE* file = std::fopen(m_strLogPath, "a");
    if (!file) return 1;
    std::time_t now = std::time(nullptr);
    std::tm local = {};
    // If the conversion fails, local stays zeroed and the stamp reads 1900/01/00 00:00:00.
    if (const std::tm* converted = std::localtime(&now)) local = *converted;
    std::fprintf(file, "[%04d/%02d/%02d %02d:%02d:%02d] {Message} %s\n", local.tm_year + 1900,
                 local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                 text ? text : "");
    std::fclose(file);
    return 1;
}

// The modes, key states and m_wepKeyIndexList keep their values here.
void CTemplateEngine::ResetLists() {
    KeyInfoList.RemoveAll();
    // The lists are stored in the order of the section table.
    for (int i = 0; i < SECTION_COUNT; ++i) m_sectionTable[i] = &m_sectionLists[i];
    for (int i = 0; i < SECTION_COUNT; ++i) m_sectionLists[i].RemoveAll();
}
