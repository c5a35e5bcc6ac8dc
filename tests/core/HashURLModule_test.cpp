#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/HashURLModule.h"
#include "support/QtPrinters.h"

namespace {

TEST(HashURLModule, KnownNames) {
  struct Case {
    QString text, name;
  } cases[] = {
      {QStringLiteral("abc"), QStringLiteral("KAFQMDZST7DWLJ99KOFCG")},
      {QString(), QStringLiteral("1B2M2Y8ASGTPGAMY7PHCFG")},
      // Non-ASCII text is named by its UTF-8 bytes; this digest's Base64 holds two "+" or "/".
      {QStringLiteral("é"), QStringLiteral("ZT3NL8EQ7L24QZM0VHBW")},
      {QStringLiteral("http://example.com/a.jpg"), QStringLiteral("BBVLJYQGFKESV8C4JH3AA")},
  };
  for (const Case& c : cases) EXPECT_EQ(HashURLModule::HashURL(c.text), c.name) << c.text;
}

TEST(HashURLModule, NamesAreShortSafeAndStable) {
  static const QRegularExpression safe(QStringLiteral("^[A-Z0-9]{1,22}$"));
  for (int i = 0; i < 500; ++i) {
    const QString text = QStringLiteral("http://art.example/%1/cover?size=%2").arg(i).arg(i * 7);
    const QString name = HashURLModule::HashURL(text);
    EXPECT_TRUE(safe.match(name).hasMatch()) << name;
    EXPECT_EQ(HashURLModule::HashURL(text), name);
  }
  // Letter case is part of the text: these are different addresses with unrelated names.
  EXPECT_NE(HashURLModule::HashURL(QStringLiteral("ArtistAlbum")),
            HashURLModule::HashURL(QStringLiteral("artistalbum")));
}

}  // namespace
