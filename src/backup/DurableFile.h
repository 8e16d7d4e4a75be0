#pragma once
// Files that must survive a crash: written beside their destination, flushed to disk,
// then renamed into place. Failures throw std::runtime_error with the system's reason.
#include <QString>

// A name beside dest that does not exist yet ("<dest>.<random>.part").
QString SiblingTempName(const QString &dest);
// Flushes a file's data, or a directory's entries, to the disk.
void SyncFile(const QString &path);
void SyncDirectory(const QString &dir);
// Renames from over to (atomic on one file system) and flushes the directory.
void RenameInto(const QString &from, const QString &to);
// Makes keep a second name of path (a hard link; a flushed copy where links are not
// possible), replacing an older keep.
void KeepAs(const QString &path, const QString &keep);
// Writes bytes to path through a flushed sibling file.
void WriteFileDurably(const QString &path, const QByteArray &bytes);
