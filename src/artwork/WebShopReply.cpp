#include "artwork/WebShopReply.h"

#include "artwork/AlbumArt.h"

namespace WebShopReply {

namespace {

// Index of the next opening tag of `name` at or after `from`: "<name" followed by ">", "/" or a
// blank, so "item" does not find "<ItemAttributes>". -1 when there is none.
qsizetype OpeningTag(const QString& text, const QString& name, qsizetype from) {
  const QString start = QLatin1Char('<') + name;
  for (qsizetype at = text.indexOf(start, from, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(start, at + 1, Qt::CaseInsensitive)) {
    const qsizetype after = at + start.size();
    if (after >= text.size()) return -1;
    const QChar next = text.at(after);
    if (next == u'>' || next == u'/' || next.isSpace()) return at;
  }
  return -1;
}

// The raw content of the element whose opening tag starts at `open`; "" for a self-closing tag or
// one without a closing tag.
QString Content(const QString& text, const QString& name, qsizetype open) {
  const qsizetype tagEnd = text.indexOf(u'>', open);
  if (tagEnd < 0 || text.at(tagEnd - 1) == u'/') return QString();
  const qsizetype close = text.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), tagEnd + 1, Qt::CaseInsensitive);
  if (close < 0) return QString();
  return text.mid(tagEnd + 1, close - tagEnd - 1);
}

QString WithoutLeadingThe(const QString& text) {
  return text.startsWith(QLatin1String("the "), Qt::CaseInsensitive) ? text.mid(4) : text;
}

QString WithAmpersands(const QString& text) {
  return QString(text).replace(QLatin1String(" and "), QLatin1String(" & "), Qt::CaseInsensitive);
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsChosen(const QString& attributes, const QString& artist, const QString& title) {
  if (artist.isEmpty()) return true;
  const QString creator = AlbumArt::StripPunctuation(Element(attributes, QStringLiteral("Creator")));
  const QString itemTitle = AlbumArt::StripPunctuation(Element(attributes, QStringLiteral("Title")));
  if (creator.trimmed().isEmpty() || itemTitle.trimmed().isEmpty()) return false;
  return ArtistMatches(creator, artist) && itemTitle.contains(title, Qt::CaseInsensitive);
}

}  // namespace

QString Element(const QString& text, const QString& name) {
  const qsizetype open = OpeningTag(text, name, 0);
  return open < 0 ? QString() : DecodeXmlText(Content(text, name, open));
}

QString NthElement(const QString& text, const QString& name, int n) {
  qsizetype open = -1;
  for (int i = 0; i < n; ++i) {
    open = OpeningTag(text, name, open + 1);
    if (open < 0) return QString();
  }
  return Content(text, name, open);
}

QString DecodeXmlText(const QString& text) {
  if (!text.contains(u'&')) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype end = text.at(i) == u'&' ? text.indexOf(u';', i) : -1;
    const QString entity = end > i ? text.mid(i + 1, end - i - 1) : QString();
    QString decoded;
    if (entity == QLatin1String("amp")) decoded = QStringLiteral("&");
    else if (entity == QLatin1String("lt")) decoded = QStringLiteral("<");
    else if (entity == QLatin1String("gt")) decoded = QStringLiteral(">");
    else if (entity == QLatin1String("quot")) decoded = QStringLiteral("\"");
    else if (entity == QLatin1String("apos")) decoded = QStringLiteral("'");
    else if (entity.startsWith(u'#') && entity.size() > 1) {
      bool ok = false;
      const bool hex = entity.at(1) == u'x' || entity.at(1) == u'X';
      const uint code = entity.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
      if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        const char32_t c = code;
        decoded = QString::fromUcs4(&c, 1);
      }
    }
    if (decoded.isEmpty()) {
      out += text.at(i);
    } else {
      out += decoded;
      i = end;
    }
  }
  return out;
}

bool ArtistMatches(const QString& creator, const QString& artist) {
  return SameText(creator, artist) || SameText(WithoutLeadingThe(creator), WithoutLeadingThe(artist)) ||
         SameText(WithAmpersands(creator), WithAmpersands(artist));
}

Pick Read(const QString& reply, const QString& wantedArtist, const QString& wantedTitle) {
  const QString artist = AlbumArt::StripPunctuation(wantedArtist);
  const QString title = AlbumArt::StripPunctuation(wantedTitle);
  QString item;
  for (int n = 1;; ++n) {
    item = NthElement(reply, QStringLiteral("item"), n);
    if (item.isEmpty()) break;
    const QString attributes = NthElement(item, QStringLiteral("ItemAttributes"), 1);
    if (!Element(attributes, QStringLiteral("ProductGroup")).contains(QLatin1String("music"), Qt::CaseInsensitive)) continue;
    if (IsChosen(attributes, artist, title)) break;
  }
  Pick pick;
  pick.productURL = Element(item, QStringLiteral("DetailPageURL"));
  for (const char* size : {"LargeImage", "MediumImage", "SmallImage"}) {
    const QString picture = Element(NthElement(item, QLatin1String(size), 1), QStringLiteral("url"));
    if (picture.isEmpty()) continue;
    pick.pictureURL = picture;
    pick.runningTime = Element(item, QStringLiteral("RunningTime"));
    break;
  }
  return pick;
}

}  // namespace WebShopReply
