/*
 * Reads, fills and selects combo box entries by their text, so that a choice can outlive a refill
 * of the list.
 */
#include "ComboLists.h"

CString SelectedText(const CComboBox& list) {
    const int index = list.GetCurSel();
    return index < 0 ? CString() : list.GetLBTextString(index);
}

void FillList(CComboBox& list, const char* const* texts, size_t count) {
    list.ResetContent();
    for (size_t i = 0; i < count; ++i) list.AddString(texts[i]);
}

int SelectByPrefix(CComboBox& list, const CString& text) { return list.SelectString(0, text); }

int SelectExactText(CComboBox& list, const CString& text, int fallback) {
    const int found = list.FindStringExact(-1, text);
    // FindStringExact ignores case, so the text is compared again: "auto" finds "Auto" but gets
    // the fallback.
    const int index = found != CB_ERR && list.GetLBTextString(found) == text ? found : fallback;
    list.SetCurSel(index);
    return list.GetCurSel();
}

void RefillKeepingText(CComboBox& list, const char* const* texts, size_t count) {
    // Read before FillList empties the list.
    const CString old = SelectedText(list);
    FillList(list, texts, count);
    if (old.IsEmpty() || SelectByPrefix(list, old) == CB_ERR) list.SetCurSel(0);
}

// The id must exist in the dialog, since the result is dereferenced.
CComboBox& DialogList(CWnd& dialog, int id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(id)); }
