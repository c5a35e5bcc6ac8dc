#include <gtest/gtest.h>

#include <QDir>

#include "platform/Bundle.h"

namespace {

TEST(Bundle, TestsReadTheBundleTheBuildLaidOut) {
  EXPECT_EQ(QDir(Bundle::ResourcesFolder()), QDir(QStringLiteral(VARNOLITE_RESOURCES_DIR)));
  EXPECT_EQ(QDir(Bundle::ExecutablesFolder()), QDir(QStringLiteral(VARNOLITE_BIN_DIR)));
  EXPECT_TRUE(QFile::exists(Bundle::ResourcePath(QStringLiteral("README.txt"))));
}

TEST(Bundle, ResourceNamesCannotLeaveTheFolder) {
  const QString path = Bundle::ResourcePath(QStringLiteral("../../etc/passwd"));
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(Bundle::ResourcesFolder()).absolutePath());
  EXPECT_TRUE(Bundle::ResourcePath(QStringLiteral("..")).isEmpty());
}

}  // namespace
