#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Stored texts (settings, song records, window keys) are kept as the bytes they were written with:
// a file from an older version, another tool or a damaged disk may hold bytes that are not UTF-8,
// and a load followed by a save must write them back unchanged (a kiosk password in its stored form
// must still match). In memory they are QString like any other text.
//
// UTF-8 decodes as usual; each byte that is not part of valid UTF-8 becomes the lone low surrogate
// U+DC80..U+DCFF, which valid UTF-8 never produces, and turns back into that byte when written.
namespace StoredText {

QString FromBytes(QByteArrayView bytes);
QByteArray ToBytes(QStringView text);
// Appends ToBytes(text) to `out`, written in place: a writer of many texts into one buffer (a list's
// saved state holds some 300,000) makes no byte array per text.
void AppendBytes(QByteArray& out, QStringView text);

}  // namespace StoredText
