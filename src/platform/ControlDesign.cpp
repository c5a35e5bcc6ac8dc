/*
 * Builds a window's objects from constant tables and keeps them findable by name. BuildGroup is
 * the way in: it resolves a row's parent through the registry, so a parent must have been
 * registered by an earlier row or an earlier group. Each new object then passes through
 * ApplyDesign and Connect, which pick the rows of the other tables that carry its name.
 * ApplyTabOrder works on registered widgets and their focus policy, so it has to run after the
 * groups are built. A missing parent or a refused property ends the build through the exception
 * thrown by Fail.
 */
#include "platform/ControlDesign.h"

#include <QMetaProperty>
#include <QStackedWidget>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/CooperativeThread.h"
#include "platform/OwnedByWindow.h"
#include "platform/Timer.h"

namespace ControlDesign {

Registry::~Registry() {
  // The registry goes before the objects it lists (a window's members before its children).
  for (const QMetaObject::Connection& watch : watches_) QObject::disconnect(watch);
}

// A second object added under the same name takes over the name, while both stay in the object
// list.
void Registry::Add(const char* name, QObject* object) {
  byName_[name] = object;
  objects_.append(object);
  // This connection has no receiver object that would end it together with the registry, so its
  // handle is kept for the destructor to disconnect.
  watches_.append(QObject::connect(object, &QObject::destroyed, [this, object] { Forget(object); }));
}

// Runs while the object is being destroyed, so the pointer is only compared, never followed.
// Matching by pointer leaves a name alone that a newer object has taken over.
void Registry::Forget(QObject* object) {
  objects_.removeAll(object);
  for (auto it = byName_.begin(); it != byName_.end();) {
    it = it->second == object ? byName_.erase(it) : std::next(it);
  }
}

QObject* Registry::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// The returned index stays valid because connections are only ever appended; the first one gets 0.
int Registry::AddConnection(const char* control, const char* event, const char* handler) {
  connections_.append({QString::fromLatin1(control), QString::fromLatin1(event), QString::fromLatin1(handler)});
  return int(connections_.size() - 1);
}

namespace {

[[noreturn]] void Fail(const char* name, const QString& what) {
  throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(name), what).toStdString());
}

