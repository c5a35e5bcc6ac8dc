#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>

#include "windows/ExchangePartReader.h"
#include "windows/FavoritesExchangeFile.h"

class ZlibInflater;

// Reads an exchange file (see FavoritesExchangeFile.h) from its bytes taken in pieces, as the file
// is read: the envelope's stream is inflated a piece at a time and the content's two lists are
// read as the content comes out. An import so holds what it keeps of a file and a piece of it,
// never the file nor its content whole (up to kMaxContentBytes, for a few MiB kept).
//
// It believes none of the file's lengths, and gives what reading the whole file at once gave: the
// first "radio" and the first "tunemark" record of a whole content list, each a whole list of
// whole entries, or nothing at all. Once the file is found damaged, the rest of its bytes are only
// counted.
class FavoritesExchangeReader {
 public:
  explicit FavoritesExchangeReader(bool withoutEnvelope);
  ~FavoritesExchangeReader();
  FavoritesExchangeReader(const FavoritesExchangeReader&) = delete;
  FavoritesExchangeReader& operator=(const FavoritesExchangeReader&) = delete;

  // The file's next bytes.
  void Add(QByteArrayView fileBytes);
  // After the file's last byte: what it holds.
  FavoritesExchangeFile::Parts Finish();

 private:
  // What a part's record of the content does with its value.
  struct PartSlot {
    QByteArrayView key;
    bool seen = false;  // only the first record of the key is the part
    std::optional<ExchangePartReader> reader;
  };

  void AddEnvelope(QByteArrayView bytes);
  void AddInflated(QByteArrayView content);
  void AddContent(QByteArrayView content);
  // A complete record head in head_: where its value goes.
  void StartValue();
  void EndValue();
  bool ContentIsWhole() const;
  void Fail();

  const bool withoutEnvelope_;
  qint64 fileBytes_ = 0;
  // The envelope: its header as it comes, the length it announces, the stream's inflater.
  QByteArray envelopeHeader_;
  quint64 announced_ = 0;
  std::unique_ptr<ZlibInflater> inflater_;
  // The content's list: its length width (0 before its first byte), the head of the record being
  // read, and what is left of the value being read, which goes to `into_` or nowhere.
  int width_ = 0;
  QByteArray head_;
  qint64 valueLeft_ = 0;
  ExchangePartReader* into_ = nullptr;
  PartSlot radio_{"radio"};
  PartSlot tunemark_{"tunemark"};
  bool damaged_ = false;
};
