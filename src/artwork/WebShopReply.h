#pragma once
#include <QString>

// Reading the web shop's item search reply: plain text search over the XML, as the reply is read
// for its few elements only. Element names are matched without letter case, and an element is found
// by its first occurrence inside the text searched. Texts taken out are XML-decoded ("&amp;" is "&").
namespace WebShopReply {

// The text of the first element `name` in `text` (an opening tag "<name>" or "<name ...>", up to
// the next "</name>"), decoded; "" when there is none.
QString Element(QStringView text, QStringView name);
// The raw text of the n-th element `name` (n from 1) with its own first closing tag; "" when there
// is none.
QString NthElement(QStringView text, QStringView name, int n);
// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references replaced by their characters.
QString DecodeXmlText(QStringView text);

// The artist of an item matches the wanted one: equal, or equal without a leading "the ", or equal
// with every " and " written " & ", letter case ignored throughout.
bool ArtistMatches(const QString& creator, const QString& artist);

// What one reply gives for the wanted artist and title.
struct Pick {
  QString pictureURL;
  QString runningTime;
  QString productURL;
};
// The first music item by the artist whose title contains the title: its product page, and its
// largest picture with the running time. A chosen item without a picture gives no picture (later
// items are not looked at). With an empty artist the first music item is chosen. Only the first
// page's worth of items (ten) is looked at, each once.
Pick Read(const QString& reply, const QString& artist, const QString& title);

}  // namespace WebShopReply
