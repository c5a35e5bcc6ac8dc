#pragma once
#include <QFont>
#include <QString>

// How the design values of a control's text become what Qt shows.
namespace DesignText {

// The designs' text sizes are points of a system font whose standard size is 13. Here the
// application's font stands for the system font, so a design size scales it by the same ratio;
// 0 means the standard size.
constexpr double kStandardSize = 13.0;
QFont Font(const QFont& base, float size, bool bold, bool underline);

// A design text shows a doubled ampersand as one ampersand (the designs use no mnemonics).
QString Shown(const QString& design);
// The same text for a Qt button, whose caption treats a single ampersand as a mnemonic mark.
QString ForButton(const QString& design);

}  // namespace DesignText
