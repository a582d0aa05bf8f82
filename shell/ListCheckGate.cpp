/*
 * Compares only the state-image bits, where a list keeps its check marks, so selection and focus
 * changes pass.
 */
#include "ListCheckGate.h"

BOOL CListCheckGate::Refuses(const NMLISTVIEW* change, BOOL functionOff) const {
    if (m_bFilling || !functionOff || change->iSubItem != 0) return FALSE;
    if (!(change->uChanged & LVIF_STATE)) return FALSE;
    return ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) != 0;
}
