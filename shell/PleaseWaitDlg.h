// The modeless wait window of long device operations: a looping animation,
// a message and the elapsed time.
#pragma once

#include "ConfigPageDlg.h"
#include "afxcmn.h"
#include "afxtime.h"

class CPleaseWaitDlg : public CConfigPageDlg {
public:
    CPleaseWaitDlg();

    // Opens the busy animation; non-zero when the file was opened.
    BOOL OpenWaitAnimation();
    BOOL DestroyWindow() override;
    // Plays the opened animation from the first to the last frame, repeatedly.
    void PlayAnimation() { m_wndAnimate.SendMessage(ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF)); }

    CStatusBarCtrl m_wndElapsedBar;
    CTime m_timeStart;
    CStatic m_wndMessage;
    CAnimateCtrl m_wndAnimate;

    static const UINT_PTR kElapsedTimer = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR id);
    void ShowElapsedTime();

    DECLARE_MESSAGE_MAP()
};
