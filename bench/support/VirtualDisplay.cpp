/*
 * Runs or joins an X display and reads its screen back through Xlib. One constructor starts a
 * server and waits for its display number, the other takes a display name; both then go through
 * Open(), which sets the connection that Ready() reports on. The window and screen queries use
 * that connection unchecked, so call them only once Ready() is true. WindowOf() supplies the
 * window for Geometry(), whose rectangle can serve as the area for BrightPixelsIn() or Grab().
 */
#include "support/VirtualDisplay.h"

#include <sys/prctl.h>
#include <QElapsedTimer>
#include <csignal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

qint64 PidOf(Display* x, Window window, Atom pidAtom) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  qint64 pid = -1;
  // Xlib hands back 32-bit property items as an array of longs, which is why the value is read as
  // unsigned long even where that is 64 bits wide.
  if (XGetWindowProperty(x, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data && items == 1)
    pid = qint64(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// All three low bytes must reach 200, so 0xC8C8C8 passes and 0xFFFFC7 fails on its last byte, 199.
// Higher bits are ignored, so raw pixels and QRgb values with alpha give the same answer.
bool NearWhite(unsigned long pixel) {
  for (int shift : {0, 8, 16})
    if (((pixel >> shift) & 0xff) < 200) return false;
  return true;
}

// The display is 24-bit true colour: a pixel value is 0xRRGGBB.
QImage ToImage(XImage* image, const QRect& area) {
  QImage picture(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < area.width(); ++x) line[x] = QRgb(0xff000000u | (XGetPixel(image, x, y) & 0xffffffu));
  }
  return picture;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  // Runs in the child before exec and stays in force after it, so the server is killed even if the
  // benchmark dies without reaching the destructor.
  server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  // -br: a black root, so a window not drawn yet shows no light pixels.
  server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-br"),
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  QByteArray number;
  QElapsedTimer clock;
  clock.start();
  // The number may arrive in pieces; only the newline shows it is complete. "99\n" becomes ":99".
  while (!number.contains('\n') && clock.elapsed() < 10000 && server_.waitForReadyRead(10000))
    number += server_.readAllStandardOutput();
  if (!number.contains('\n')) return;
  name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
  Open();
}

VirtualDisplay::VirtualDisplay(const QString& display) : name_(display) { Open(); }

void VirtualDisplay::Open() {
  x_ = XOpenDisplay(name_.toLatin1().constData());
  // A window that goes between two requests is not an error worth ending the benchmark for.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

VirtualDisplay::~VirtualDisplay() {
  if (x_) XCloseDisplay(x_);
  // A display started elsewhere leaves server_ unstarted, so nothing is stopped here.
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(3000)) server_.kill();
}

unsigned long VirtualDisplay::WindowOf(qint64 pid) {
  Window root = DefaultRootWindow(x_), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  long largest = 0;
  if (!XQueryTree(x_, root, &root, &parent, &children, &count)) return 0;
  const Atom pidAtom = XInternAtom(x_, "_NET_WM_PID", False);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, children[i], &a) || a.map_state != IsViewable) continue;
    // The size test comes first and spares a property request for smaller windows. On equal areas
    // the earlier window stays.
    if (long(a.width) * a.height <= largest || PidOf(x_, children[i], pidAtom) != pid) continue;
    largest = long(a.width) * a.height;
    found = children[i];
  }
  if (children) XFree(children);
  return found;
}

QRect VirtualDisplay::Geometry(unsigned long window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(x_, Window(window), &a)) return {};
  return {a.x, a.y, a.width, a.height};
}

int VirtualDisplay::BrightPixelsIn(const QRect& area) {
  XImage* image = XGetImage(x_, DefaultRootWindow(x_), area.x(), area.y(), unsigned(area.width()),
                            unsigned(area.height()), AllPlanes, ZPixmap);
  // A failed read also gives 0, the same as an area without light pixels.
  if (!image) return 0;
  int bright = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (NearWhite(XGetPixel(image, x, y))) ++bright;
  XDestroyImage(image);
  return bright;
}

QImage VirtualDisplay::Grab(const QRect& area) {
  XImage* image = XGetImage(x_, DefaultRootWindow(x_), area.x(), area.y(), unsigned(area.width()),
                            unsigned(area.height()), AllPlanes, ZPixmap);
  if (!image) return {};
  // The pixels are copied, so the picture outlives the XImage.
  QImage picture = ToImage(image, area);
  XDestroyImage(image);
  return picture;
}

int VirtualDisplay::NearWhitePixels(const QImage& picture) {
  int bright = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (NearWhite(line[x])) ++bright;
  }
  return bright;
}
