// SPDX-License-Identifier: MIT
// Notification names and the launch-notification file.
#include "engine/platform/notifications.h"

#include <nlohmann/json.hpp>

#include "engine/store/files.h"
#include "engine/store/json_file.h"

namespace engine::platform {
namespace {

/// A text member, or "" when absent; anything but a string (an alert given as an object)
/// is kept as its JSON text.
std::string textOf(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const char* kindName(NotificationEvent::Kind kind) {
  switch (kind) {
    case NotificationEvent::Kind::RemoteRegistration: return "remoteRegistration";
    case NotificationEvent::Kind::Remote: return "remote";
    case NotificationEvent::Kind::Local: return "local";
  }
  return "remote";
}

std::optional<LaunchArgs> LaunchArgs::fromFile(const std::filesystem::path& file, std::string* error) {
  std::string reason;
  const auto text = store::readFile(file, 1024 * 1024, &reason);
  if (!text) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  }
  return fromText(*text, error);
}

std::optional<LaunchArgs> LaunchArgs::fromText(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<LaunchArgs> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string reason;
  const auto doc = store::parseJson(text, &reason);
  if (!doc) return fail(reason);
  if (!doc->is_object()) return fail("not a JSON object");
  const std::string type = textOf(*doc, "type");
  LaunchNotification n;
  if (type == "remote")
    n.type = LaunchNotification::Type::Remote;
  else if (type == "local")
    n.type = LaunchNotification::Type::Local;
  else
    return fail("\"type\" must be \"remote\" or \"local\"");
  n.alert = textOf(*doc, "alert");
  if (const auto a = doc->find("alert"); a != doc->end()) n.alertIsJson = a->is_structured();
  n.sound = textOf(*doc, "sound");
  if (const auto b = doc->find("bundle"); b != doc->end() && !b->is_null()) {
    if (!b->is_object()) return fail("\"bundle\" must be an object");
    n.bundle = PushBundle{textOf(*b, "sender"), textOf(*b, "sound")};
  }
  return LaunchArgs(std::move(n));
}

}  // namespace engine::platform
