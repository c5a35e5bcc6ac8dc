#pragma once
#include <QList>
#include <QString>
#include <QUrl>

#include "platform/Canvas.h"

// A canvas that files can be dropped on. It takes no drop until told which file types it accepts;
// then a drag that carries a file of those types, or a folder, may land, and the drop is announced
// with every dropped entry in the order the drag delivers them (the owner decides what a folder or
// a non-file entry means).
class FileDropCanvas : public Canvas {
  Q_OBJECT
 public:
  explicit FileDropCanvas(QWidget* parent = nullptr);

  // Starts accepting files of the named types, given as FileTypes1::All gives them ("Any;Text;").
  void AcceptFileDrop(const QString& typeNames);
  bool AcceptsDrops() const { return !typeNames_.isEmpty(); }
  // Whether a drag with these entries may land here.
  bool WouldAccept(const QList<QUrl>& entries) const;

 Q_SIGNALS:
  void DropObject(const QList<QUrl>& entries);

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QString typeNames_;
};
