#pragma once

#include <QString>

// What the program knows of a file on disk: which file it is (device and inode, through
// symbolic links to the file they name), its size and when its content last changed. A
// document keeps the stamp of its file as loaded or last saved; a stamp that differs later
// means another program changed, replaced or deleted the file.
struct FileStamp {
    bool exists = false;
    bool isFolder = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch

    // The stamp of the file `path` names now; `exists` is false when there is none (or it
    // cannot be reached).
    static FileStamp of(const QString &path);
    // The stamp of the file open as `fd`.
    static FileStamp ofDescriptor(int fd);

    // Both stamps are of one existing file, by whatever names they were taken.
    bool isSameFile(const FileStamp &other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }

    bool operator==(const FileStamp &) const = default;
};

// Whether two paths name the same file: by device and inode when both exist, else by their
// absolute forms with "." and ".." taken out and the folder's symbolic links resolved, so
// "./A.java", "//A.java", "../w/A.java", a symbolic link and a hard link all name "A.java".
bool namesSameFile(const QString &a, const QString &b);
