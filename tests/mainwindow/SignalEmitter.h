#pragma once
#include <QObject>
#include <QString>

// Raises the event (signal) `event` of `control` with plain arguments: zeros, empty texts, a
// scratch drawing surface, the control itself for a timer. When a class declares its own event
// under a name its base uses too, the class's own one is raised. Returns false when there is no
// such event or one of its argument types is unknown here.
bool EmitWithDefaults(QObject* control, const QString& event);
