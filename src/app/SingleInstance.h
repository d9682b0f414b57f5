#pragma once

#include <QString>

class frmMDI;

// One working instance per settings store. The running instance keeps its process id in
// "LastHandle" and listens on a local socket named after it; a second start that reaches that
// socket has proved the instance alive and asked it to raise its frame, leaves its file in
// "FileToOpen" (or True in "FlashWindow") and ends. The running instance polls both keys.
namespace SingleInstance {

// The start test: when another instance runs, hands it the command line (or asks it to
// flash) and returns true, and this process must end without showing a window. A relative
// path is handed over as seen from this process's current folder.
bool handOffToRunningInstance(const QString &commandLine);

// Makes `frame` the running instance: records it in "LastHandle", answers later starts and
// starts the frame's tmrOpen and tmrFlash.
void becomeRunningInstance(frmMDI &frame);

// The local socket (a full path) of the instance with the given process id, for this
// settings store.
QString serverName(qint64 processId);

// One tick of tmrFlash while a flash is asked for, from the counter it finds: the first six
// ticks invert the frame's look in turn (inverted after the 1st, 3rd, 5th), the seventh
// returns it to normal, ends the request and starts the counter again from 0.
struct FlashTick {
    int counter = 0;
    bool inverted = false;
    bool finished = false;
};
FlashTick flashTick(int counter);

} // namespace SingleInstance
