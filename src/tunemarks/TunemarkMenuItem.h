#pragma once
#include <QAction>
#include <QString>
#include <QVariant>

// A tunemark command in a menu: its command word and, for commands on one entry, the entry's id.
// Choosing it does not run the command here, where the menu is still open: it hands a copy of the
// word and the id to a 10 ms timer that runs the command once the menu has closed.
class TunemarkMenuItem : public QAction {
  Q_OBJECT
 public:
  TunemarkMenuItem(const QString& caption, const QString& type, const QVariant& tag = QVariant(),
                   QObject* parent = nullptr);

  QString type;
  QVariant Tag;

  // The item was chosen; answers true (the choice is handled).
  bool Event_Action();
};
