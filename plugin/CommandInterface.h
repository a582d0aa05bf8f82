// PlugCmdAPI: the host's command interface. Every command is asynchronous;
// results reach the host only through its callback.
#pragma once

#include "CommandRecords.h"

enum PlugCommand {
    PLUG_CMD_NEIGHBOUR_LIST = 0,
    PLUG_CMD_KICK_OFF_CLIENT = 1,
    PLUG_CMD_DEVICE_ALIVE = 2,
    PLUG_CMD_CONFIG_BACKUP = 3,
    PLUG_CMD_FIRMWARE_VERSION = 5,
    PLUG_CMD_FILE_TRANSFER = 6,
    PLUG_CMD_ACTION_8 = 7,
    PLUG_CMD_ACTION_9 = 8,
    PLUG_CMD_MULTI_CONFIG = 9,
    PLUG_CMD_ACTION_15 = 10,
    PLUG_CMD_ACTION_16 = 11,
    PLUG_CMD_ACTION_17 = 12,
    PLUG_CMD_ACTION_20 = 13,
    PLUG_CMD_ACTION_21 = 14,
    PLUG_CMD_COUNT = 15,
};

// Commands above 14 and command 4 do nothing. Always 0.
extern "C" int PlugCmdAPI(unsigned command, PlugCmdArgs* args, void* callback, void* context);

// The host's callback of the last call of each command.
extern void* g_pfnCommandCallback[PLUG_CMD_COUNT];
