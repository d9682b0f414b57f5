#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Helpers shared by the benchmark programs.

// Realistic Java of exactly `size` bytes, one class after another, LF or CR-LF line breaks.
QByteArray javaFile(qsizetype size, bool crlf);

// The time one call takes, in milliseconds.
double ms(const std::function<void()> &call);

double median(std::vector<double> values);

// A Java class of exactly 1,000 lines (LF line breaks) with two errors near its end, in the
// file Thousand.java; `edit` is a number on its fifth line.
QString thousandLineClass(int edit);
