// Cover frames and the player's resources folder.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bridge/iTunesAccessManager.h"
#include "browser/SourceManagerFixture.h"
#include "platform/Bundle.h"
#include "platform/ProcessServices.h"
#include "support/TestEnvironment.h"

namespace {

namespace SM = SourceManager;
using FrameTest = SourceManagerTest;

constexpr Color kBlack = Color::Rgb(0, 0, 0);
constexpr Color kWhite = Color::Rgb(255, 255, 255);

// A 100 x 100 placeholder: white, with a black square in the middle.
PicturePtr Placeholder() {
  PicturePtr p = SourceManagerTest::Solid(100, 100, kWhite);
  Graphics& g = p->Surface();
  g.SetForeColor(kBlack);
  g.FillRect(30, 30, 40, 40);
  g.End();
  return p;
}

// (The no-artwork pictures are the core's: tests/core/SourceManager_NoArt_test.cpp.)
TEST_F(FrameTest, NoPictureGivesNoPicture) {
  EXPECT_EQ(SM::RoundFlatImage(nullptr), nullptr);
  EXPECT_EQ(SM::BevelFlatImage(nullptr), nullptr);
  const PicturePtr cover = Placeholder();
  EXPECT_EQ(SM::BevelFlatImage(cover), cover);
}

TEST_F(FrameTest, RoundCoversAreClippedToTheLargestRoundedShapeWithABlackRing) {
  const Color blue = Color::Rgb(30, 60, 200);
  const PicturePtr disc = SM::RoundFlatImage(Solid(64, 64, blue));
  ASSERT_NE(disc, nullptr);
  ASSERT_EQ(disc->Width(), 64);
  ASSERT_EQ(disc->Height(), 64);
  EXPECT_TRUE(disc->HasAlphaChannel());
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {5, 5}, {58, 58}})
    EXPECT_EQ(disc->Pixel(x, y).transparency, 255) << x << "," << y;
  EXPECT_EQ(disc->Pixel(32, 32), blue);
  EXPECT_EQ(disc->Pixel(10, 32), blue);
  // The ring along the edge, at the middle of each side.
  for (auto [x, y] : {std::pair{32, 1}, {1, 32}, {62, 32}, {32, 62}}) {
    const Color c = disc->Pixel(x, y);
    EXPECT_LT(c.transparency, 128) << x << "," << y;
    EXPECT_LT(c.blue, 60) << x << "," << y;
  }

  // An oblong cover: straight sides with semicircular ends of the cover's height.
  const PicturePtr pill = SM::RoundFlatImage(Solid(100, 50, blue));
  ASSERT_NE(pill, nullptr);
  ASSERT_EQ(pill->Width(), 100);
  ASSERT_EQ(pill->Height(), 50);
  EXPECT_EQ(pill->Pixel(0, 0).transparency, 255);
  EXPECT_EQ(pill->Pixel(99, 49).transparency, 255);
  EXPECT_EQ(pill->Pixel(6, 6).transparency, 255);  // inside the square corner, outside the end
  EXPECT_EQ(pill->Pixel(50, 25), blue);
  EXPECT_EQ(pill->Pixel(50, 10), blue);  // the straight part reaches near the edge
  EXPECT_LT(pill->Pixel(50, 0).transparency, 128);
}

TEST_F(FrameTest, ThePlayersResourcesFolderIsContentsResourcesBesideIt) {
  const QString player = iTunesAccessManager::LocateiTunesApp();
  ASSERT_FALSE(player.isEmpty());
  const QString resources = SM::LocateiTunesAppResources();
  EXPECT_EQ(resources, QFileInfo(player).absolutePath() + "/Contents/Resources");
  EXPECT_FALSE(QFileInfo(resources).exists());  // named whether or not it is there
}

TEST_F(FrameTest, WithoutAPlayerThereIsNoResourcesFolder) {
  QTemporaryDir elsewhere;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", elsewhere.path().toUtf8());
  Bundle::SetResourcesFolderOverride(elsewhere.path() + "/Resources");  // no "bin" beside it
  const bool playerBesideTests =
      QFileInfo(Bundle::ExecutablesFolder() + "/" + ProcessServices::kPlayerExecutableName).exists();
  const QString resources = SM::LocateiTunesAppResources();
  Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
  qputenv("PATH", path);
  // The build lays the player out in the bundle, never beside the test programs; were it there, the
  // test could not take it away.
  ASSERT_FALSE(playerBesideTests) << "the player lies beside the test program";
  EXPECT_EQ(resources, QString());
}

}  // namespace
