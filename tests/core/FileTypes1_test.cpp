/*
 * Checks the two file types, Any and Text, field by field, and then how a file name is matched
 * against one type or against a list of type names. Initialisation runs first in the field test
 * and may be repeated without effect.
 */
#include <gtest/gtest.h>

#include "core/FileTypes1.h"

namespace {

TEST(FileTypes1, TheTwoTypesCarryTheirFields) {
  FileTypes1::_Initialize();
  FileTypes1::_Initialize();  // a second run changes nothing
  const FileType& any = FileTypes1::Any();
  const FileType& text = FileTypes1::Text();
  EXPECT_EQ(any.Name, QStringLiteral("Any"));
  EXPECT_EQ(any.Extensions, QString());
  EXPECT_EQ(any.MacType, QStringLiteral("????"));
  EXPECT_EQ(any.MacCreator, QStringLiteral("????"));
  EXPECT_TRUE(any.Imported);
  EXPECT_EQ(text.Name, QStringLiteral("Text"));
  EXPECT_EQ(text.Extensions, QStringLiteral(".txt,.text,.lyr,.html,.lrc"));
  EXPECT_EQ(text.MacType, QString());
  EXPECT_EQ(text.MacCreator, QString());
  EXPECT_TRUE(text.Imported);
  // What the two types have in common: these fields are empty, and the text form of a type is its
  // name.
  for (const FileType* t : {&any, &text}) {
    EXPECT_EQ(t->MimeType, QString());
    EXPECT_EQ(t->ConformsTo, QString());
    EXPECT_EQ(t->UTI, QString());
    EXPECT_EQ(t->ToString(), t->Name);
  }
  // Each call returns the same object, so references to a type stay usable.
  EXPECT_EQ(&FileTypes1::Text(), &text);
  // Each name is followed by a semicolon, the last one too. This is the list form that the
  // two-argument Accepts takes.
  EXPECT_EQ(FileTypes1::All(), QStringLiteral("Any;Text;"));
}

// Case does not matter, the dot is required, and the name must end with the extension: "txt" alone
// and "archive.txt.gz" are both refused as text. Any takes every name here, so a list that
// contains it does as well.
TEST(FileTypes1, DroppedFilesAreAcceptedByTheirEnding) {
  struct Case {
    const char* file;
    bool text;
  } cases[] = {{"song.txt", true},   {"SONG.LRC", true},   {"a.lyr", true}, {"page.html", true},
               {"notes.text", true}, {"cover.jpg", false}, {"txt", false},  {"archive.txt.gz", false}};
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.file);
    EXPECT_EQ(FileTypes1::Text().Accepts(name), c.text) << c.file;
    EXPECT_TRUE(FileTypes1::Any().Accepts(name)) << c.file;
    EXPECT_TRUE(FileTypes1::Accepts(FileTypes1::All(), name)) << c.file;
    EXPECT_EQ(FileTypes1::Accepts(QStringLiteral("Text;"), name), c.text) << c.file;
  }
}

}  // namespace
