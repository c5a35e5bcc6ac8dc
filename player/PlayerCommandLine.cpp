#include "player/PlayerCommandLine.h"

#include <cstdio>

#include "bridge/ScriptArguments.h"
#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"
#include "platform/ScriptRunner.h"

namespace player {

CommandLine ParseCommandLine(const QStringList& arguments) {
  static const struct {
    const char* word;
    CommandLine::Mode mode;
  } kWords[] = {
      {"status", CommandLine::Mode::Status}, {"play", CommandLine::Mode::Play},  {"pause", CommandLine::Mode::Pause},
      {"next", CommandLine::Mode::Next},     {"quit", CommandLine::Mode::Quit},  {"--sample", CommandLine::Mode::Run},
      {"--help", CommandLine::Mode::Help},   {"-h", CommandLine::Mode::Help},    {"help", CommandLine::Mode::Help},
  };
  CommandLine result;
  if (arguments.size() > 1) {
    result.mode = CommandLine::Mode::Invalid;
    result.error = QStringLiteral("one command at a time");
    return result;
  }
  if (arguments.isEmpty()) return result;
  for (const auto& w : kWords) {
    if (arguments[0] == QLatin1String(w.word)) {
      result.mode = w.mode;
      return result;
    }
  }
  result.mode = CommandLine::Mode::Invalid;
  result.error = QStringLiteral("unknown command: %1").arg(arguments[0]);
  return result;
}

QString UsageText() {
  return QStringLiteral(
      "usage: varnolite-player [--sample]   run the stand-in player on its built-in sample library\n"
      "       varnolite-player status       print the running player's status\n"
      "       varnolite-player play|pause|next\n"
      "                                     press play, pause or next on the running player\n"
      "       varnolite-player quit         ask the running player to quit\n");
}

QString ReadableStatus(const QString& status) {
  static const char* const kTags[] = {"state", "trackid", "id",  "pid", "vol",   "posi", "rate", "class",
                                      "nam",   "art",     "alm", "title", "url", "pnm"};
  if (!status.contains(QLatin1Char('<'))) return status + QLatin1Char('\n');
  QString out;
  for (const char* tag : kTags) {
    const QString value = PXMLmodule::GetPXML(status, QString::fromLatin1(tag));
    if (!value.isNull()) out += QString::fromLatin1(tag) + QStringLiteral(": ") + value + QLatin1Char('\n');
  }
  return out;
}

int RunClientCommand(CommandLine::Mode mode) {
  auto send = [](const char* operation, const QVariantList& args) {
    return ScriptRunner::Send(QString::fromLatin1(operation), args);
  };
  ScriptReply reply;
  switch (mode) {
    case CommandLine::Mode::Status: reply = send("DoGetStatus", ScriptArguments::Status()); break;
    case CommandLine::Mode::Play: reply = send("iTunesAction", ScriptArguments::Action(1)); break;
    case CommandLine::Mode::Next: reply = send("iTunesAction", ScriptArguments::Action(3)); break;
    case CommandLine::Mode::Pause: reply = send("PlayerPause", {}); break;
    case CommandLine::Mode::Quit: reply = send("PlayerQuit", {}); break;
    default: return 2;
  }
  if (!reply.answered) {
    std::fprintf(stderr, "varnolite-player: no player is running\n");
    return 1;
  }
  const QString text = QString::fromUtf8(reply.text);
  if (mode == CommandLine::Mode::Status) {
    std::fputs(ReadableStatus(text).toUtf8().constData(), stdout);
    return 0;
  }
  // Actions answer a tagged result, the player's own commands a bare word.
  const QString result = text.contains(QLatin1Char('<')) ? PXMLmodule::GetPXML(text, QStringLiteral("result")) : text;
  if (Text::Equals(result, u"true")) return 0;
  std::fprintf(stderr, "varnolite-player: the player did not do it\n");
  return 1;
}

}  // namespace player
