#pragma once
#include <QAction>
#include <QString>
#include <memory>

#include "core/TrackInfo.h"

// A link command in a menu: its tag names the command, `info` the song it acts on. An item runs
// its command only once armed (`HandleAction`), which happens together with giving it its song, so
// an armed item always holds one. The items of one rendered menu share one copy of the song.
class LinkMenuItem : public QAction {
  Q_OBJECT
 public:
  LinkMenuItem(const QString& caption, const QString& tag, QObject* parent = nullptr);

  QString Tag;
  bool HandleAction = false;
  std::shared_ptr<const TrackInfo> info;

  // The item was chosen: runs its command when armed. Answers whether the choice was handled.
  bool Event_Action();
};
