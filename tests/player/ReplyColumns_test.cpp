// The reply builder writes UTF-8 as it goes: its bytes must be exactly those of the reply written
// as text and converted whole, whatever the items hold.
#include <gtest/gtest.h>

#include <QStringList>

#include "player/ReplyColumns.h"

namespace {

// The reply as text, converted at the end: "<tag>" items joined by the separator "</tag>".
QByteArray ConvertedWhole(const QString& head, const QList<std::pair<QString, QStringList>>& columns,
                          const QString& separator) {
  using namespace player;
  QString reply = head;
  for (const auto& [tag, items] : columns) {
    QStringList defused;
    for (const QString& item : items) defused << DefuseMarkup(item);
    reply += QLatin1Char('<') + tag + QLatin1Char('>') + defused.join(separator) + QStringLiteral("</") + tag +
             QLatin1Char('>');
  }
  return reply.toUtf8();
}

TEST(ReplyColumns, BuiltAsUtf8ItIsByteForByteTheTextConvertedWhole) {
  using namespace player;
  const QChar lone[] = {QChar(0xD83C)};  // half of a pair: the converter's replacement, as for the whole text
  const QStringList items = {
      QStringLiteral("Plain"),
      QString(),
      QStringLiteral("Café Müller – Ünïcödé"),
      QStringLiteral("日本語のタイトル"),
      QStringLiteral("Emoji 🎵🎸 end"),
      QStringLiteral("Tag <sng>inside</sng> and </> and <//>"),
      QStringLiteral("less < than and a > b"),
      QString(lone, 1) + QStringLiteral("after a lone half"),
      QStringLiteral("ends with a lone half") + QString(lone, 1),
      QString(300, QChar(u'é')),
  };
  for (const QString& separator : {QStringLiteral("</>"), QStringLiteral("<//>")}) {
    ReplyColumn text(separator), reversed(separator), numbers(separator), flags(separator);
    QStringList reversedItems, numberItems, flagItems;
    for (qsizetype i = 0; i < items.size(); ++i) {
      text.Add(items[i]);
      reversed.Add(items[items.size() - 1 - i]);
      reversedItems << items[items.size() - 1 - i];
      numbers.AddNumber(i * 1000 - 7);
      numberItems << QString::number(i * 1000 - 7);
      flags.AddFlag(i % 2 == 0);
      flagItems << (i % 2 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    }
    const QString head = QStringLiteral("<radio>3</radio>");
    const QByteArray built =
        ColumnsReply({{u"nr", numbers}, {u"new", flags}, {u"sng", text}, {u"sub", reversed}}, head.toUtf8());
    const QByteArray expected = ConvertedWhole(
        head, {{"nr", numberItems}, {"new", flagItems}, {"sng", items}, {"sub", reversedItems}}, separator);
    EXPECT_EQ(built, expected) << separator.toStdString();
    EXPECT_EQ(text.Count(), items.size());
  }
}

TEST(ReplyColumns, EmptyColumnsAndSingleFieldsMatchTheOldForm) {
  using namespace player;
  const ReplyColumn none;
  EXPECT_EQ(ColumnsReply({{u"id", none}}), QByteArray("<id></id>"));
  EXPECT_EQ(ColumnsReply({}), QByteArray());

  QByteArray status;
  AppendField(status, u"nam", u"Ünï 🎵");
  AppendField(status, u"posi", u"");
  EXPECT_EQ(status, QStringLiteral("<nam>Ünï 🎵</nam><posi></posi>").toUtf8());
}

// A list of 100,000 rows is built from each item once: the reply is as long as its items, and
// growing it keeps every item (a builder that loses or repeats a piece shows here).
TEST(ReplyColumns, ALongListKeepsEveryItemInOrder) {
  using namespace player;
  ReplyColumn ids, titles;
  QStringList expectedIds, expectedTitles;
  for (int i = 0; i < 100000; ++i) {
    ids.AddNumber(i);
    titles.Add(QStringLiteral("Sóng %1").arg(i));
    expectedIds << QString::number(i);
    expectedTitles << QStringLiteral("Sóng %1").arg(i);
  }
  const QByteArray built = ColumnsReply({{u"id", ids}, {u"sng", titles}});
  EXPECT_EQ(built, ConvertedWhole(QString(), {{"id", expectedIds}, {"sng", expectedTitles}}, QStringLiteral("</>")));
}

}  // namespace
