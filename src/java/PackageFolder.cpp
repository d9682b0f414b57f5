/*
 * Builds the message for a source whose folder path does not end in its package's folders, showing
 * only the part of the path that had to match.
 */
#include "PackageFolder.h"

#include <QFileInfo>
#include <QObject>
#include <QStringList>

QString packageFolderMismatch(const QString &sourcePath, const QString &packageName)
{
    if (packageName.isEmpty())
        return QString();
    const QFileInfo file(sourcePath);
    const QString folder = file.path();
    const QStringList folders = folder.split(u'/', Qt::SkipEmptyParts);
    const QStringList packageFolders = packageName.split(u'.');
    const qsizetype levels = packageFolders.size();
    // For "src/com/example/Wrong.java" with package com.example, the last two folders match, so no
    // message is given.
    if (folders.size() >= levels && folders.sliced(folders.size() - levels) == packageFolders)
        return QString();
    // With folder "/work/src/mine2" and two package parts, three folders exceed two, so
    // ".../src/mine2" is shown.
    const QString shown =
        folders.size() > levels
            ? QStringLiteral(".../") + folders.sliced(folders.size() - levels).join(u'/')
            : folder;
    return QObject::tr("%1 declares package %2, but its folder %3 does not end in %4")
        .arg(file.fileName(), packageName, shown, packageFolders.join(u'/'));
}
