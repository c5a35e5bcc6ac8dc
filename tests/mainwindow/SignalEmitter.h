#pragma once
#include <QObject>
#include <QString>

// Raises the event (signal) `event` of `control` with plain arguments: zeros, empty texts, a
// scratch drawing surface, the control itself for a timer. When a class declares its own event
// under a name its base uses too, the class's own one is raised. Returns false when there is no
// such event or one of its argument types is unknown here.
bool EmitWithDefaults(QObject* control, const QString& event);

// Asks the control's hook `event` (an event that answers the control: MouseDown, KeyDown,
// AllowChange ...) with the same plain arguments. Returns false when the control has no such hook
// or none is set.
bool CallHookWithDefaults(QObject* control, const QString& event);
