/*
 * Builds a report-style list view inside the parent window and fills it with device rows; rows and
 * columns are addressed by zero-based index.
 */
#include "DeviceList.h"

namespace host {

namespace {
const UINT kListId = 1001;
const int kColumnWidth = 90;
}  // namespace

// Columns 1, 2, 6 and 7 to 8 carry no name the module looks for.
const char* const HostDeviceList::kHeaders[] = {"IP Address", "Model",  "Model Suffix", "Mac Address", "Netmask",
                                                "FW Version", "Name",   "Step",         "Progress",    "Retry"};
const int HostDeviceList::kColumnCount = sizeof kHeaders / sizeof kHeaders[0];

HostDeviceList::HostDeviceList(HWND parent) {
    // Ten headers at 90 give a list 900 wide.
    RECT rect = {0, 0, kColumnWidth * kColumnCount, 300};
    m_list.Create(WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, rect, CWnd::FromHandle(parent), kListId);
    for (int column = 0; column < kColumnCount; ++column)
        m_list.InsertColumn(column, kHeaders[column], LVCFMT_LEFT, kColumnWidth);
}

HostDeviceList::~HostDeviceList() { m_list.DestroyWindow(); }

int HostDeviceList::Add(const DeviceRow& device) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), device.address.c_str());
    const std::string* texts[] = {&device.model, &device.suffix, &device.mac, &device.netmask, &device.version};
    // texts[0] to texts[4] go to columns 1 to 5, since column 0 is the address set by InsertItem.
    // The step goes to column 7; columns 6, 8 and 9 stay empty.
    for (int i = 0; i < 5; ++i) m_list.SetItemText(row, i + 1, texts[i]->c_str());
    m_list.SetItemText(row, 7, device.step.c_str());
    // The mask limits the change to the selected bit.
    m_list.SetItemState(row, device.selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
    return row;
}

std::string HostDeviceList::Text(int row, int column) const {
    return static_cast<const char*>(m_list.GetItemText(row, column));
}

}  // namespace host
