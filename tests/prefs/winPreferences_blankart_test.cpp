// The Empty Album Art section: the rows offered with and without a remembered picture, the file
// chooser and its failures, the fitted preview, and what OK stores and marks.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "prefs/BlankArtReference.h"
#include "prefs/PrefsFrameFixture.h"
#include "support/QtPrinters.h"

namespace {

// "Other..." is row 2 in this list but row 3 once "Custom" is offered, so the meaning of Choose(2)
// depends on which list is showing. Row 1 is a separator in both.
QStringList kNoCustom = {"Default", "-", "Other..."};
QStringList kWithCustom = {"Default", "-", "Custom", "Other..."};

// Runs the real load and save steps instead of the recording ones, with a file chooser that
// answers from `chosen`. A test first remembers a picture, then opens the sections, then chooses
// rows, since the load step reads the settings only when it runs.
class BlankArt : public PrefsFrameTest {
 protected:
  void SetUp() override {
    PrefsFrameTest::SetUp();
    panes.reset();  // the panes' own steps
    TestEnvironment::ClearRecordedDialogs();
    Dialogs::SetFileHook([this](const Dialogs::FileChoice&) {
      ++chooserOpened;
      return chosen;
    });
  }
  // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override {
    Dialogs::SetFileHook({});
    PrefsFrameTest::TearDown();
  }

  // A picture file of one colour in the temporary folder.
  QString PictureFile(const QString& name, int w, int h, QRgb colour = 0xFFFF0000) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(image.save(path));
    return path;
  }
  QString TextFile(const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    return path;
  }
  // Stores what an earlier OK would have left behind. Tests about a missing file call this while
  // the file still exists and delete it afterwards.
  void Remember(const QString& path, bool inUse) {
    Preferences::CustomBlankArtFileRef = BlankArtReference::Make(path);
    Preferences::UseCustomBlankArt = inUse;
  }
  // The click makes the window load panes 21 and 31 on top of pane 1. The ASSERT leaves only this
  // helper; the calling test carries on after a failure.
  void OpenSections() {
    Open(1);
    window->bvlTogglePresentationMore()->click();
    ASSERT_EQ(window->iLoadedList, (QList<int>{21, 31}));
  }
  QStringList Rows() const { return window->popBlankArt()->InitialValue(); }
  int Selected() const { return window->popBlankArt()->ListIndex(); }
  // Without a picture this is QSize(), which is -1 x -1 and so equals none of the sizes the tests
  // expect.
  QSize Preview() const {
    return window->pCustArt ? QSize(window->pCustArt->Width(), window->pCustArt->Height()) : QSize();
  }
  void Choose(int row) { window->popBlankArt()->SetListIndex(row); }

  QTemporaryDir dir;
  QString chosen;  // what the chooser answers; "" cancels
  int chooserOpened = 0;
};