template <class Row>
const Row* FindRow(std::span<const Row> rows, const char* name) {
  // Names are compared by content, since equal literals in different tables need not share an
  // address. The first match wins.
  for (const Row& row : rows) {
    if (qstrcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

void ApplyGeometry(QWidget* window, QWidget* control, const GeometryRow& row) {
  PlaceInWindowCoordinates(control, window, QRect(row.left, row.top, row.width, row.height));
  control->setVisible(row.visible);
  control->setEnabled(row.enabled);
  // NoFocus also keeps the control out of the chains that ApplyTabOrder builds later.
  control->setFocusPolicy(row.takesFocus ? Qt::StrongFocus : Qt::NoFocus);
  // setProperty returns false for a property the class does not declare, so a control without
  // AcceptTabs stops the build here.
  if (row.acceptTabs && !control->setProperty("AcceptTabs", true))
    Fail(row.name, QStringLiteral("cannot take Tab keys"));
}

void ApplyProperty(QObject* object, const char* name, const char* property, const QVariant& value) {
  // Finds declared properties only, inherited ones included, so a misspelled name in a table fails
  // instead of becoming a dynamic property.
  const int index = object->metaObject()->indexOfProperty(property);
  if (index < 0) Fail(name, QStringLiteral("no design property %1").arg(QLatin1String(property)));
  if (!object->metaObject()->property(index).write(object, value)) {
    Fail(name, QStringLiteral("design property %1 refused its value").arg(QLatin1String(property)));
  }
}

void ApplyDesign(QWidget* window, QObject* object, const ObjectRow& row, const Group& group) {
  if (auto* owned = dynamic_cast<WindowOwned*>(object)) owned->SetWindow(window->window());
  if (row.kind == Kind::Visual) {
    const GeometryRow* geometry = FindRow(group.geometry, row.name);
    if (!geometry) Fail(row.name, QStringLiteral("no design geometry"));
    ApplyGeometry(window, static_cast<QWidget*>(object), *geometry);
  }
  for (const ClassPropertyRow& property : group.classProperties) {
    if (object->inherits(property.className)) ApplyProperty(object, row.name, property.property, property.value);
  }
  // Applied after the class-wide values so that a control's own row wins: with 11 from the class
  // and 9 from its own row, it ends up with 9.
  for (const PropertyRow& property : group.properties) {
    if (qstrcmp(property.control, row.name) == 0) ApplyProperty(object, row.name, property.property, property.value);
  }
  if (row.kind == Kind::Timer) {
    const TimerRow* timer = FindRow(group.timers, row.name);
    if (!timer) Fail(row.name, QStringLiteral("no timer design"));
    auto* t = static_cast<Timer*>(object);
    t->SetPeriod(timer->periodMs);
    t->SetMode(timer->mode);
  }
  if (row.kind == Kind::Thread) {
    const ThreadRow* thread = FindRow(group.threads, row.name);
    if (!thread) Fail(row.name, QStringLiteral("no thread design"));
    auto* t = static_cast<CooperativeThread*>(object);
    t->SetPriority(thread->priority);
    t->SetStackSize(thread->stackSize);
  }
}

// The timer and thread rows are used without a null check because ApplyDesign, which runs first
// for the same object, throws when one is missing.
void Connect(QWidget* window, Registry& registry, QObject* object, const ObjectRow& row, const Group& group) {
  // Handlers are methods of the window itself, whatever area its controls lie in.
  QWidget* owner = window->window();
  if (row.kind == Kind::Timer) {
    const TimerRow* timer = FindRow(group.timers, row.name);
    // A timer the window never starts has no handler to connect.
    if (timer->connect) timer->connect(owner, object, registry.AddConnection(row.name, "Action", timer->handler));
  } else if (row.kind == Kind::Thread) {
    const ThreadRow* thread = FindRow(group.threads, row.name);
    thread->connect(owner, object, registry.AddConnection(row.name, "Run", thread->handler));
  }
  for (const WiringRow& wiring : group.wiring) {
    if (qstrcmp(wiring.control, row.name) != 0) continue;
    wiring.connect(owner, object, registry.AddConnection(wiring.control, wiring.event, wiring.handler));
  }
}

}  // namespace

void BuildGroup(QWidget* window, Registry& registry, const Group& group) {
  for (const ObjectRow& row : group.objects) {
    QWidget* parent = window;
    if (row.parent) {
      parent = qobject_cast<QWidget*>(registry.Find(row.parent));
      if (!parent) Fail(row.name, QStringLiteral("parent %1 does not exist").arg(QLatin1String(row.parent)));
    }
    // The row names the stacked widget, but the real parent is the page at that index. A parent of
    // another class and an index out of range both give null: with two pages, only 0 and 1 pass.
    if (row.page >= 0) {
      auto* pages = qobject_cast<QStackedWidget*>(parent);
      parent = pages ? pages->widget(row.page) : nullptr;
      if (!parent) Fail(row.name, QStringLiteral("no page %1 to sit on").arg(row.page));
    }
    QObject* object = row.create(parent);
    if (!object) Fail(row.name, QStringLiteral("could not be created"));
    object->setObjectName(QLatin1String(row.name));
    registry.Add(row.name, object);

    QObject* found = registry.Find(row.name);
    // Must come before the store and ApplyDesign, which cast the object without a check of their
    // own.
    if (!found->inherits(row.className)) {
      Fail(row.name, QStringLiteral("is a %1, not a %2")
                         .arg(QLatin1String(found->metaObject()->className()), QLatin1String(row.className)));
    }
    if (row.store) row.store(window->window(), found);
    ApplyDesign(window, found, row, group);
    Connect(window, registry, found, row, group);
  }
}

void PlaceInWindowCoordinates(QWidget* control, QWidget* window, const QRect& windowRect) {
  QWidget* parent = control->parentWidget();
  // Qt places a child relative to its parent, so the parent's origin is subtracted: a parent at
  // (20, 50) turns window position (30, 70) into (10, 20). mapTo requires the window to be an
  // ancestor of the parent.
  const QPoint origin = (!parent || parent == window) ? QPoint() : parent->mapTo(window, QPoint());
  control->setGeometry(windowRect.translated(-origin));
}

// The inverse of PlaceInWindowCoordinates: (10, 20) inside a parent at (20, 50) gives (30, 70)
// again.
QRect WindowRect(const QWidget* control, const QWidget* window) {
  const QWidget* parent = control->parentWidget();
  const QPoint origin = (!parent || parent == window) ? QPoint() : parent->mapTo(window, QPoint());
  return control->geometry().translated(origin);
}

void ApplyTabOrder(QWidget* window, const Registry& registry, std::span<const Group> groups) {
  // Focusable controls of each parent, by tab index.
  std::map<QWidget*, std::multimap<int, QWidget*>> byParent;
  for (const Group& group : groups) {
    for (const GeometryRow& row : group.geometry) {
      auto* control = qobject_cast<QWidget*>(registry.Find(row.name));
      if (!control || control->focusPolicy() == Qt::NoFocus) continue;
      // Grouped by the actual parent, so controls on different pages form separate chains. A
      // multimap keeps controls with equal tab indices, in the order of their rows.
      byParent[control->parentWidget()].emplace(row.tabIndex, control);
    }
  }
  for (const auto& [parent, controls] : byParent) {
    QWidget* previous = nullptr;
    for (const auto& [tab, control] : controls) {
      // setTabOrder links one pair at a time, so the pairs must go in ascending order: indices 3,
      // 1, 2 are linked as 1 to 2, then 2 to 3.
      if (previous) QWidget::setTabOrder(previous, control);
      previous = control;
    }
  }
}

}  // namespace ControlDesign
