// Window messages of the page protocol.
#pragma once

#define WM_PAGE_READ_DONE 0x500   // wParam: the completion's data, lParam: 0
#define WM_PAGE_WRITE_DONE 0x501  // wParam: the completion's data, lParam: 0
#define WM_PAGE_IS_BUSY 0x502     // answer 1 while a read is pending
