// What zrxhost's exit code tells.
#pragma once

enum HostExitCode {
    kHostExitOk = 0,
    kHostExitFailed = 1,     // the module or the device answered with a failure
    kHostExitUsage = 2,      // the command line is not one zrxhost takes
    kHostExitModule = 3,     // the module cannot be loaded or lacks an export
    kHostExitNoDisplay = 4,  // the host's windows cannot be created
};
