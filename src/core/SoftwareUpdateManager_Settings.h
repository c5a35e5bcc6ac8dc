#pragma once
#include <QString>

// The software-update check's memory of its last result, kept in the settings file.
namespace SoftwareUpdateManager {

// Time of the last check in date seconds (0 when none, and after a failed check).
inline double dLastUpdateCheck = 0;
// The "sv", "dv", "url", "note" and "product_url" fields of the last update reply.
inline QString sNewUpdateSourceVersion;
inline QString sNewUpdateVersion;
inline QString sNewUpdateURL;
inline QString sNewUpdateNote;
inline QString sNewUpdateProductURL;

}  // namespace SoftwareUpdateManager
