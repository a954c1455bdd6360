// SPDX-License-Identifier: MIT
// The app context: owns the engine, the device services, the global state, the record and
// every long-lived module. Screens reach everything through it; nothing is global.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ad_module.h"
#include "app/analytics.h"
#include "app/app_event.h"
#include "app/database.h"
#include "app/delete_panel.h"
#include "app/globals.h"
#include "app/grown_up_gate.h"
#include "app/orvel_data.h"
#include "app/profile.h"
#include "app/push_module.h"
#include "app/record.h"
#include "app/screen_transition.h"
#include "app/utils.h"
#include "engine/audio/audio_engine.h"
#include "engine/net/http.h"
#include "engine/net/network_status.h"
#include "engine/platform/alerts.h"
#include "engine/platform/device_services.h"
#include "engine/platform/document_viewer.h"
#include "engine/platform/mail_composer.h"
#include "engine/platform/notifications.h"
#include "engine/platform/photo_album.h"
#include "engine/platform/photo_library.h"
#include "engine/platform/v4l2_camera.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine.h"
#include "engine/store/paths.h"

namespace app {

struct AppOptions {
  engine::runtime::EngineConfig engine;
  engine::store::PathOptions paths;       // org/app names and folder overrides
  std::filesystem::path settingsFile;     // empty: <resources>/assets/settings.json
  engine::platform::LaunchArgs launch;    // the notification that started the app, if any
  engine::audio::AudioEngine::Backend audio = engine::audio::AudioEngine::Backend::Virtual;
};

/// Device services; whatever is left empty gets the desktop implementation.
struct AppServices {
  std::unique_ptr<engine::net::Http> http;
  std::unique_ptr<engine::net::NetworkStatus> network;
  std::unique_ptr<engine::platform::UrlOpener> urls;
  std::unique_ptr<engine::platform::MailComposer> mail;
  std::unique_ptr<engine::platform::ShareSheet> share;
  std::unique_ptr<engine::platform::PhotoAlbum> album;
  std::unique_ptr<engine::platform::Camera> camera;
  std::unique_ptr<engine::platform::PhotoLibrary> library;  // what the photo picker offers
  std::unique_ptr<engine::platform::Notifications> notifications;
  std::unique_ptr<engine::platform::StatusBar> statusBar;
  std::unique_ptr<engine::platform::Alerts> alerts;
  std::unique_ptr<Calendar> calendar;
  std::unique_ptr<engine::platform::DocumentViewer> viewer;
};

/// Scene names, as the scene registry knows them.
namespace scenes {
inline constexpr const char* kAd = "assets.shared.pages.ad";
inline constexpr const char* kMenu = "assets.shared.pages.menu";
inline constexpr const char* kHelp = "assets.shared.pages.help";
inline constexpr const char* kGameOptions = "assets.shared.pages.gameoptions";
inline constexpr const char* kGame = "assets.shared.pages.game";
inline constexpr const char* kReload = "assets.shared.pages.reload";
inline constexpr const char* kMoreApp = "assets.shared.pages.moreapp";
inline constexpr const char* kScreenshot = "assets.shared.pages.screenshot";
inline constexpr const char* kCrossPromo = "assets.shared.pages.crosspromo";
}  // namespace scenes

class App {
  // Declared first: everything below is built from these.
  AppOptions m_options;
  engine::core::Log& m_log;
  std::unique_ptr<engine::runtime::Engine> m_engine;

 public:
  /// Builds the engine and the services (not yet the modules: see startup()). Null with
  /// `error` when the engine cannot start or the settings file is unusable.
  static std::unique_ptr<App> create(AppOptions options, AppServices services, engine::core::Log& log,
                                     std::string* error);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Swaps in the given services (the non-empty ones); for tests, before startup().
  void replaceServices(AppServices services);
  /// The advertising and notification modules (their own subsystem); set before startup().
  void setAdModule(std::unique_ptr<AdModule> ad);
  void setPushModule(std::unique_ptr<PushModule> push);
  /// The start-up sequence: global state, modules, notifications, analytics, advertising,
  /// outline download, gate and delete panel in the top-level stack, lifecycle handler.
  void startup();

