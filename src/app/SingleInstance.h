#pragma once

#include <QString>

class MainFrame;

// One working instance per settings store. The election is one atomic step: the start test
// takes a lock in a folder only the user can enter (the runtime folder, or a private folder
// under the cache folder), and the instance that got it holds it until it ends. A start that
// finds the lock held leaves its file in "FileToOpen" (or True in "FlashWindow"), asks the
// running instance to raise its frame through a local socket in the same folder, named after
// the process id the instance keeps in "LastHandle", and ends. The running instance polls
// both keys, so a start that arrives while it is still starting is not lost.
namespace SingleInstance {

// The start test: when another instance runs, hands it the command line (or asks it to
// flash) and returns true, and this process must end without showing a window. A relative
// path is handed over as seen from this process's current folder. Otherwise this process has
// won the election and holds it until becomeRunningInstance takes it over.
bool handOffToRunningInstance(const QString &commandLine);

// Makes `frame` the running instance: records it in "LastHandle", answers later starts and
// starts the frame's tmrOpen and tmrFlash.
void becomeRunningInstance(MainFrame &frame);

// The local socket (a full path) of the instance with the given process id, for this
// settings store; empty when there is no private folder for it.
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
