#include "FileCommands.h"

// Placeholder until the file commands land.
void OpenDocument() {}
void OpenDocumentFile(const QString &) {}
bool SaveActiveDocument()
{
    return false;
}
bool SaveActiveDocumentAs()
{
    return false;
}
void OpenDroppedFiles(const QStringList &) {}
