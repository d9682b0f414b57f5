#pragma once

#include <QString>

// Files that come with the program (our own Java helpers' jars).
namespace ProgramData {

// The file `name` for a program in `applicationDir`: beside it (a build tree) or in the data
// folder of its installation; empty when neither holds it.
QString find(const QString &applicationDir, const QString &name);

} // namespace ProgramData
