// Drop-down lists shared by the pages: filled from tables of texts and
// selected by their texts.
#pragma once

#include <cstddef>

#include "afxwin.h"

// The selected entry's text; empty without a selection.
CString SelectedText(const CComboBox& list);
// The list emptied and filled with the texts, in order, without a selection.
void FillList(CComboBox& list, const char* const* texts, size_t count);
template <size_t N>
void FillList(CComboBox& list, const char* const (&texts)[N]) {
    FillList(list, texts, N);
}
// The list control's own prefix search from index 0 (the entries after the
// first, then the first; letter case ignored) selects what it finds; the
// index, or CB_ERR with the selection unchanged.
int SelectByPrefix(CComboBox& list, const CString& text);
// Selects the entry whose text is exactly the text, else the fallback index
// (-1: no selection); the index selected.
int SelectExactText(CComboBox& list, const CString& text, int fallback);
// Refills the list and selects its old text again by prefix search, else
// index 0.
void RefillKeepingText(CComboBox& list, const char* const* texts, size_t count);
// The list of a dialog's control id.
CComboBox& DialogList(CWnd& dialog, int id);
