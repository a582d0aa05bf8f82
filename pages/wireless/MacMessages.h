// The MAC address messages of the Basic Wireless page's panels.
#pragma once

#include "afxwin.h"

// A MAC address field that is not a valid unicast address.
inline void ShowInvalidMacMessage() { AfxMessageBox("Invalid Mac Address!"); }

// An address that is listed twice, or once already.
inline void ShowSameMacMessage(CWnd& owner) { owner.MessageBox("The same MAC address has been added!", "Warning"); }
