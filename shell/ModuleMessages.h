// Window messages of the module; the values are fixed.
#pragma once

#include <windows.h>

#include "XTOutBarCtrl.h"

// Sent by the navigation bar to the main frame: wParam the notification
// code, lParam the bar's XT_OUTBAR_INFO; answered with 1.
#define WM_NAVBAR_NOTIFY 0x7FA
static_assert(WM_NAVBAR_NOTIFY == XTWM_OUTBAR_NOTIFY, "the bar's notification message");

// The page protocol. Read and write done: wParam the completion's data,
// lParam 0. Is busy (wParam and lParam 0): 1 while a read is pending, else 0.
#define WM_PAGE_READ_DONE 0x500
#define WM_PAGE_WRITE_DONE 0x501
#define WM_PAGE_IS_BUSY 0x502

// Sent by the shared lists to their parent when a cell's icon is clicked:
// wParam the column (sub-item), lParam the row (item).
#define WM_LIST_ICON_CLICKED 0x700

// Sent by the DHCP server page's panels to the page after a save: the page
// reads the device again. wParam and lParam 0; answered with 0.
#define WM_DHCP_REFRESH 0x478
