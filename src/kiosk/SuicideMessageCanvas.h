#pragma once
#include <QFont>
#include <QPointer>
#include <QWidget>

class SuicideDialog;

// The self-cancelling dialog's message area: the message, bold over a smaller explanation when
// there is one, wrapped at the area's width. It reads the texts at every paint.
class SuicideMessageCanvas : public QWidget {
  Q_OBJECT
 public:
  SuicideMessageCanvas(SuicideDialog* dialog, QWidget* parent);

  // The height the texts take when wrapped at `width`.
  static int TextHeight(const QString& message, const QString& explanation, const QFont& base, int width);

  // Draws the texts on a surface `width` wide.
  static void cMessage_Paint(QPainter& g, const QString& message, const QString& explanation, const QFont& base,
                             int width);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPointer<SuicideDialog> dialog_;
};
