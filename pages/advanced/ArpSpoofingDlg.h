// The ARP spoofing prevention page: the switch and the list of up to eight
// trusted gateways (IP and MAC address), added, edited and deleted from the
// list's icons.
#pragma once

#include "GridListCtrl.h"
#include "TopPageDlg.h"
#include "afxcmn.h"

class CArpSpoofingDlg : public CTopPageDlg {
public:
    // Switch entries, list columns and images.
    enum { kDisable = 0, kEnable = 1 };
    enum { kIndexColumn = 0, kIpColumn = 1, kMacColumn = 2, kEditColumn = 3, kDeleteColumn = 4 };
    enum { kEditImage = 0, kDeleteImage = 1 };
    enum { kMaxGateways = 8, kNoEditRow = 0xFFFF, kMacLength = 12 };
    // What the running write carries.
    enum { kPendingSwitch = 1, kPendingList = 2 };

    explicit CArpSpoofingDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL BeforeSendGetPacket() override { return TRUE; }
    // A write that changed the list is followed by a read.
    void OnWriteComplete(int status) override;
    void OnReadComplete() override;

    // Stages the switch; with write, writes it.
    void SaveSwitch(BOOL write);
    // "Enable": the form, Add and Clear below eight rows, Delete All with a
    // row; "Disable": all of them disabled. The list stays enabled.
    void ApplySwitchRules();
    // Empties the form; it then adds a new gateway.
    void ClearForm();

    int m_nEditIndex = kNoEditRow;
    int m_nPendingWrite = 0;
    CString m_strPagePath;
    CGridListCtrl m_wndList;
    CImageList m_imageList;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSwitchChanged();
    afx_msg void OnAdd();
    afx_msg void OnClear();
    afx_msg void OnSave();
    afx_msg void OnDeleteAll();
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);

    DECLARE_MESSAGE_MAP()

private:
    int SwitchIndex() const;
    // The checks of Add, in order; the MAC text is made upper case.
    bool CheckGateway(CString& ip, CString& mac);
    // Whether a row other than the one being edited holds the text.
    bool OtherRowHolds(int column, const CString& text, bool ignoreCase) const;
    void EditRow(int row);
    void DeleteRow(int row);
    void StageDeletion(int row);
};
