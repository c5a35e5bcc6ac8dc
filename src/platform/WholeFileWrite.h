#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// Replaces a file the user keeps (the settings, an export) with new content, so that the new file
// takes the old one's name only once every byte of it is on the disk.
//
// Writing through a buffered device and trusting its commit is not enough: a small write only
// fills the buffer, a full disk shows only when the buffer is flushed at commit, and the commit
// still puts the empty file in place and reports success. Here every byte goes straight to the
// file, the file's size is checked against the content and the file is synced before the rename;
// any failure leaves the file that was there as it was, and no new file behind.
namespace WholeFileWrite {

// Writes `bytes` as the file at `path`. `permissions`, when given, are the new file's; otherwise
// an existing file's are kept (a new one gets the usual ones). False when any step fails, with the
// reason, in words for the user, in `error` when given.
bool Replace(const QString& path, const QByteArray& bytes, QString* error = nullptr,
             std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Removes the temporary files that Replace calls for `path` left beside it when they were cut short
// (a kill between the write and the rename leaves the new content under the file's name followed by
// a dot and six letters): plain files of this user, named so, last changed before `olderThanNs`
// (nanoseconds of the calendar clock). Call with a time before which no Replace of `path` can still
// be running. Answers how many went.
int RemoveLeftovers(const QString& path, qint64 olderThanNs);

}  // namespace WholeFileWrite
