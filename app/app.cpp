// SPDX-License-Identifier: MIT
#include "app/app.h"

#include <cstdlib>
#include <random>

#include "app/desktop_alerts.h"
#include "app/measurement_client.h"
#include "engine/core/url.h"
#include "engine/net/http_client.h"
#include "engine/platform/desktop_mail.h"
#include "engine/store/json_file.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Headless stand-ins: nothing leaves the process; the log says what would have opened.
class LoggingUrlOpener final : public engine::platform::UrlOpener {
 public:
  explicit LoggingUrlOpener(engine::core::Log& log) : m_log(log) {}
  bool open(const std::string& url) override {
    if (!engine::platform::isOpenableUrl(url)) return false;
    m_log.line("Open URL: " + url);
    return true;
  }

 private:
  engine::core::Log& m_log;
};

class LoggingDocumentViewer final : public engine::platform::DocumentViewer {
 public:
  explicit LoggingDocumentViewer(engine::core::Log& log) : m_log(log) {}
  bool open(const std::filesystem::path& file) override {
    m_log.line("Open document: " + file.string());
    return true;
  }

 private:
  engine::core::Log& m_log;
};

class LoggingMailComposer final : public engine::platform::MailComposer {
 public:
  explicit LoggingMailComposer(engine::core::Log& log) : m_log(log) {}
  bool compose(const engine::platform::MailMessage& m, Done) override {
    m_log.line("Mail form (no mail program in headless runs): " + m.subject);
    return false;
  }

 private:
  engine::core::Log& m_log;
};

}  // namespace

std::unique_ptr<App> App::create(AppOptions options, AppServices services, engine::core::Log& log,
                                 std::string* error) {
  if (options.settingsFile.empty()) options.settingsFile = options.engine.resources / "assets/settings.json";
  auto settings = loadSettings(options.settingsFile, log);
  if (!settings) {
    if (error) *error = "the settings file " + options.settingsFile.string() + " is not usable";
    return nullptr;
  }
  auto engine = engine::runtime::Engine::create(options.engine, log, error);
  if (!engine) return nullptr;
  std::unique_ptr<App> app(new App(std::move(options), log, std::move(engine)));
  app->m_profile.settings = std::move(*settings);
  if (app->m_options.paths.app.empty()) app->m_options.paths.app = app->m_profile.name;
  if (app->m_options.paths.resources.empty()) app->m_options.paths.resources = app->m_options.engine.resources;
  app->m_paths = std::make_unique<engine::store::Paths>(app->m_options.paths, log);
  if (!app->m_paths->ok()) {
    if (error) *error = app->m_paths->problem();
    return nullptr;
  }
  auto& eng = *app->m_engine;
  engine::audio::AudioEngine::Options ao;
  ao.backend = app->m_options.audio;
  // The sound device opens beside the rest of the start-up (the video subsystem is up: SDL
  // counts its users without a lock, so no two threads may start subsystems at once).
  if (ao.backend == engine::audio::AudioEngine::Backend::Device) ao.pending = engine::audio::AudioDevice::openInBackground();
  app->m_audio = std::make_unique<engine::audio::AudioEngine>(std::move(ao), eng.clock(), eng.posts(), log);
  eng.addService([a = app->m_audio.get()] { a->update(); }, [a = app->m_audio.get()] { return a->awaitingCompletion(); });

  // Desktop implementations for every service the caller left empty.
  auto& s = services;
  if (!s.http) s.http = std::make_unique<engine::net::HttpClient>(eng.posts(), log, "Orvel/3.6.0");
  if (!s.network) {
    const std::string& hp = app->m_profile.settings.networkProbeHost;
    if (eng.config().headless || hp.empty()) {
      // Headless runs are offline unless a test gives them a network.
      s.network = std::make_unique<engine::net::FakeNetworkStatus>(false);
    } else {
      engine::net::ProbeNetworkStatus::Options no;
      const auto colon = hp.rfind(':');
      no.host = hp.substr(0, colon);
      no.port = colon == std::string::npos ? 443 : std::atoi(hp.c_str() + colon + 1);
      s.network = std::make_unique<engine::net::ProbeNetworkStatus>(no, log);
    }
  }
  if (eng.config().headless) {
    // Unattended runs never start a browser or a mail program: what would open is logged.
    if (!s.urls) s.urls = std::make_unique<LoggingUrlOpener>(log);
    if (!s.mail) s.mail = std::make_unique<LoggingMailComposer>(log);
    if (!s.viewer) s.viewer = std::make_unique<LoggingDocumentViewer>(log);
  }
  if (!s.urls) s.urls = std::make_unique<engine::platform::DesktopUrlOpener>(log);
  if (!s.mail) s.mail = std::make_unique<engine::platform::DesktopMailComposer>(eng.posts(), log);
  if (!s.share) s.share = std::make_unique<engine::platform::DesktopShareSheet>();
  if (!s.album) s.album = std::make_unique<engine::platform::DesktopPhotoAlbum>(app->m_profile.name, log);
  if (!s.camera) {
    // Unattended runs never open a video device: they have the no-camera path.
    if (eng.config().headless) s.camera = std::make_unique<engine::platform::DesktopCamera>();
    else s.camera = std::make_unique<engine::platform::V4l2Camera>(log);
  }
  if (!s.library) {
    std::vector<std::filesystem::path> folders{engine::platform::picturesDir(engine::platform::systemEnvironment())};
    if (auto* album = dynamic_cast<engine::platform::DesktopPhotoAlbum*>(s.album.get())) folders.push_back(album->folder());
    s.library = std::make_unique<engine::platform::DesktopPhotoLibrary>(std::move(folders));
  }
  if (!s.notifications) s.notifications = std::make_unique<engine::platform::DesktopNotifications>();
  if (!s.statusBar) s.statusBar = std::make_unique<engine::platform::DesktopStatusBar>();
  if (!s.alerts) s.alerts = std::make_unique<DesktopAlerts>(engine::ui::uiContextOf(eng), app->m_profile.font);
  if (!s.calendar) s.calendar = std::make_unique<SystemCalendar>();
  if (!s.viewer) s.viewer = std::make_unique<engine::platform::DesktopDocumentViewer>(eng.posts(), log);
  app->m_services = std::move(services);
  return app;
}

