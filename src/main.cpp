#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varnolite"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Varnolite"));
  window.resize(1024, 640);
  window.show();
  return QApplication::exec();
}
