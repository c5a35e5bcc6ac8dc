#include "radio/HTTPRadioSocket.h"

#include <QDir>
#include <QFile>
#include <cmath>

#include "browser/Browser.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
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
    view.sub = kb + QStringLiteral("kb of ") + QString::number(std::llround(double(total) / 1024)) + QStringLiteral("kb");
    view.progress = int(double(received) / double(total) * 100);
  } else {
    view.sub = kb + QStringLiteral("kb");
  }
  return view;
}

std::optional<QByteArray> HTTPRadioSocket::DecodeGzipFile(const QString& path, qint64 maxBytes) {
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
    if (size > maxBytes) return std::nullopt;
    chunks.append(std::move(chunk));
  }
  QByteArray text;
  text.reserve(qsizetype(size));
  for (const QByteArray& chunk : chunks) text += chunk;
  return text;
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

void HTTPRadioSocket::Close() { client_.Close(); }

bool HTTPRadioSocket::BrowserAtOurListing() const {
  const int at = Browser::iHistoryPosition;
  if (at < 0 || at >= Browser::sHistoryKind.size() || at >= Browser::sHistoryTarget.size()) return false;
  const QString& target = Browser::sHistoryTarget[at];
  // The radio entry, opened from the home list, is a playlist level named by the id its listing
  // was asked under (none for the entry the browser adds itself, asked under the root): its
  // download shows there too, its failure included, so the level never waits on "Locating Tuning
  // Service..." for a reply that will not come.
  if (Browser::sHistoryKind[at].compare(u"pls", Qt::CaseInsensitive) == 0)
    return target.compare(TargetID, Qt::CaseInsensitive) == 0;
  if (Browser::sHistoryKind[at].compare(u"rad", Qt::CaseInsensitive) != 0) return false;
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
  Browser::RadioRandomPlay = 0;
  if (BrowserAtOurListing()) Show({QStringLiteral("Couldn't Locate Tuning Service."), QString(), -2});
}

void HTTPRadioSocket::Event_DownloadComplete(const HttpReply& reply) {
  if (TargetList) TargetList->Progress = -2;
  if (!reply.Ok()) {
    Failed(reply.file);
    return;
  }
  QByteArray text;
  if (reply.Header("Content-Encoding").toLower().contains("gzip")) {
    const std::optional<QByteArray> decoded = DecodeGzipFile(reply.file);
    if (!decoded) {
      Dialogs::MsgBox(QStringLiteral("Error decompressing radio listings"));
      Failed(reply.file);
      return;
    }
    QFile::remove(reply.file);
    text = *decoded;
  } else {
    QFile file(reply.file);
    if (file.open(QIODevice::ReadOnly)) text = file.readAll();
    QFile::remove(reply.file);
  }
  const QString id = TargetID.isEmpty() ? RadioManager::GetBaseID() : TargetID;
  // Measured when the level arrived: the list's transition below takes time of its own.
  // Zero is "no station asked for", not a time: a level arriving in the program's first seconds
  // would otherwise start a station nobody asked for.
  const bool playRandom =
      Browser::RadioRandomPlay > 0 && Ticks() - Browser::RadioRandomPlay < kRandomPlayWindowTicks;
  RadioManager::SetListing(id, text);
  if (BrowserAtOurListing() && TargetList) {
    RadioManager::RenderListing(id, TargetList, true);
    Browser::UpdateHistory(QString());
    if (playRandom) Browser::SelectRandomAndPlay();
  } else {
    RadioManager::UpdateCounts(TargetID);
    Browser::ReloadList();
  }
  Browser::RadioRandomPlay = 0;
}
