#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QTextToSpeech;
class QWidget;

// The share of GlobalModule that talks to the system: folders, screens, full screen, bringing the
// program forward, revealing files and the state of the program's speech. Stateless.
namespace GlobalModule {

// The application's identifier: the name of its settings and cache folders.
inline const QString kBundleIdentifier = QStringLiteral("com.zavri.varnolite");

// ---- folders ----

// The cache folder ("com.zavri.varnolite" in the user's cache folder), made when missing. Every
// on-disk cache lives in it. Looked up on every call; nothing is remembered.
QString GetCacheFolder();

// ---- screens ----

// The usable area of each screen (less panels and docks), in global coordinates, indexed from 0
// with the primary screen first. Tests replace the screens with ScreensOverride.
inline std::function<QList<QRect>()> ScreensOverride;
QList<QRect> ScreenAvailableAreas();

// The index of the screen whose usable area holds the window: its centre, then its top-left,
// bottom-left, top-right and bottom-right corners are tried in that order (far edges count as
// inside); 0 when no screen holds any of them, -1 when no window is given.
int GetScreenForWindow(const QWidget* window);
// The same for bounds given as numbers (left and top of the content area, width, height).
int GetScreenForBounds(qint64 left, qint64 top, qint64 width, qint64 height, const QList<QRect>& screens);

// ---- full screen and animation ----

// Whether the main window is to be shown full screen: the full-screen setting, or kiosk mode.
bool DisplayFullscreen();

// Milliseconds between animation frames: 60 frames a second, 16.
int GetAnimationFrameDelay();

// The system version tests of the program's older platform; every system here has what they ask for.
bool TargetMacOSX105();
bool TargetMacOSX107OrLater();

// ---- the program and other programs ----

// Brings this application to the front: raises and activates its active (else its last visible)
// window.
void BringCurrentProcessForward();

// Shows a file or folder selected in the desktop's file manager (over D-Bus; when that fails, the
// folder that holds it is opened). `activate` is accepted for the callers' sake: the file manager
// comes to the front by itself. An empty path does nothing.
void RevealFile(const QString& path, bool activate);
// How RevealFile reaches the file manager; tests record the absolute paths instead.
inline std::function<void(const QString& absolutePath)> RevealOverride;

// Whether the program's own speech is speaking. Other programs' speech cannot be seen here, so
// `systemWide` asks about the same voices.
bool IsSpeaking(bool systemWide);
// The program's speech voices make themselves known here so that IsSpeaking can see them.
void RegisterSpeech(QTextToSpeech* speech);

}  // namespace GlobalModule
