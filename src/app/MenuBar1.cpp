#include "app/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/MenuBarDesign.h"
#include "app/MenuShortcut.h"
#include "core/ShellState.h"
#include "platform/StandardEdit.h"

namespace {

MenuBar1* g_instance = nullptr;

const char* const kIndex = "Index";
const char* const kAutoEnable = "AutoEnable";
const char* const kShortcutText = "KeyboardShortcut";
const char* const kBuiltHere = "MenuBar1Item";
const char* const kShortcutsAttached = "MenuBar1Shortcuts";

QAction::MenuRole RoleOf(MenuBarDesign::Kind kind) {
  switch (kind) {
    case MenuBarDesign::Kind::AppMenu:
      return QAction::ApplicationSpecificRole;
    case MenuBarDesign::Kind::Preferences:
      return QAction::PreferencesRole;
    case MenuBarDesign::Kind::Quit:
      return QAction::QuitRole;
    case MenuBarDesign::Kind::Plain:
      break;
  }
  return QAction::NoRole;
}

bool Matches(const QAction* a, const QString& name, int index) {
  if (a->objectName() != name) return false;
  if (index < 0) return true;
  const QVariant v = a->property(kIndex);
  return v.isValid() && v.toInt() == index;
}

QAction* FindIn(const QMenu* menu, const QString& name, int index) {
  for (QAction* a : menu->actions()) {
    if (Matches(a, name, index)) return a;
    if (QMenu* sub = a->menu()) {
      if (QAction* found = FindIn(sub, name, index)) return found;
    }
  }
  return nullptr;
}

template <typename F>
void ForEachItem(const QMenu* menu, const F& f) {
  for (QAction* a : menu->actions()) {
    f(a);
    if (QMenu* sub = a->menu()) ForEachItem(sub, f);
  }
}

// Windows that get the bar's shortcuts: the program's ordinary windows and the dialogs that stay
// open beside them (the About window: File's Close closes it), not modal dialogs, popups or tips.
bool IsPlainWindow(const QWidget* w) {
  if (!w->isWindow() || qobject_cast<const QMenu*>(w)) return false;
  return w->windowType() == Qt::Window || (w->windowType() == Qt::Dialog && !w->isModal());
}

}  // namespace

MenuBar1& MenuBar1::Instance() {
  if (!g_instance) {
    // Build fully before publishing, so a failure leaves no half-made bar behind.
    auto* bar = new MenuBar1();
    bar->Build();
    g_instance = bar;
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
      // The menus are widgets: they must go before the application object does.
      qAddPostRoutine(&MenuBar1::Discard);
      cleanupRegistered = true;
    }
  }
  return *g_instance;
}

bool MenuBar1::Exists() { return g_instance != nullptr; }

void MenuBar1::Discard() {
  delete g_instance;
  g_instance = nullptr;
}

MenuBar1::MenuBar1() {
  if (qApp) qApp->installEventFilter(this);
}

MenuBar1::~MenuBar1() {
  if (qApp) qApp->removeEventFilter(this);
  for (QMenu* m : menus_) delete m;
}

void MenuBar1::Build() {
  QHash<QString, QMenu*> menusByName;
  for (const MenuBarDesign::Entry& e : MenuBarDesign::Entries()) {
    const QString name = QString::fromLatin1(e.name);
    const QString caption = QString::fromUtf8(e.caption);
    QAction* item = nullptr;
    if (!e.parent) {
      auto* menu = new QMenu(caption);
      menu->setObjectName(name);
      menus_.push_back(menu);
      menusByName.insert(name, menu);
      connect(menu, &QMenu::aboutToShow, this, &MenuBar1::Refresh);
      item = menu->menuAction();
    } else {
      QMenu* parent = menusByName.value(QString::fromLatin1(e.parent));
      Q_ASSERT(parent);
      if (MenuBarDesign::IsMenu(name)) {
        auto* sub = new QMenu(caption, parent);
        sub->setObjectName(name);
        menusByName.insert(name, sub);
        item = sub->menuAction();
      } else {
        // The design's "-" only marks a separator; given as text, styles draw it as a labelled row.
        const bool separator = caption == QLatin1String("-");
        item = new QAction(separator ? QString() : caption, parent);
        item->setSeparator(separator);
      }
      parent->addAction(item);
    }
    item->setObjectName(name);
    item->setProperty(kBuiltHere, true);
    item->setProperty(kAutoEnable, e.autoEnable);
    item->setProperty(kShortcutText, QString::fromLatin1(e.shortcut));
    if (e.index >= 0) item->setProperty(kIndex, e.index);
    item->setMenuRole(RoleOf(e.kind));
    item->setCheckable(e.checkable);
    item->setVisible(e.visible);
    item->setEnabled(e.autoEnable);
    const QKeySequence shortcut = MenuShortcut::FromText(QString::fromLatin1(e.shortcut));
    if (!shortcut.isEmpty()) {
      item->setShortcut(shortcut);
      item->setShortcutContext(Qt::WindowShortcut);
      shortcutItems_.push_back(item);
      byShortcut_.insert(shortcut[0].toCombined(), item);
    }
    if (e.parent && !item->isSeparator() && !item->menu()) Wire(item);
  }
}

