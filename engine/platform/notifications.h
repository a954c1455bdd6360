// SPDX-License-Identifier: MIT
// Local and remote notifications, the icon badge, and the notification that launched the app.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// The extra data some push services attach (the sender id and the sound field).
struct PushBundle {
  std::string sender;
  std::string sound;
};

struct NotificationEvent {
  enum class Kind {
    RemoteRegistration,  // the device got its push token: `token`
    Remote,              // a push arrived: `alert`, `sound`, maybe `bundle`
    Local,               // a scheduled local notification fired: `alert`, `sound`
  };
  Kind kind = Kind::Remote;
  std::string token;
  std::string alert;
  std::string sound;
  std::optional<PushBundle> bundle;
  /// `alert` holds the JSON text of an alert given as an object (or array), not plain text.
  bool alertIsJson = false;
};

/// "remoteRegistration", "remote" or "local", as the app logs them.
[[nodiscard]] const char* kindName(NotificationEvent::Kind kind);

class Notifications {
 public:
  using Listener = std::function<void(const NotificationEvent&)>;

  virtual ~Notifications() = default;
  /// Asks for a push token; it arrives later as a RemoteRegistration event (maybe never).
  virtual void registerForRemote() = 0;
  /// Whether registerForRemote() would put the system's permission question on screen
  /// (it has not been answered yet). The desktop never asks.
  [[nodiscard]] virtual bool asksPermission() const { return false; }
  virtual void cancelAllLocal() = 0;
  virtual void setBadge(int number) = 0;
  [[nodiscard]] virtual int badge() const = 0;
  /// One listener; events run on the event thread. An empty function removes it.
  virtual void setListener(Listener listener) = 0;
};

/// Desktop: no push service, so no token and no event ever arrives; calls are only counted.
/// Not final: the test fake adds event delivery on top of the same counting.
class DesktopNotifications : public Notifications {
 public:
  void registerForRemote() override { ++m_registrations; }
  void cancelAllLocal() override { ++m_cancels; }
  void setBadge(int number) override { m_badge = number; }
  [[nodiscard]] int badge() const override { return m_badge; }
  void setListener(Listener listener) override { m_listener = std::move(listener); }

  [[nodiscard]] int registrations() const { return m_registrations; }
  [[nodiscard]] int cancels() const { return m_cancels; }

 protected:
  [[nodiscard]] const Listener& listener() const { return m_listener; }

 private:
  int m_badge = 0;
  int m_registrations = 0;
  int m_cancels = 0;
  Listener m_listener;
};

/// What the system passed at start-up: the notification the user tapped, if any.
struct LaunchNotification {
  enum class Type { Remote, Local };
  Type type = Type::Remote;
  std::string alert;
  std::string sound;
  std::optional<PushBundle> bundle;
  /// `alert` holds the JSON text of an alert given as an object (or array), not plain text.
  bool alertIsJson = false;
};

class LaunchArgs {
 public:
  LaunchArgs() = default;
  explicit LaunchArgs(std::optional<LaunchNotification> notification) : m_notification(std::move(notification)) {}

  /// Reads {"type": "remote"|"local", "alert": text, "sound": text,
  /// "bundle": {"sender": text, "sound": text}} (only "type" is required). nullopt with the
  /// reason in `error` when the file is missing or malformed.
  static std::optional<LaunchArgs> fromFile(const std::filesystem::path& file, std::string* error = nullptr);
  /// The same from the document's text (nested at most core::kMaxJsonDepth).
  static std::optional<LaunchArgs> fromText(std::string_view text, std::string* error = nullptr);

  [[nodiscard]] const std::optional<LaunchNotification>& notification() const { return m_notification; }

 private:
  std::optional<LaunchNotification> m_notification;
};

}  // namespace engine::platform
