/*
 * Finds the program's cache folder, its screens and its speech voices, and shows files in the
 * desktop's file manager. ScreenAvailableAreas gathers the live geometry, while GetScreenForBounds
 * only does arithmetic on the list it is handed. RevealFile resolves the path, then asks over
 * D-Bus and falls back to opening the folder. The speech list and a warn-once flag are kept
 * between calls, without a lock. An override that is set answers before the real system is
 * touched.
 */
#include "core/GlobalModule_System.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTextToSpeech>
#include <QUrl>
#include <QtDebug>
#include <cmath>
#include <utility>

#include "core/Preferences.h"
#include "core/ShellState.h"
#include "platform/PrivateFolder.h"

namespace GlobalModule {

namespace {

// The list does not own the voices: a QPointer turns null when its voice is destroyed, so readers
// must test each entry.
QList<QPointer<QTextToSpeech>>& SpeechVoices() {
  static QList<QPointer<QTextToSpeech>> voices;
  return voices;
}

// The last path component is dropped: "/a/b/c.png" opens "/a/b", and the folder "/a/b" opens "/a".
void OpenContainingFolder(const QString& absolutePath) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(absolutePath).absolutePath()));
}

// org.freedesktop.FileManager1.ShowItems opens the item's folder with the item selected. The call
// is not waited for; when no file manager answers, the folder is opened instead.
void ShowItemInFileManager(const QString& absolutePath) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return OpenContainingFolder(absolutePath);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(absolutePath).toString()} << QString();
  // The application as parent cleans up a watcher still waiting at exit; otherwise the handler
  // deletes it. The call counts as failed after 5000 ms.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), QCoreApplication::instance());
  // The path is captured by value because this function has returned long before the reply
  // arrives.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [absolutePath](QDBusPendingCallWatcher* w) {
    if (w->isError()) OpenContainingFolder(absolutePath);
    w->deleteLater();
  });
}

bool HoldsPart(const QRect& area, qint64 x, qint64 y) {
  // Both far edges count as inside.
  return x >= area.left() && x <= qint64(area.left()) + area.width() && y >= area.top() &&
         y <= qint64(area.top()) + area.height();
}

}  // namespace

QString GetCacheFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (base.isEmpty()) return {};
  const QString folder = QDir(base).filePath(kBundleIdentifier);
  // The caches show what the user plays: the folder is the user's alone, made so or closed again.
  QDir().mkpath(base);
  // The flag is exchanged only after Make fails, so the warning appears once per run; the path is
  // returned either way.
  static bool warned = false;
  if (!PrivateFolder::Make(folder) && !std::exchange(warned, true)) {
    qWarning() << "The cache folder" << folder << "is not a private folder of ours";
  }
  return folder;
}

QList<QRect> ScreenAvailableAreas() {
  if (ScreensOverride) return ScreensOverride();
  QList<QRect> areas;
  // The primary screen goes first because index 0 is also GetScreenForBounds' fallback answer.
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas.append(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) areas.append(screen->availableGeometry());
  }
  return areas;
}

int GetScreenForBounds(qint64 left, qint64 top, qint64 width, qint64 height, const QList<QRect>& screens) {
  const struct {
    qint64 x, y;
  } points[] = {
      // The centre is computed in floating point and truncated toward zero, not rounded down.
      {static_cast<qint64>(std::trunc(left + width / 2.0)), static_cast<qint64>(std::trunc(top + height / 2.0))},
      {left, top},
      {left, top + height},
      {left + width, top},
      {left + width, top + height},
  };
  // Points are the outer loop, so a centre on screen 1 wins over a corner on screen 0. On an edge
  // shared by two screens the earlier one in the list wins.
  for (const auto& point : points) {
    for (int i = 0; i < screens.size(); ++i) {
      if (HoldsPart(screens[i], point.x, point.y)) return i;
    }
  }
  return 0;
}

bool DisplayFullscreen() { return Preferences::Fullscreen || ShellState::KioskMode; }

int GetAnimationFrameDelay() { return 1000 / 60; }

bool TargetMacOSX105() { return true; }
bool TargetMacOSX107OrLater() { return true; }

void RevealFile(const QString& path, bool activate) {
  Q_UNUSED(activate);
  if (path.isEmpty()) return;
  const QString absolutePath = QFileInfo(path).absoluteFilePath();
  if (RevealOverride) return RevealOverride(absolutePath);
  ShowItemInFileManager(absolutePath);
}

bool IsSpeaking(bool systemWide) {
  Q_UNUSED(systemWide);
  for (const QPointer<QTextToSpeech>& voice : SpeechVoices()) {
    if (voice && voice->state() == QTextToSpeech::Speaking) return true;
  }
  return false;
}

void RegisterSpeech(QTextToSpeech* speech) {
  QList<QPointer<QTextToSpeech>>& voices = SpeechVoices();
  // Entries of destroyed voices are dropped here, which keeps the list from growing; passing null
  // does only this.
  voices.removeAll(nullptr);
  if (speech && !voices.contains(speech)) voices.append(speech);
}

}  // namespace GlobalModule
