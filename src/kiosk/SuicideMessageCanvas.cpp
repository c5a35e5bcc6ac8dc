/*
 * Measures and draws the question's wrapped text. The window calls TextHeight before it is laid
 * out, and painting later goes through cMessage_Paint with the same fonts and side margins. The
 * two must change together, or the text no longer fits the height reserved for it.
 */
#include "kiosk/SuicideMessageCanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "kiosk/SuicideDialog.h"
#include "platform/DesignText.h"

namespace {

constexpr int kSideMargin = 2;  // the texts start 2 pixels in and wrap 4 pixels short of the width
// Stands for unlimited height, so that only the width limits the wrapping.
constexpr int kTall = 1 << 20;

QFont Bold(const QFont& base) { return DesignText::Font(base, 0, true, false); }
QFont Small(const QFont& base) { return DesignText::Font(base, 11, false, false); }

int WrappedHeight(const QString& text, const QFont& font, int width) {
  if (text.isEmpty()) return 0;
  return QFontMetrics(font).boundingRect(QRect(0, 0, width - 2 * kSideMargin, kTall), Qt::TextWordWrap, text).height();
}

void DrawWrapped(QPainter& g, const QString& text, const QFont& font, int top, int width) {
  g.setFont(font);
  g.drawText(QRect(kSideMargin, top, width - 2 * kSideMargin, kTall), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
             text);
}

}  // namespace

SuicideMessageCanvas::SuicideMessageCanvas(SuicideDialog* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
}

int SuicideMessageCanvas::TextHeight(const QString& message, const QString& explanation, const QFont& base, int width) {
  if (explanation.isEmpty()) return WrappedHeight(message, base, width);
  // The bold message, then two small lines (one empty line above the explanation, one below it),
  // then the explanation.
  const int smallLine = QFontMetrics(Small(base)).height();
  // With a message 32 high, small lines of 14 and an explanation of 28 this gives 32 + 28 + 28 =
  // 88. cMessage_Paint then starts the explanation at 32 + 14 = 46 and ends it at 74, which leaves
  // the last 14 empty.
  return WrappedHeight(message, Bold(base), width) + 2 * smallLine + WrappedHeight(explanation, Small(base), width);
}

void SuicideMessageCanvas::cMessage_Paint(QPainter& g, const QString& message, const QString& explanation,
                                          const QFont& base, int width) {
  if (explanation.isEmpty()) return DrawWrapped(g, message, base, 0, width);
  DrawWrapped(g, message, Bold(base), 0, width);
  const int h = WrappedHeight(message, Bold(base), width);
  DrawWrapped(g, explanation, Small(base), h + QFontMetrics(Small(base)).height(), width);
}

void SuicideMessageCanvas::paintEvent(QPaintEvent*) {
  // The pointer turns null when the dialog is destroyed before its window; nothing is drawn then.
  if (!dialog_) return;
  QPainter g(this);
  g.setPen(palette().color(QPalette::WindowText));
  cMessage_Paint(g, dialog_->Message, dialog_->Explanation, font(), width());
}
