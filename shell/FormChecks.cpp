/*
 * Runs a form's checks in order and stops at the first that fails, so a later check may rely on
 * the earlier ones having passed.
 */
#include "FormChecks.h"

#include "IpAddressControl.h"

bool PassesFormChecks(CWnd& form, std::initializer_list<FormCheck> checks) {
    for (const FormCheck& check : checks) {
        if (!check.fails()) continue;
        if (check.text) form.MessageBox(check.text, check.caption, MB_OK);
        if (check.onRefusal) check.onRefusal();
        // Focus id 0 stands for no item, leaving the focus alone.
        CWnd* item = check.focusId ? form.GetDlgItem(check.focusId) : nullptr;
        if (item && check.focus == CheckFocus::Address) FocusAddressControl(item->m_hWnd);
        else if (item && check.focus == CheckFocus::Edit) item->SetFocus();
        return false;
    }
    return true;
}
