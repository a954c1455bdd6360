// SPDX-License-Identifier: MIT
#include "app/app_event.h"

#include <nlohmann/json.hpp>

#include <random>

#include "app/app.h"
#include "app/measurement_client.h"
#include "engine/store/atomic_file.h"
#include "engine/store/files.h"
#include "engine/store/json_file.h"

namespace app {

namespace fs = std::filesystem;

bool AppEvent::init() {
  m_app.engine().onAppEvent([this](engine::runtime::AppEvent e) { onEvent(static_cast<int>(e)); });
  return true;
}

void AppEvent::onEvent(int kind) {
  const auto e = static_cast<engine::runtime::AppEvent>(kind);
  m_app.log().line(engine::runtime::appEventName(e));
  switch (e) {
    case engine::runtime::AppEvent::Start:
      m_app.notifications().setBadge(0);
      retriveData();
      main(m_loaded ? *m_loaded : m_app.database().init());
      cancelPush();
      break;
    case engine::runtime::AppEvent::Suspend:
      saveData();
      m_app.audio().setSuspended(true);
      break;
    case engine::runtime::AppEvent::Resume:
      m_app.audio().setSuspended(false);
      m_app.ad().initSecondNetwork();
      cancelPush();
      m_app.notifications().setBadge(0);
      break;
    case engine::runtime::AppEvent::Exit:
      saveData();
      break;
  }
}

fs::path AppEvent::saveFile() const { return m_app.document(kSaveFile); }

fs::path AppEvent::saveTarget() const { return m_app.document(m_saveAside ? kAsideSaveFile : kSaveFile); }

bool AppEvent::keepBadCopy(const std::string& why) {
  // The child's progress is never silently thrown away: the unusable file is kept aside,
  // under a new name each time it differs, before anything may replace it.
  const auto original = engine::store::readFile(saveFile(), engine::store::kMaxJsonBytes * 4, nullptr);
  std::string err = "it cannot be read";
  for (int n = 1; original && n <= kMaxRescuedCopies; ++n) {
    const std::string name = n == 1 ? std::string(kBadCopy) : std::string(kBadCopy) + "." + std::to_string(n);
    const fs::path copy = m_app.document(name);
    std::error_code ec;
    if (fs::symlink_status(copy, ec).type() != fs::file_type::not_found) {
      // Taken: by this very file (kept at an earlier start), or by something else.
      if (engine::store::readFile(copy, original->size(), nullptr) == original) {
        m_app.log().line("The saved record cannot be used (" + why + "); it was kept as " + name + " before");
        return true;
      }
      continue;
    }
    if (engine::store::copyFile(saveFile(), copy, &err, engine::store::CopyMode::NoReplace)) {
      m_app.log().line("The saved record cannot be used (" + why + "); it is kept as " + name);
      return true;
    }
    if (err != "exists") break;  // a full disk, a read-only folder: another name will not help
  }
  if (original && err == "it cannot be read") err = "every rescue name is taken";
  m_app.log().line("The saved record cannot be used (" + why + ") and could not be kept aside (" + err +
                   "); it is left in place, and progress is saved in " + kAsideSaveFile);
  return false;
}

std::optional<AppRecord> AppEvent::fromDocument(nlohmann::json& file, std::string& why) {
  nlohmann::json* record = nullptr;
  if (file.is_object() && file.contains("Data")) record = &file["Data"];
  else if (file.is_object() && file.contains("db")) record = &file["db"];
  if (!record || !record->is_object()) {
    why = record ? "the record is not a table" : "no record inside";
    return std::nullopt;
  }
  m_app.database().update(*record, m_app.now());
  std::vector<std::string> problems;
  AppRecord r = recordFromJson(*record, &problems);
  for (const auto& p : problems) m_app.log().line("Record: " + p);
  return r;
}

std::optional<AppRecord> AppEvent::loadAside() {
  auto file = engine::store::loadJsonFile(m_app.document(kAsideSaveFile));
  std::string why;
  auto r = file ? fromDocument(*file, why) : std::nullopt;
  if (r) m_app.log().line(std::string("The record saved in ") + kAsideSaveFile + " is used");
  return r;
}

void AppEvent::warnGrownUps(const std::string& problem) {
  // Once a start, for the grown-ups: a child cannot read it, and nothing is lost meanwhile.
  m_app.alerts().show("Progress Cannot Be Saved", problem, {"OK"}, {});
}

bool AppEvent::retriveData() {
  m_loaded.reset();
  m_saveAside = m_loadedAside = false;
  // A kill during a save leaves its temporary file behind: remove those of earlier runs.
  const int stale = engine::store::removeStaleTempFiles(m_app.paths().documentsDir()) +
                    engine::store::removeStaleTempFiles(m_app.paths().documentsDir() / "thumbs");
  if (stale > 0) m_app.log().line("Removed " + std::to_string(stale) + " unfinished save files of earlier runs");
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(saveFile(), ec))) {
    m_saveAside = true;
    m_app.log().line("The save file " + saveFile().string() + " is a folder; progress is saved in " + kAsideSaveFile);
    warnGrownUps("Progress cannot be saved in " + saveFile().string() +
                 " because a folder has that name. Until the folder is moved away, progress is saved in " +
                 m_app.document(kAsideSaveFile).string() + ".");
  }
  std::string err;
  auto file = m_saveAside ? std::nullopt : engine::store::loadJsonFile(saveFile(), &err);
  std::string why = err;
  if (file) m_loaded = fromDocument(*file, why);
  if (!m_loaded) {
    if (!m_saveAside && err != "missing") m_saveAside = !keepBadCopy(why);
    m_loaded = loadAside();
    m_loadedAside = m_loaded.has_value();
    if (!m_loaded) m_loaded = m_app.database().init();
  }
  return true;
}

