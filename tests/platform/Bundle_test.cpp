/*
 * Checks that the bundle's folders match the ones the test environment reports, and that a
 * resource name cannot lead out of the resources folder.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/Bundle.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Bundle, TestsReadTheBundleTheBuildLaidOut) {
  EXPECT_EQ(QDir(Bundle::ResourcesFolder()), QDir(TestEnvironment::BundleResourcesFolder()));
  EXPECT_EQ(QDir(Bundle::ExecutablesFolder()), QDir(TestEnvironment::BundleProgramsFolder()));
  EXPECT_TRUE(QFile::exists(Bundle::ResourcePath(QStringLiteral("README.txt"))));
}

TEST(Bundle, ResourceNamesCannotLeaveTheFolder) {
  const QString path = Bundle::ResourcePath(QStringLiteral("../../etc/passwd"));
  // Climbing parts are not followed: the result still sits directly in the resources folder.
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(Bundle::ResourcesFolder()).absolutePath());
  EXPECT_TRUE(Bundle::ResourcePath(QStringLiteral("..")).isEmpty());
}

}  // namespace
