// SPDX-License-Identifier: MIT
// A headless app for product tests: real assets, scratch documents and temp folders,
// recording fakes for every device service, and a fixed calendar.
#pragma once

#include <ctime>
#include <functional>
#include <memory>

#include "app/app.h"
#include "engine/net/fake_http.h"
#include "engine/platform/fakes.h"
#include "tests/support/headless.h"

namespace testing_support {

/// The generated assets folder's parent (what the app calls its resources folder).
std::filesystem::path resourcesDir();

struct AppFixtureOptions {
  int width = 1024, height = 768;
  std::time_t now = 1766448000;  // a fixed date: 23 Dec 2025, 00:00 UTC
  bool networkReachable = false;
  engine::platform::LaunchArgs launch;
  /// Extra members for the test's settings file (all addresses are empty by default).
  nlohmann::json settings = nlohmann::json::object();
  /// The grown-up gate before every way out. Off by default here, so tests of what a way
  /// out does reach it directly; the gate's own tests and the gated ways out turn it on.
  bool grownUpGate = false;
  /// Use a real HTTP client instead of the recording fake (tests with a local server).
  bool realHttp = false;
  /// Called after the app exists and before startup(): register scenes, set modules.
  std::function<void(app::App&)> compose;
  /// When nothing registered the start page, an empty scene stands in for it, so the start
  /// event has a first scene to open (tests of the shell alone).
  bool stubStartPage = true;
  /// Keep these folders (another fixture's documents, to test a restart).
  std::filesystem::path documents;
};

class AppFixture {
 public:
  explicit AppFixture(AppFixtureOptions o = {});
  ~AppFixture();

  app::App& app() { return *m_app; }
  app::App* operator->() { return m_app.get(); }
  engine::runtime::Engine& engine() { return m_app->engine(); }
  engine::core::Log log;

  /// Delivers the start event (the record is loaded and the first scene requested).
  void start();
  void frames(int n = 1) { engine().advance(n * engine::runtime::Engine::kFrameMs); }
  void wait(double ms) { engine().advance(ms); }
  void tap(double x, double y);
  void tapOn(const std::string& name);  // fails the test if nothing visible has that name
  /// Taps where `name` is drawn even when something else covers it: for tests that prove
  /// a cover (a blocker, a modal panel) keeps the object from reacting.
  void tapCovered(const std::string& name);
  void down(double x, double y, int id = 0) { engine().input().touch(engine::display::TouchPhase::Began, id, x, y); }
  void move(double x, double y, int id = 0) { engine().input().touch(engine::display::TouchPhase::Moved, id, x, y); }
  void up(double x, double y, int id = 0) { engine().input().touch(engine::display::TouchPhase::Ended, id, x, y); }
  engine::display::Node* find(const std::string& name);
  /// Answers the showing grown-up gate as a grown-up would: reads the asked numbers and
  /// taps their keys through the normal touch dispatch. Fails the test if none shows.
  void passGrownUpGate();

  std::filesystem::path documents() const { return m_documents; }
  std::filesystem::path tempDir() const { return m_temp.path; }

  engine::net::FakeHttp* http = nullptr;  // null with realHttp
  engine::net::FakeNetworkStatus* network = nullptr;
  engine::platform::FakeUrlOpener* urls = nullptr;
  engine::platform::FakeMailComposer* mail = nullptr;
  engine::platform::FakeShareSheet* share = nullptr;
  engine::platform::FakePhotoAlbum* album = nullptr;
  engine::platform::FakeCamera* camera = nullptr;           // no camera until told
  engine::platform::FakePhotoLibrary* library = nullptr;    // available, empty
  engine::platform::FakeNotifications* notifications = nullptr;
  engine::platform::FakeAlerts* alerts = nullptr;
  app::FixedCalendar* calendar = nullptr;
  app::RecordingAdModule* ad = nullptr;
  app::RecordingPushModule* push = nullptr;

 private:
  TempDir m_temp;
  std::filesystem::path m_documents;
  std::unique_ptr<app::App> m_app;
};

}  // namespace testing_support
