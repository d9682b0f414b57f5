#pragma once

#include <QString>

class frmMDI;

namespace SingleInstance {

// The start test: when another instance runs, hands it the command line (or asks it to
// flash) and returns true, and this process must end without showing a window.
bool handOffToRunningInstance(const QString &commandLine);

// Makes `frame` the running instance: records it in "LastHandle", answers later starts and
// starts the frame's tmrOpen and tmrFlash.
void becomeRunningInstance(frmMDI &frame);

} // namespace SingleInstance