  // Engine and services -------------------------------------------------------------------
  [[nodiscard]] engine::runtime::Engine& engine() { return *m_engine; }
  [[nodiscard]] engine::core::Log& log() { return m_log; }
  [[nodiscard]] engine::store::Paths& paths() { return *m_paths; }
  [[nodiscard]] engine::audio::AudioEngine& audio() { return *m_audio; }
  [[nodiscard]] engine::net::Http& http() { return *m_services.http; }
  [[nodiscard]] engine::net::NetworkStatus& network() { return *m_services.network; }
  [[nodiscard]] engine::platform::UrlOpener& urls() { return *m_services.urls; }
  [[nodiscard]] engine::platform::MailComposer& mail() { return *m_services.mail; }
  [[nodiscard]] engine::platform::ShareSheet& share() { return *m_services.share; }
  [[nodiscard]] engine::platform::PhotoAlbum& album() { return *m_services.album; }
  [[nodiscard]] engine::platform::Camera& camera() { return *m_services.camera; }
  [[nodiscard]] engine::platform::PhotoLibrary& photoLibrary() { return *m_services.library; }
  [[nodiscard]] engine::platform::Notifications& notifications() { return *m_services.notifications; }
  [[nodiscard]] engine::platform::StatusBar& statusBar() { return *m_services.statusBar; }
  [[nodiscard]] engine::platform::Alerts& alerts() { return *m_services.alerts; }
  [[nodiscard]] Calendar& calendar() { return *m_services.calendar; }
  [[nodiscard]] engine::platform::DocumentViewer& viewer() { return *m_services.viewer; }
  [[nodiscard]] const engine::platform::LaunchArgs& launchArgs() const { return m_options.launch; }

  // Product state and modules ------------------------------------------------------------
  GlobalState _gbl;
  /// Empty until the start event has loaded the record.
  std::optional<AppRecord> _appdb;
  [[nodiscard]] AppRecord& db() { return *_appdb; }
  [[nodiscard]] Profile& orvel() { return m_profile; }
  [[nodiscard]] Database& database() { return *m_database; }
  [[nodiscard]] AppEvent& appevent() { return *m_appevent; }
  [[nodiscard]] Analytics& analytics() { return *m_analytics; }
  [[nodiscard]] AdModule& ad() { return *m_ad; }
  [[nodiscard]] PushModule& pushmsg() { return *m_push; }
  [[nodiscard]] ScreenTransition& screenTransition() { return *m_gate; }
  [[nodiscard]] DeletePanel& deletePanel() { return *m_deletePanel; }
  [[nodiscard]] OrvelData& orvelData() { return *m_orvelData; }
  /// The one challenge before every way out of the app and every grown-up decision.
  [[nodiscard]] GrownUpGate& grownUpGate() { return *m_grownUpGate; }

  // Shared helpers -------------------------------------------------------------------------
  /// Resource path ("assets/...") to a full path under the resources folder.
  [[nodiscard]] std::filesystem::path resource(const std::string& rel) const;
  /// Full path of a file in the documents / temporary folder (names are checked).
  [[nodiscard]] std::filesystem::path document(const std::string& name) const;
  [[nodiscard]] std::filesystem::path temp(const std::string& name) const;
  /// Starts the pack's music on channel 1, looping, at the record's volume.
  void playPackMusic(int pack);
  /// Resumes channel 1 if it is paused.
  void resumeMusic();
  /// Opens an address outside the app (http, https and mailto only; others are logged).
  bool openUrl(const std::string& url);
  /// Current local date-time text (day/month/year/hour/minute/second).
  [[nodiscard]] std::string now() const;
  /// Convenience for scene code: the named scene change after `pagedelay`, effect
  /// "fromRight" over 250 ms, stored in the timer stash under `stashName`.
  void gotoSceneAfterPageDelay(const std::string& scene, const std::string& stashName = "delaypage",
                               engine::scene::Params params = {});

 private:
  App(AppOptions options, engine::core::Log& log, std::unique_ptr<engine::runtime::Engine> engine);
  void arrangeStack();

  std::unique_ptr<engine::store::Paths> m_paths;
  std::unique_ptr<engine::audio::AudioEngine> m_audio;
  AppServices m_services;
  Profile m_profile;
  std::unique_ptr<Database> m_database;
  std::unique_ptr<AppEvent> m_appevent;
  std::unique_ptr<Analytics> m_analytics;
  std::unique_ptr<AdModule> m_ad;
  std::unique_ptr<PushModule> m_push;
  std::unique_ptr<ScreenTransition> m_gate;
  std::unique_ptr<DeletePanel> m_deletePanel;
  std::unique_ptr<OrvelData> m_orvelData;
  std::unique_ptr<GrownUpGate> m_grownUpGate;
  engine::display::Handle<engine::display::Group> m_gateLayer, m_panelLayer, m_grownUpLayer;
};

}  // namespace app
