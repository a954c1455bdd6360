// SPDX-License-Identifier: MIT
#include "engine/platform/notifications.h"

#include <gtest/gtest.h>

#include "engine/platform/fakes.h"
#include "tests/engine/store/scratch_dir.h"

namespace engine::platform {
namespace {

using engine::testing::ScratchDir;
using engine::testing::writeText;

TEST(LaunchArgs, ReadsARemoteNotificationWithBundle) {
  ScratchDir dir;
  writeText(dir / "n.json",
            R"({"type":"remote","alert":"Something new!","sound":"http://example.com/x",)"
            R"("bundle":{"sender":"1234","sound":"ad"}})");
  const auto args = LaunchArgs::fromFile(dir / "n.json");
  ASSERT_TRUE(args && args->notification());
  const LaunchNotification& n = *args->notification();
  EXPECT_EQ(n.type, LaunchNotification::Type::Remote);
  EXPECT_EQ(n.alert, "Something new!");
  EXPECT_EQ(n.sound, "http://example.com/x");
  ASSERT_TRUE(n.bundle);
  EXPECT_EQ(n.bundle->sender, "1234");
  EXPECT_EQ(n.bundle->sound, "ad");
}

TEST(LaunchArgs, OptionalFieldsDefaultAndObjectsBecomeText) {
  ScratchDir dir;
  writeText(dir / "n.json", R"({"type":"local","alert":{"title":"Hi"}})");
  const auto args = LaunchArgs::fromFile(dir / "n.json");
  ASSERT_TRUE(args && args->notification());
  EXPECT_EQ(args->notification()->type, LaunchNotification::Type::Local);
  EXPECT_EQ(args->notification()->alert, R"({"title":"Hi"})");
  EXPECT_EQ(args->notification()->sound, "");
  EXPECT_FALSE(args->notification()->bundle);
}

TEST(LaunchArgs, BadFilesAreRefusedWithAReason) {
  ScratchDir dir;
  writeText(dir / "array.json", "[1]");
  writeText(dir / "type.json", R"({"type":"push"})");
  writeText(dir / "bundle.json", R"({"type":"remote","bundle":"x"})");
  writeText(dir / "broken.json", "{");
  writeText(dir / "deep.json", R"({"type":"remote","alert":)" + std::string(20000, '[') + std::string(20000, ']') + "}");
  for (const char* name : {"missing.json", "array.json", "type.json", "bundle.json", "broken.json", "deep.json"}) {
    std::string error;
    EXPECT_FALSE(LaunchArgs::fromFile(dir / name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_FALSE(LaunchArgs().notification());
}

TEST(Notifications, DesktopCountsCallsAndNeverDeliversEvents) {
  DesktopNotifications n;
  int events = 0;
  n.setListener([&](const NotificationEvent&) { ++events; });
  n.registerForRemote();
  n.cancelAllLocal();
  n.cancelAllLocal();
  n.setBadge(0);
  EXPECT_EQ(n.registrations(), 1);
  EXPECT_EQ(n.cancels(), 2);
  EXPECT_EQ(n.badge(), 0);
  EXPECT_EQ(events, 0);
}

TEST(Notifications, FakeDeliversEventsToTheListener) {
  FakeNotifications n;
  EXPECT_FALSE(n.emit({}));
  std::vector<std::string> seen;
  n.setListener([&](const NotificationEvent& e) { seen.push_back(std::string(kindName(e.kind)) + ":" + e.token + e.alert); });
  NotificationEvent reg;
  reg.kind = NotificationEvent::Kind::RemoteRegistration;
  reg.token = "tok";
  NotificationEvent push;
  push.kind = NotificationEvent::Kind::Remote;
  push.alert = "hello";
  push.bundle = PushBundle{"sender", "default"};
  EXPECT_TRUE(n.emit(reg));
  EXPECT_TRUE(n.emit(push));
  EXPECT_EQ(seen, (std::vector<std::string>{"remoteRegistration:tok", "remote:hello"}));
  n.setBadge(3);
  EXPECT_EQ(n.badge(), 3);
}

}  // namespace
}  // namespace engine::platform
