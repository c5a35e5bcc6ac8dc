#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// The file that carries radio favourites and tunemarks between installations: the ".dbz" form (an
// 8-byte little-endian length, then a zlib stream) of one binary KeyList holding "radio" and/or
// "tunemark", each itself a binary KeyList of "item" records. A file whose name ends in ".db" holds
// the KeyList without the envelope.
//
// The file comes from outside (another machine, a download), so the reader believes none of its
// lengths: a file too large or too small, a header that does not match its stream, or a record that
// runs past its list reads as holding nothing at all, never as part of what it claims.
namespace FavoritesExchangeFile {

inline constexpr const char* kProposedName = "Varnolite Favorites.dbz";
// Larger than any real export (10,000 favourites and tunemarks compress to well under 1 MiB).
inline constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;
inline constexpr qint64 kEnvelopeHeaderBytes = 8;
// The most the envelope's content may hold. A full export (the first kMaxImportEntries of both lists,
// all that an import takes) comes to a few MiB; a file holding more is damaged or made to be, and is
// refused before more is inflated: a small file can claim hundreds of MiB.
inline constexpr qint64 kMaxContentBytes = qint64(16) * 1024 * 1024;
// One import takes at most this many entries of each list (far more than anyone keeps): a file of
// a hundred thousand tiny entries must not fill the menus and the settings.
inline constexpr qsizetype kMaxImportEntries = 10000;

// What a file holds; a part is empty when the file lacks it.
struct Parts {
  QByteArray radio;
  QByteArray tunemark;
  // Entries left out of the parts above for lying beyond kMaxImportEntries, both lists together.
  qsizetype refused = 0;
  // The bytes are no export: damaged, cut short, too large, or some other file (an empty ".db"
  // file is not damaged: it holds an empty list).
  bool damaged = false;
};

// The whole file for the parts given; a part left out (nullopt) is not written, an empty list is.
QByteArray Build(const std::optional<QByteArray>& radio, const std::optional<QByteArray>& tunemark);

// Whether a file of this name is read without the envelope (it ends in ".db", any letter case).
bool IsWithoutEnvelope(const QString& fileName);

// The parts of a file's bytes; both empty when the bytes are damaged, foreign or beyond the limits.
// Each part holds its first kMaxImportEntries entries; the rest are counted in `refused`.
Parts Read(QByteArrayView fileBytes, bool withoutEnvelope);

// Reads the file at `path` a piece at a time into `parts` (see Read): false when it cannot be
// opened or read. A file over kMaxFileBytes opens but holds nothing: it is damaged.
bool ReadFile(const QString& path, Parts& parts);

// The result of one import, from the names of the parts merged in order, and the entries refused
// for lying beyond kMaxImportEntries; a damaged file is said to be one.
QString ResultMessage(const QStringList& imported, qsizetype refused = 0, bool damaged = false);
// What is said of the files of a drop batch that were damaged or no exports; "" for none.
QString DamagedFilesMessage(qsizetype files);
// What is said of `refused` entries beyond the limit; "" for none.
QString RefusedMessage(qsizetype refused);
// The question before a drop of many files.
QString ConfirmBatchMessage(qsizetype files);

}  // namespace FavoritesExchangeFile
