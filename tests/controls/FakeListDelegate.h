/*
 * Lets a test script what a list hears from its delegate: each override looks up its matching
 * std::function at the moment of the call and forwards the arguments and the result unchanged. An
 * answer can therefore be set, replaced or cleared between two calls. Whatever a lambda captures
 * by reference has to outlive the last call made through it.
 */
#pragma once
#include <functional>

#include "controls/LargeListDelegate.h"

// A list's delegate whose answers a test sets one by one. An answer left unset is the one a list
// without a delegate assumes: no key, no picture, a directory, no player, nothing done.
class FakeListDelegate : public LargeListDelegate {
 public:
  std::function<QByteArray()> newIconKey;
  std::function<PicturePtr(const QByteArray& key)> getIcon;
  // Nothing is stored here: a picture handed over comes back from GetIcon only if the test sets
  // getIcon to return it.
  std::function<void(const QByteArray& key, const PicturePtr& icon)> addIcon;
  std::function<QByteArray()> pathKey;
  std::function<bool(const QString& kind)> isKindDirectory;
  std::function<bool()> playerRunning;
  std::function<qint64()> timeSinceTriedToOpen;
  std::function<bool()> playerStarting;
  std::function<void()> resetIdleTimer;
  std::function<bool(const QString& key)> handlePlayerKey;
  std::function<void()> fireListAction;
  std::function<void(const QString& playlistID, const QString& trackID, bool inFileManager)> revealTrack;
  // The track comes first here but second in revealTrack; both are QString, so a swapped pair
  // still compiles.
  std::function<void(const QString& trackID, const QString& playlistID)> addTrackToPlaylist;
  std::function<QString()> historyPullTarget;
  std::function<QString()> targetPlaylistID;
  std::function<QString()> targetPlaylistName;
  std::function<void(QMenu* menu, const QString& targetPlaylistID)> fillPlaylistMenu;

  // The check comes first because calling an empty std::function throws std::bad_function_call.
  QByteArray NewIconKey() override { return newIconKey ? newIconKey() : QByteArray(); }
  PicturePtr GetIcon(const QByteArray& key) override { return getIcon ? getIcon(key) : nullptr; }
  void AddIcon(const QByteArray& key, const PicturePtr& icon) override {
    if (addIcon) addIcon(key, icon);
  }
  QByteArray PathKey() override { return pathKey ? pathKey() : QByteArray(); }
  // Negated, unlike the other yes-or-no answers: unset gives true for every kind, while
  // PlayerRunning and its like give false.
  bool IsKindDirectory(const QString& kind) override { return !isKindDirectory || isKindDirectory(kind); }
  bool PlayerRunning() override { return playerRunning && playerRunning(); }
  qint64 TimeSinceTriedToOpen() override { return timeSinceTriedToOpen ? timeSinceTriedToOpen() : 0; }
  bool PlayerStarting() override { return playerStarting && playerStarting(); }
  void ResetIdleTimer() override {
    if (resetIdleTimer) resetIdleTimer();
  }
  bool HandlePlayerKey(const QString& key) override { return handlePlayerKey && handlePlayerKey(key); }
  void FireListAction() override {
    if (fireListAction) fireListAction();
  }
  void RevealTrack(const QString& playlistID, const QString& trackID, bool inFileManager) override {
    if (revealTrack) revealTrack(playlistID, trackID, inFileManager);
  }
  void AddTrackToPlaylist(const QString& trackID, const QString& playlistID) override {
    if (addTrackToPlaylist) addTrackToPlaylist(trackID, playlistID);
  }
  QString HistoryPullTarget() override { return historyPullTarget ? historyPullTarget() : QString(); }
  QString TargetPlaylistID() override { return targetPlaylistID ? targetPlaylistID() : QString(); }
  QString TargetPlaylistName() override { return targetPlaylistName ? targetPlaylistName() : QString(); }
  void FillPlaylistMenu(QMenu* menu, const QString& targetPlaylistID) override {
    // The parameter hides the field of the same name, so the menu callback gets the caller's ID,
    // not the function that answers TargetPlaylistID.
    if (fillPlaylistMenu) fillPlaylistMenu(menu, targetPlaylistID);
  }
};
