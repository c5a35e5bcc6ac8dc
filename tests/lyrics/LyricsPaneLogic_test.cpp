/*
 * Checks the decisions behind the lyrics pane as plain functions: values go in, a result comes
 * back, and no window, view or player is created. The tests cover whether a toggle acts, which
 * text or message the view gets, how karaoke progress is computed and held, which header buttons
 * are withheld, and what may be written back or looked up. The larger rule sets are tables run
 * through one loop, so a new case is a new row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "lyrics/LyricsPaneLogic.h"

namespace L = LyricsPaneLogic;

namespace {

TEST(LyricsPaneLogic, ToggleTable) {
  struct Case {
    const char* type;
    bool reload, shown;
    const char* setting;
    bool kiosk, kioskAllow;
    // When acts is false the decision must hold no value, and the loop skips the row before
    // reading show and useType, so those columns mean nothing there.
    bool acts, show;
    const char* useType;
  };
  const Case cases[] = {
      // A toggle shows with the current type, or hides leaving the type alone.
      {"", false, false, "lyr", false, false, true, true, "lyr"},
      {"", false, true, "lyr", false, false, true, false, ""},
      // A reload keeps the shown state and the type.
      {"", true, true, "des", false, false, true, true, "des"},
      {"", true, false, "des", false, false, true, false, "des"},
      // Asking for the type already set changes nothing, shown or hidden.
      {"lyr", false, false, "lyr", false, false, false, false, ""},
      {"LYR", false, true, "lyr", false, false, false, false, ""},
      // Switching the type always shows.
      {"des", false, false, "lyr", false, false, true, true, "des"},
      {"lyr", false, true, "des", false, false, true, true, "lyr"},
      // Kiosk without permission only ever hides; a given type is still stored.
      {"", false, false, "lyr", true, false, true, false, ""},
      {"des", false, true, "lyr", true, false, true, false, "des"},
      {"", false, false, "lyr", true, true, true, true, "lyr"},
  };
  for (const Case& c : cases) {
    // The braces fill the argument by position. Swapping neighbouring bools such as reload and
    // shown would still compile and test the wrong case.
    const auto t = L::DecideToggle(
        {QString::fromLatin1(c.type), c.reload, c.shown, QString::fromLatin1(c.setting), c.kiosk, c.kioskAllow});
    // ASSERT ends the whole test at the first mismatch, so the rows after it do not run.
    ASSERT_EQ(t.has_value(), c.acts) << c.type << " " << c.shown << " " << c.setting;
    if (!t) continue;
    EXPECT_EQ(t->show, c.show) << c.type << " " << c.shown << " " << c.setting;
    EXPECT_EQ(t->type, QString::fromLatin1(c.useType)) << c.type << " " << c.shown << " " << c.setting;
  }
}

TEST(LyricsPaneLogic, MessagesByKind) {
  struct Case {
    const char* setting;
    bool noTrack;
    int kind;
    bool kiosk;
    // Goes into the lyrics or the description slot depending on setting; the other slot gets an
    // empty QVariant.
    QVariant field;
    const char* message;
    const char* text;
  };
  const QVariant none;
  // This exact text in a field selects the error message, and the view's text stays empty.
  const QVariant err(QStringLiteral("[err]"));
  const Case cases[] = {
      {"lyr", true, 0, false, none, "No Lyrics", ""},
      {"lyr", false, 0, false, none, "No Lyrics\nDrop Text Here to Add", ""},
      {"lyr", false, 1, false, none, "No Lyrics Available", ""},
      {"lyr", false, 3, false, none, "No Lyrics Available", ""},
      {"lyr", false, 0, true, none, "No Lyrics Available", ""},
      {"lyr", false, 0, false, err, "(Error Loading Lyrics)", ""},
      {"lyr", false, 0, false, QVariant(QStringLiteral("la la")), "No Lyrics\nDrop Text Here to Add", "la la"},
      {"des", true, 0, false, none, "No Description", ""},
      {"des", false, 2, false, none, "No Description Available", ""},
      {"des", false, 0, false, err, "(Error Loading Description)", ""},
      // A stream without a description shows its note text.
      {"des", false, 1, false, none, "No Description Available", "Live from the studio"},
  };
  for (const Case& c : cases) {
    // The stream note is passed in every row, yet only the description row of kind 1 expects it as
    // text, so the other rows also prove that it does not leak.
    const bool lyrics = QLatin1String(c.setting) == QLatin1String("lyr");
    const L::ViewContent v =
        L::Content({QString::fromLatin1(c.setting), c.noTrack, c.kind, c.kiosk, true, lyrics ? c.field : QVariant(),
                    lyrics ? QVariant() : c.field, QStringLiteral("Live from the studio")});
    EXPECT_TRUE(v.apply);
    EXPECT_EQ(v.emptyMessage, QString::fromLatin1(c.message)) << c.setting << c.kind;
    EXPECT_EQ(v.text, QString::fromLatin1(c.text)) << c.setting << c.kind;
    EXPECT_EQ(v.karaoke, lyrics);
  }
  // A setting that is neither lyrics nor description yields nothing to apply.
  EXPECT_FALSE(L::Content({QStringLiteral("cmt"), false, 0, false, true, {}, {}, {}}).apply);
}

TEST(LyricsPaneLogic, KaraokeProgressAndHold) {
  EXPECT_DOUBLE_EQ(*L::KaraokeProgress(90, 180), 0.5);
  // A zero, negative or NaN duration, or an infinite position, gives no value rather than a bad
  // fraction.
  EXPECT_FALSE(L::KaraokeProgress(90, 0));
  EXPECT_FALSE(L::KaraokeProgress(90, -1));
  EXPECT_FALSE(L::KaraokeProgress(90, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(L::KaraokeProgress(std::numeric_limits<double>::infinity(), 180));
  EXPECT_FALSE(L::HeldByHand(0, 0));
  EXPECT_TRUE(L::HeldByHand(5000, 0));
  // The limit is inclusive: 300 still holds and 301 releases.
  EXPECT_TRUE(L::HeldByHand(5000, 300));
  EXPECT_FALSE(L::HeldByHand(5000, 301));
}

}  // namespace

namespace {

TEST(LyricsPaneLogic, PreventButtonTable) {
  struct Case {
    const char* tag;
    bool noTrack;
    const char* type;
    int kind;
    bool prevented;
  };
  // Clear depends on the kind, while Google needs lyrics and Wikipedia needs a description, both
  // with a track on display. The two tabs stay available even with no track and an unknown type.
  const Case cases[] = {
      {"clr", false, "lyr", 0, false}, {"clr", false, "lyr", 1, true},   {"clr", false, "des", 3, true},
      {"clr", true, "lyr", 0, false},  {"ggl", false, "lyr", 2, false},  {"ggl", false, "des", 0, true},
      {"ggl", true, "lyr", 0, true},   {"wiki", false, "des", 1, false}, {"wiki", false, "lyr", 0, true},
      {"wiki", true, "des", 0, true},  {"lyr", true, "x", 1, false},     {"desc", true, "x", 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(L::PreventButton(QString::fromLatin1(c.tag), c.noTrack, QString::fromLatin1(c.type), c.kind), c.prevented)
        << c.tag << " " << c.noTrack << " " << c.type << " " << c.kind;
}

TEST(LyricsPaneLogic, WriteBackFieldAndQuestion) {
  EXPECT_EQ(L::WritableField(QStringLiteral("lyr")), QStringLiteral("lyr"));
  // Case is ignored on input, but the result is the lower-case field name.
  EXPECT_EQ(L::WritableField(QStringLiteral("DES")), QStringLiteral("des"));
  // The setting is loaded unchecked; no other field may be written from the pane.
  EXPECT_EQ(L::WritableField(QStringLiteral("cmt")), std::nullopt);
  EXPECT_EQ(L::WritableField(QString()), std::nullopt);
  EXPECT_EQ(L::FieldNoun(QStringLiteral("des")), QStringLiteral("description"));
  EXPECT_EQ(L::FieldNoun(QStringLiteral("lyr")), QStringLiteral("lyrics"));
  // The question needs the preference on, old text that is not empty, and a difference beyond
  // letter case.
  EXPECT_TRUE(L::AskBeforeOverwrite(true, QStringLiteral("old"), QStringLiteral("new")));
  EXPECT_FALSE(L::AskBeforeOverwrite(true, QStringLiteral("Same Words"), QStringLiteral("same words")));
  EXPECT_FALSE(L::AskBeforeOverwrite(true, QString(), QStringLiteral("new")));
  EXPECT_FALSE(L::AskBeforeOverwrite(false, QStringLiteral("old"), QStringLiteral("new")));
}

TEST(LyricsPaneLogic, WikiRowsOnlyForFieldsThatHoldText) {
  // Joins each row as tag=subject, so one comparison covers the count, the order and both values.
  auto tags = [](const QList<L::LinkRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.tag + QLatin1Char('=') + r.subject;
    return out;
  };
  EXPECT_EQ(tags(L::WikiRows(QStringLiteral("Song"), QStringLiteral("Band"), QStringLiteral("Record"))),
            (QStringList{"wiki_song=Song", "wiki_art=Band", "wiki_alb=Record"}));
  EXPECT_EQ(tags(L::WikiRows(QString(), QStringLiteral("Band"), QString())), QStringList{"wiki_art=Band"});
  EXPECT_TRUE(L::WikiRows(QString(), QString(), QString()).isEmpty());
  // The visible text names the kind of field, not its content: the title here is "S", yet the row
  // reads "Title".
  EXPECT_EQ(L::WikiRows(QStringLiteral("S"), QString(), QString()).front().text, QStringLiteral("Wikipedia: Title"));
}

}  // namespace
