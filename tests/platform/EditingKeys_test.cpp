// The editing commands and the keys as the program's handlers read them: the Edit menu's
// commands run on a text control through its own functions and leave other controls alone; a
// Control combination reads as its key, not as the control character it types; a field whose
// owner takes every key still edits with the editing keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "platform/KeyText.h"
#include "platform/StandardEdit.h"
#include "platform/TextField.h"

namespace {

using StandardEdit::Command;

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// "hello world" with "world" selected.
template <typename Edit>
void SelectWorld(Edit& edit) {
  edit.setPlainText(QStringLiteral("hello world"));
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(6);
  cursor.setPosition(11, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
}

TEST(StandardEdit, EachCommandOnALineEdit) {
  struct Case {
    Command command;
    bool readOnly;
    const char* text;       // after the command
    const char* clipboard;  // after the command ("clip" was there before)
  } cases[] = {
      {Command::Copy, false, "hello world", "world"},     {Command::Cut, false, "hello ", "world"},
      {Command::Paste, false, "hello clip", "clip"},      {Command::Delete, false, "hello ", "clip"},
      {Command::SelectAll, false, "hello world", "clip"}, {Command::Copy, true, "hello world", "world"},
      {Command::Cut, true, "hello world", "clip"},        {Command::Paste, true, "hello world", "clip"},
      {Command::Delete, true, "hello world", "clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.command) << (c.readOnly ? " read-only" : ""));
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    QLineEdit field(QStringLiteral("hello world"));
    field.setReadOnly(c.readOnly);
    field.setSelection(6, 5);
    EXPECT_TRUE(StandardEdit::Run(&field, c.command));
    EXPECT_EQ(field.text(), QLatin1String(c.text));
    EXPECT_EQ(Clipboard(), QLatin1String(c.clipboard));
    if (c.command == Command::SelectAll) {
      EXPECT_EQ(field.selectedText(), QStringLiteral("hello world"));
    }
  }
  // Undo takes back the last change; Delete with nothing selected erases nothing.
  QLineEdit field(QStringLiteral("hello"));
  field.selectAll();
  StandardEdit::Run(&field, Command::Cut);
  ASSERT_EQ(field.text(), QString());
  StandardEdit::Run(&field, Command::Undo);
  EXPECT_EQ(field.text(), QStringLiteral("hello"));
  field.setCursorPosition(0);
  StandardEdit::Run(&field, Command::Delete);
  EXPECT_EQ(field.text(), QStringLiteral("hello"));
  // A password is never copied out.
  field.setEchoMode(QLineEdit::Password);
  field.selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  StandardEdit::Run(&field, Command::Copy);
  EXPECT_EQ(Clipboard(), QStringLiteral("clip"));
}

TEST(StandardEdit, TextEditsCopyCutPasteAndDeleteTheirSelection) {
  QTextEdit rich;
  QPlainTextEdit plain;
  const auto check = [](auto& edit) {
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    SelectWorld(edit);
    EXPECT_TRUE(StandardEdit::Run(&edit, Command::Copy));
    EXPECT_EQ(Clipboard(), QStringLiteral("world"));
    StandardEdit::Run(&edit, Command::Delete);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("hello "));
    StandardEdit::Run(&edit, Command::Paste);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("hello world"));
    StandardEdit::Run(&edit, Command::SelectAll);
    StandardEdit::Run(&edit, Command::Cut);
    EXPECT_EQ(edit.toPlainText(), QString());
    StandardEdit::Run(&edit, Command::Undo);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("hello world"));
    // Read-only: copied, never changed.
    edit.setReadOnly(true);
    SelectWorld(edit);
    for (const Command c : {Command::Cut, Command::Delete, Command::Paste}) StandardEdit::Run(&edit, c);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("hello world"));
  };
  check(rich);
  check(plain);
}

TEST(StandardEdit, NothingToEditIsLeftAlone) {
  QWidget plain;
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  for (const Command c :
       {Command::Undo, Command::Cut, Command::Copy, Command::Paste, Command::Delete, Command::SelectAll}) {
    EXPECT_FALSE(StandardEdit::Run(&plain, c));
    EXPECT_FALSE(StandardEdit::Run(nullptr, c));
  }
  EXPECT_EQ(Clipboard(), QStringLiteral("clip"));
}

TEST(KeyText, ControlCombinationsReadAsTheirKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;  // what the keyboard types
    QString read;
  } cases[] = {
      {Qt::Key_Space, Qt::ControlModifier, QString(QChar(0)), QStringLiteral(" ")},
      {Qt::Key_Space, Qt::ControlModifier, QString(), QStringLiteral(" ")},
      {Qt::Key_C, Qt::ControlModifier, QString(QChar(3)), QStringLiteral("c")},
      {Qt::Key_H, Qt::ControlModifier, QString(QChar(8)), QStringLiteral("h")},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(19)), QStringLiteral("S")},
      {Qt::Key_Comma, Qt::ControlModifier, QStringLiteral(","), QStringLiteral(",")},
      // The keys that type nothing keep their codes, with or without Control.
      {Qt::Key_Left, Qt::ControlModifier, QString(), QString(QChar(28))},
      {Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), QString(QChar(13))},
      {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), QString(QChar(3))},
      // Without Control: the typed text.
      {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), QStringLiteral(" ")},
      {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), QStringLiteral("A")},
      {Qt::Key_Control, Qt::ControlModifier, QString(), QString()},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(KeyText(event), c.read) << std::hex << c.key;
  }
}

// The search field's owner takes every key while the on-screen keyboard shows; the editing keys
// still copy, cut, paste and select in the field, and reach no key handler as letters.
TEST(TextField, EditingKeysEditEvenWhenTheOwnerTakesEveryKey) {
  TextField field;
  QStringList offered;
  field.KeyDown = [&](const QString& key) {
    offered << key;
    return true;
  };
  field.SetText(QStringLiteral("hello world"));
  field.show();
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(field.selectedText(), QStringLiteral("hello world"));
  QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("hello world"));
  QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(field.Text(), QString());
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.Text(), QStringLiteral("hello world"));
  EXPECT_TRUE(offered.isEmpty()) << offered.join(QLatin1Char(' ')).toStdString();
  // Other keys are still the owner's.
  QTest::keyClick(&field, Qt::Key_Q);
  EXPECT_EQ(offered, QStringList{QStringLiteral("q")});
  EXPECT_EQ(field.Text(), QStringLiteral("hello world"));
}

}  // namespace
