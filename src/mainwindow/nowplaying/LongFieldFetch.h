#pragma once
#include <QString>
#include <QCoro/QCoroTask>

class winMain;

// The lyrics or description of the track on display, read from the player without holding the
// window (a busy or stopped player would freeze it for up to the runner's time limit).
namespace LongFieldFetch {

// Reads the long field `type` ("lyr" or "des") of the track. The answer is kept when the track is
// still the one asked about and the field has not been read meanwhile; one that comes after this
// returned is shown in the lyrics pane at once (a stand-in player answers before it returns, and
// its caller shows the field itself, as with the blocking read).
QCoro::Task<> Fetch(winMain& w, QString trackId, QString type);

}  // namespace LongFieldFetch