App::App(AppOptions options, engine::core::Log& log, std::unique_ptr<engine::runtime::Engine> engine)
    : m_options(std::move(options)),
      m_log(log),
      m_engine(std::move(engine)),
      _gbl(m_engine->timers(), m_engine->transitions(), log) {}

App::~App() {
  // Modules hold handles into the display tree and callbacks into the services: they go
  // first, then the services, the engine last.
  m_orvelData.reset();
  m_grownUpGate.reset();
  m_gate.reset();
  m_deletePanel.reset();
  m_push.reset();
  m_ad.reset();
  m_analytics.reset();
  m_appevent.reset();
  m_engine->scenes().removeHidden();
  if (auto* cur = m_engine->scenes().current()) m_engine->scenes().removeScene(cur->name());
  m_engine->stage().flushRemoved();
  m_services = AppServices{};
  m_audio.reset();
}

void App::replaceServices(AppServices n) {
  auto& s = m_services;
  if (n.http) s.http = std::move(n.http);
  if (n.network) s.network = std::move(n.network);
  if (n.urls) s.urls = std::move(n.urls);
  if (n.mail) s.mail = std::move(n.mail);
  if (n.share) s.share = std::move(n.share);
  if (n.album) s.album = std::move(n.album);
  if (n.camera) s.camera = std::move(n.camera);
  if (n.library) s.library = std::move(n.library);
  if (n.notifications) s.notifications = std::move(n.notifications);
  if (n.statusBar) s.statusBar = std::move(n.statusBar);
  if (n.alerts) s.alerts = std::move(n.alerts);
  if (n.calendar) s.calendar = std::move(n.calendar);
  if (n.viewer) s.viewer = std::move(n.viewer);
}

void App::setAdModule(std::unique_ptr<AdModule> ad) { m_ad = std::move(ad); }
void App::setPushModule(std::unique_ptr<PushModule> push) { m_push = std::move(push); }

void App::arrangeStack() {
  // Bottom to top: the gate, every scene and overlay, the delete panel, the grown-up gate.
  auto& root = m_engine->stage().root();
  auto& gate = static_cast<engine::display::Group&>(root.insertAt(0, std::make_unique<engine::display::Group>()));
  gate.setName("gateLayer");
  auto& panel = root.add<engine::display::Group>();
  panel.setName("panelLayer");
  m_gateLayer = gate.handle<engine::display::Group>();
  m_panelLayer = panel.handle<engine::display::Group>();
  auto& grownUp = root.add<engine::display::Group>();
  grownUp.setName("grownUpLayer");
  m_grownUpLayer = grownUp.handle<engine::display::Group>();
}

