// The host's device list: a real list-view control in the host's window,
// one row a device, in the host's column order.
#pragma once

#include <windows.h>

#include <string>

#include "afxcmn.h"

namespace host {

struct DeviceRow {
    std::string address, model, suffix, mac, netmask, version;
    bool selected = true;
    std::string step;  // column 7, empty for a row not yet upgraded
};

class HostDeviceList {
public:
    // A child list of the parent window (the host's frame).
    explicit HostDeviceList(HWND parent);
    ~HostDeviceList();
    HostDeviceList(const HostDeviceList&) = delete;
    HostDeviceList& operator=(const HostDeviceList&) = delete;

    // The row's index.
    int Add(const DeviceRow& row);
    std::string Text(int row, int column) const;
    int Count() const { return m_list.GetItemCount(); }
    CListCtrl* List() { return &m_list; }

    static const char* const kHeaders[];
    static const int kColumnCount;

private:
    CListCtrl m_list;
};

}  // namespace host
