// The access control list panel of the Filters page: band, "Access
// Control" mode, the MAC address to add, the list with its delete icons and
// the current clients, a click on one of which rejects it.
#pragma once

#include "ConfigPageDlg.h"
#include "DeviceRecords.h"
#include "FilterRecords.h"
#include "FlatHeaderListCtrl.h"
#include "GridListCtrl.h"
#include "MacAddressEdit.h"
#include "afxcmn.h"

class CFilterDlg;

class CMacAclListDlg : public CConfigPageDlg {
public:
    enum { kDeleteColumn = 2, kMaxEntries = 256 };
    // "Access Control" list indexes.
    enum { kAccept = 0, kReject = 1, kDisable = 2 };

    CMacAclListDlg(CFilterDlg* page, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The band's list as read; operating mode 4 fixes "Disable".
    void ShowAcl(int band, int mode, const CountedRecords<AclEntryRecord>& entries, int operatingMode);
    // The stations of the band.
    void ShowStations(const CountedRecords<MonitorStationRecord>& stations, int band);
    void ClearStations() { m_wndClients.DeleteAllItems(); }
    // "Disable" disables the MAC edit and Add.
    void ApplyModeRule();
    // Add: the typed address, checked, to the list.
    void AddMac();

    int m_nBandIndex = 0;
    int m_nAccessControl = 0;
    CString m_strMac;
    CComboBox m_wndBand;
    CComboBox m_wndAccessControl;
    CMacAddressEdit m_wndMac;
    CGridListCtrl m_wndAclList;
    CFlatHeaderListCtrl m_wndClients;
    CImageList m_imageList;

protected:
    afx_msg void OnBandChanged();
    afx_msg void OnAccessControlChanged() { ApplyModeRule(); }
    afx_msg void OnAdd() { AddMac(); }
    afx_msg void OnClientClicked(NMHDR* nm, LRESULT* result);
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);

    // Refuses a typed address (a message shown, the MAC edit focused).
    bool RefusesMac(const CString& digits);
    bool IsListed(const CString& digits) const;
    void DeleteRow(int row);
    void InsertColumns();

    CFilterDlg* m_pPage;

    DECLARE_MESSAGE_MAP()
};
