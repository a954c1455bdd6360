// SPDX-License-Identifier: MIT
// Recording fakes of every device service, for product tests: see what was asked, answer it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/platform/alerts.h"
#include "engine/platform/device_services.h"
#include "engine/platform/mail_composer.h"
#include "engine/platform/notifications.h"
#include "engine/platform/photo_album.h"
#include "engine/platform/url_opener.h"

namespace engine::platform {

/// Records every request; opens (returns true) what the desktop would accept, unless told to fail.
class FakeUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
  void setFails(bool fails) { m_fails = fails; }
  [[nodiscard]] const std::vector<std::string>& requested() const { return m_requested; }
  [[nodiscard]] const std::vector<std::string>& opened() const { return m_opened; }

 private:
  bool m_fails = false;
  std::vector<std::string> m_requested;
  std::vector<std::string> m_opened;
};

/// Mail form that opens (or not, see setAvailable) and finishes when the test says so.
class FakeMailComposer final : public MailComposer {
 public:
  bool compose(const MailMessage& message, Done done = {}) override;
  void setAvailable(bool available) { m_available = available; }
  [[nodiscard]] const std::vector<MailMessage>& composed() const { return m_composed; }
  /// Reports the end of the oldest open form to its Done; false when none is open.
  bool finish(bool ok);

 private:
  bool m_available = true;
  std::vector<MailMessage> m_composed;
  std::vector<Done> m_open;
};

class FakeShareSheet final : public ShareSheet {
 public:
  struct Shared {
    std::string service;
    std::filesystem::path file;
  };
  [[nodiscard]] bool canShare(const std::string& service) const override { return m_services.count(service) > 0; }
  bool share(const std::string& service, const std::filesystem::path& file) override;
  void setAvailable(const std::string& service, bool available);
  [[nodiscard]] const std::vector<Shared>& shared() const { return m_shared; }

 private:
  std::set<std::string> m_services;
  std::vector<Shared> m_shared;
};

/// Keeps the saved file paths in memory; list() returns them in save order.
class FakePhotoAlbum final : public PhotoAlbum {
 public:
  bool save(const std::filesystem::path& file) override;
  [[nodiscard]] std::vector<std::filesystem::path> list() const override { return m_saved; }
  void setFails(bool fails) { m_fails = fails; }

 private:
  bool m_fails = false;
  std::vector<std::filesystem::path> m_saved;
};

/// A camera that shows the picture the test gives it (once per setFrame).
class FakeCamera final : public Camera {
 public:
  [[nodiscard]] bool isAvailable() const override { return m_available; }
  void setAvailable(bool available) { m_available = available; }
  bool start() override {
    m_running = m_available;
    return m_running;
  }
  bool latestFrame(core::ImageData& out) override {
    if (!m_running || !m_fresh) return false;
    out = m_frame;
    m_fresh = false;
    return true;
  }
  void stop() override { m_running = false; }
  void setFrame(core::ImageData frame) {
    m_frame = std::move(frame);
    m_fresh = true;
  }
  [[nodiscard]] bool running() const { return m_running; }

 private:
  bool m_available = false;
  bool m_running = false;
  bool m_fresh = false;
  core::ImageData m_frame;
};

class FakeStatusBar final : public StatusBar {
 public:
  void hide() override { ++m_hides; }
  [[nodiscard]] bool isHidden() const override { return m_hides > 0; }
  [[nodiscard]] int hides() const { return m_hides; }

 private:
  int m_hides = 0;
};

/// Counts calls and lets the test deliver events to the listener (synchronously).
class FakeNotifications final : public DesktopNotifications {
 public:
  /// Delivers `event` to the listener; false when there is none.
  bool emit(const NotificationEvent& event);
  /// Makes registration behave as a first start on a phone: a permission question shows.
  void setAsksPermission(bool asks) { m_asks = asks; }
  [[nodiscard]] bool asksPermission() const override { return m_asks; }

 private:
  bool m_asks = false;
};

/// Alerts that tests read and answer. Several may be open; press()/dismissTop() act on the
/// newest open one, as a user would see it on top.
class FakeAlerts final : public Alerts {
 public:
  struct Shown {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool open = true;
    int pressed = 0;  // 1-based, 0 = none
  };

  AlertId show(std::string title, std::string message, std::vector<std::string> buttons, Answer answer) override;
  void dismiss(AlertId id) override;

  /// Presses button `index` (1-based) of the top alert; false if none is open or out of range.
  bool press(int index);
  /// Presses the button with this label on the top alert.
  bool press(const std::string& label);
  /// Closes the top alert without pressing a button (no answer).
  bool dismissTop();

  [[nodiscard]] const std::vector<Shown>& shown() const { return m_shown; }
  [[nodiscard]] const Shown* top() const;
  [[nodiscard]] int openCount() const;

 private:
  Shown* topMutable();

  std::vector<Shown> m_shown;
  std::vector<Answer> m_answers;  // parallel to m_shown
  AlertId m_nextId = 1;
};

}  // namespace engine::platform
