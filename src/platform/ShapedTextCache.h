#pragma once
#include <QCache>
#include <QFont>
#include <QStaticText>
#include <QString>

// Lines of text already shaped (and measured) for a font, so that a list repainting the same rows (a scroll step
// and back, a hover, a marquee tick) draws glyphs without shaping each text again. One cache per
// thread (pictures are drawn on workers too); the least recently drawn texts go first.
class ShapedTextCache {
 public:
  // The shaped line for `text` in `font` (a painter's font, resolved for its device), made on first
  // use. Valid until the next call.
  static const QStaticText& Shaped(const QString& text, const QFont& font);
  // The text's advance in `font`, measured on first use.
  static double Width(const QString& text, const QFont& font);
  static int Count();
  // What the caches hold, in texts of up to kCostChars characters: a longer text costs one more
  // for each such piece, so that a line of thousands of characters (a broken player's song name,
  // which a marquee scrolls and so draws anew at every tick) can only push out its share, and one
  // longer than the whole is shaped and measured without being kept.
  static constexpr int kCapacity = 512;
  static constexpr qsizetype kCostChars = 128;

 private:
  // Fonts stand in the key as a number: hashing and comparing a whole font description for every
  // text drawn cost more than the text's own look-up.
  struct Key {
    QString text;
    int font = 0;
    bool operator==(const Key& other) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.text, key.font); }
  static int FontNumber(const QFont& font);
  static qsizetype CostOf(const QString& text) { return 1 + text.size() / kCostChars; }
  static QCache<Key, QStaticText>& Cache();
  static QCache<Key, double>& Widths();
};
