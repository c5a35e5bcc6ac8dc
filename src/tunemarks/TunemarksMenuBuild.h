#pragma once
#include <QPointer>
#include <memory>
#include <vector>

#include "core/TrackInfo.h"
#include "tunemarks/MenuRowBuilder.h"
#include "tunemarks/TunemarkMenuLayout.h"

class QMenu;

// One Tunemarks menu built a slice at a time. Each entry reads its song's artwork from the disk and
// measures its caption, which the window need not stop for: a menu is built ahead in slices between
// the window's other work, and only what is left when it must open is built at once.
class TunemarksMenuBuild {
 public:
  TunemarksMenuBuild(QMenu* menu, std::shared_ptr<const TunemarkLists> lists,
                     const TunemarkManager::MenuOptions& options);

  // Adds items until `budgetMs` has passed (at least one slice of entries); true once the menu is whole.
  bool Step(qint64 budgetMs);
  void Finish();
  bool Done() const { return done_; }

  const std::shared_ptr<const TunemarkLists>& Lists() const { return lists_; }
  const TunemarkManager::MenuOptions& Options() const { return options_; }

 private:
  void AppendRows(MenuRows&& rows);
  void AppendSlice();

  QPointer<QMenu> menu_;
  std::shared_ptr<const TunemarkLists> lists_;
  TunemarkManager::MenuOptions options_;
  MenuIconsMade icons_;
  qsizetype next_ = -1;  // the next entry to add; -1 before the menu is emptied and its head added
  bool endsWithSeparator_ = false;
  bool done_ = false;
};
