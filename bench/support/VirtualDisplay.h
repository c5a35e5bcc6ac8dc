#pragma once
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

struct _XDisplay;

// An Xvfb of its own for a benchmark that runs whole programs: the server picks a free display
// number and tells it through -displayfd; the screen is read back directly through Xlib (kept out
// of this header: its macros clash with Qt's names).
class VirtualDisplay {
 public:
  VirtualDisplay();
  // Reads a display started elsewhere (a journey's, `display` as ":N"); starts no server.
  explicit VirtualDisplay(const QString& display);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Ready() const { return x_ != nullptr; }
  // The display's name for DISPLAY (":N").
  const QString& Name() const { return name_; }

  // The largest shown top-level window of the process (by its _NET_WM_PID), or 0.
  unsigned long WindowOf(qint64 pid);
  // The window's place on the screen (empty when it is gone).
  QRect Geometry(unsigned long window);
  // How many pixels of the screen's area are near white: light text on a dark ground. An area
  // not drawn yet is the server's black.
  int BrightPixelsIn(const QRect& area);
  // The screen's area as it shows now (RGB32), for looks other than counting light pixels; null
  // when it cannot be read.
  QImage Grab(const QRect& area);
  // How many pixels of a grabbed picture are near white (as BrightPixelsIn counts them).
  static int NearWhitePixels(const QImage& picture);

 private:
  void Open();

  QProcess server_;
  QString name_;
  _XDisplay* x_ = nullptr;
};
