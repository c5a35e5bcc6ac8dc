#pragma once
#include <QString>

// The outside addresses that the program names but does not own, in one place. Each starts from
// a neutral default that reaches no real party, can be set by an environment variable at start
// (for a deployment or an end-to-end test) and can be changed at run time by the code that owns
// the settings.
namespace ServiceAddresses {

// Reads `variable` from the environment; `fallback` when it is unset or empty.
QString FromEnvironment(const char* variable, const QString& fallback);

// The product's own web page, named in the User-Agent of every web request.
inline QString ProductWebPage =
    FromEnvironment("VARNOLITE_PRODUCT_PAGE", QStringLiteral("https://varnolite.example.org/"));

// Host prefix of the web shop whose product search finds artwork: the country suffix the user
// chose ("com", "co.uk" ...) follows it directly, so it ends in a dot and holds no suffix itself.
inline QString WebShopHost = FromEnvironment("VARNOLITE_WEBSHOP_HOST", QStringLiteral("shop.example."));

// Domain of the internet radio network whose station breaks carry its name in the title, artist or
// album; a track naming it is taken for a break. Empty turns that test off.
inline QString RadioNetworkDomain =
    FromEnvironment("VARNOLITE_RADIO_NETWORK_DOMAIN", QStringLiteral("radionetwork.example.net"));

// The maker's name and web address, shown on the display's face while no track plays.
inline QString MakerName = FromEnvironment("VARNOLITE_MAKER_NAME", QStringLiteral("Pennowik Software"));
inline QString MakerWebAddress = FromEnvironment("VARNOLITE_MAKER_ADDRESS", QStringLiteral("varnolite.example.org"));

// Hosts of the four stream stations whose titles follow a house style of their own, each searched
// for in a stream's address: 1 writes "artist-title", 2 writes artists as "surname, first name",
// 3 writes "title by artist", 4 writes "\"title\" from 'album'" and numbers its tracks.
inline QString StationHost1 = FromEnvironment("VARNOLITE_STATION_HOST1", QStringLiteral("dash.radio.example.net"));
inline QString StationHost2 = FromEnvironment("VARNOLITE_STATION_HOST2", QStringLiteral("surname.radio.example.net"));
inline QString StationHost3 = FromEnvironment("VARNOLITE_STATION_HOST3", QStringLiteral("byline.radio.example.net"));
inline QString StationHost4 = FromEnvironment("VARNOLITE_STATION_HOST4", QStringLiteral("quoted.radio.example.net"));

// The stream host whose song addresses are no web page: the website line keeps the previous one.
inline QString RelayStreamHost =
    FromEnvironment("VARNOLITE_RELAY_STREAM_HOST", QStringLiteral("relay.stream.example.net"));
// A station known by the name in its note when its address gives no web address.
inline QString NotedStationName = FromEnvironment("VARNOLITE_NOTED_STATION_NAME", QStringLiteral("Example Classic FM"));
inline QString NotedStationWebAddress =
    FromEnvironment("VARNOLITE_NOTED_STATION_ADDRESS", QStringLiteral("classic.radio.example.net"));
// The website lines of the station with its own feed, of the show and of the smooth station.
inline QString FeedStationWebAddress =
    FromEnvironment("VARNOLITE_FEED_STATION_ADDRESS", QStringLiteral("feed.radio.example.net"));
inline QString ShowWebAddress = FromEnvironment("VARNOLITE_SHOW_ADDRESS", QStringLiteral("show.radio.example.net"));
inline QString SmoothStationWebAddress =
    FromEnvironment("VARNOLITE_SMOOTH_STATION_ADDRESS", QStringLiteral("smooth.radio.example.net"));

// The internet radio's station directory: its levels are "/xml/index.xml" there.
inline QString RadioDirectory =
    FromEnvironment("VARNOLITE_RADIO_DIRECTORY", QStringLiteral("http://directory.radio.example.net"));

// The software update: the update file, and the product page that Update opens. Addresses an update
// file names count only on this host.
inline QString UpdateFile = FromEnvironment(
    "VARNOLITE_UPDATE_FILE", QStringLiteral("https://varnolite.example.org/varnolite/varnolite_update.txt"));
inline QString UpdateProductPage =
    FromEnvironment("VARNOLITE_UPDATE_PRODUCT_PAGE", QStringLiteral("https://varnolite.example.org/varnolite.html"));

}  // namespace ServiceAddresses

// The stream stations that get special treatment, each recognised by its domain inside a stream's
// address. The station with its own now-playing feed also has a web host ("www." + domain) for its
// song pages and a feed host (host, or host:port) that serves "/now_playing.xml".
namespace ServiceAddresses {

inline QString RadioParadiseDomain =
    FromEnvironment("VARNOLITE_FEED_STATION_DOMAIN", QStringLiteral("feedstation.example.net"));
inline QString RadioParadiseFeedHost =
    FromEnvironment("VARNOLITE_FEED_STATION_FEED_HOST", QStringLiteral("feed.feedstation.example.net"));
// Three stations that mark their breaks with fixed words and keep a play-list page ("/playlist").
inline QString SmoothJazzDomain =
    FromEnvironment("VARNOLITE_JAZZ_STATION_DOMAIN", QStringLiteral("jazzstation.example.net"));
inline QString SmoothLoungeDomain =
    FromEnvironment("VARNOLITE_LOUNGE_STATION_DOMAIN", QStringLiteral("loungestation.example.net"));
inline QString GoGirlDomain =
    FromEnvironment("VARNOLITE_GIRL_STATION_DOMAIN", QStringLiteral("girlstation.example.net"));
// A station known by the first label of its hosts ("label." anywhere in the address).
inline QString DidgHeadRadioLabel = FromEnvironment("VARNOLITE_DIDG_STATION_LABEL", QStringLiteral("didgstation"));
// The show with a website line of its own.
inline QString YourMacLifeDomain = FromEnvironment("VARNOLITE_SHOW_DOMAIN", QStringLiteral("macshow.example.net"));

// The music shop whose search the current song can be looked up in ("/search?w=...").
inline QString MusicShopSearchHost =
    FromEnvironment("VARNOLITE_MUSIC_SHOP_HOST", QStringLiteral("musicshop.example.net"));
// Partner tags sent with web-shop links: the program's own, and the feed station's. Empty by default.
inline QString ShopPartnerTag = FromEnvironment("VARNOLITE_SHOP_PARTNER_TAG", QString());
inline QString StationShopPartnerTag = FromEnvironment("VARNOLITE_STATION_SHOP_PARTNER_TAG", QString());

}  // namespace ServiceAddresses

