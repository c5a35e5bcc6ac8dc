// A browser row's details, filled in by the row loader: genre and station pictures, radio
// category counts, album covers and song covers. Covers come from the artwork cache, exported
// there by the player when missing; every wait on the player may outlive the row, so the row is
// looked at again after each one before anything is written to it.
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>

#include "artwork/AlbumArt.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserRowDetails.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "radio/RadioManager.h"

namespace {

// A cover is a few hundred pixels; a file that would decode into more is not a cover.
constexpr int kCoverAllocationLimitMB = 64;

// The row that a wait began with is still there: the same list (no emptying since) and in bounds.
struct RowWatch {
  QPointer<LargeList> list;  // the answer can come after the list (and its window) is gone
  int row;
  quint64 generation;
  bool Alive() const { return list && list->RowsGeneration() == generation && list->rows.Contains(row); }
};

// The first value of a list field of a reply.
QString FirstValue(const QString& reply, const char* tag) {
  return BrowserKinds::ReplyList(reply, QString::fromLatin1(tag)).value(0);
}

// The cover as the row shows it: plain, or rounded (which draws it again through a mask).
PicturePtr ReadCover(const QString& path, bool round) {
  QImageReader reader(path);
  reader.setAllocationLimit(kCoverAllocationLimitMB);
  const PicturePtr picture = Picture::FromImage(reader.read());
  if (!picture) return nullptr;
  return round ? SourceManager::RoundFlatImage(picture) : SourceManager::BevelFlatImage(picture);
}

// A cover as read, and the copy the list paints it from at the list's icon size.
struct Cover {
  PicturePtr picture;
  PicturePtr scaled;
};

Cover ReadCoverScaled(const QString& path, bool round, int iconWH) {
  const PicturePtr picture = ReadCover(path, round);
  return {picture, LargeList::ScaledRowIcon(picture, iconWH)};
}

// Decoding, rounding and scaling take milliseconds per row, and a scroll brings a screenful of
// rows at once: done on a worker thread (plain picture work on pictures of its own), so the window
// goes on scrolling and its paints have nothing to scale. The future is named before it is
// awaited: GCC 12 destroys temporaries of an awaited expression twice.
QCoro::Task<Cover> CoverPicture(QString path, bool round, int iconWH) {
  QFuture<Cover> reading = QtConcurrent::run(&ReadCoverScaled, path, round, iconWH);
  co_return co_await reading;
}

// The export's argument carries the track id before a line break and our own path after it: an
// id holding a line break could move where the path begins, so such an id is not sent.
bool SafeTrackID(const QString& id) { return !id.contains(QLatin1Char('\n')) && !id.contains(QLatin1Char('\r')); }

// Our cache file for the name, exported by the player when missing. Empty when there is no cache
// folder; the file may still be missing afterwards (the track has no artwork).
QCoro::Task<QString> CoverFile(QString name, QString trackID) {
  const QFileInfo file = AlbumArt::LookupFile(name, true);
  const QString path = file.filePath();
  if (path.isEmpty()) co_return QString();
  if (!file.exists() && SafeTrackID(trackID)) {
    co_await _x_BrowserExportArtForSong.Async(ScriptArguments::BrowserExportArt(trackID, path));
  }
  co_return path;
}

}  // namespace

void BrowserPane::LoadGenreRow(LargeList* list, int row, bool radio) {
  const size_t i = size_t(row);
  if (BrowserPreferences::GetCoverArt && !list->Icon(row)) {
    list->SetIcon(row, SourceManager::GetGenreImage(list->rows.Title[i], 2 * list->IconSize(), true));
  }
  if (!radio) return;
  const BrowserRowDetails::RadioCounts counts{RadioManager::iFavoriteCount, RadioManager::iRecentCount,
                                              RadioManager::sListingID, RadioManager::sListingCount};
  const std::optional<QString> text = BrowserRowDetails::StationCountText(list->rows.Tag[i], counts);
  if (!text) return;
  (BrowserPreferences::ListItemInfoUnderTitle ? list->rows.SubTitle[i] : list->rows.Note[i]) = *text;
}

void BrowserPane::LoadStationRow(LargeList* list, int row) {
  if (!BrowserPreferences::GetCoverArt) return;
  const size_t i = size_t(row);
  QString info = list->rows.SubTitle[i];
  if (info.trimmed().isEmpty()) info = list->rows.Note[i];
  PicturePtr picture = SourceManager::GetGenreImage(list->rows.Title[i] + QLatin1Char(' ') + info, list->IconSize(), true);
  // A station without a picture of its own shows its category's.
  const int level = Browser::iHistoryPosition;
  if (!picture && BrowserKinds::Is(BrowserSupport::CurrentKind(), BrowserKinds::kRadio) && level >= 0) {
    picture = SourceManager::GetGenreImage(Browser::sHistoryTitle.value(level), 2 * list->IconSize(), true);
  }
  list->SetIcon(row, picture);
}

QCoro::Task<> BrowserPane::LoadAlbumRow(LargeList* list, int row) {
  if (!BrowserPreferences::GetCoverArt || list->Icon(row)) co_return;
  const RowWatch watch{list, row, list->RowsGeneration()};
  const QString title = list->rows.Title[size_t(row)];
  const QString key = BrowserRowDetails::AlbumSongKey(BrowserSupport::CurrentKind(), BrowserSupport::CurrentTarget(), title);
  QByteArray reply = BrowserCache::GetCache(key);
  if (reply.isEmpty()) {
    QVariantList argument;  // the key is the question (GCC 12 cannot await a braced list)
    argument.append(key);
    reply = co_await _x_BrowserFirstSongFromAlbum.Async(argument);
    BrowserCache::AddCache(key, reply);
    if (!watch.Alive()) co_return;
  }
  const QString text = QString::fromUtf8(reply);
  const QString trackID = FirstValue(text, "id");
  const QString artist = FirstValue(text, "sub");
  const QString path = co_await CoverFile(artist + title, trackID);
  if (path.isEmpty() || !watch.Alive() || !QFile::exists(path)) co_return;
  // A cover in use stays young, so the cache cleaning keeps it.
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
  file.close();
  const int iconWH = list->IconSize();
  const Cover cover = co_await CoverPicture(path, false, iconWH);
  if (cover.picture && watch.Alive()) list->SetIconScaledAhead(row, cover.picture, cover.scaled, iconWH);
}

QCoro::Task<> BrowserPane::LoadSongRow(LargeList* list, int row) {
  if (!BrowserPreferences::GetCoverArt || list->Icon(row)) co_return;
  const RowWatch watch{list, row, list->RowsGeneration()};
  std::optional<qint64> playlistKind;
  if (BrowserKinds::Is(BrowserSupport::CurrentKind(), BrowserKinds::kPlaylist)) {
    const int index = PlaylistManager::LookupPlaylistByID(BrowserSupport::CurrentTarget());
    if (index >= 0) playlistKind = PlaylistManager::PlaylistKind(index);
  }
  const QString trackID = list->rows.Tag[size_t(row)];
  const QString name = QString::fromUtf8(co_await _x_BrowserGetTrackAlbumAndArtist.Async(ScriptArguments::BrowserTrack(trackID)));
  if (!watch.Alive()) co_return;
  const QString path = co_await CoverFile(name, trackID);
  if (path.isEmpty() || !watch.Alive()) co_return;
  const int iconWH = list->IconSize();
  const Cover cover = co_await CoverPicture(path, !BrowserRowDetails::ShowsPostersUnrounded(playlistKind), iconWH);
  if (cover.picture && watch.Alive()) list->SetIconScaledAhead(row, cover.picture, cover.scaled, iconWH);
}
