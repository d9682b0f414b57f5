#pragma once

#include <QStringList>

// Moving documents between files and editor windows. Every save acts on the frame's active
// editor window.
void OpenDocument();
void OpenDocumentFile(const QString &path);
// Both return true when the document ended up written to its file.
bool SaveActiveDocument();
bool SaveActiveDocumentAs();
// Opens each dropped ".java" file; reports every other one.
void OpenDroppedFiles(const QStringList &files);
