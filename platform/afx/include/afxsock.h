// The framework's sockets support: one start of Windows Sockets per module,
// stopped when the module goes.
#pragma once

#include <winsock2.h>

// Starts Windows Sockets 2.0 the first time; TRUE when it is running.
BOOL AfxSocketInit(WSADATA* data = nullptr);
