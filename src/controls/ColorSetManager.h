#pragma once
#include <QByteArray>
#include <QList>

#include "platform/Color.h"

// The byte form of a colour list: three bytes per colour, red, green, blue, in list order, with
// no separator, header or alpha. Two lists with the same form show the same colours.
namespace ColorSetManager {

QByteArray ArrayToSet(const QList<Color>& colors);

}  // namespace ColorSetManager
