// SPDX-License-Identifier: MIT
#include "app/app_event.h"

#include <nlohmann/json.hpp>

#include <random>

#include "app/app.h"
#include "app/measurement_client.h"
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

void AppEvent::keepBadCopy(const std::string& why) {
  // The child's progress is never silently thrown away: the unusable file is kept beside
  // the new one, and the app starts with the default record.
  m_app.log().line("The saved record cannot be used (" + why + "); it is kept as " + kBadCopy);
  std::string err;
  if (!engine::store::copyFile(saveFile(), m_app.document(kBadCopy), &err))
    m_app.log().line(std::string("Could not keep ") + kBadCopy + ": " + err);
}

bool AppEvent::retriveData() {
  m_loaded.reset();
  std::string err;
  auto file = engine::store::loadJsonFile(saveFile(), &err);
  const std::string now = m_app.now();
  if (!file) {
    if (err != "missing") keepBadCopy(err);
    m_loaded = m_app.database().init();
    return true;
  }
  nlohmann::json* record = nullptr;
  if (file->is_object() && file->contains("Data")) record = &(*file)["Data"];
  else if (file->is_object() && file->contains("db")) record = &(*file)["db"];
  if (!record || !record->is_object()) {
    keepBadCopy(record ? "the record is not a table" : "no record inside");
    m_loaded = m_app.database().init();
    return true;
  }
  m_app.database().update(*record, now);
  std::vector<std::string> problems;
  m_loaded = recordFromJson(*record, &problems);
  for (const auto& p : problems) m_app.log().line("Record: " + p);
  return true;
}

bool AppEvent::saveData() {
  if (!m_app._appdb) return false;
  nlohmann::json doc = {{"db", recordToJson(*m_app._appdb)}};
  std::string err;
  const bool ok = engine::store::saveJsonFile(saveFile(), doc, &err);
  if (!ok) m_app.log().line("Saving the record failed: " + err);
  else ++m_saves;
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