// The smaller of the two ratios wins, capped at 1: 1400 x 91 gives 140/1400 = 0.1 across and 1
// down, so 0.1. A 50 x 30 picture would allow more than 2 but stays at 1, and an empty 0 x 0
// picture gives 1 instead of a division by zero.
TEST(BlankArtReference, FitsIntoTheCanvasWithoutEnlarging) {
  struct Case {
    int w, h;
    double factor;
  } cases[] = {{280, 182, 0.5}, {50, 30, 1}, {140, 91, 1}, {1400, 91, 0.1}, {140, 910, 0.1}, {0, 0, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(BlankArtReference::PreviewFactor(140, 91, c.w, c.h), c.factor) << c.w;
}

TEST(BlankArtReference, ResolvesOnlyWhileTheFileExists) {
  QTemporaryDir dir;
  const QString path = dir.filePath("art.png");
  QImage(4, 4, QImage::Format_RGB32).save(path);
  const QString link = dir.filePath("link.png");
  ASSERT_TRUE(QFile::link(path, link));
  // The reference names the file itself, in the form the display opens.
  EXPECT_EQ(BlankArtReference::Make(link), QFileInfo(path).canonicalFilePath());
  EXPECT_EQ(BlankArtReference::Resolve(BlankArtReference::Make(path)), QFileInfo(path).canonicalFilePath());
  EXPECT_EQ(BlankArtReference::Resolve(""), "");
  QFile::remove(path);
  // The reference is put together from the folder, because canonicalFilePath() returns an empty
  // string for a file that no longer exists.
  EXPECT_EQ(BlankArtReference::Resolve(QFileInfo(dir.path()).canonicalFilePath() + "/art.png"), "");
}

TEST_F(BlankArt, RowsAndPreviewFollowTheRememberedPicture) {
  const QString big = PictureFile("big.png", 280, 182);
  // Whether "Custom" is listed depends on there being a reference, not on its use or on the file
  // being readable. The text file shows this: it keeps its row, but the selection falls back to
  // row 0 and the use flag is cleared.
  struct Case {
    const char* what;
    QString file;
    bool inUse;
    QStringList rows;
    int selected;
    QSize preview;
    bool useAfterLoad;
  } cases[] = {
      {"none", "", false, kNoCustom, 0, {91, 91}, false},
      {"in use", big, true, kWithCustom, 2, {140, 91}, true},
      {"remembered, not in use", big, false, kWithCustom, 0, {91, 91}, false},
      {"a file that is no picture", TextFile("x.png"), true, kWithCustom, 0, {91, 91}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Remember(c.file, c.inUse);
    OpenSections();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Preview(), c.preview);  // the built-in picture fits at 91 x 91
    EXPECT_EQ(window->bUseBlankArt, c.useAfterLoad);
    // Loading selects a row too, and that must not act like a user's choice and open the chooser.
    EXPECT_EQ(chooserOpened, 0);
    EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());  // a load says nothing
    winPreferences::DestroyInstance();
  }
}

TEST_F(BlankArt, APictureIsPreviewedAtOneAndTwoTimesItsFittedSize) {
  Remember(PictureFile("big.png", 280, 182), true);
  OpenSections();
  ASSERT_TRUE(window->pCustArt);
  // Fatal, since the lines below index the second representation. The factor is 0.5, so the first
  // is 140 x 91 and the second, at twice that, has the file's full 280 x 182 pixels.
  ASSERT_EQ(window->pCustArt->Representations().size(), 2u);
  EXPECT_EQ(window->pCustArt->Representations()[0]->Width(), 140);
  EXPECT_EQ(window->pCustArt->Representations()[1]->Width(), 280);
  EXPECT_EQ(window->pCustArt->Representations()[1]->Height(), 182);
}

TEST_F(BlankArt, ASmallPictureIsDrawnCentredAtItsOwnSize) {
  Remember(PictureFile("small.png", 50, 30, 0xFFFF0000), true);
  OpenSections();
  EXPECT_EQ(Preview(), QSize(50, 30));
  PicturePtr canvas = Picture::Create(140, 91);
  // The paint handler is called directly on a canvas of the display's size, which allows single
  // pixels to be read without showing the window.
  window->cBlankArtDisplay_Paint(window->cBlankArtDisplay(), canvas->Surface(), {});
  // Painting has to be finished before the pixels are read.
  canvas->Surface().End();
  // Left at trunc(70 - 25) = 45, top at trunc(45.5 - 15) = 30.
  EXPECT_EQ(canvas->Pixel(45, 30).ToQRgb() & 0xFFFFFF, 0xFF0000u);
  // The last pixel inside the picture: 45 + 50 - 1 = 94 and 30 + 30 - 1 = 59. The two checks after
  // it look just outside the left edge and the lower right corner, where the white ground must
  // show. The mask drops the alpha byte.
  EXPECT_EQ(canvas->Pixel(94, 59).ToQRgb() & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(canvas->Pixel(44, 30).ToQRgb() & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(canvas->Pixel(95, 60).ToQRgb() & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(BlankArt, ChoosingAPictureListsItAsCustomWithoutOpeningTheChooserAgain) {
  OpenSections();
  chosen = PictureFile("mine.png", 280, 182);
  Choose(2);  // "Other...", the last row without "Custom"
  EXPECT_EQ(chooserOpened, 1);
  // The list has been rebuilt with "Custom" at row 2, the very index "Other..." had a moment ago.
  // Selecting it must not be taken for another "Other...", or the chooser would open a second
  // time.
  EXPECT_EQ(Rows(), kWithCustom);
  EXPECT_EQ(Selected(), 2);
  EXPECT_TRUE(window->bUseBlankArt);
  EXPECT_EQ(window->sBlankArtRef, BlankArtReference::Make(chosen));
  EXPECT_EQ(Preview(), QSize(140, 91));

  // Back to the built-in picture: the file stays offered.
  Choose(0);
  EXPECT_FALSE(window->bUseBlankArt);
  EXPECT_EQ(Preview(), QSize(91, 91));
  // Row 2 now means "Custom" and takes up the remembered file again, so the chooser count stays at
  // 1.
  Choose(2);
  EXPECT_TRUE(window->bUseBlankArt);
  EXPECT_EQ(Preview(), QSize(140, 91));
  EXPECT_EQ(chooserOpened, 1);
}

TEST_F(BlankArt, ACancelledOrFailedChoiceLeavesTheEarlierOne) {
  const QString earlier = PictureFile("earlier.png", 280, 182);
  Remember(earlier, true);
  OpenSections();
  // Kept to compare the object itself: after a cancelled choice the same picture must still be in
  // place, not an equal one made anew.
  const PicturePtr preview = window->pCustArt;

  chosen.clear();  // cancelled
  // With "Custom" listed, row 3 is "Other...". After a cancel the selection has to return to row
  // 2, not stay on "Other...".
  Choose(3);
  EXPECT_EQ(Rows(), kWithCustom);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(window->pCustArt, preview);
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());

  chosen = TextFile("notes.txt");
  Choose(3);
  // The message gives the file's name without its folder. The reference, the use flag and the
  // preview all stay with the earlier picture.
  EXPECT_EQ(TestEnvironment::RecordedMessages(), QStringList{"Sorry, couldn't render file \"notes.txt\" into image."});
  EXPECT_EQ(Selected(), 2);
  EXPECT_TRUE(window->bUseBlankArt);
  EXPECT_EQ(window->sBlankArtRef, BlankArtReference::Make(earlier));
  EXPECT_EQ(Preview(), QSize(140, 91));
  EXPECT_EQ(chooserOpened, 2);
}

TEST_F(BlankArt, CustomWhoseFileIsGoneFallsBackToDefault) {
  const QString file = PictureFile("gone.png", 20, 20);
  // Not in use, so the window opens on row 0 and choosing row 2 is a real change. The file is
  // deleted only after loading, when "Custom" is already on offer.
  Remember(file, false);
  OpenSections();
  QFile::remove(file);
  Choose(2);
  EXPECT_EQ(TestEnvironment::RecordedMessages(), QStringList{"Sorry, couldn't locate file."});
  EXPECT_EQ(Selected(), 0);
  EXPECT_FALSE(window->bUseBlankArt);
  EXPECT_EQ(window->sBlankArtRef, Preferences::CustomBlankArtFileRef);  // the reference itself stays
  EXPECT_EQ(chooserOpened, 0);
}

TEST_F(BlankArt, ADeletedPictureIsStoredUnusedAndKept) {
  const QString file = PictureFile("deleted.png", 20, 20);
  Remember(file, true);
  // Copied before the file goes, as the reference is compared again after OK. Here the file is
  // missing before the load, which still lists "Custom" but selects "Default"; OK then stores the
  // picture as unused and leaves the reference alone.
  const QString reference = Preferences::CustomBlankArtFileRef;
  QFile::remove(file);
  OpenSections();
  EXPECT_EQ(Rows(), kWithCustom);
  EXPECT_EQ(Selected(), 0);
  window->btnOK()->click();
  EXPECT_FALSE(Preferences::UseCustomBlankArt);
  EXPECT_EQ(Preferences::CustomBlankArtFileRef, reference);
}

TEST_F(BlankArt, OkMarksTheArtworkOnlyWhenTheUseChangesWhileNoArtworkShows) {
  const QString a = PictureFile("a.png", 20, 20);
  const QString b = PictureFile("b.png", 20, 20);
  // Two rules are at work. The artwork is reloaded when the use differs from before and no artwork
  // shows. The placeholder is dropped when the use differs or when the file changes while in use.
  // Replacing a by b in use therefore drops the placeholder without a reload, while picking b and
  // going back to "Default" does neither, though b is still stored.
  struct Case {
    const char* what;
    bool inUseBefore;
    // Picture a is remembered in each case, so the longer list applies: 0 is "Default", 2 is
    // "Custom" and 3 is "Other...".
    std::vector<int> choices;  // rows chosen in order
    QString nextFile;          // what the chooser answers
    bool genericShows;
    bool reload;
    // The display's rendered placeholder is dropped, so the next track without artwork shows the
    // picture now chosen instead of the one rendered before.
    bool placeholderDropped;
    bool useAfter;
    QString referenceAfter;
  } cases[] = {
      {"turned on, no artwork shows", false, {2}, "", true, true, true, true, a},
      {"turned on, artwork shows", false, {2}, "", false, false, true, true, a},
      {"turned off, no artwork shows", true, {0}, "", true, true, true, false, a},
      {"turned off, artwork shows", true, {0}, "", false, false, true, false, a},
      {"turned on and off again", false, {2, 0}, "", true, false, false, false, a},
      {"another file while in use", true, {3}, b, true, false, true, true, b},
      {"another file while not in use", false, {3, 0}, b, false, false, false, false, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Remember(a, c.inUseBefore);
    // The list still holds the calls of the case before, which would spoil the counts below.
    host.calls.clear();
    host.showsGenericArt = c.genericShows;
    chosen = c.nextFile;
    OpenSections();
    for (int row : c.choices) Choose(row);
    window->btnOK()->click();
    EXPECT_EQ(host.Count("ForgetGenericArt"), c.reload ? 1 : 0);
    EXPECT_EQ(host.Count("ClearDisplayCache"), c.placeholderDropped ? 1 : 0);
    EXPECT_EQ(Preferences::UseCustomBlankArt, c.useAfter);
    EXPECT_EQ(Preferences::CustomBlankArtFileRef, BlankArtReference::Make(c.referenceAfter));
    // No event loop runs here, so deletions posted with deleteLater are delivered by hand before
    // the next case opens a window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BlankArt, CancelStoresNothing) {
  OpenSections();
  chosen = PictureFile("mine.png", 20, 20);
  // The choice lives in the window's own fields until OK, so after Cancel both settings still have
  // their defaults.
  Choose(2);
  window->btnCancel()->click();
  EXPECT_FALSE(Preferences::UseCustomBlankArt);
  EXPECT_EQ(Preferences::CustomBlankArtFileRef, "");
}

}  // namespace
