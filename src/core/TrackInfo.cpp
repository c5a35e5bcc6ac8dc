#include "core/TrackInfo.h"

#include "core/KeyList.h"
#include "core/StoredText.h"

QByteArray TrackInfo::AsString() const {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  list.AddItem("id", RefID == 0 ? QByteArray() : QByteArray::number(RefID));
  // The holding list tells recent tracks from tunemarks by whether "r" is there at all.
  if (!Favorite.isEmpty()) list.AddItem("r", Favorite);
  list.AddItem("t", Title);
  list.AddItem("a", Artist);
  list.AddItem("m", Album);
  list.AddItem("z", AmazonURL);
  list.AddItem("itms", iTunesURL);
  list.AddItem("u", StreamURL);
  list.AddItem("k", TrackID);
  list.AddItem("n", TrackIndex);
  list.AddItem("p", PlaylistID);
  list.AddItem("w", bFromStream);  // the stored flag itself, not FromStream()
  return list.GetData();
}

void TrackInfo::FromString(const QByteArray& text) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(text);
  const auto textOf = [&list](const char* key) { return StoredText::FromBytes(list.GetItem(key)); };
  RefID = KeyList::ToInt64(list.GetItem("id"));
  Favorite = textOf("r");
  Title = textOf("t");
  Artist = textOf("a");
  Album = textOf("m");
  AmazonURL = textOf("z");
  iTunesURL = textOf("itms");
  StreamURL = textOf("u");
  // Earlier versions stored a library track's file path as its stream page ("http:///home/…"):
  // such a page has no host, names no stream, and would hide the track's own links.
  if (StreamURL.startsWith(QLatin1String("http:///"))) StreamURL.clear();
  TrackID = textOf("k");
  TrackIndex = textOf("n");
  PlaylistID = textOf("p");
  bFromStream = KeyList::ToBoolean(list.GetItem("w"));
}
