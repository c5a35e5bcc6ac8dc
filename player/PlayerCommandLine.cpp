/*
 * Turns the program's arguments into a mode, and for the client modes sends one operation to the
 * running player and turns its reply into output and an exit code. Parsing only fills in a
 * CommandLine and contacts no player. The status command makes a second request for the playlist
 * names, so that the formatter can separate names which the status text runs together.
 */
#include "player/PlayerCommandLine.h"

#include <cstdio>

#include "bridge/ScriptArguments.h"
#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"
#include "platform/ScriptRunner.h"

namespace player {

// Works in two passes: the first takes out the library option and its file, the second matches the
// single word that may remain. Each error returns at once, so the first one found is the one
// reported.
CommandLine ParseCommandLine(const QStringList& arguments) {
  static const struct {
    const char* word;
    CommandLine::Mode mode;
  } kWords[] = {
      {"status", CommandLine::Mode::Status}, {"speakers", CommandLine::Mode::Speakers},
      {"play", CommandLine::Mode::Play},     {"pause", CommandLine::Mode::Pause},
      {"next", CommandLine::Mode::Next},     {"quit", CommandLine::Mode::Quit},
      {"--sample", CommandLine::Mode::Run},  {"--help", CommandLine::Mode::Help},
      {"-h", CommandLine::Mode::Help},       {"help", CommandLine::Mode::Help},
  };
  CommandLine result;
  // Clears a file that was already stored, so an Invalid result never carries a library to load.
  auto invalid = [&result](const QString& error) {
    result.mode = CommandLine::Mode::Invalid;
    result.libraryFile.clear();
    result.error = error;
    return result;
  };
  // "--library FILE" or "--library=FILE" may stand anywhere; what is left is the command.
  QStringList words;
  bool library = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    QString file;
    if (arg == QLatin1String("--library")) {
      // The bound is checked before the index moves on. The next argument is taken as the file
      // whatever it says, so "--library status" names a file called status.
      if (i + 1 >= arguments.size()) return invalid(QStringLiteral("--library needs a file"));
      file = arguments[++i];
    } else if (arg.startsWith(QLatin1String("--library="))) {
      // Ten is the length of "--library=", so "--library=a.xml" leaves "a.xml".
      file = arg.mid(10);
    } else {
      words << arg;
      continue;
    }
    // A second library option is refused even when it names the same file.
    if (library) return invalid(QStringLiteral("one library at a time"));
    if (file.isEmpty()) return invalid(QStringLiteral("--library needs a file"));
    library = true;
    result.libraryFile = file;
  }
  if (words.size() > 1) return invalid(QStringLiteral("one command at a time"));
  // No command keeps the default mode, Run, with the library file if one was given.
  if (words.isEmpty()) return result;
  for (const auto& w : kWords) {
    if (words[0] != QLatin1String(w.word)) continue;
    if (library && w.mode != CommandLine::Mode::Run) {
      return invalid(QStringLiteral("--library goes only with running the player"));
    }
    // "--sample" maps to Run and so passes the check above; it needs its own refusal beside a
    // library.
    if (library && words[0] == QLatin1String("--sample"))
      return invalid(QStringLiteral("--sample or --library, not both"));
    result.mode = w.mode;
    return result;
  }
  // Unrecognised options end up here too, since the first pass keeps everything but the library
  // option as a word.
  return invalid(QStringLiteral("unknown command: %1").arg(words[0]));
}

QString UsageText() {
  return QStringLiteral(
      "usage: varnolite-player [--sample]   run the stand-in player on its built-in sample library\n"
      "       varnolite-player --library FILE\n"
      "                                     run it on a library file (an XML property list)\n"
      "       varnolite-player status       print the running player's status\n"
      "       varnolite-player speakers     print the master volume and each AirPlay speaker\n"
      "       varnolite-player play|pause|next\n"
      "                                     press play, pause or next on the running player\n"
      "       varnolite-player quit         ask the running player to quit\n");
}

