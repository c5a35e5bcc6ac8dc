// The music store's search, as the store command waits for it, and the entry that fits a song.
#include "artwork/iTMSsearch.h"
#include "core/GlobalModule_Text.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

QString BlockingStoreSearch(const QString& text) { return iTMSsearch::Search(text); }

QString StoreTrackAddress(const QString& reply, const QString& title, const QString& artist, const QString& album) {
  // No reply, or one that is no JSON object with a results list, finds nothing.
  try {
    const auto entry = iTMSsearch::FindTrack(GlobalModule::JSON_parse(reply), title, artist, album);
    return entry ? entry->value(QStringLiteral("trackViewUrl")).toString() : QString();
  } catch (const GlobalModule::JSONException&) {
    return QString();
  } catch (const iTMSsearch::ReplyError&) {
    return QString();
  }
}

}  // namespace LinkManager
