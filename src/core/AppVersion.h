#pragma once
#include <QString>

// The running program's version, as the windows that name it show it.
namespace AppVersion {

// The application's version ("1.2.3"): the one main() gives the application object, or the one this
// build was made with when none was given.
QString Short();

}  // namespace AppVersion
