#pragma once
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QString>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "platform/Bundle.h"
#include "radio/RadioManager.h"
#include "support/TestEnvironment.h"

// A clean radio for each test: an empty store and empty station lists, a fixed clock, a player of
// version 12 (root level "1"), the network usable, no cache files and no bundled favourites.
class RadioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RadioManager::ResetForTest();
    RadioManager::ClearCache(true);
    RadioManager::NowSeconds = [this] { return now; };
    RadioManager::LongVersion = [] { return QStringLiteral("1.0 test"); };
    GlobalModule::sRunningiTunesVersion = QStringLiteral("12.0");
    GlobalModule::bRunningiTunes9 = true;
    GlobalModule::CanConnectToOverride = [this](const QString&) { return online; };
    BrowserPreferences::RadioMinBitrate = 0;
    BrowserPreferences::ListItemInfoUnderTitle = false;
    Bundle::SetResourcesFolderOverride(QDir::tempPath() + QStringLiteral("/varnolite-no-resources"));
    TestEnvironment::ClearRecordedDialogs();
  }
  void TearDown() override {
    RadioManager::ResetForTest();
    RadioManager::ClearCache(true);
    RadioManager::NowSeconds = nullptr;
    RadioManager::LongVersion = nullptr;
    GlobalModule::CanConnectToOverride = nullptr;
    Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
  }

  static QByteArray Fixture(const QString& name) {
    QFile file(TestEnvironment::FixturePath(QStringLiteral("radio/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }
  // Stores a fixture level as downloaded at `now`.
  void Store(const QString& id, const QString& fixture) { RadioManager::SetListing(id, Fixture(fixture)); }

  qint64 now = 3'000'000'000;
  bool online = true;
};
