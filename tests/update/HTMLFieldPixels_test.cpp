#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextBlock>

#include "support/QtPrinters.h"
#include "update/HTMLField.h"

namespace {

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += match(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

// The area of a run of the text, in the field's own coordinates.
QRect RunArea(HTMLField& field, int start, int end) {
  QTextCursor c(field.document());
  c.setPosition(start);
  QRect area = field.cursorRect(c);
  c.setPosition(end);
  area = area.united(field.cursorRect(c));
  return area.translated(field.viewport()->pos());
}

bool Reddish(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
bool Greenish(QColor c) { return c.green() > 120 && c.red() < 100 && c.blue() < 100; }

}  // namespace

// A note as the update window shows it: the styles land where the runs say, and the picture the
// note names is never fetched (the field only shows a text for it).
TEST(HTMLFieldPixels, ANoteRendersWithItsStylesAndFetchesNothing) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QSignalSpy requests(&server, &QTcpServer::newConnection);
  const QString picture = QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.serverPort());

  HTMLField field;
  field.resize(420, 320);
  field.SetTextSize(12);
  field.show();
  field.Render(
      "<body bgcolor=#FFFFE0 link=#E00000><title>Release</title><h1>New in 2.0</h1>"
      "<b>Faster</b> start-up and &quot;smooth&quot; scrolling.<ul><li>One<li>Two</ul>"
      "See <font color=#00A000>the <a href=http://example.invalid/notes>full notes</a> online</font>."
      "<br><img src=\"" +
      picture + "\" alt=Logo> <img src=" + picture + "></body>");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QImage shot = field.grab().toImage();
  if (const QByteArray dir = qgetenv("VARNOLITE_SCREENSHOTS"); !dir.isEmpty())
    shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("html_field_note.png"));

  const QString text = field.Text();
  EXPECT_TRUE(text.contains("[IMAGE: Logo] [IMAGE]")) << text;
  EXPECT_EQ(field.links.size(), 3);

  // The background from the body tag.
  EXPECT_EQ(shot.pixelColor(field.width() / 2, field.height() - 6), QColor(0xFF, 0xFF, 0xE0));

  // The heading's line stands twice as tall as a body line.
  QAbstractTextDocumentLayout* layout = field.document()->documentLayout();
  const QTextBlock heading = field.document()->findBlock(text.indexOf("New"));
  const QTextBlock body = field.document()->findBlock(text.indexOf("Faster"));
  EXPECT_GT(layout->blockBoundingRect(heading).height(), 1.6 * layout->blockBoundingRect(body).height());

  // The link shows in the body's link colour, not in the green around it, and the green shows beside it.
  const int link = text.indexOf("full notes");
  const QRect linkArea = RunArea(field, link, link + 10);
  EXPECT_GT(CountPixels(shot, linkArea, Reddish), 20);
  EXPECT_EQ(CountPixels(shot, linkArea, Greenish), 0);
  const int the = text.indexOf("the full");
  EXPECT_GT(CountPixels(shot, RunArea(field, the, the + 3), Greenish), 5);

  // Nothing asked the server for the picture.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(requests.size(), 0);
  EXPECT_FALSE(server.hasPendingConnections());
}

// A real click on a link's text reaches LinkClicked with its target; a click on plain text does not.
TEST(HTMLFieldPixels, AMouseClickOnALinkRaisesItsTarget) {
  HTMLField field;
  field.resize(300, 100);
  field.show();
  field.Render("Read <a href=http://example.invalid/notes>the notes</a> here, then more plain text.");
  QSignalSpy clicks(&field, &HTMLField::LinkClicked);
  const int link = field.Text().indexOf("notes");
  QTest::mouseClick(field.viewport(), Qt::LeftButton, {},
                    RunArea(field, link, link + 1).center() - field.viewport()->pos());
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toString(), "http://example.invalid/notes");
  const int plain = field.Text().indexOf("plain");
  QTest::mouseClick(field.viewport(), Qt::LeftButton, {},
                    RunArea(field, plain, plain + 1).center() - field.viewport()->pos());
  EXPECT_EQ(clicks.size(), 1);
}
