#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/WindowIcon.h"
#include "core/BundlePictures.h"
#include "core/WindowIconFiles.h"
#include "platform/Bundle.h"
#include "support/TestEnvironment.h"

namespace {

// The largest difference of one channel between two pictures of one size, as they are drawn
// (premultiplied: a nearly transparent pixel's colour, rounded, is no visible difference).
int LargestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return largest;
}

// Every desktop size and no other, each the logo scaled down smoothly (a level of rounding aside:
// the files hold unpremultiplied colours).
void ExpectTheLogoAtEveryDesktopSize(const QIcon& icon) {
  const QImage logo = _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge()->Image();
  QList<QSize> expected;
  for (const int side : WindowIconFiles::kSides) expected.append(QSize(side, side));
  EXPECT_EQ(icon.availableSizes(), expected);
  for (const int side : WindowIconFiles::kSides) {
    const QImage shown = icon.pixmap(QSize(side, side)).toImage();
    ASSERT_EQ(shown.size(), QSize(side, side)) << side;
    EXPECT_LE(LargestDifference(shown, logo.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)), 1)
        << side;
  }
}

TEST(WindowIcon, TheBuildsSizesAreTheLogoScaledDownAndAFolderWithoutThemFallsBackToTheLogo) {
  for (const int side : WindowIconFiles::kSides)
    EXPECT_TRUE(QFile::exists(Bundle::ResourcePath(WindowIconFiles::FileName(side)))) << side;
  ExpectTheLogoAtEveryDesktopSize(MakeWindowIcon());

  // A Resources folder from before the sizes were made: only the logo.
  QTemporaryDir older;
  const QString logoFile = QString::fromLatin1(BundlePictures::Find(u"Logo_VarnoliteLarge")->fileName);
  ASSERT_TRUE(QFile::copy(Bundle::ResourcePath(logoFile), older.filePath(logoFile)));
  Bundle::SetResourcesFolderOverride(older.path());
  const QIcon fromTheLogo = MakeWindowIcon();
  Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
  ExpectTheLogoAtEveryDesktopSize(fromTheLogo);
}

}  // namespace
