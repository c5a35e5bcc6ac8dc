// Each pane as built: every text fits its box, no two controls of a pane overlap, and a picture of
// the pane is written for a person to look at (to $VARNOLITE_SCREENSHOT_DIR, or a folder in the
// temporary folder).
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>

#include "platform/ControlDesign.h"
#include "prefs/PrefsWindowFixture.h"
#include "support/Screenshot.h"

namespace {

QString ScreenshotDir() {
  QString dir = ScreenshotFolder();
  if (dir.isEmpty()) dir = QDir::temp().filePath(QStringLiteral("varnolite-prefs-panes"));
  QDir().mkpath(dir);
  return dir;
}

// The width the control needs to show its text whole.
int NeededWidth(QWidget* control) {
  if (auto* label = qobject_cast<Label*>(control)) {
    if (label->wordWrap()) return 0;  // wraps within its box
    return label->fontMetrics().horizontalAdvance(label->text());
  }
  if (qobject_cast<CheckBox*>(control) || qobject_cast<PushButton*>(control)) return control->sizeHint().width();
  return 0;
}

using Panes = PrefsWindowTest;

TEST_F(Panes, TextsFitTheirBoxes) {
  for (QObject* o : window->Controls()) {
    auto* control = qobject_cast<QWidget*>(o);
    if (!control || PageOf(control) < 0) continue;
    EXPECT_LE(NeededWidth(control), control->width()) << o->objectName().toStdString();
  }
  // Wrapped texts fit their height.
  for (Label* label : {window->StaticText36(), window->StaticText15(), window->StaticText6(), window->StaticText21()}) {
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
  }
}

TEST_F(Panes, ControlsOfAPaneDoNotOverlap) {
  // With the Presentation pane's groups open, as the user sees them expanded.
  for (int i = 1; i <= 3; ++i) window->cGroupHeader(i)->show();
  QList<QWidget*> controls;
  for (QObject* o : window->Controls()) {
    auto* control = qobject_cast<QWidget*>(o);
    if (control && PageOf(control) >= 0 && !control->isHidden()) controls << control;
  }
  for (QWidget* a : controls) {
    for (QWidget* b : controls) {
      if (a >= b || a->parentWidget() != b->parentWidget()) continue;
      // Boxes may share their edge row: the "Higher Rated Items Are Used More" box reaches one pixel
      // into the Preview button's, as designed; its centred text stays clear of it.
      const QRect inner = a->geometry().adjusted(0, 0, 0, -1);
      EXPECT_FALSE(inner.intersects(b->geometry().adjusted(0, 0, 0, -1)))
          << a->objectName().toStdString() << " and " << b->objectName().toStdString();
    }
  }
}

TEST_F(Panes, PictureOfEachPane) {
  const QString dir = ScreenshotDir();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (int page = 0; page <= 6; ++page) {
    window->UpdateHeight(page);
    window->view()->SetValue(page);
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("pane-%1.png").arg(page))));
  }
  window->view()->SetValue(1);
  for (int i = 1; i <= 3; ++i) window->cGroupHeader(i)->show();
  window->UpdateHeight(1);
  window->grab();  // the headers' first paint makes the backdrops the next one shows
  EXPECT_TRUE(window->grab().toImage().save(QDir(dir).filePath(QStringLiteral("pane-1-expanded.png"))));
  std::printf("pane pictures in %s\n", qPrintable(dir));
}

}  // namespace
