#include "windows/winShortcuts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include "core/ColorScheme.h"
#include "platform/Timer.h"

namespace {

QPointer<winShortcuts>& OpenOverlay() {
  static QPointer<winShortcuts> overlay;
  return overlay;
}

constexpr int kWidth = 381;
constexpr int kHeight = 310;
constexpr qint64 kLifetimeTicks = 30;
// The footer shows the hint up to this tick, and the seconds left after it.
constexpr qint64 kHintTicks = 15;
constexpr double kOpacity = 0.85;

// Lines shown in a label: the columns are kept with carriage returns, which a label does not break at.
QString Shown(const QString& column) {
  QString out = column;
  return out.replace(QChar(13), QChar(10));
}

QLabel* ShortcutLabel(QWidget* parent, const QString& text, QRect at, const QString& family, int pixelSize, bool bold) {
  auto* label = new QLabel(Shown(text), parent);
  label->setGeometry(at);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  QFont font = family.isEmpty() ? label->font() : QFont(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

void SetTextColour(QLabel* label, const Color& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour.ToQColor());
  label->setPalette(palette);
}

}  // namespace

QString winShortcuts::KeysColumn() {
  return QStringList{QStringLiteral("\u21E2"), QStringLiteral("\u21E0"), QStringLiteral("\u21E1"),
                     QStringLiteral("\u21E3"), QStringLiteral("Space"),  QString(),
                     QStringLiteral("H/?"),    QStringLiteral("S/B"),    QStringLiteral("I")}
      .join(QChar(13));
}

QString winShortcuts::DescriptionsColumn() {
  return QStringList{QStringLiteral("Next track"),      QStringLiteral("Previous track"),
                     QStringLiteral("Increase volume"), QStringLiteral("Reduce volume"),
                     QStringLiteral("Pause/Play"),      QString(),
                     QStringLiteral("Show this menu"),  QStringLiteral("Toggle Search/Browser"),
                     QStringLiteral("Toggle Info")}
      .join(QChar(13));
}

winShortcuts* winShortcuts::Instance(QWidget* host) {
  if (!HasInstance()) OpenOverlay() = new winShortcuts(host);
  return OpenOverlay();
}

bool winShortcuts::HasInstance() { return OpenOverlay() && !OpenOverlay()->closed_; }

winShortcuts* winShortcuts::ShowOver(QWidget* host) {
  winShortcuts* overlay = Instance(host);
  // Under the window's own menu bar, where the window has one inside it.
  int top = 0;
  const auto* bar = overlay->parentWidget()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  if (bar && bar->isVisible() && bar->y() <= 0) top = bar->geometry().bottom() + 1;
  overlay->move((overlay->parentWidget()->width() - kWidth) / 2, top);
  overlay->raise();
  overlay->show();
  overlay->btnOK_->setFocus();  // Return and Enter reach it at once
  return overlay;
}

winShortcuts::winShortcuts(QWidget* host) : QWidget(host) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Untitled"));
  setFixedSize(kWidth, kHeight);
  hide();

  staticText1_ = ShortcutLabel(this, QStringLiteral("Keyboard Shortcuts"), QRect(20, 14, 341, 26), QString(), 18, true);
  // "Ariel" is the design's name; where no face has it the font system substitutes one, which must
  // have the dashed arrows.
  staticText3_ = ShortcutLabel(this, KeysColumn(), QRect(53, 52, 54, 202), QStringLiteral("Ariel"), 17, false);
  staticText3_->setFont([&] {
    QFont f = staticText3_->font();
    f.setFamilies({QStringLiteral("Ariel"), QStringLiteral("DejaVu Sans")});
    return f;
  }());
  staticText2_ = ShortcutLabel(this, DescriptionsColumn(), QRect(119, 52, 208, 202), QString(), 17, false);
  st_ = ShortcutLabel(this, Hint(), QRect(20, 271, 248, 20), QString(), 11, false);
  SetTextColour(st_, Color::Rgb(127, 127, 127));
  btnOK_ = new QPushButton(QStringLiteral("OK"), this);
  btnOK_->setGeometry(281, 270, 80, 20);
  btnOK_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &winShortcuts::btnOK_Action);

  tmrAutoClose_ = new Timer(1000, Timer::ModeMultiple, this);
  connect(tmrAutoClose_, &Timer::Action, this, [this](Timer*) { tmrAutoClose_Action(); });

  StaticText1_Open();
  StaticText2_Open();
  StaticText3_Open();
  Event_Open();
}

void winShortcuts::btnOK_Action() { close(); }

void winShortcuts::StaticText1_Open() { SetTextColour(staticText1_, ColorScheme::Title); }
void winShortcuts::StaticText2_Open() { SetTextColour(staticText2_, ColorScheme::Title); }
void winShortcuts::StaticText3_Open() { SetTextColour(staticText3_, ColorScheme::Title); }

void winShortcuts::Event_Open() {
  // Painted by the panel itself, since the window it lies on shows through otherwise: the theme's
  // background, or the platform's own window colour when the theme's is white.
  ownBackground_ = ColorScheme::Background != Color::Rgb(255, 255, 255);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ownBackground_ ? ColorScheme::Background.ToQColor()
                                                    : QApplication::palette().color(QPalette::Window));
  setPalette(palette);
  setAutoFillBackground(true);
  UpdateText();
  auto* opacity = new QGraphicsOpacityEffect(this);
  opacity->setOpacity(kOpacity);
  setGraphicsEffect(opacity);
}

void winShortcuts::tmrAutoClose_Action() {
  ++iCloseCountdown_;
  UpdateText();
}

void winShortcuts::UpdateText() {
  const qint64 left = kLifetimeTicks - iCloseCountdown_;
  if (iCloseCountdown_ > kHintTicks) st_->setText(QStringLiteral("Closing in %1 seconds...").arg(left));
  if (left <= 0) close();
}

void winShortcuts::keyPressEvent(QKeyEvent* e) {
  // The default button: Return and Enter press it. Escape is not bound and goes on to the window.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
    btnOK_->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void winShortcuts::closeEvent(QCloseEvent* e) {
  // A closed overlay is gone for its accessor at once, though Qt deletes it a little later; its
  // timer stops with it.
  closed_ = true;
  tmrAutoClose_->SetMode(Timer::ModeOff);
  QWidget::closeEvent(e);
}
