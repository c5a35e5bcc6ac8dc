#pragma once
#include <QHash>

#include "BrowserFixture.h"

// The browser's loaders and row actions against a fake player: each operation answers the reply
// the test gave for it, and every call is kept with its one argument. The playlist list is given
// entry by entry; the main window around the browser shows the bezels, the busy state and the
// status poll's pace, and says what plays.
class BrowserLibraryFixture : public BrowserFixture {
 protected:
  struct Entry {
    const char* id;
    const char* name;
    const char* parent;
    qint64 kind;
    qint64 level;
  };
  struct Call {
    QString op, arg;
  };

  void SetUp() override {
    BrowserFixture::SetUp();
    ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      calls.push_back({op, args.value(0).toString()});
      if (tooLong.contains(op)) return ScriptReply{.tooLong = true};
      return ScriptReply{replies.value(op).toUtf8(), answers};
    });
    BrowserCache::CurrentSecondsOverride = [this] { return seconds; };
    TestEnvironment::SetQuestionAnswer(-1);
    Window()->tmrCheckID()->SetPeriod(kRestingPoll);
    GiveEntries({
        {"L", "Library", "", 1, 0},
        {"MOV", "Movies", "", 2, 0},
        {"POD", "Podcasts", "", 4, 0},
        {"DJ", "Party Shuffle", "", 13, 0},
        {"F", "Mixes", "", 12, 0},
        {"M", "Morning Mix", "F", 9, 1},
        {"R", "Road Trip", "", 9, 0},
        {"S", "Top Rated", "", 10, 0},
    });
    Browser::Open();
    calls.clear();
  }
  void TearDown() override {
    TestEnvironment::SetQuestionAnswer(-1);
    Browser::RandomUnit = nullptr;
    BrowserCache::CurrentSecondsOverride = nullptr;
    BrowserFixture::TearDown();
  }

  void GiveEntries(std::initializer_list<Entry> entries) {
    PlaylistManager::PlaylistList given;
    for (const Entry& e : entries) {
      given.sPlaylistID << e.id;
      given.sPlaylistName << e.name;
      given.sPlaylistParentID << e.parent;
      given.iPlaylistKind.push_back(e.kind);
      given.iPlaylistLevel.push_back(e.level);
    }
    PlaylistManager::SetList(given);
    PlaylistManager::sLastCheckHash = QStringLiteral("given");
    PlaylistManager::iLastPlaylistUpdate = Ticks();
  }

  // The operations run, and the argument of the last one of a name.
  QStringList Ops() const {
    QStringList ops;
    for (const Call& c : calls) ops << c.op;
    return ops;
  }
  QString LastArg(const QString& op) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->op == op) return it->arg;
    }
    return QStringLiteral("<not run>");
  }
  int Count(const QString& op) const { return int(Ops().count(op)); }

  // Selects the row titled so and chooses it.
  void Choose(const QString& title) {
    const int row = Titles().indexOf(title);
    ASSERT_GE(row, 0) << title.toStdString();
    list->SetListIndex(row, false, false);
    Browser::FireListAction();
  }
  // Refuses the player: it runs but did not answer the last status poll.
  void RefuseAccess() { GlobalModule::iTunesResponsive = false; }

  QHash<QString, QString> replies;
  std::vector<Call> calls;
  bool answers = true;
  // Operations whose answers are refused as longer than their replies can be.
  QStringList tooLong;
  qint64 seconds = 4000000000;
  // What the window knows of the track that plays.
  NowPlaying::State& Playing() { return Window().Playing(); }
  // The status poll was hurried since the last look (it comes within a second); looking resets it.
  bool PollHurried() {
    Timer* poll = Window()->tmrCheckID();
    const bool hurried = poll->Period() == 1000;
    poll->SetPeriod(kRestingPoll);
    return hurried;
  }
  static constexpr int kRestingPoll = 5000;
};
