// "Dynamic Pool Settings": the DHCP server's pool of addresses given out in
// turn, with its range, mask, servers, domain name and lease time.
#pragma once

#include "DhcpPoolPanelDlg.h"
#include "DhcpRecords.h"

class CDhcpDynamicPoolDlg : public CDhcpPoolPanelDlg {
public:
    enum {
        kRangeMin = 1,
        kRangeMax = 254,
        kLastOctetMax = 255,
        kLeaseMin = 60,
        kLeaseMax = 31536000,
    };

    explicit CDhcpDynamicPoolDlg(CDhcpServerDlg* page);

    BOOL OnInitDialog() override;
    // Checks the fields, stages the server control and, when enabled, the
    // pool; the page then reads the device again.
    void Save() override;
    void ShowDynamicPool(const DhcpDynamicPoolRecord& record);

private:
    bool CheckPool();
    void FillRecord(DhcpDynamicPoolRecord& record) const;
    int NumberOf(int id) const;
};
