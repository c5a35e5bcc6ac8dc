/*
 * Paints an on-screen keyboard and reports key presses through the KeyDown signal. The keys and
 * the selected index live in `keys`, which the VirtualKeyboardKeys functions fill, lay out and
 * search; typing, arrow keys and mouse presses are turned into a change of that index, a repaint
 * and a signal. The layout for the current size is worked out during painting, not on input.
 */
#include "controls/VirtualKeyboard.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"
#include "platform/KeyCodes.h"
#include "platform/KeyText.h"

VirtualKeyboard::VirtualKeyboard(QWidget* parent) : Canvas(parent) {
  using namespace VirtualKeyboardKeys;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  InitLayout();
}

// Fills the keys again before the base class opens the control, so a layout preference changed
// since construction takes effect.
void VirtualKeyboard::OpenControl() {
  using namespace VirtualKeyboardKeys;
  InitLayout();
  Canvas::OpenControl();
}

void VirtualKeyboard::InitLayout() { VirtualKeyboardKeys::InitLayout(keys, BrowserPreferences::VirtualKeyboardLayout); }

void VirtualKeyboard::SelectBottomRow() { VirtualKeyboardKeys::SelectBottomRow(keys); }

void VirtualKeyboard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  Draw(&g);
}

// A null g asks for a repaint, which comes back here through paintEvent with a real Graphics;
// returning at once keeps DidPaint to one call per paint. DidPaint runs while the painter is still
// open, so it must not trigger another repaint itself.
void VirtualKeyboard::Draw(Graphics* g) {
  if (!g) {
    repaint();
    return;
  }
  PaintKeys(*g);
  if (DidPaint) DidPaint(keys.iSelected);
}

void VirtualKeyboard::PaintKeys(Graphics& g) {
  using namespace VirtualKeyboardKeys;
  const int W = g.Width(), H = g.Height();
  g.SetForeColor(ColorScheme::SidebarBackground);
  g.FillRect(0, 0, W, H);
  g.SetTextFont(QStringLiteral("System"));
  g.SetBold(false);
  // Both functions measure with g itself, so the font and weight are set beforehand. They leave g
  // at whichever size was measured last, which is why the chosen size is set again after LayOut.
  const TextMeasure measure{[&g](const QString& text, double size) {
                              g.SetTextSize(size);
                              return g.StringWidth(text);
                            },
                            [&g](double size) {
                              g.SetTextSize(size);
                              return g.TextHeight();
                            }};
  const double size = LayOut(keys, sizeCache, W, H, measure);
  g.SetTextSize(size);
  const qint64 gap = Gap(size);
  const int arc = int(4 * gap);
  const Color selectedFill = GlobalModule::MixColors(ColorScheme::SidebarBackground, Color::Rgb(34, 90, 212), 0.5);
  const double textHeight = g.TextHeight(), ascent = g.TextAscent();
  for (const Key& key : keys.keyDict) {
    if (key.w <= 0 || key.h <= 0) continue;
    const bool selected = key.idx == keys.iSelected;
    const int x = int(key.x), y = int(key.y), w = int(key.w), h = int(key.h);
    g.SetForeColor(selected ? selectedFill : ColorScheme::SidebarBackgroundLighter);
    g.FillRoundRect(x, y, w, h, arc, arc);
    g.SetForeColor(selected ? ColorScheme::Title : ColorScheme::Divider);
    g.SetPenSize(selected ? 2 : 1);
    g.DrawRoundRect(x, y, w, h, arc, arc);
    g.SetPenSize(1);
    g.SetForeColor(ColorScheme::Title);
    // The text is centred, then moved down by the ascent to its baseline: for y 100, h 40, text
    // height 20 and ascent 15, that is 100 + 20 - 10 + 15 = 125.
    g.DrawString(key.d_name, int(x + w / 2.0 - g.StringWidth(key.d_name) / 2.0),
                 int(y + h / 2.0 - textHeight / 2.0 + ascent));
  }
  // Only the left and bottom edges of this outline fall inside the control.
  g.SetForeColor(ColorScheme::GetBorderColor());
  g.DrawRect(0, -1, W + 1, H + 1);
}

void VirtualKeyboard::SelectionMove(const QString& direction) {
  using namespace VirtualKeyboardKeys;
  switch (VirtualKeyboardKeys::SelectionMove(keys, direction, width())) {
    case Move::Moved:
      Draw(nullptr);
      break;
    case Move::ExitTop:
      Q_EMIT SelectionExitTop();
      break;
    case Move::ExitBottom:
      Q_EMIT SelectionExitBottom();
      break;
    case Move::None:
      break;
  }
}

void VirtualKeyboard::ClickSelected() {
  // The index is -1 when no key is selected; cast to size_t unchecked, it would index far past the
  // end.
  if (keys.iSelected < 0 || keys.iSelected >= qint64(keys.keyDict.size())) return;
  Q_EMIT KeyDown(keys.keyDict[size_t(keys.iSelected)].key);
}

void VirtualKeyboard::HandleKeyDown(const QString& key) {
  using namespace VirtualKeyboardKeys;
  static const struct {
    char16_t code;
    const char* direction;  // null: press the selected key
  } commands[] = {{KeyCodes::kLeft, "left"}, {KeyCodes::kRight, "right"},  {KeyCodes::kUp, "up"},
                  {KeyCodes::kDown, "down"}, {KeyCodes::kReturn, nullptr}, {KeyCodes::kEnter, nullptr}};
  for (const auto& command : commands) {
    if (KeyCodes::Code(key) != command.code) continue;
    if (command.direction) {
      SelectionMove(QLatin1String(command.direction));
    } else {
      ClickSelected();
    }
    // Arrows, Return and Enter stop here: the owner gets an exit signal or the selected key, not
    // the command key itself.
    return;
  }
  const qint64 found = KeyTyped(keys, key);
  if (found >= 0) {
    keys.iSelected = found;
    Draw(nullptr);
  }
  // Sent whether or not a key matched, and with the text as typed rather than the matching key's
  // own.
  Q_EMIT KeyDown(key);
}

void VirtualKeyboard::keyPressEvent(QKeyEvent* e) {
  // Every key typed into the keyboard itself is taken, whether or not it names a key.
  const QString key = KeyText(*e);
  if (!key.isEmpty()) HandleKeyDown(key);
  e->accept();
}

bool VirtualKeyboard::HandleMouseDown(int x, int y) {
  using namespace VirtualKeyboardKeys;
  const qint64 hit = KeyAt(keys, x, y);
  // A press that hits no key also returns true, but leaves the selection alone and emits nothing.
  if (hit < 0) return true;
  // The press blinks: the keyboard reaches the screen with no key highlighted, then shows the
  // pressed key as the new selection, before the owner hears of it.
  keys.iSelected = -1;
  // It must be repaint, not update: update would merge both steps into one later paint and the
  // blink would be lost. DidPaint therefore sees -1 first, then the pressed key's index.
  repaint();
  keys.iSelected = hit;
  repaint();
  Q_EMIT KeyDown(keys.keyDict[size_t(hit)].key);
  return true;
}

void VirtualKeyboard::focusInEvent(QFocusEvent* e) {
  Canvas::focusInEvent(e);
  // Set before the signal, so that a directly connected slot already reads the new state;
  // focusOutEvent keeps the same order.
  bGotFOcus = true;
  Q_EMIT GotFocus();
}

void VirtualKeyboard::focusOutEvent(QFocusEvent* e) {
  Canvas::focusOutEvent(e);
  bGotFOcus = false;
  Q_EMIT LostFocus();
}
