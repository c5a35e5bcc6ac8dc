#pragma once
#include <QCoro/QCoroTask>
#include <QString>

// The player reads of GlobalModule_iTunes.h that a window must not wait for, in their cooperative
// form: they wait without holding the window, in turn with the user's actions (PlayerActionQueue).
namespace GlobalModule {

// As GetLongFieldFromiTunes.
QCoro::Task<QString> GetLongFieldFromiTunesAsync(QString trackId, QString field);

}  // namespace GlobalModule