bool AppEvent::saveData() {
  if (!m_app._appdb) return false;
  nlohmann::json doc = {{"db", recordToJson(*m_app._appdb)}};
  std::string err;
  const bool ok = engine::store::saveJsonFile(saveTarget(), doc, &err);
  if (!ok) m_app.log().line("Saving the record failed: " + err);
  else ++m_saves;
  if (ok && m_loadedAside && !m_saveAside) {
    // The save file is in use again: the stand-in would only confuse a later start.
    engine::store::removeFile(m_app.document(kAsideSaveFile), nullptr);
    m_loadedAside = false;
  }
  if (auto* c = m_app.analytics().client()) c->saveQueue(m_app.document("analytics_queue.json"));
  return ok;
}

bool AppEvent::main(AppRecord record) {
  m_app._appdb = std::move(record);
  launchArg();
  m_app.db().appLaunched += 1;
  m_app.engine().scenes().gotoScene(scenes::kAd);
  return true;
}

bool AppEvent::launchArg() {
  const auto& n = m_app.launchArgs().notification();
  if (!n || n->type != engine::platform::LaunchNotification::Type::Remote) return true;
  nlohmann::json dump = {{"type", "remote"}, {"alert", notificationAlert(n->alert, n->alertIsJson)}, {"sound", n->sound}};
  if (n->bundle) dump["bundle"] = {{"sender", n->bundle->sender}, {"sound", n->bundle->sound}};
  printTable(dump, m_app.log());
  const std::string action = n->bundle && n->bundle->sender != kReservedSender ? n->bundle->sound : n->sound;
  if (action.find("http") != std::string::npos) {
    // Only a real web address is opened; anything else that merely mentions "http" is not.
    const bool web = (action.rfind("http://", 0) == 0 || action.rfind("https://", 0) == 0) &&
                     engine::platform::isOpenableUrl(action);
    if (web) m_app.grownUpGate().ask([&a = m_app, action] { a.openUrl(action); });
    else m_app.log().line("Notification action is not a web address; nothing opened: " + action);
    return true;
  }
  m_app.pushmsg().show_alert(action.empty() ? std::nullopt : std::optional<std::string>(action), notificationAlert(n->alert, n->alertIsJson));
  return true;
}

bool AppEvent::cancelPush() {
  m_app.pushmsg().cancelAll();
  return true;
}

std::string AppEvent::clientId(App& app) {
  const fs::path file = app.document("analytics_id.json");
  if (auto j = engine::store::loadJsonFile(file, nullptr, 4096); j && j->is_string() && j->get<std::string>().size() == 36)
    return j->get<std::string>();
  std::random_device rd;
  std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
  const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) id += '-';
    else if (i == 14) id += '4';  // a version-4 (random) id
    else id += hex[gen() % 16];
  }
  engine::store::saveJsonFile(file, nlohmann::json(id));
  return id;
}

}  // namespace app
