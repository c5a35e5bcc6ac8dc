/*
 * Stores operations by name and reads their arguments. A piecewise operation is entered in both
 * tables, so a caller that knows only whole replies can run it too.
 */
#include "player/OperationTable.h"

namespace player {

void OperationTable::AddPiecewise(const QString& name, const PiecewiseOperation& operation) {
  piecewise_.insert(name, operation);
  // The lambda keeps its own copy of the operation, since the reference ends with this call.
  Add(name, [operation](Player& player, const QVariantList& arguments) -> OperationResult {
    std::optional<ReplyPieces> pieces = operation(player, arguments);
    if (!pieces) return std::nullopt;
    QByteArray reply;
    // Each call appends to the same reply, and the last piece is added by the call that answers
    // false.
    while ((*pieces)(reply)) {
    }
    return reply;
  });
}

}  // namespace player

namespace player::Args {

std::optional<QString> Text(const QVariantList& arguments, int index) {
  if (index < 0 || index >= arguments.size()) return std::nullopt;
  const QVariant& v = arguments[index];
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  QString text = v.toString();
  if (text.isNull()) text = QString(QLatin1String(""));
  return text;
}

std::pair<QString, QString> SplitFirst(const QString& text, QChar separator) {
  const qsizetype at = text.indexOf(separator);
  if (at < 0) return {text, QString()};
  return {text.left(at), text.mid(at + 1)};
}

std::optional<int> Number(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

}  // namespace player::Args
