// The System page: restart, factory reset, clearing the language pack, and
// the save-and-activate and discard commands that the main frame reaches
// through it.
#pragma once

#include "PleaseWaitDlg.h"
#include "TopPageDlg.h"

class CSystemDlg : public CTopPageDlg {
public:
    // Codes of apSysCommand.
    enum SystemCommand {
        kCommandRestart = 0,
        kCommandFactoryReset = 1,
        kCommandSaveActivate = 2,
        kCommandDiscard = 3,
        kCommandClearLanguagePack = 4,
    };
    // Timers of the page: 1 ends the wait, 2 sends the restart.
    enum { kWaitTimer = 1, kRestartTimer = 2 };

    explicit CSystemDlg(CWnd* parent);
    ~CSystemDlg() override;

    // Entry points of the main frame: the same as the two hidden buttons.
    void SaveAndActivate() { OnSaveActive(); }
    void DiscardChanges() { OnDiscard(); }

    afx_msg void OnRestart();
    afx_msg void OnRestore();
    afx_msg void OnClearLanguagePack();
    afx_msg void OnSaveActive();
    afx_msg void OnDiscard();
    afx_msg void OnTimer(UINT_PTR id);

    // 1 from a confirmed save-and-activate until its wait ends.
    int m_bActivating = 0;
    CPleaseWaitDlg* m_pWaitDlg = nullptr;
    CString m_strPagePath;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);

    DECLARE_MESSAGE_MAP()

private:
    // The confirmation box; true on OK.
    bool Confirm(LPCTSTR text);
    int StageCommand(SystemCommand command, int timeoutMs);
};
