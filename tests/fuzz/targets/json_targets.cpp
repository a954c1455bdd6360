// SPDX-License-Identifier: MIT
// Fuzz entries for the JSON documents that come from outside.
#include <nlohmann/json.hpp>

#include <string_view>

#include "app/database.h"
#include "app/record.h"
#include "engine/platform/notifications.h"
#include "engine/store/json_file.h"
#include "promo/ad_config.h"
#include "tests/fuzz/targets.h"

namespace fuzz {

namespace {

std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// What every later use of a document does to it: copy, compare, write out.
void exercise(const nlohmann::json& j) {
  const nlohmann::json copy = j;
  if (!(copy == j)) __builtin_trap();
  (void)copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int record(const std::uint8_t* data, std::size_t size) {
  // The same steps as loading the save file at start.
  auto doc = engine::store::parseJson(textOf(data, size));
  if (!doc || !doc->is_object()) return 0;
  nlohmann::json* rec = doc->contains("Data") ? &(*doc)["Data"] : doc->contains("db") ? &(*doc)["db"] : nullptr;
  if (!rec || !rec->is_object()) return 0;
  app::Database database("25/12/2026/10/0/0", 360);
  database.update(*rec, "25/12/2026/10/0/0");
  std::vector<std::string> problems;
  const app::AppRecord r = app::recordFromJson(*rec, &problems);
  const nlohmann::json saved = app::recordToJson(r);
  exercise(saved);
  // What is written back reads back the same.
  if (!(app::recordFromJson(saved) == r)) __builtin_trap();
  return 0;
}

int adConfig(const std::uint8_t* data, std::size_t size) {
  auto doc = engine::store::parseJson(textOf(data, size));
  if (!doc) return 0;
  std::string why;
  (void)promo::parseAdConfig(*doc, &why);
  return 0;
}

int outlines(const std::uint8_t* data, std::size_t size) {
  // The loader keeps the object; the outline gallery reads its "Christmas" key.
  auto doc = engine::store::parseJson(textOf(data, size));
  if (!doc || !doc->is_object()) return 0;
  exercise(*doc);
  const auto it = doc->find("Christmas");
  volatile bool seasonal = it != doc->end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
  (void)seasonal;
  return 0;
}

int notification(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto args = engine::platform::LaunchArgs::fromText(textOf(data, size), &why);
  if (args && args->notification()) {
    // As the lifecycle handler logs it.
    const auto& n = *args->notification();
    nlohmann::json dump = {{"alert", n.alert}, {"sound", n.sound}};
    if (n.bundle) dump["bundle"] = {{"sender", n.bundle->sender}, {"sound", n.bundle->sound}};
    exercise(dump);
  }
  return 0;
}

}  // namespace fuzz
