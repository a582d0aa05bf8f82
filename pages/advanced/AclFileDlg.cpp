// The ACL file panel of the Filters page.
#include "AclFileDlg.h"

#include "FilterDlg.h"
#include "HostSettings.h"
#include "afxdlgs.h"
#include "resource.h"

namespace {

// Used both for the brush and for the text background in OnCtlColor; with two different values the
// header text would stand in a box of another shade.
const COLORREF kHeaderColour = RGB(0xC8, 0xC8, 0xC8);
// Description and pattern alternate between the bars, and the double bar ends the list.
const char kUploadFilter[] = "ACL File(*.acl)|*.acl|All Files(*.*)|*.*||";

}  // namespace

BEGIN_MESSAGE_MAP(CAclFileDlg, CConfigPageDlg)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_ACL_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_ACL_UPLOAD, OnUpload)
    ON_BN_CLICKED(IDC_ACL_DOWNLOAD, OnDownload)
END_MESSAGE_MAP()

CAclFileDlg::CAclFileDlg(CFilterDlg* page, CWnd* parent)
    : CConfigPageDlg(IDD_ACL_FILE, parent), m_pPage(page), m_brushHeader(kHeaderColour) {}

void CAclFileDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ACL_UPLOAD_PATH, m_strUploadPath);
}

HBRUSH CAclFileDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    if (id != IDC_ACL_UPLOAD_HEADER && id != IDC_ACL_DOWNLOAD_HEADER) return brush;
    dc->SetBkColor(kHeaderColour);
    // The brush is a member because Windows goes on using the returned handle after this handler
    // has ended.
    return m_brushHeader;
}

void CAclFileDlg::ClearUploadPath() {
    m_strUploadPath.Empty();
    // Copies the emptied member to the edit; UpdateData(TRUE) here would read the old path back
    // instead.
    UpdateData(FALSE);
}

void CAclFileDlg::OnBrowse() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kUploadFilter, this);
    // Cancelling keeps the path that was there before.
    if (dialog.DoModal() != IDOK) return;
    m_strUploadPath = dialog.GetPathName();
    UpdateData(FALSE);
}

void CAclFileDlg::OnUpload() {
    GetHostHomeDir();  // fetched as the host expects; the page does not use it
    // Picks up a path typed by hand, which OnBrowse never saw.
    UpdateData(TRUE);
    m_pPage->UploadAcl(m_strUploadPath);
}

void CAclFileDlg::OnDownload() { m_pPage->DownloadAcl(); }
