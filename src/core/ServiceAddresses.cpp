/*
 * Looks an address up in the environment, with a given default to fall back on.
 */
#include "core/ServiceAddresses.h"

#include <QtGlobal>

namespace ServiceAddresses {

QString FromEnvironment(const char* variable, const QString& fallback) {
  // Trimmed first, so a value of blanks alone also gives the fallback.
  const QString value = qEnvironmentVariable(variable).trimmed();
  return value.isEmpty() ? fallback : value;
}

}  // namespace ServiceAddresses