// The links of a song: where it is searched, found, shared and shortened. Each address holds its
// scheme and host (a test points one at a local server); the paths and queries are fixed by the
// code that builds the addresses. Tokens and the shortener's account are empty by default: an empty
// affiliate token adds nothing, and without a login and a key nothing is shortened.
namespace ServiceAddresses {

// The music store: its pages and search page ("itms" opens them as https here), and the search
// service that answers JSON.
inline QString MusicStoreSite =
    FromEnvironment("VARNOLITE_MUSIC_STORE_SITE", QStringLiteral("itms://store.example.com"));
inline QString MusicStoreSearchService =
    FromEnvironment("VARNOLITE_MUSIC_STORE_SEARCH", QStringLiteral("http://search.store.example.com"));
inline QString StoreAffiliateToken = FromEnvironment("VARNOLITE_STORE_AFFILIATE_TOKEN", QString());
// Social sites: the page search, and the share pages.
inline QString SocialSearchSite =
    FromEnvironment("VARNOLITE_SOCIAL_SEARCH_SITE", QStringLiteral("https://social.example.com"));
inline QString SocialShareSite =
    FromEnvironment("VARNOLITE_SOCIAL_SHARE_SITE", QStringLiteral("http://social.example.com"));
inline QString ShortPostSite = FromEnvironment("VARNOLITE_SHORT_POST_SITE", QStringLiteral("http://posts.example.com"));
inline QString BlogShareSite = FromEnvironment("VARNOLITE_BLOG_SHARE_SITE", QStringLiteral("http://blog.example.com"));
// Music, encyclopedia and web searches.
inline QString MusicSiteSearch =
    FromEnvironment("VARNOLITE_MUSIC_SITE_SEARCH", QStringLiteral("http://music.example.com"));
inline QString EncyclopediaSite =
    FromEnvironment("VARNOLITE_ENCYCLOPEDIA_SITE", QStringLiteral("http://en.encyclopedia.example.org"));
inline QString WebSearchSite =
    FromEnvironment("VARNOLITE_WEB_SEARCH_SITE", QStringLiteral("http://search.example.com"));
inline QString OtherWebSearchSite =
    FromEnvironment("VARNOLITE_OTHER_WEB_SEARCH_SITE", QStringLiteral("http://find.example.com"));
// The URL shortener's service and account; both of the account's values must be set to shorten.
inline QString ShortenerService =
    FromEnvironment("VARNOLITE_SHORTENER_SERVICE", QStringLiteral("http://short.example.com"));
inline QString ShortenerLogin = FromEnvironment("VARNOLITE_SHORTENER_LOGIN", QString());
inline QString ShortenerKey = FromEnvironment("VARNOLITE_SHORTENER_KEY", QString());
// The web shop's product search account; its artwork search sends nothing without all three. Set
// here they take the place of the settings file's "WebShop…" values and are never written to it.
inline QString WebShopAccessKey = FromEnvironment("VARNOLITE_WEBSHOP_ACCESS_KEY", QString());
inline QString WebShopSecretKey = FromEnvironment("VARNOLITE_WEBSHOP_SECRET_KEY", QString());
inline QString WebShopAssociateTag = FromEnvironment("VARNOLITE_WEBSHOP_ASSOCIATE_TAG", QString());

}  // namespace ServiceAddresses

// The web hosts that serve the stations' cover pictures: the feed station's covers by product number
// ("/graphics/covers/l/") and the three smooth stations' CD cover folders ("/images/cd_covers/").
// Each is the station's web host ("www." + its domain) unless set.
namespace ServiceAddresses {

inline QString RadioParadiseCoverHost = FromEnvironment("VARNOLITE_FEED_STATION_COVER_HOST", QString());
inline QString SmoothJazzCoverHost = FromEnvironment("VARNOLITE_JAZZ_STATION_COVER_HOST", QString());
inline QString SmoothLoungeCoverHost = FromEnvironment("VARNOLITE_LOUNGE_STATION_COVER_HOST", QString());
inline QString GoGirlCoverHost = FromEnvironment("VARNOLITE_GIRL_STATION_COVER_HOST", QString());

}  // namespace ServiceAddresses

// The web shop's product search service (scheme, host and path) that finds artwork when the music
// store has none. Requests are signed with the account kept in the settings; the service is always
// the one of the "com" shop, whichever country the user's links go to.
namespace ServiceAddresses {

inline QString WebShopSearchService = FromEnvironment(
    "VARNOLITE_WEBSHOP_SEARCH_SERVICE", QStringLiteral("https://webservices.shop.example.com/search/xml"));

}  // namespace ServiceAddresses
