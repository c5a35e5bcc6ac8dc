/*
 * Turns a Library into a property-list XML document: an outer dict with two version numbers, a
 * dict of tracks keyed by track id, and an array of playlists whose items point back to tracks by
 * that id. Everything goes through one QXmlStreamWriter, so the order of calls is the order in the
 * document, and each key must be followed at once by its value. Plain track members are driven by
 * a table of fields; those that need a choice or a conversion are written by hand after them. The
 * result goes to a device of the caller's or, for a file, into memory first.
 */
#include <QBuffer>
#include <QUrl>
#include <QXmlStreamWriter>
#include <cmath>

#include "platform/WholeFileWrite.h"
#include "player/LibraryXml.h"
#include "player/LibraryXmlFields.h"

namespace player {

namespace {

using LibraryXmlFields::Field;

class Writer {
 public:
  explicit Writer(QIODevice& device) : xml_(&device) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(-1);  // one tab per level
  }

  bool Run(const Library& library) {
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("plist"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml_.writeStartElement(QStringLiteral("dict"));
    Integer("Major Version", 1);
    Integer("Minor Version", 1);
    Key("Tracks");
    xml_.writeStartElement(QStringLiteral("dict"));
    for (const Track& t : library.Tracks()) WriteTrack(t);
    xml_.writeEndElement();
    Key("Playlists");
    xml_.writeStartElement(QStringLiteral("array"));
    for (const Playlist& p : library.Playlists()) WritePlaylist(p);
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeEndDocument();
    // The stream writer keeps an error once a write to the device has failed, so one check at the
    // end covers every write before it.
    return !xml_.hasError();
  }

 private:
  void Key(const char* key) { xml_.writeTextElement(QStringLiteral("key"), QString::fromLatin1(key)); }
  void String(const char* key, const QString& value) {
    // The key is dropped together with the empty value; a key on its own would throw off the key
    // and value pairs of the dict.
    if (value.isEmpty()) return;
    Key(key);
    xml_.writeTextElement(QStringLiteral("string"), value);
  }
  void Integer(const char* key, qint64 value) {
    Key(key);
    xml_.writeTextElement(QStringLiteral("integer"), QString::number(value));
  }
  void True(const char* key) {
    Key(key);
    xml_.writeEmptyElement(QStringLiteral("true"));
  }
  void False(const char* key) {
    Key(key);
    xml_.writeEmptyElement(QStringLiteral("false"));
  }

  // Members left at their empty value are not written.
  void WriteField(const Track& t, const Field& field) {
    // The type of the member pointer held in the field picks the XML form, so a new kind of member
    // needs a branch here as well as a table entry.
    std::visit(
        [&](auto m) {
          using M = decltype(m);
          if constexpr (std::is_same_v<M, QString Track::*> || std::is_same_v<M, PooledText Track::*> ||
                        std::is_same_v<M, RareValue<QString> Track::*>) {
            String(field.key, t.*m);
          } else if constexpr (std::is_same_v<M, int Track::*> || std::is_same_v<M, qint64 Track::*>) {
            if (t.*m != 0) Integer(field.key, t.*m);
          } else if constexpr (std::is_same_v<M, bool Track::*>) {
            if (t.*m) True(field.key);
          } else if constexpr (std::is_same_v<M, QDateTime Track::*>) {
            // This return leaves only the lambda; WriteTrack goes on with the next field.
            if (!(t.*m).isValid()) return;
            Key(field.key);
            // Converted to UTC first, so the text ends in "Z" and does not depend on the machine's
            // time zone.
            xml_.writeTextElement(QStringLiteral("date"), (t.*m).toUTC().toString(Qt::ISODate));
          } else if constexpr (std::is_same_v<M, RareValue<QStringList> Track::*>) {
            if ((t.*m).isEmpty()) return;
            Key(field.key);
            xml_.writeStartElement(QStringLiteral("array"));
            for (const QString& item : (t.*m).Value()) xml_.writeTextElement(QStringLiteral("string"), item);
            xml_.writeEndElement();
          } else {
            // What remains is a wrapper with the pointer inside it. Its value is scaled by 1000
            // and rounded to a whole number: 1.5 is written as 1500, while zero and below are left
            // out.
            if (t.*(m.member) > 0) Integer(field.key, std::llround(t.*(m.member) * 1000.0));
          }
        },
        field.member);
  }

  void WriteTrack(const Track& t) {
    using namespace LibraryXmlFields;
    // The temporary byte array lives until the call returns, which is as long as Key needs the
    // pointer.
    Key(QByteArray::number(t.id).constData());
    xml_.writeStartElement(QStringLiteral("dict"));
    Integer("Track ID", t.id);
    for (const Field& field : kTrackFields) WriteField(t, field);
    String("Persistent ID", t.persistentId.Text());
    for (const TypeName& type : kTrackTypes) {
      if (type.kind == t.kind) String("Track Type", QString::fromLatin1(type.name));
    }
    if (!t.location.isEmpty()) {
      String("Location", t.kind == TrackKind::Stream ? t.location.Text()
                                                     : QUrl::fromLocalFile(t.location).toString(QUrl::FullyEncoded));
    }
    if (!t.enabled) True("Disabled");
    for (const VideoKey& video : kVideoKeys) {
      if (video.kind == t.video) True(video.key);
    }
    if (t.hasArtwork) Integer("Artwork Count", 1);
    xml_.writeEndElement();
  }

  void WritePlaylist(const Playlist& p) {
    using namespace LibraryXmlFields;
    xml_.writeStartElement(QStringLiteral("dict"));
    // Written without String, so a playlist with an empty name still has its Name key.
    Key("Name");
    xml_.writeTextElement(QStringLiteral("string"), p.name);
    String("Playlist Persistent ID", p.id);
    String("Parent Persistent ID", p.parentId);
    if (!p.visible) False("Visible");
    for (const KindKey& kind : kPlaylistKindKeys) {
      if (kind.kind == p.special) True(kind.key);
    }
    if (p.smart) True("Smart");
    // Entries of a folder are not written even if it holds some, and an empty playlist has no
    // items key at all.
    if (p.special != PlaylistKind::Folder && !p.entries.empty()) {
      Key("Playlist Items");
      xml_.writeStartElement(QStringLiteral("array"));
      for (const PlaylistEntry& e : p.entries) {
        xml_.writeStartElement(QStringLiteral("dict"));
        Integer("Track ID", e.trackId);
        xml_.writeEndElement();
      }
      xml_.writeEndElement();
    }
    xml_.writeEndElement();
  }

  QXmlStreamWriter xml_;
};

}  // namespace

// The device is not opened here, so it must already be open for writing.
bool WriteLibraryXml(const Library& library, QIODevice& device) { return Writer(device).Run(library); }

bool WriteLibraryFile(const Library& library, const QString& path, QString* error) {
  // Made in memory, then put in place only once it is on the disk whole (a full disk leaves the
  // library file as it was).
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!WriteLibraryXml(library, buffer)) {
    if (error) *error = QStringLiteral("the library could not be written out");
    return false;
  }
  return WholeFileWrite::Replace(path, bytes, error);
}

}  // namespace player
