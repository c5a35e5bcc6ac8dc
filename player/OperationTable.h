#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace player {

class Player;

// What an operation answers: its reply text (empty for operations that answer nothing), or no value
// when its arguments could not be read.
using OperationResult = std::optional<QByteArray>;
using Operation = std::function<OperationResult(Player& player, const QVariantList& arguments)>;

// A reply made a piece at a time: each call appends the next piece to `out` and answers false once
// the reply is complete. A list of a million tracks is tens of megabytes that take seconds to make:
// made this way it goes out as it is made, and other requests are answered between its pieces.
using ReplyPieces = std::function<bool(QByteArray& out)>;
// An operation whose reply is made that way; no value when its arguments could not be read.
using PiecewiseOperation = std::function<std::optional<ReplyPieces>(Player& player, const QVariantList& arguments)>;

// The operations the player answers, by name. Each group of operations adds itself with one of the
// Add... functions below; a new group is a new file with its own Add function, called from Player.
class OperationTable {
 public:
  void Add(const QString& name, Operation operation) { operations_.insert(name, std::move(operation)); }
  // An operation answered a piece at a time; Find gives it too, its pieces joined.
  void AddPiecewise(const QString& name, const PiecewiseOperation& operation);
  const Operation* Find(const QString& name) const {
    const auto it = operations_.constFind(name);
    return it == operations_.cend() ? nullptr : &*it;
  }
  const PiecewiseOperation* FindPiecewise(const QString& name) const {
    const auto it = piecewise_.constFind(name);
    return it == piecewise_.cend() ? nullptr : &*it;
  }
  QStringList Names() const { return operations_.keys(); }

 private:
  QHash<QString, Operation> operations_;
  QHash<QString, PiecewiseOperation> piecewise_;
};

// Status, playback, repeat and shuffle, counts, fades, version (PlaybackOperations.cpp).
void AddPlaybackOperations(OperationTable& table);
// Volume, rating, equaliser, long fields, artwork, system and AirPlay (SettingsOperations.cpp).
void AddSettingsOperations(OperationTable& table);
// Library browsing and the lyrics playlist builder (LibraryOperations.cpp).
void AddLibraryOperations(OperationTable& table);
// The player's own commands for its command line: not script operations (ControlOperations.cpp).
void AddControlOperations(OperationTable& table);

// Reading arguments.
namespace Args {
// Argument `index` as text (a Boolean as "true"/"false", an integer in decimal); no value when absent.
std::optional<QString> Text(const QVariantList& arguments, int index);
// Splits at the first `separator` only: the rest, separators and all, is the second part. Without
// a separator the whole text is the first part and the second is empty.
std::pair<QString, QString> SplitFirst(const QString& text, QChar separator);
// A whole number in decimal (blanks around it allowed); no value otherwise.
std::optional<int> Number(const QString& text);
}  // namespace Args

}  // namespace player
