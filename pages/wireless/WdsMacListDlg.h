// The WDS peer panel of the Basic Wireless page: the remote APs' MAC
// addresses. This model uses four of the template's eight fields.
#pragma once

#include "ConfigPageDlg.h"
#include "MacAddressEdit.h"
#include "resource.h"

class CWdsMacListDlg : public CConfigPageDlg {
public:
    static const int kPeerCount = 4;  // the fields this model shows

    explicit CWdsMacListDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The device's peer list (blank-separated entries of 12 hexadecimal
    // digits, "000000000000" for none) into the four fields; a field
    // without an entry keeps its text.
    void FillPeerList(const CString& text);
    // The four fields as four entries of 12 hexadecimal digits separated by
    // single blanks, "000000000000" for an empty field; 1, or 0 with a
    // message (the checks of the entries only while validating).
    int CollectPeerList(CString& text);

    // 0 only while the site survey panel borrows CollectPeerList.
    BOOL m_bValidate = FALSE;
    // The entries of the last list shown or collected.
    CString m_strEntries[kPeerCount];

private:
    CMacAddressEdit m_wndPeers[8];  // in the template's order
};
