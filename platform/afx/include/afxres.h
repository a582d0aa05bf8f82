// Identifiers of the framework layer that resource scripts use too: plain
// defines only, so that windres can include this file.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Standard commands.
#define ID_SEPARATOR 0
#define ID_FILE_NEW 0xE100
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141

// Window ids of frame parts.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
