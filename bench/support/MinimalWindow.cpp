// The reference for app_bench: the least a Qt program does to show a line of text in a window.
// With "--tick" the label's text changes once a second, as a clock would (the CPU reference).
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Minimal window"));
  label.setWindowTitle(QStringLiteral("Minimal window"));
  // Light text on black, as the app's title is drawn, so both are seen by the same pixel check.
  label.setStyleSheet(QStringLiteral("QLabel { background: black; color: white; font-size: 20px; }"));
  label.resize(400, 120);
  label.show();
  QTimer tick;
  int seconds = 0;
  if (app.arguments().contains(QStringLiteral("--tick"))) {
    QObject::connect(&tick, &QTimer::timeout, [&] { label.setText(QStringLiteral("Second %1").arg(++seconds)); });
    tick.start(1000);
  }
  return app.exec();
}