void MenuBar1::Wire(QAction* item) {
  connect(item, &QAction::triggered, this, [this, item](bool checked) {
    // A checkable QAction flips its own mark when chosen; here the marks show the program's state,
    // which the command and the next refresh set, so the flip is undone.
    if (item->isCheckable()) item->setChecked(!checked);
    Dispatch(item);
  });
}

void MenuBar1::Dispatch(QAction* item) {
  const QString name = item->objectName();
  const int index = item->property(kIndex).isValid() ? item->property(kIndex).toInt() : -1;
  if (handler_ && handler_(name, index)) return;
  RunStandardEdit(name);
}

// The editing items act on the focused text control through its own editing functions; with
// anything else focused (the list, the lyrics pane, nothing) there is nothing to edit.
void MenuBar1::RunStandardEdit(const QString& name) {
  using StandardEdit::Command;
  static const QHash<QString, Command> commands = {
      {QStringLiteral("EditUndo"), Command::Undo},    {QStringLiteral("EditCut"), Command::Cut},
      {QStringLiteral("EditCopy"), Command::Copy},    {QStringLiteral("EditPaste"), Command::Paste},
      {QStringLiteral("EditClear"), Command::Delete}, {QStringLiteral("EditSelectAll"), Command::SelectAll},
  };
  const auto it = commands.find(name);
  if (it != commands.end()) StandardEdit::Run(QApplication::focusWidget(), it.value());
}

QMenuBar* MenuBar1::AttachTo(QWidget* window) {
  auto* bar = new QMenuBar(window);
  for (QMenu* m : menus_) bar->addMenu(m);
  if (auto* mw = qobject_cast<QMainWindow*>(window))
    mw->setMenuBar(bar);
  else if (window && window->layout())
    window->layout()->setMenuBar(bar);
  AttachShortcutsTo(window);
  return bar;
}

void MenuBar1::AttachShortcutsTo(QWidget* window) {
  if (!window || window->property(kShortcutsAttached).toBool()) return;
  window->setProperty(kShortcutsAttached, true);
  for (const QPointer<QAction>& a : shortcutItems_) {
    if (a) window->addAction(a);
  }
}

QAction* MenuBar1::Item(const QString& name, int index) const {
  for (const QMenu* m : menus_) {
    if (Matches(m->menuAction(), name, index)) return m->menuAction();
    if (QAction* a = FindIn(m, name, index)) return a;
  }
  return nullptr;
}

QMenu* MenuBar1::Menu(const QString& name) const {
  QAction* a = Item(name);
  return a ? a->menu() : nullptr;
}

void MenuBar1::Close(QAction* item) {
  if (!item) return;
  for (QObject* o : item->associatedObjects()) {
    if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(item);
  }
  byShortcut_.remove(item->shortcut().isEmpty() ? 0 : item->shortcut()[0].toCombined());
  if (QMenu* sub = item->menu())
    sub->deleteLater();
  else
    item->deleteLater();
}

bool MenuBar1::AutoEnable(const QAction* item) {
  const QVariant v = item ? item->property(kAutoEnable) : QVariant();
  return !v.isValid() || v.toBool();
}

void MenuBar1::ApplyAutoEnable() {
  for (QMenu* m : menus_) {
    ForEachItem(m, [](QAction* a) {
      if (a->property(kBuiltHere).toBool()) a->setEnabled(a->property(kAutoEnable).toBool());
    });
  }
}

void MenuBar1::Refresh() {
  // A refresh that opens a menu (or rebuilds one) must not start another.
  if (refreshing_) return;
  refreshing_ = true;
  ApplyAutoEnable();
  if (refresher_) refresher_();
  refreshing_ = false;
}

bool MenuBar1::Choose(QAction* item) {
  if (!item) return false;
  Refresh();
  if (!item->isEnabled() || item->isSeparator() || item->menu()) return false;
  item->trigger();
  return true;
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Sent before Qt matches the key to a shortcut: the enabled states must be current by then,
    // so keyboard users see the same rules as mouse users.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (byShortcut_.contains(MenuShortcut::FromKeyPress(key->key(), key->modifiers()).toCombined())) Refresh();
  } else if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    if (ChooseMissedShortcut(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) return true;
  } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (IsPlainWindow(w)) AttachShortcutsTo(w);
  }
  return QObject::eventFilter(watched, event);
}

// Qt matches the bar's keys in its active window only, and lets them through to the widgets of
// any other. Kiosk mode holds the keyboard, so its window gets keys also while Qt counts it not
// active (the focus still on its way at start, or taken elsewhere by another program): Ctrl+Q
// would reach the window as a plain key and do nothing. In kiosk mode such a key, once no control
// in the window has taken it (a text field keeps its own editing keys), runs its command here.
bool MenuBar1::ChooseMissedShortcut(QWidget* receiver, const QKeyEvent& key) {
  if (!ShellState::KioskMode || !receiver->isWindow() || receiver == QApplication::activeWindow()) return false;
  if (!receiver->property(kShortcutsAttached).toBool()) return false;
  const QPointer<QAction> item = byShortcut_.value(MenuShortcut::FromKeyPress(key.key(), key.modifiers()).toCombined());
  return item && Choose(item);
}
