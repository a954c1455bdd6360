// SPDX-License-Identifier: MIT
// Start-up and the record against hostile files and settings: folders that are missing,
// addresses that try to do more than open a mail form.
#include <gtest/gtest.h>

#include "tests/support/app_fixture.h"

using testing_support::AppFixture;
using testing_support::AppFixtureOptions;

TEST(HostileStart, AMissingResourcesFolderIsNamedAsSuch) {
  testing_support::TempDir dir;
  engine::core::Log log;
  app::AppOptions ao;
  ao.engine.headless = true;
  ao.engine.resources = dir.path / "no-such-folder";
  ao.settingsFile = testing_support::resourcesDir() / "assets/settings.json";
  ao.paths.documents = dir.path / "documents";
  ao.paths.temp = dir.path / "temp";
  std::string error;
  EXPECT_FALSE(app::App::create(std::move(ao), {}, log, &error));
  EXPECT_EQ(error, "the resources folder " + (dir.path / "no-such-folder").string() + " does not exist");
}

TEST(HostileStart, MailAddressesLoseEveryFieldButSubjectBodyCcAndBcc) {
  AppFixture f;
  EXPECT_TRUE(f->openUrl("mailto:contest@orvel.example?subject=Tangram&attach=/etc/passwd&body=Hi"));
  ASSERT_EQ(f.urls->opened().size(), 1u);
  EXPECT_EQ(f.urls->opened()[0], "mailto:contest@orvel.example?subject=Tangram&body=Hi");
  EXPECT_TRUE(f.log.contains("Mail address fields other than subject, body, cc and bcc dropped: "
                             "mailto:contest@orvel.example?subject=Tangram&attach=/etc/passwd&body=Hi"));
}
