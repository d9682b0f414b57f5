#pragma once

#include <QString>

// A generated piece of Java and where the caret goes afterwards, as an offset into `text`
// (each CR-LF counted as two characters).
struct GeneratedCode {
    QString text;
    int caret = 0;

    bool operator==(const GeneratedCode &) const = default;
};
