#pragma once

#include <QString>

struct Layout;

// The sample that shows a brace layout and an indentation unit: a method header with two
// statements, the closing brace followed by one space.
QString braceSample(const Layout &layout);
