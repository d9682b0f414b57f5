#pragma once

#include <QString>

// Why a write failed: the system's error number and its description of the failure, taken at
// the call that failed ("No space left on device", "File name too long").
struct WriteFailure {
    int number = 0;
    QString description;
};

// The failure of the error number `error`.
WriteFailure failureOf(int error);
// The failure of the call that has just failed, read before anything else can change errno.
WriteFailure lastFailure();
