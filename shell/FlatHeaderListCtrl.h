// A plain list whose header is flat and refuses resizing of fixed columns.
#pragma once

#include "FixedHeaderCtrl.h"
#include "afxcmn.h"

class CFlatHeaderListCtrl : public CListCtrl {
public:
    CFixedHeaderCtrl m_wndFixedHeader;

protected:
    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHeaderTakenOver = FALSE;
};
