// The ACL file panel of the Filters page: an ACL file uploaded to the
// device, or the device's list downloaded into a file.
#pragma once

#include "ConfigPageDlg.h"

class CFilterDlg;

class CAclFileDlg : public CConfigPageDlg {
public:
    CAclFileDlg(CFilterDlg* page, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    // Empties the "Upload File :" edit.
    void ClearUploadPath();

    CString m_strUploadPath;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnBrowse();
    afx_msg void OnUpload();
    afx_msg void OnDownload();

    CFilterDlg* m_pPage;
    CBrush m_brushHeader;

    DECLARE_MESSAGE_MAP()
};
