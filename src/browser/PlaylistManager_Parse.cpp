// Turning the player's playlist reply into the playlist list: the kind rules, the hidden entries,
// the folder levels, and the entries the reply only implies.
#include <QHash>
#include <algorithm>

#include "browser/PlaylistManager.h"
#include "core/GlobalModule_Text.h"
#include "core/KeyList.h"
#include "core/PXMLmodule.h"

namespace PlaylistManager {

namespace {

const QString kSeparator = QStringLiteral("<//>");

// The kind a playlist's special text gives: the first rule whose words the text contains (letter
// case ignored) wins, so "Purchased Music" is purchased and "Audiobooks" is not merely "Book".
struct SpecialRule {
  const char* words[2];
  qint64 kind;
  bool genius;       // a Genius special was seen
  bool listAsSongs;  // the music library is listed as "Songs"
};
constexpr SpecialRule kSpecialRules[] = {
    {{"Podcast", nullptr}, kPodcasts, false, false},
    {{"Movie", nullptr}, kMovies, false, false},
    {{"folder", nullptr}, kFolder, false, false},
    {{"Purchased", nullptr}, kPurchased, false, false},
    {{"TV", nullptr}, kTVShows, false, false},
    {{"Music", nullptr}, kLibrary, false, true},
    {{"Audiobook", nullptr}, kBooks, false, false},
    {{"Book", nullptr}, kBooks, false, false},
    {{"Party", "DJ"}, kDJ, false, false},
    {{"kSpG", nullptr}, kGenius, true, false},
    {{"Genius", nullptr}, kGenius, true, false},
    {{"kSpU", nullptr}, kiTunesU, false, false},
    {{"ITunes U", nullptr}, kiTunesU, false, false},
};

const SpecialRule* MatchSpecial(const QString& special) {
  for (const SpecialRule& rule : kSpecialRules) {
    for (const char* word : rule.words) {
      if (word && special.contains(QLatin1String(word), Qt::CaseInsensitive)) return &rule;
    }
  }
  return nullptr;
}

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A list field's values; an empty field has none.
QStringList Field(const QString& reply, const char* tag) {
  const QString value = PXMLmodule::GetPXML(reply, QLatin1String(tag));
  return value.isEmpty() ? QStringList() : value.split(kSeparator);
}

// A list as long as the ids: missing values read as empty, surplus values are dropped.
QStringList FitTo(QStringList values, qsizetype count) {
  values.resize(count);
  return values;
}

// The kind of entry j by its special text, the rules for smart playlists, and the two names that
// follow the entry before them.
qint64 KindOf(const PlaylistList& list, int j, const QString& special, const QString& smart, bool& geniusSeen,
              QString& name) {
  if (const SpecialRule* rule = MatchSpecial(special)) {
    geniusSeen = geniusSeen || rule->genius;
    if (rule->listAsSongs) name = QStringLiteral("Songs");
    return rule->kind;
  }
  if (Same(smart, "true")) return Same(name, "Home Videos") ? kMovies : kSmart;
  const qint64 before = j > 0 ? list.iPlaylistKind[j - 1] : 0;
  if (before == kGenius && name.contains(QLatin1String("Genius Mix"), Qt::CaseInsensitive)) return kGenius;
  if (before == kPurchased && name.contains(QLatin1String("Purchased on"), Qt::CaseInsensitive)) return kPurchased;
  return kPlaylist;
}

void RemoveAt(PlaylistList& list, int n) {
  list.sPlaylistID.removeAt(n);
  list.sPlaylistName.removeAt(n);
  list.sPlaylistParentID.removeAt(n);
  list.iPlaylistKind.erase(list.iPlaylistKind.begin() + n);
  list.iPlaylistLevel.erase(list.iPlaylistLevel.begin() + n);
}

// Entries the user does not see: those the reply marks invisible (a Genius entry stays), and a
// "Books", "PDFs", "Audiobooks" trio from index 1 on whose "Audiobooks" was not taken for books.
// Only when the reply gives a visibility per entry.
void RemoveHidden(PlaylistList& list, const QStringList& visible) {
  const int count = list.Count();
  if (visible.size() != count) return;
  std::vector<bool> marked(size_t(count), false);
  for (int n = count - 1; n >= 0; --n) {
    if (Same(list.sPlaylistName[n], "Audiobooks") && list.iPlaylistKind[n] != kBooks && n - 1 > 0 &&
        Same(list.sPlaylistName[n - 1], "PDFs") && n - 2 > 0 && Same(list.sPlaylistName[n - 2], "Books")) {
      marked[n] = marked[n - 1] = marked[n - 2] = true;
    }
  }
  for (int n = count - 1; n >= 0; --n) {
    if ((Same(visible[n], "false") && list.iPlaylistKind[n] != kGenius) || marked[n]) RemoveAt(list, n);
  }
}

// One pass in list order: an entry is one deeper than its folder as the folder stands at that
// moment, so only folders listed before their contents give full depths.
void ComputeLevels(PlaylistList& list) {
  QHash<QString, int> firstIndex;
  for (int i = list.Count() - 1; i >= 0; --i)
    firstIndex.insert(list.sPlaylistID[i].toCaseFolded(), i);  // the first wins
  for (int i = 0; i < list.Count(); ++i) {
    const int k = firstIndex.value(list.sPlaylistParentID[i].toCaseFolded(), -1);
    list.iPlaylistLevel[i] = k >= 0 ? list.iPlaylistLevel[k] + 1 : 0;
  }
}

// Without a Genius special, the first playlist named "Genius" is the Genius list unless it follows
// an ordinary or smart playlist.
void FindGeniusByName(PlaylistList& list) {
  for (int k = 0; k < list.Count(); ++k) {
    if (!Same(list.sPlaylistName[k], "Genius")) continue;
    if (k > 0 && list.iPlaylistKind[k - 1] != kPlaylist && list.iPlaylistKind[k - 1] != kSmart) {
      list.iPlaylistKind[k] = kGenius;
    }
    return;
  }
}

// The radio entry goes before the first playlist after the sources, or before the last two entries.
void InsertInternetRadio(PlaylistList& list) {
  int at = -1;
  for (int i = 1; i < list.Count() && at < 0; ++i) {
    const qint64 kind = list.iPlaylistKind[i];
    if (kind == kDJ || kind == kGenius || kind == kPlaylist || kind == kSmart || kind == kFolder) at = i;
  }
  if (at < 0) at = std::max(0, list.Count() - 2);
  list.sPlaylistID.insert(at, QString());
  list.sPlaylistName.insert(at, QStringLiteral("Internet Radio"));
  list.sPlaylistParentID.insert(at, QString());
  list.iPlaylistKind.insert(list.iPlaylistKind.begin() + at, kInternetRadio);
  list.iPlaylistLevel.insert(list.iPlaylistLevel.begin() + at, 0);
}

}  // namespace

PlaylistList ParsePlaylists(const QString& reply) {
  PlaylistList list;
  list.sPlaylistID = Field(reply, "id");
  const qsizetype count = list.sPlaylistID.size();
  const QStringList rawNames = Field(reply, "name");
  list.sListHash = GlobalModule::MD5HEX(rawNames.join(QString()));
  list.sPlaylistName = FitTo(rawNames, count);
  list.sPlaylistParentID = FitTo(Field(reply, "parent"), count);
  const QStringList special = FitTo(Field(reply, "special"), count);
  const QStringList visible = Field(reply, "visible");
  const QStringList smart = FitTo(Field(reply, "smart"), count);
  // Text that does not start with a number counts as 0.
  const bool radio = KeyList::ToDouble(PXMLmodule::GetPXML(reply, QStringLiteral("radio")).toUtf8()) > 0;
  list.iPlaylistKind.assign(size_t(count), 0);
  list.iPlaylistLevel.assign(size_t(count), 0);

  bool geniusSeen = false;
  for (int j = 0; j < count; ++j) {
    list.iPlaylistKind[j] = KindOf(list, j, special[j], smart[j], geniusSeen, list.sPlaylistName[j]);
  }
  RemoveHidden(list, visible);
  ComputeLevels(list);
  if (!geniusSeen) FindGeniusByName(list);
  if (list.Count() > 0 && Same(list.sPlaylistName[0], "Library")) list.iPlaylistKind[0] = kLibrary;
  if (radio) InsertInternetRadio(list);
  return list;
}

}  // namespace PlaylistManager
