// The ordered checks of a form's entry: the first that fails shows its
// message, moves the focus and ends the checks.
#pragma once

#include <functional>
#include <initializer_list>

#include "afxwin.h"

enum class CheckFocus { None, Edit, Address };

struct FormCheck {
    std::function<bool()> fails;
    const char* text;  // null: the check showed its own message
    const char* caption;
    int focusId;
    CheckFocus focus;
    // What a refusal does to the form after its message, before the focus.
    std::function<void()> onRefusal = nullptr;
};

// Runs the checks in order on the form's items; false at the first that fails.
bool PassesFormChecks(CWnd& form, std::initializer_list<FormCheck> checks);
