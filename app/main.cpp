// SPDX-License-Identifier: MIT
// Entry point of the tangram game: window mode, or the headless driver with a script.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/cli_options.h"
#include "app/composition.h"
#include "engine/runtime/script.h"
#include "engine/store/files.h"

namespace {

std::filesystem::path executableDir() {
  char* base = SDL_GetBasePath();
  std::filesystem::path p = base ? base : ".";
  SDL_free(base);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();
  app::CliOptions opts;
  if (auto rc = app::parseCli(argc, argv, opts)) return *rc;

  engine::core::Log log;
  if (!opts.log.empty() && !log.setFile(opts.log)) {
    std::fprintf(stderr, "tangram: cannot write the log file %s\n", opts.log.c_str());
    return 2;
  }
  std::vector<engine::runtime::ScriptCommand> script;
  if (!opts.script.empty()) {
    // Through the store: a folder, FIFO or device given as the script is refused, not run.
    std::string err;
    const auto text = engine::store::readFile(opts.script, engine::runtime::kMaxScriptBytes, &err);
    if (!text) {
      std::fprintf(stderr, "tangram: cannot read the script %s: %s\n", opts.script.c_str(), err.c_str());
      return 2;
    }
    std::istringstream in(*text);
    auto parsed = engine::runtime::parseScript(in, &err);
    if (!parsed) {
      std::fprintf(stderr, "tangram: %s: %s\n", opts.script.c_str(), err.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }

  app::AppOptions ao;
  ao.engine.headless = opts.headless;
  ao.engine.width = opts.width;
  ao.engine.height = opts.height;
  engine::render::parseRenderPath(opts.render, ao.engine.renderPath);
  ao.engine.title = "Orvel";
  ao.engine.drawFrames = !opts.headless;  // scripts read the tree; `shot` draws by itself
  ao.engine.resources = opts.resources.empty() ? executableDir() : std::filesystem::path(opts.resources);
  ao.paths.documents = opts.documents;
  ao.paths.temp = opts.temp;
  ao.settingsFile = opts.settings;
  ao.audio = opts.headless ? engine::audio::AudioEngine::Backend::Virtual : engine::audio::AudioEngine::Backend::Device;
  if (!opts.launchNotification.empty()) {
    std::string err;
    auto launch = engine::platform::LaunchArgs::fromFile(opts.launchNotification, &err);
    if (!launch) {
      std::fprintf(stderr, "tangram: %s: %s\n", opts.launchNotification.c_str(), err.c_str());
      return 2;
    }
    ao.launch = std::move(*launch);
  }
  std::string err;
  auto app = app::App::create(std::move(ao), {}, log, &err);
  if (!app) {
    std::fprintf(stderr, "tangram: %s\n", err.c_str());
    return 1;
  }
  app::compose(*app);
  app->startup();
  auto& engine = app->engine();
  engine.onKey([&engine, &a = *app](const std::string& key) {
    // Escape leaves the app from the main menu, as the back key would.
    if (key == "Escape" && engine.scenes().currentName() == app::scenes::kMenu && engine.scenes().overlayName().empty()) {
      engine.emitAppEvent(engine::runtime::AppEvent::Exit);
      engine.requestQuit();
      (void)a;
      return true;
    }
    return false;
  });
  // Start-up time, as the log reports it: from entering main to the first frame that shows
  // the first scene.
  unsigned firstFrameWatch = 0;
  firstFrameWatch = engine.addEnterFrame([&, watching = true](engine::core::Millis) mutable {
    if (!watching || engine.scenes().currentName().empty()) return;
    watching = false;
    engine.renderNow();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    char line[128];
    std::snprintf(line, sizeof line, "First frame of %s after %.1f ms", engine.scenes().currentName().c_str(), ms);
    log.line(line);
    engine.removeEnterFrame(firstFrameWatch);
    if (opts.quitAfterFirstFrame) {
      engine.emitAppEvent(engine::runtime::AppEvent::Exit);
      engine.requestQuit();
    }
  });
  engine.emitAppEvent(engine::runtime::AppEvent::Start);
  if (opts.headless) {
    engine::runtime::ScriptRunner runner(engine);
    runner.setDumpHook([&a = *app](nlohmann::json& fields) {
      if (!a._appdb) return;
      fields["currentGame"] = a.db().currentGame;
      fields["pack"] = a._gbl.pack;
      fields["appLaunched"] = a.db().appLaunched;
      if (a.db().GameType) fields["GameType"] = *a.db().GameType;
    });
    const auto result = runner.run(script);
    if (!result.ok) {
      std::fprintf(stderr, "tangram: %s: %s\n", opts.script.c_str(), result.reason.c_str());
      return 1;
    }
    return 0;
  }
  engine.runWindowLoop();
  return 0;
}
