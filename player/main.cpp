#include <QCoreApplication>

// The stand-in music player. For now it only runs until it is stopped.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("varnolite-player"));
  if (app.arguments().contains(QStringLiteral("quit"))) return 0;
  return QCoreApplication::exec();
}
