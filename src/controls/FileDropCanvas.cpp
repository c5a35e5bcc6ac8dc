/*
 * Lets a canvas take files and folders dropped on it. AcceptFileDrop sets the wanted types, and
 * WouldAccept judges the drag events and the drop alike, before the URLs go out through
 * DropObject.
 */
#include "controls/FileDropCanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "core/FileTypes1.h"

FileDropCanvas::FileDropCanvas(QWidget* parent) : Canvas(parent) {}

void FileDropCanvas::AcceptFileDrop(const QString& typeNames) {
  typeNames_ = typeNames;
  setAcceptDrops(!typeNames.isEmpty());
}

bool FileDropCanvas::WouldAccept(const QList<QUrl>& entries) const {
  if (!AcceptsDrops()) return false;
  // One fitting entry is enough, and the drop then delivers the whole list, so receivers must
  // expect entries of other types and URLs that are not local.
  for (const QUrl& url : entries) {
    if (!url.isLocalFile()) continue;
    const QFileInfo entry(url.toLocalFile());
    if (entry.isDir() || FileTypes1::Accepts(typeNames_, entry.fileName())) return true;
  }
  return false;
}

void FileDropCanvas::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() && WouldAccept(e->mimeData()->urls())) e->acceptProposedAction();
}

void FileDropCanvas::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls() && WouldAccept(e->mimeData()->urls())) e->acceptProposedAction();
}

void FileDropCanvas::dropEvent(QDropEvent* e) {
  if (!e->mimeData()->hasUrls() || !WouldAccept(e->mimeData()->urls())) return;
  e->acceptProposedAction();
  Q_EMIT DropObject(e->mimeData()->urls());
}
