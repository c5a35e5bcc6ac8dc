#pragma once
#include <QNetworkRequest>
#include <QString>

// The station directory service: where it is and what a request for one level looks like.
namespace RadioDirectory {

// The directory's host name, from its address (ServiceAddresses::RadioDirectory).
QString Host();

// The request for a level, pure of everything but its arguments: `id` as the browser asked for it
// ("" for the root), `resolvedId` the level's id, `directoryId` the identifier the service issued
// to the program, `base` the service's address, `playerVersion` the player's version text.
QNetworkRequest Request(const QString& id, const QString& resolvedId, const QString& directoryId, const QString& base,
                        const QString& playerVersion);
// The same with the configured service, identifier and player.
QNetworkRequest Request(const QString& id, const QString& resolvedId);

}  // namespace RadioDirectory
