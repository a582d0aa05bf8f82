// The ordered checks of a page's save or add: the first that fails shows its
// text and moves the focus.
#pragma once

#include <functional>
#include <initializer_list>

#include "afxwin.h"

enum class CheckFocus { None, Edit, Address };

// When `fails` answers true: the text in a box with the caption (no box when
// the check showed its own) and the focus on the control.
struct PageCheck {
    std::function<bool()> fails;
    const char* text;
    const char* caption;
    int focusId;
    CheckFocus focus;
    // What a refusal does to the form after its message, before the focus.
    std::function<void()> onRefusal = nullptr;
};

// Runs the checks in order on the dialog; false at the first that fails.
bool PassesChecks(CWnd* dialog, std::initializer_list<PageCheck> checks);

// A name whose first character is a blank: "The first character can't be
// blank!" under "Warning", the focus on the name's edit.
PageCheck LeadingBlankCheck(const CString& name, int nameId);

// Asks "Are you sure that you want to delete this entry ?" (OK and Cancel);
// true for OK.
bool ConfirmEntryDelete(CWnd* page);
