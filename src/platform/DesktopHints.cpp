#include "platform/DesktopHints.h"

#include <xcb/xcb.h>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "platform/WindowManagerCheck.h"

namespace DesktopHints {

namespace {

const char* const kUnlistedProperty = "DesktopHintsUnlisted";
const char* const kUnminimizableProperty = "DesktopHintsUnminimizable";

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

QList<xcb_atom_t> Atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  QList<xcb_atom_t> atoms;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) atoms << values[i];
  }
  std::free(reply);
  return atoms;
}

void SetAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, const QList<xcb_atom_t>& atoms,
              const QList<xcb_atom_t>& before) {
  if (atoms == before) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                      atoms.constData());
}

int Unlisted(const QWidget* window) { return window ? window->property(kUnlistedProperty).toInt() : 0; }

// The asked states join the window's state list, and the asked type leads its type list; what
// the toolkit put there stays (it adds its own states to the list it finds when it maps the window).
void Apply(QWidget* window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const auto id = xcb_window_t(window->winId());

  const xcb_atom_t stateProperty = Atom(connection, "_NET_WM_STATE");
  const QList<xcb_atom_t> statesBefore = Atoms(connection, id, stateProperty);
  QList<xcb_atom_t> states = statesBefore;
  const struct {
    Place place;
    const char* state;
  } places[] = {{Taskbar, "_NET_WM_STATE_SKIP_TASKBAR"}, {Pager, "_NET_WM_STATE_SKIP_PAGER"}};
  for (const auto& p : places) {
    const xcb_atom_t skip = Atom(connection, p.state);
    states.removeAll(skip);
    if (Unlisted(window) & p.place) states << skip;
  }
  SetAtoms(connection, id, stateProperty, states, statesBefore);

  const xcb_atom_t typeProperty = Atom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t toolbar = Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
  const QList<xcb_atom_t> typesBefore = Atoms(connection, id, typeProperty);
  QList<xcb_atom_t> types = typesBefore;
  types.removeAll(toolbar);
  if (!Minimizable(window)) types.prepend(toolbar);
  SetAtoms(connection, id, typeProperty, types, typesBefore);
  xcb_flush(connection);
}

// What a window manager does when a window is withdrawn.
void ClearStates(QWidget* window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  xcb_delete_property(connection, xcb_window_t(window->winId()), Atom(connection, "_NET_WM_STATE"));
}

// A window that once asked anything has it written at every show: what it asks back, too.
bool Asked(const QWidget* window) {
  return window->property(kUnlistedProperty).isValid() || window->property(kUnminimizableProperty).isValid();
}

// Shown by the program (not given back by the desktop): the native window exists and is not
// mapped yet. Watching a window, it writes what the window asks; following the whole program, it
// also clears the states of every window shown while no window manager runs.
class ShowWatcher : public QObject {
 public:
  static ShowWatcher& Instance() {
    static auto* watcher = new ShowWatcher;
    return *watcher;
  }

  // Installing it again moves it to the front of the window's filters; it stays one.
  static void Watch(QWidget* window) { window->installEventFilter(&Instance()); }
  void Follow() {
    if (following_ || !qApp) return;
    following_ = true;
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) return false;
    // Seen by the program's filter and then by the window's own, the show is handled twice, to the
    // same end.
    if (following_ && !WindowManagerCheck::Running()) ClearStates(window);
    if (Asked(window)) Apply(window);
    return false;
  }

 private:
  bool following_ = false;
};

}  // namespace

void SetListed(QWidget* window, Place place, bool listed) {
  if (!window) return;
  const int unlisted = listed ? Unlisted(window) & ~place : Unlisted(window) | place;
  window->setProperty(kUnlistedProperty, unlisted);
  ShowWatcher::Watch(window);
}

bool Listed(const QWidget* window, Place place) { return !(Unlisted(window) & place); }

void SetMinimizable(QWidget* window, bool minimizable) {
  if (!window) return;
  window->setProperty(kUnminimizableProperty, !minimizable);
  ShowWatcher::Watch(window);
}

bool Minimizable(const QWidget* window) { return !window || !window->property(kUnminimizableProperty).toBool(); }

void Follow() { ShowWatcher::Instance().Follow(); }

}  // namespace DesktopHints
