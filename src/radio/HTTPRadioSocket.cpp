#include "radio/HTTPRadioSocket.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WorkerPools.h"
#include "radio/RadioBrowser.h"
#include "radio/RadioManager.h"
#include "radio/gzipStream.h"

HTTPRadioSocket::HTTPRadioSocket(QObject* parent) : QObject(parent) {
  connect(&client_, &HttpClient::Progress, this, &HTTPRadioSocket::Event_ReceiveProgress);
  connect(&client_, &HttpClient::Finished, this, &HTTPRadioSocket::Event_DownloadComplete);
}

QString HTTPRadioSocket::DownloadFile() {
  return QDir(GlobalModule::GetCacheFolder()).filePath(QStringLiteral("radio_list.tgz"));
}

HTTPRadioSocket::ProgressView HTTPRadioSocket::ProgressFor(qint64 received, qint64 total) {
  ProgressView view;
  view.message = QStringLiteral("Loading... ");
  const QString kb = QString::number(std::llround(double(received) / 1024));
  if (total > 0) {
    view.sub =
        kb + QStringLiteral("kb of ") + QString::number(std::llround(double(total) / 1024)) + QStringLiteral("kb");
    view.progress = int(double(received) / double(total) * 100);
  } else {
    view.sub = kb + QStringLiteral("kb");
  }
  return view;
}

std::optional<QByteArray> HTTPRadioSocket::DecodeGzipFile(const QString& path, qint64 maxBytes, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  // A missing file would be created for writing by the stream, and never reach its end.
  if (!QFile::exists(path)) return std::nullopt;
  gzipStream stream(path, false);
  if (!stream.IsOpen()) return std::nullopt;
  QList<QByteArray> chunks;
  qint64 size = 0;
  while (!stream.IsEOF()) {
    QByteArray chunk = stream.Read(kChunkBytes);
    // A damaged body reads nothing (recording a negative code) without reaching the end.
    if (stream.LastErrorCode() < 0 || (chunk.isEmpty() && !stream.IsEOF())) return std::nullopt;
    size += chunk.size();
    if (size > maxBytes) {
      if (tooLarge) *tooLarge = true;
      return std::nullopt;
    }
    chunks.append(std::move(chunk));
  }
  QByteArray text;
  text.reserve(qsizetype(size));
  for (const QByteArray& chunk : chunks) text += chunk;
  return text;
}

HTTPRadioSocket::LevelRead HTTPRadioSocket::ReadLevelFile(const QString& path, bool gzip, qint64 maxBytes) {
  using Outcome = LevelRead::Outcome;
  LevelRead read;
  if (gzip) {
    bool tooLarge = false;
    if (std::optional<QByteArray> decoded = DecodeGzipFile(path, maxBytes, &tooLarge)) {
      read.outcome = Outcome::Read;
      read.text = std::move(*decoded);
    } else {
      read.outcome = tooLarge ? Outcome::TooLarge : Outcome::Damaged;
    }
  } else {
    // A plain body that cannot be opened reads as an empty level.
    read.outcome = Outcome::Read;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      if (file.size() > maxBytes)
        read.outcome = Outcome::TooLarge;
      else
        read.text = file.readAll();
    }
  }
  QFile::remove(path);
  if (read.outcome == Outcome::Read)
    read.level = std::make_shared<const RadioListing::Level>(RadioListing::ParseLevel(read.text));
  return read;
}

void HTTPRadioSocket::Start(const QNetworkRequest& request, const QString& targetId, LargeList* list) {
  Close();
  client_.ClearRequestHeaders();
  for (const QByteArray& name : request.rawHeaderList()) client_.SetRequestHeader(name, request.rawHeader(name));
  const qint64 timeout = BrowserPreferences::RadioDirectoryTimeoutMs;
  client_.SetTimeoutMs(timeout > 0 ? int(std::min<qint64>(timeout, INT_MAX)) : kDefaultTimeoutMs);
  client_.SetMaxBodyBytes(kMaxDownloadBytes);
  TargetID = targetId;
  TargetList = list;
  client_.GetToFile(request.url(), DownloadFile());
}

void HTTPRadioSocket::Close() {
  client_.Close();
  // A reading under way is for the download closed: its level is dropped when it comes.
  ++generation_;
  reading_ = false;
}

