#pragma once
#include <QString>
#include <QStringList>

// The keys of the window's own handler while the browser pane slides shut: the user meant them for
// the window the pane leaves, so they wait and act once the pane is closed.
namespace HeldKeys {

// Starts keeping keys; false when they are kept already (a close running inside another's frames
// leaves them to the outer one).
bool Start();
// Keeps `key` while keys are kept: true when it was kept.
bool Hold(const QString& key);
// Stops keeping keys and hands over those kept, in the order pressed.
QStringList Release();

}  // namespace HeldKeys
