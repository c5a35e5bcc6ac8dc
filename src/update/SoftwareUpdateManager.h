#pragma once
// The software-update check. Its remembered result is settings data and lives with the settings.
#include "core/SoftwareUpdateManager_Settings.h"