bool HTTPRadioSocket::BrowserAtOurListing() const {
  const RadioBrowser& browser = RadioManager::TheBrowser();
  const QString kind = browser.LevelKind();
  const QString target = browser.LevelTarget();
  // The radio entry, opened from the home list, is a playlist level named by the id its listing
  // was asked under (none for the entry the browser adds itself, asked under the root): its
  // download shows there too, its failure included, so the level never waits on "Locating Tuning
  // Service..." for a reply that will not come.
  if (kind.compare(u"pls", Qt::CaseInsensitive) == 0) return target.compare(TargetID, Qt::CaseInsensitive) == 0;
  if (kind.compare(u"rad", Qt::CaseInsensitive) != 0) return false;
  return target.compare(QStringLiteral("radio_") + TargetID, Qt::CaseInsensitive) == 0;
}

void HTTPRadioSocket::Show(const ProgressView& view) {
  if (!TargetList) return;
  TargetList->SetEmptyMessage(view.message);
  TargetList->EmptyMessageSub = view.sub;
  TargetList->Progress = view.progress;
  TargetList->Redraw();
}

void HTTPRadioSocket::Event_ReceiveProgress(qint64 received, qint64 total) {
  if (!BrowserAtOurListing()) return;
  Show(ProgressFor(received, total));
}

// Nothing of a failed download is kept, and the list does not wait on for it.
void HTTPRadioSocket::Failed(const QString& file) {
  if (!file.isEmpty()) QFile::remove(file);
  RadioManager::RadioRandomPlay = 0;
  if (BrowserAtOurListing()) Show({QStringLiteral("Couldn't Locate Tuning Service."), QString(), -2});
}

void HTTPRadioSocket::Event_DownloadComplete(const HttpReply& reply) {
  if (TargetList) TargetList->Progress = -2;
  if (!reply.Ok()) {
    Failed(reply.file);
    return;
  }
  // Measured when the level arrived: the reading and the list's transition take time of their own.
  // Zero is "no station asked for", not a time: a level arriving in the program's first seconds
  // would otherwise start a station nobody asked for.
  const bool playRandom =
      RadioManager::RadioRandomPlay > 0 && Ticks() - RadioManager::RadioRandomPlay < kRandomPlayWindowTicks;
  // The next download writes the same file: this one is read under a name of its own.
  const QString file = reply.file + QLatin1Char('.') + QString::number(++generation_);
  QFile::remove(file);
  if (!QFile::rename(reply.file, file)) {
    Failed(reply.file);
    return;
  }
  const bool gzip = reply.Header("Content-Encoding").toLower().contains("gzip");
  reading_ = true;
  QtConcurrent::run(WorkerPools::Awaited(), &HTTPRadioSocket::ReadLevelFile, file, gzip, kMaxDecodedBytes)
      .then(this, [this, generation = generation_, playRandom](const LevelRead& read) {
        if (generation != generation_) return;
        LevelReadDone(read, playRandom);
      });
}

void HTTPRadioSocket::LevelReadDone(const LevelRead& read, bool playRandom) {
  if (read.outcome == LevelRead::Outcome::Damaged) {
    reading_ = false;
    Dialogs::MsgBox(QStringLiteral("Error decompressing radio listings"));
    Failed(QString());
    return;
  }
  if (read.outcome == LevelRead::Outcome::TooLarge) {
    reading_ = false;
    Failed(QString());
    return;
  }
  const QString id = TargetID.isEmpty() ? RadioManager::GetBaseID() : TargetID;
  RadioManager::StoreListing(id, read.text, read.level);
  // Compressing the whole cache takes a while for a large level: the file is written on a worker.
  RadioManager::SaveCacheInBackground();
  if (!BrowserAtOurListing() || !TargetList) {
    reading_ = false;
    RadioManager::UpdateCounts(TargetID);
    RadioManager::TheBrowser().ReloadList();
    RadioManager::RadioRandomPlay = 0;
    return;
  }
  // A large level's rows are built on a worker too; the socket stays busy until they are shown.
  const auto shown = [self = QPointer<HTTPRadioSocket>(this), generation = generation_,
                      playRandom](RadioManager::Shown outcome) {
    if (!self || generation != self->generation_) return;  // a newer download took over
    self->reading_ = false;
    if (outcome != RadioManager::Shown::Dropped) {
      RadioManager::TheBrowser().UpdateHistory();
      if (playRandom) RadioManager::TheBrowser().SelectRandomAndPlay();
    }
    RadioManager::RadioRandomPlay = 0;
  };
  RadioManager::RenderListingOffThread(id, TargetList, true, shown);
}
