// "Static Pool Settings": the addresses that the DHCP server keeps for given
// MAC addresses, edited one entry at a time and listed below the editor.
#pragma once

#include "DhcpPoolPanelDlg.h"
#include "DhcpRecords.h"
#include "GridListCtrl.h"
#include "afxcmn.h"

class CDhcpStaticPoolDlg : public CDhcpPoolPanelDlg {
public:
    enum {
        kMaxEntries = 25,
        kIpColumn = 3,
        kMacColumn = 2,
        kEditColumn = 9,
        kDeleteColumn = 10,
        kEditImage = 0,
        kDeleteImage = 1,
    };

    explicit CDhcpStaticPoolDlg(CDhcpServerDlg* page);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Checks the editor and sends its entry: a new one, or the row that Edit
    // loaded. The page then reads the device again.
    void Save() override;
    // The dynamic pool's mask, gateway, servers and domain name as the
    // defaults of a new entry.
    void SetPoolDefaults(const DhcpDynamicPoolRecord& pool);
    // Replaces the rows and empties the editor for a new entry.
    void ShowStaticList(const CountedRecords<DhcpStaticPoolEntry>& entries);
    // Puts a row into the editor; Save then replaces it.
    void LoadRow(int row);

    // The row that the editor holds, or kNewStaticEntry.
    int m_nEditIndex = kNewStaticEntry;
    CGridListCtrl m_wndList;
    CImageList m_imageList;

protected:
    afx_msg LRESULT OnListIconClicked(WPARAM column, LPARAM row);

    DECLARE_MESSAGE_MAP()

private:
    bool CheckEntry();
    void FillEntry(DhcpStaticPoolEntry& entry) const;
    // Whether a row other than the one being edited holds the text in the column.
    bool OtherRowHolds(int column, const CString& text, bool ignoreCase) const;
    void InsertEntry(const DhcpStaticPoolEntry& entry);
};
