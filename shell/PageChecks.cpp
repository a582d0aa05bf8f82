/*
 * Walks a page's checks in the order given and stops at the first failure, so later checks may
 * rely on the earlier ones having passed. A refusal goes message, form change, focus; two helpers
 * supply a common check and the delete question.
 */
#include "PageChecks.h"

#include "IpAddressControl.h"

namespace {

const char kLeadingBlank[] = "The first character can't be blank!";
const char kWarning[] = "Warning";
const char kDeleteQuestion[] = "Are you sure that you want to delete this entry ?";

}  // namespace

bool PassesChecks(CWnd* dialog, std::initializer_list<PageCheck> checks) {
    for (const PageCheck& check : checks) {
        if (!check.fails()) continue;
        if (check.text) dialog->MessageBox(check.text, check.caption, MB_OK);
        if (check.onRefusal) check.onRefusal();
        // A focusId of 0 leaves the focus where it is.
        CWnd* item = check.focusId ? dialog->GetDlgItem(check.focusId) : nullptr;
        if (item && check.focus == CheckFocus::Address) FocusAddressControl(item->m_hWnd);
        else if (item && check.focus == CheckFocus::Edit) item->SetFocus();
        return false;
    }
    return true;
}

PageCheck LeadingBlankCheck(const CString& name, int nameId) {
    return {[name] { return !name.IsEmpty() && name[0] == ' '; }, kLeadingBlank, kWarning, nameId, CheckFocus::Edit};
}

bool ConfirmEntryDelete(CWnd* page) {
    return page->MessageBox(kDeleteQuestion, nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}
