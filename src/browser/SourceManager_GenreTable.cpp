// The genre keyword table: the fixed vocabulary that leads from a word in a genre, category or
// station name to a picture key. Kept as data, in the order it is entered: searches stop at the
// first row that fits, so the order decides between keywords that occur twice.
#include <QStringList>

#include "browser/SourceManager.h"

namespace SourceManager {

namespace {

// Turns a fixed vocabulary into rows of the shared GenreTable, which MatchGenre searches.
// LoadGenreList walks the groups from top to bottom, splits each alias text and passes the pieces
// to AddGenreAliases, which appends them with their picture key. Loading does not check for rows
// already there, so GetGenreImage runs it only while bGenreListLoaded is false, and ClearCache
// empties the table and resets that flag together. "blues" stands under both acoustic and
// bluegrass and leads to acoustic, the earlier group.
struct AliasGroup {
  const char* pictureKey;
  // False for the first 90s, 80s and 70s groups, which enter only a phrase such as "90s hits"; the
  // bare key comes in with their later groups.
  bool addKey;
  // Spaces beside a bar count, as nothing is trimmed: " rb " keeps both and is found in the text
  // "rb" once MatchGenre's last pass has padded it to "  rb  ".
  const char* aliases;  // separated by "|"; spelled exactly as stored (UTF-8)
};

// clang-format off
constexpr AliasGroup kAliasGroups[] = {
  {"sports", true, "sport|football|basketball|baseball|soccer|cricket|bowl|running|relay|dart|billiard|pool|race|"
                   "racing|nascar|f1|world cup|super bowl|superbowl|skiing|olympic|swim|athletic|athlete|"
                   "competitive|competition"},
  {"90s", false, "90s hits"},
  {"80s", false, "80s flashback"},
  {"70s", false, "70s retro"},
  {"acoustic", true, "guitar|blues"},
  {"ambient", true, "calm|drone|meditation|meditate|mindful|mindfulness|heal"},
  {"bluegrass", true, "bluegrass|blues"},
  {"camping", true, "native|tent|campfire"},
  {"children", true, "kids|youth"},
  {"chill", true, "contemporary|summer|beach|easy listening|dream-gaze|relax|sooth|chillout"},
  {"christmas", true, "x-mas|x mas|xmas"},
  {"religious", true, "christian|gospel|jewish|muslim|islam|buddhist|worship|praise|the word|inspiration"},
  {"classical", true, "instrumental|classical|orchestra|quartet|chamber|victorian|middle ages|medieval|waltz|"
                      "ballroom|ball room"},
  {"disco", true, "glam|hair"},
  {"electronic", true, "dj|mashup|mash up|electro|deephouse|dance|groove|club|trance|deep|edm|jungle|dnb|"
                       "drum n bass|drum and bass|drum bass|dupstep|breakbeat|video game"},
  {"funk", true, "psychedelic"},
  {"folk", true, "traditional|irish|celtic"},
  {"halloween", true, "horror|scary|scare|all hallows eve|all saints eve|day of the dead|día de muertos|"
                      "día de los muertos|dia de muertos|dia de los muertos"},
  {"rap", true, "rap|urban|hip hop|hip-hop"},
  {"jazz", true, "jazz|smooth|adult contemporary|adult"},
  {"latin", true, "cumbia|latino|latina|percussion|drum"},
  {"lounge", true, "lounge"},
  {"love", true, "ballad|romantic|romance"},
  {"metal", true, "death|hard|goth"},
  {"reggae", true, "reggae|mento|ska|rocksteady|dub|dancehall|reggae fusion|jamaica|caribbean"},
  {"rnb", true, "r&b| rb |,rb| rb|r b|soul"},
  {"alt", true, "grunge|punk|hardcore|alt|alternative"},
  {"rock", true, "classic rock|rap rock|heavy|psychobilly"},
  {"spoken", true, "talk|speak|spoken|news|sport"},
  {"sing", true, "singer|vocal|choral|chorus|karaoke"},
  {"winter", true, "holiday|snow|seasonal"},
  {"world", true, "new age|pagan|hawaiian|native|oriental|eclectic"},
  {"90s", true, "1990|90's|90 s|1991|1992|1993|1994|1995|1996|1997|1998|1999"},
  {"80s", true, "1980|80's|80 s|1981|1982|1983|1984|1985|1986|1987|1988|1989"},
  {"70s", true, "1970|70's|70 s|1971|1972|1973|1974|1975|1976|1977|1978|1979"},
  {"country", true, "horse|equestrian|west|western"},
  {"oldies", true, "oldies|big band|retro|flashback|lp|1960|1950|1940|1930|1920|60s|50s|40s|30s|20s|50's|40's|"
                   "30's|20's"},
  {"pop", true, "top hit|hits|pop|top|hot"},
  {"birthday", true, "cake|happy|celebrate|celebration|party"},
  {"maritime", true, "sea|ocean|shanty|shanties|pirate"},
  {"patriotic", true, "july 4th|4th of july|patriotism|march|military|marine|navy|army|airforce|armed|security|"
                      "police"},
  {"waveform", true, "voice memo"},
  {"school", true, "education|teach|learn|university|college|campus|student"},
  {"theatre", true, "theater|musical|score|soundtrack|drama|comedy|sad|happy"},
  {"disco", true, "club"},
  {"electronic", true, "house"},
  {"children", true, "baby"},
  {"npr", true, "npr"},
  {"opb", true, "opb"},
  {"cbc", true, "cbc"},
  {"bbc", true, "world service"},
};
// clang-format on

const GenreKeyword* FindKeyword(const QString& keyword) {
  // Rows hold their keyword already folded, so folding the argument once is enough for the whole
  // scan.
  const QString folded = keyword.toCaseFolded();
  for (const GenreKeyword& row : GenreTable)
    if (row.matchFolded == folded) return &row;
  return nullptr;
}

}  // namespace

void AddGenreAliases(const QString& pictureKey, QStringList aliases, bool addKey) {
  // The key goes in after its aliases and is not entered twice: "bluegrass" is already among its
  // own aliases, and the second disco group adds just "club".
  if (addKey && !aliases.contains(pictureKey, Qt::CaseInsensitive) && !FindKeyword(pictureKey))
    aliases.append(pictureKey);
  // If the key is itself a keyword, its row's picture key is used instead: with the fixed rows
  // loaded, aliases added for "hip-hop" would lead to "rap".
  const GenreKeyword* existing = FindKeyword(pictureKey);
  // Copied out before the loop, because push_back may move the table's rows and leave `existing`
  // dangling.
  const QString file = existing ? existing->file : pictureKey;
  const QString kind = existing ? existing->kind : QString();
  for (const QString& alias : aliases) GenreTable.push_back({alias, file, kind, alias.toCaseFolded()});
}

// The group {"funk", true, "psychedelic"} becomes two rows, "psychedelic" and then "funk", both
// leading to "funk". Reading the aliases as UTF-8 keeps accented keywords such as "día de muertos"
// intact.
void LoadGenreList() {
  for (const AliasGroup& group : kAliasGroups)
    AddGenreAliases(QString::fromUtf8(group.pictureKey), QString::fromUtf8(group.aliases).split(QLatin1Char('|')),
                    group.addKey);
}

}  // namespace SourceManager