void App::startup() {
  auto& eng = *m_engine;
  // 1-3: recycle scenes, no status bar, 0.15 s multi-tap window.
  eng.scenes().setRecycleOnSceneChange(true);
  statusBar().hide();
  eng.input().setMultiTapWindow(150);
  // The display font ships with the resources ("font/LuckiestGuy": a round, bold face).
  eng.display().fonts()->addFontFile(resource("assets/" + m_profile.font + ".otf").string());
  eng.display().fonts()->registerFont(m_profile.font, "Comic Neue Bold");
  // 4: the global state.
  _gbl.orvel = &m_profile;
  _gbl.appname = m_profile.name;
  _gbl.scaleX = eng.scaleX();
  _gbl.admobposition = {eng.stage().visible().xMin, 768};
  // One music per pack: each is decoded when its pack first plays it, and only the playing
  // one keeps its PCM (each is ~8 MB decoded).
  _gbl.musicbgmarimbaa_1 = m_audio->loadStreamOnDemand(resource("assets/packs/pack1/audio/musicbg1.mp3"));
  _gbl.musicbgmarimbaa_2 = m_audio->loadStreamOnDemand(resource("assets/packs/pack2/audio/musicbg2.mp3"));
  _gbl.musicbgmarimbaa_3 = m_audio->loadStreamOnDemand(resource("assets/packs/pack3/audio/musicbg3.mp3"));
  _appdb.reset();
  m_log.line(m_profile.name + " " + m_profile.AppVersion);
  // 5: no profiling tool (test aids are off in every build that ships).
  // 6-7: the long-lived modules.
  m_database = std::make_unique<Database>(now(), m_profile.version);
  m_appevent = std::make_unique<AppEvent>(*this);
  if (!m_push) m_push = std::make_unique<RecordingPushModule>();
  if (!m_ad) m_ad = std::make_unique<RecordingAdModule>();
  arrangeStack();
  m_deletePanel = std::make_unique<DeletePanel>(eng.display(), *m_panelLayer.get(), eng.scaleX());
  // Each run asks different numbers; tests reseed the gate to know them.
  std::random_device rd;
  m_grownUpGate = std::make_unique<GrownUpGate>(*this, *m_grownUpLayer.get(), (static_cast<std::uint64_t>(rd()) << 32) ^ rd());
  MeasurementConfig mc;
  mc.endpoint = m_profile.settings.analyticsEndpoint;
  mc.trackingId = m_profile.settings.GAID;
  mc.appName = m_profile.AppName;
  mc.appVersion = m_profile.AppVersion;
  mc.appId = m_profile.AppID;
  if (!mc.trackingId.empty() && !mc.endpoint.empty()) mc.clientId = AppEvent::clientId(*this);
  m_analytics = std::make_unique<Analytics>(m_log, std::make_unique<MeasurementClient>(mc, http(), eng.timers(), m_log));
  m_orvelData = std::make_unique<OrvelData>(*this);
  _gbl.DeletePanel = m_deletePanel->grp();
  _gbl.ad = m_ad.get();
  _gbl.database = m_database.get();
  _gbl.analytics = m_analytics.get();
  _gbl.appevent = m_appevent.get();
  // 8: initialisation, in this order.
  m_appevent->init();
  m_push->init();
  m_analytics->init();
  if (auto* c = m_analytics->client()) c->loadQueue(document("analytics_queue.json"));
  m_ad->init();
  m_ad->loadInterastial();
  m_orvelData->init();
  // 9: the gate at the bottom of the top-level stack.
  m_gate = std::make_unique<ScreenTransition>(*this);
  m_gate->createScreenTrans(*m_gateLayer.get());
  _gbl.ScreenTransition = m_gate.get();
}

fs::path App::resource(const std::string& rel) const { return m_paths->resourcesDir() / rel; }

fs::path App::document(const std::string& name) const {
  auto p = m_paths->documentFile(name);
  return p ? *p : fs::path();
}

fs::path App::temp(const std::string& name) const {
  auto p = m_paths->tempFile(name);
  return p ? *p : fs::path();
}

void App::playPackMusic(int pack) {
  m_audio->stop(1);
  m_audio->play(_gbl.packMusic(pack), engine::audio::PlayOptions(1, -1));
  m_audio->setVolume(1, _appdb ? _appdb->volume : 1.0);
}

void App::resumeMusic() {
  if (m_audio->isPaused(1)) m_audio->resume(1);
}

bool App::openUrl(const std::string& given) {
  if (!engine::platform::isOpenableUrl(given)) {
    m_log.line("Not opened (not a web or mail address): " + given);
    return false;
  }
  // Mail addresses come from settings and servers: only subject, body, cc and bcc go on.
  const std::string url = engine::core::withSafeMailFields(given);
  if (url != given) m_log.line("Mail address fields other than subject, body, cc and bcc dropped: " + given);
  return urls().open(url);
}

std::string App::now() const { return getCurrentDay(m_services.calendar ? m_services.calendar->now() : std::time(nullptr)); }

void App::gotoSceneAfterPageDelay(const std::string& scene, const std::string& stashName, engine::scene::Params params) {
  auto& eng = *m_engine;
  const auto id = eng.timers().performWithDelay(m_profile.pagedelay, [this, scene, params](const engine::anim::TimerEvent&) {
    m_engine->scenes().gotoScene(scene, {engine::scene::Effect::FromRight, 250, params});
  });
  _gbl.timerStash.set(stashName, id);
}

}  // namespace app
