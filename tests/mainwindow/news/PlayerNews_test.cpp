// The player's news and its followers, the player bar and the transitions: a follower that goes
// before the news takes its subscriptions with it, so a news raised afterwards reaches nothing.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaObject>
#include <QStringList>
#include <memory>

#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "mainwindow/shared/WindowServices.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMainFrameForPeers.h"
#include "mainwindow/winMainParts.h"
#include "mainwindow/winMainPlayerBarPeers.h"
#include "mainwindow/winMainTransitionsForPeers.h"
#include "mainwindow/winMainTransitionsPeers.h"
#include "support/QtPrinters.h"

namespace {

// The news, telling which of its kinds someone still follows.
class WatchedNews : public PlayerNews {
 public:
  QStringList Kinds(bool followedOnly) const {
    QStringList names;
    const QMetaObject& meta = PlayerNews::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
      const QMetaMethod method = meta.method(i);
      if (method.methodType() != QMetaMethod::Signal) continue;
      if (!followedOnly || isSignalConnected(method)) names << QString::fromLatin1(method.name());
    }
    return names;
  }
};

using NewsFollowers = MainWindowTest;

TEST_F(NewsFollowers, AFollowerThatGoesFirstTakesItsSubscriptionsWithIt) {
  // Followers of a news of the test's own, built as the window builds its parts. Nothing asks them
  // anything here, so their answers about the other parts have no parts behind them.
  const winMainParts noParts;
  WindowServices services(*window);
  winMainPlayerBarPeers barPeers(noParts);
  winMainTransitionsPeers transitionsPeers(noParts);
  winMainFrameForPeers framePart(noParts);
  winMainTransitionsForPeers transitionsPart(noParts);
  WatchedNews news;
  auto bar = std::make_unique<PlayerBar>(services, barPeers, framePart, transitionsPart);
  auto transitions = std::make_unique<Transitions>(services, transitionsPeers, framePart);
  bar->Follow(news);
  transitions->Follow(news);
  // Every kind of news has its follower.
  EXPECT_EQ(news.Kinds(true), news.Kinds(false));

  bar.reset();
  EXPECT_EQ(news.Kinds(true), QStringList{QStringLiteral("TrackChanging")});
  transitions.reset();
  ASSERT_EQ(news.Kinds(true), QStringList());

  // Each would reach a part that has gone.
  Q_EMIT news.StateReported(5);
  Q_EMIT news.VolumeReported(40);
  Q_EMIT news.PlayStateChanged();
  Q_EMIT news.PlaylistChanged();
  Q_EMIT news.PositionChanged({.position = 1, .redraw = PositionUpdate::Redraw::Now});
  Q_EMIT news.TrackHandedOver(60, false);
  Q_EMIT news.TrackChanging();
}

}  // namespace
