#pragma once
#include <QString>

#include "core/TrackInfo.h"
#include "tunemarks/MenuRow.h"

class LinkMenuItem;
class QMenu;

// The links menu of a song: its layout as rows (a pure function of the song), the menu built from
// them, and the commands its items run.
namespace LinkManager {

// The link rows of `song`; `offerLocate` adds the two commands that show a library track.
MenuRows LinkMenuRows(const TrackInfo& song, bool offerLocate);
// The caption of the stream's web page: the song page of the station whose pages the display hands
// out, else "Stream Website".
QString StationPageCaption(const QString& streamURL);

// Fills `menu` with the links of the song on display ("Play a Song to See Links" when there is
// none). `a` and `b` have no effect. Null does nothing.
void AddLinkMenus(QMenu* menu, bool a, bool b, bool clearFirst);
// Fills `menu` with the links of `song`, its items sharing one copy of the song.
void RenderLinkMenu(QMenu* menu, const TrackInfo* song, bool clearFirst, bool offerLocate);
// Arms every link item in the item tree of `menu` with `song`; items that hold a submenu are
// walked into, not armed themselves.
void ApplyTrackInfo(QMenu* menu, const std::shared_ptr<const TrackInfo>& song);
// Runs the command of the item; false for null or a tag it does not know.
bool HandleLinkMenus(LinkMenuItem* item);

}  // namespace LinkManager
