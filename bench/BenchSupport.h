#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

// Helpers shared by the benchmark programs.

// Realistic Java of exactly `size` bytes, one class after another, LF or CR-LF line breaks.
QByteArray javaFile(qsizetype size, bool crlf);

// The time one call takes, in milliseconds.
double ms(const std::function<void()> &call);

double median(std::vector<double> values);
