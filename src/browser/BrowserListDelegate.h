#pragma once
#include "controls/LargeListDelegate.h"

class BrowserPane;

// What the browser answers for its list: the row pictures' cache, the kinds that open a level, the
// player's state, the row menu's actions, and the idle timer and player keys of the pane and the
// window it lives in (none without a pane). The browser pane hands one of its own to the window's
// list; a test that gives the browser a list of its own hands it one without a pane.
class BrowserListDelegate : public LargeListDelegate {
 public:
  explicit BrowserListDelegate(BrowserPane* pane = nullptr) : pane_(pane) {}

  QByteArray NewIconKey() override;
  PicturePtr GetIcon(const QByteArray& key) override;
  void AddIcon(const QByteArray& key, const PicturePtr& icon) override;
  QByteArray PathKey() override;
  bool IsKindDirectory(const QString& kind) override;
  bool PlayerRunning() override;
  qint64 TimeSinceTriedToOpen() override;
  bool PlayerStarting() override;
  void ResetIdleTimer() override;
  bool HandlePlayerKey(const QString& key) override;
  void FireListAction() override;
  void RevealTrack(const QString& playlistID, const QString& trackID, bool inFileManager) override;
  void AddTrackToPlaylist(const QString& trackID, const QString& playlistID) override;
  QString HistoryPullTarget() override;
  QString TargetPlaylistID() override;
  QString TargetPlaylistName() override;
  void FillPlaylistMenu(QMenu* menu, const QString& targetPlaylistID) override;

 private:
  BrowserPane* pane_;
};
