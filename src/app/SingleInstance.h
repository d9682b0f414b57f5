#pragma once

#include <QString>
#include <QStringList>

class MainFrame;

// One working instance per settings store. The election is one atomic step: the start test
// takes a lock in a folder only the user can enter (the runtime folder, or a private folder
// under the cache folder), and the instance that got it holds it until it ends, listening on
// a local socket in the same folder from the moment it won. A start that finds the lock held
// sends its files through that socket and waits until the running instance says it has them
// (a start without files also sets "FlashWindow"). The running instance records its process
// id as "LastHandle" and still polls "FileToOpen" and "FlashWindow" with its timers.
namespace SingleInstance {

enum class HandOff {
    RunHere,     // no other instance: this process goes on and is the running instance
    Delivered,   // the running instance has the files: this process ends
    Undelivered, // another instance runs but did not take them (said on standard error)
};

// The start test for `files` (none: the running instance is asked to flash). A relative path
// is handed over as seen from this process's current folder.
HandOff handOffToRunningInstance(const QStringList &files);

// Makes `frame` the running instance: records it in "LastHandle", opens what later starts
// hand over and starts the frame's tmrOpen and tmrFlash.
void becomeRunningInstance(MainFrame &frame);

// Ends this process's time as the running instance: later starts no longer reach it, and the
// files handed over but not opened yet are returned for someone else to open.
QStringList leave();

// The local socket (a full path) of the running instance for this settings store; empty
// when there is no private folder for it.
QString serverName();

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
