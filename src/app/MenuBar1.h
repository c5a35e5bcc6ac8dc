#pragma once
#include <QHash>
#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

// The application's one menu bar, built from MenuBarDesign the first time it is asked for and
// shared by every window: the menus are parentless QMenus that each window's QMenuBar shows, so an
// item removed, enabled, checked or refilled anywhere changes everywhere.
//
// Items are QActions. An item's Name is its objectName; array members carry their number in the
// property "Index"; the property "AutoEnable" holds the design flag; "KeyboardShortcut" holds the
// shortcut as the design writes it. A menu or submenu is a QMenu whose menuAction() carries the
// same name.
//
// Choosing an item, by mouse or by its shortcut, first refreshes the menu state (the refresher,
// which the application sets) and then calls the command handler with the item's name and Index
// (-1 for items that are not array members). Shortcuts work whichever of the program's windows is
// in front, with or without a visible menu bar.
class MenuBar1 : public QObject {
  Q_OBJECT
 public:
  using CommandHandler = std::function<bool(const QString& name, int index)>;
  using Refresher = std::function<void()>;

  // The one bar; the first call builds it.
  static MenuBar1& Instance();
  // Whether the bar has been built.
  static bool Exists();
  // Drops the bar so that the next Instance() builds a fresh one (tests; the end of the run).
  static void Discard();

  ~MenuBar1() override;

  // The top-level menus in bar order.
  const std::vector<QMenu*>& Menus() const { return menus_; }

  // Gives `window` a QMenuBar showing the shared menus and returns it. A QMainWindow takes it as
  // its menu bar, a window with a layout as the layout's menu bar; otherwise the caller places it.
  QMenuBar* AttachTo(QWidget* window);

  // The item of that name anywhere in the bar (menus and submenus included, run-time items too),
  // or nullptr when none is left. With index >= 0 only the array member with that Index matches.
  QAction* Item(const QString& name, int index = -1) const;
  // The menu or submenu of that name, or nullptr.
  QMenu* Menu(const QString& name) const;

  // Removes an item from the bar for good: later look-ups answer nullptr.
  void Close(QAction* item);

  // What the design says an item's enabled state is when nobody decides otherwise.
  static bool AutoEnable(const QAction* item);
  // Every built item takes the enabled state of its auto-enable flag (the start of each refresh).
  void ApplyAutoEnable();
  // The full refresh: auto-enabling, then the refresher.
  void Refresh();

  void SetCommandHandler(CommandHandler handler) { handler_ = std::move(handler); }
  void SetRefresher(Refresher refresher) { refresher_ = std::move(refresher); }

  // Runs the command of an item as choosing it would (the refresh comes first; a disabled or
  // removed item does nothing). Answers whether a command ran.
  bool Choose(QAction* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MenuBar1();
  void Build();
  void Wire(QAction* item);
  void Dispatch(QAction* item);
  void AttachShortcutsTo(QWidget* window);
  // Runs the command of a bar key that reached `receiver` past Qt's matching; true when one ran.
  bool ChooseMissedShortcut(QWidget* receiver, const QKeyEvent& key);
  static void RunStandardEdit(const QString& name);

  std::vector<QMenu*> menus_;
  std::vector<QPointer<QAction>> shortcutItems_;
  QHash<int, QPointer<QAction>> byShortcut_;  // by QKeyCombination::toCombined()
  CommandHandler handler_;
  Refresher refresher_;
  bool refreshing_ = false;
};
