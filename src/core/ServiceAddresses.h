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

}  // namespace ServiceAddresses
