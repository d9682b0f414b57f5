#pragma once

#include <QByteArray>

class QFile;

// Buffers of a whole file or a whole text. The first touch of each small page of fresh memory
// is a fault, and for a file of tens of megabytes (on a virtual machine above all) those faults
// cost several times the work done in the buffer, so large buffers ask for huge pages.
namespace LargeBuffers {

// Asks for huge pages under [data, data + size), memory about to be written for the first
// time. Only advice: where the system does not take it, nothing changes.
void adviseHugePages(void *data, qsizetype size);

// All that `file` (open for reading) holds from where it stands. A failure while reading ends
// the bytes where it happened.
QByteArray readAll(QFile &file);

} // namespace LargeBuffers