namespace {

// "pnm: 3 playlists" and then the names indented, one to a line; the field as it came when the
// names do not make it up.
QString PlaylistNamesLines(const QString& field, const QStringList& names) {
  // The names are trusted only if joining them without a separator gives the field exactly:
  // "RockJazz" accepts "Rock" and "Jazz" and prints "pnm: 2 playlists". A list that is missing or
  // no longer matches falls back to the raw field.
  if (field.isEmpty() || names.join(QString()) != field) return QStringLiteral("pnm: ") + field + QLatin1Char('\n');
  QString out = QStringLiteral("pnm: %1 playlist%2\n").arg(names.size()).arg(names.size() == 1 ? "" : "s");
  for (const QString& name : names) out += QStringLiteral("  ") + name + QLatin1Char('\n');
  return out;
}

}  // namespace

QString ReadableStatus(const QString& status, const QStringList& playlistNames) {
  // The output follows the order of this array, not the order in the status text, and tags not
  // listed here are left out.
  static const char* const kTags[] = {"state", "trackid", "id",  "pid", "vol",   "posi", "rate",
                                      "class", "nam",     "art", "alm", "title", "url",  "pnm"};
  // Text without a tag has no fields to pick out, so it passes through whole.
  if (!status.contains(QLatin1Char('<'))) return status + QLatin1Char('\n');
  QString out;
  for (const char* tag : kTags) {
    const QString value = PXMLmodule::Unescape(PXMLmodule::GetPXML(status, QString::fromLatin1(tag)));
    // Only a null value is skipped; one that is empty but not null still prints its tag.
    if (value.isNull()) continue;
    if (qstrcmp(tag, "pnm") == 0) {
      out += PlaylistNamesLines(value, playlistNames);
    } else {
      out += QString::fromLatin1(tag) + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
  }
  return out;
}

int RunClientCommand(CommandLine::Mode mode) {
  auto send = [](const char* operation, const QVariantList& args) {
    return ScriptRunner::Send(QString::fromLatin1(operation), args);
  };
  ScriptReply reply;
  switch (mode) {
    case CommandLine::Mode::Status:
      reply = send("DoGetStatus", ScriptArguments::Status());
      break;
    case CommandLine::Mode::Speakers:
      reply = send("PlayerSpeakers", {});
      break;
    case CommandLine::Mode::Play:
      // Code 1 is play in the iTunesAction operation; code 0 would toggle and could pause instead.
      reply = send("iTunesAction", ScriptArguments::Action(1));
      break;
    case CommandLine::Mode::Next:
      reply = send("iTunesAction", ScriptArguments::Action(3));
      break;
    case CommandLine::Mode::Pause:
      // iTunesAction has no code for a plain pause, only the toggle, so this goes through an
      // operation of its own.
      reply = send("PlayerPause", {});
      break;
    case CommandLine::Mode::Quit:
      reply = send("PlayerQuit", {});
      break;
    default:
      // Run, Help and Invalid are not client commands and leave here before anything is sent.
      return 2;
  }
  if (!reply.answered) {
    std::fprintf(stderr, "varnolite-player: no player is running\n");
    return 1;
  }
  const QString text = QString::fromUtf8(reply.text);
  if (mode == CommandLine::Mode::Status) {
    // This is a separate request, so the playlists may change between the two; ReadableStatus then
    // finds that the names do not fit and shows the field as it came. An unanswered request gives
    // an empty list, with the same effect for a field that has text.
    const ScriptReply names = send("PlayerPlaylistNames", {});
    const QStringList list = names.answered ? QString::fromUtf8(names.text).split(QLatin1Char('\n')) : QStringList();
    std::fputs(ReadableStatus(text, list).toUtf8().constData(), stdout);
    return 0;
  }
  if (mode == CommandLine::Mode::Speakers) {
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
  }
  // Actions answer a tagged result, the player's own commands a bare word.
  const QString result = text.contains(QLatin1Char('<')) ? PXMLmodule::GetPXML(text, QStringLiteral("result")) : text;
  // Anything but true counts as refused, including a reply with no result field. Exit code 1 is
  // shared with the case of no running player, and only the message on stderr tells them apart.
  if (Text::Equals(result, u"true")) return 0;
  std::fprintf(stderr, "varnolite-player: the player did not do it\n");
  return 1;
}

}  // namespace player
