// SPDX-License-Identifier: MIT
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/runtime/script.h"

namespace testing_support {

std::filesystem::path resourcesDir() {
  const char* a = std::getenv("APP_ASSETS");
  return a ? std::filesystem::path(a).parent_path() : std::filesystem::current_path();
}

AppFixture::AppFixture(AppFixtureOptions o) {
  log.setStdout(false);
  log.setCapture(true);
  m_documents = o.documents.empty() ? m_temp.path / "documents" : o.documents;
  std::filesystem::create_directories(m_documents);
  std::filesystem::create_directories(m_temp.path / "temp");
  {
    nlohmann::json settings = o.settings;
    if (!settings.contains("grownUpGate")) settings["grownUpGate"] = o.grownUpGate;
    std::ofstream(m_temp.path / "settings.json") << settings.dump();
  }
  app::AppOptions ao;
  ao.engine.headless = true;
  ao.engine.drawFrames = false;  // product tests read the tree, never the pixels
  ao.engine.width = o.width;
  ao.engine.height = o.height;
  ao.engine.resources = resourcesDir();
  ao.paths.documents = m_documents;
  ao.paths.temp = m_temp.path / "temp";
  ao.settingsFile = m_temp.path / "settings.json";
  ao.launch = o.launch;
  std::string err;
  m_app = app::App::create(std::move(ao), {}, log, &err);
  if (!m_app) {
    ADD_FAILURE() << "app: " << err;
    return;
  }
  app::AppServices s;
  if (!o.realHttp) {
    auto h = std::make_unique<engine::net::FakeHttp>(m_app->engine().posts());
    http = h.get();
    s.http = std::move(h);
  }
  auto net = std::make_unique<engine::net::FakeNetworkStatus>(o.networkReachable);
  network = net.get();
  s.network = std::move(net);
  auto u = std::make_unique<engine::platform::FakeUrlOpener>();
  urls = u.get();
  s.urls = std::move(u);
  auto m = std::make_unique<engine::platform::FakeMailComposer>();
  mail = m.get();
  s.mail = std::move(m);
  auto sh = std::make_unique<engine::platform::FakeShareSheet>();
  share = sh.get();
  s.share = std::move(sh);
  auto al = std::make_unique<engine::platform::FakePhotoAlbum>();
  album = al.get();
  s.album = std::move(al);
  auto cam = std::make_unique<engine::platform::FakeCamera>();
  camera = cam.get();
  s.camera = std::move(cam);
  auto lib = std::make_unique<engine::platform::FakePhotoLibrary>();
  library = lib.get();
  s.library = std::move(lib);
  auto n = std::make_unique<engine::platform::FakeNotifications>();
  notifications = n.get();
  s.notifications = std::move(n);
  auto a = std::make_unique<engine::platform::FakeAlerts>();
  alerts = a.get();
  s.alerts = std::move(a);
  auto c = std::make_unique<app::FixedCalendar>(o.now);
  calendar = c.get();
  s.calendar = std::move(c);
  m_app->replaceServices(std::move(s));
  auto adm = std::make_unique<app::RecordingAdModule>();
  ad = adm.get();
  m_app->setAdModule(std::move(adm));
  auto pm = std::make_unique<app::RecordingPushModule>();
  push = pm.get();
  m_app->setPushModule(std::move(pm));
  if (o.compose) o.compose(*m_app);
  // A compose step may have put real modules in place of the recording ones.
  ad = dynamic_cast<app::RecordingAdModule*>(&m_app->ad());
  push = dynamic_cast<app::RecordingPushModule*>(&m_app->pushmsg());
  if (o.stubStartPage && !m_app->engine().scenes().isRegistered(app::scenes::kAd))
    m_app->engine().scenes().registerScene(app::scenes::kAd, [] { return std::make_unique<engine::scene::Scene>(); });
  m_app->startup();
}

AppFixture::~AppFixture() = default;

void AppFixture::start() {
  engine().emitAppEvent(engine::runtime::AppEvent::Start);
  frames(2);
}

void AppFixture::tap(double x, double y) {
  down(x, y);
  wait(50);
  up(x, y);
  frames();
}

engine::display::Node* AppFixture::find(const std::string& name) {
  engine::runtime::ScriptRunner runner(engine());
  return runner.findVisible(name);
}

void AppFixture::tapOn(const std::string& name) {
  engine::display::Node* n = find(name);
  if (!n) {
    ADD_FAILURE() << "no visible object named " << name;
    return;
  }
  // The same rule as the headless driver: only what a child's finger could press.
  std::string why;
  const auto c = engine::runtime::ScriptRunner(engine()).reachablePoint(*n, name, &why);
  if (!c) {
    ADD_FAILURE() << "cannot tap " << name << ": " << why;
    return;
  }
  tap(c->x, c->y);
}

void AppFixture::passGrownUpGate() {
  auto& gate = m_app->grownUpGate();
  if (!gate.isShowing()) {
    ADD_FAILURE() << "no grown-up gate is showing";
    return;
  }
  const auto asked = gate.asked();
  for (int n : asked) tapOn("gateKey" + std::to_string(n));
}

void AppFixture::tapCovered(const std::string& name) {
  engine::display::Node* n = find(name);
  if (!n) {
    ADD_FAILURE() << "no visible object named " << name;
    return;
  }
  const auto c = n->contentBounds().center();
  tap(c.x, c.y);
}

}  // namespace testing_support
