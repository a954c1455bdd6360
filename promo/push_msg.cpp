// SPDX-License-Identifier: MIT
// Push registration, tags and notification alerts.
#include "promo/push_msg.h"

#include <cstdlib>

#include "app/app.h"
#include "engine/core/url.h"

namespace promo {

using engine::platform::NotificationEvent;

namespace {

/// The same document with every text made valid UTF-8 (a push may carry anything, and the
/// log's dump refuses broken text).
nlohmann::json withValidText(const nlohmann::json& j) {
  return nlohmann::json::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

PushMsg::PushMsg(app::App& app) : m_app(app) {}

PushMsg::~PushMsg() { m_app.notifications().setListener({}); }

void PushMsg::init() {
  m_identity.application = m_app.orvel().settings.pushID;
  m_identity.hwid = installationId(m_app.document(kIdFile));
  m_identity.language = uiLanguage([](const char* name) { return std::getenv(name); });
  const auto guard = m_lifetime.guard();
  m_app.notifications().setListener([this, guard](const NotificationEvent& e) {
    if (!guard.expired()) onEvent(e);
  });
  // The token arrives later as a "remoteRegistration" event; until then nothing is sent.
  // Where registering puts the system's permission question on screen, that question is
  // a grown-up's: the gate comes first, and a cancel leaves it for the next start.
  if (m_app.notifications().asksPermission())
    m_app.grownUpGate().ask([&a = m_app, guard] {
      if (!guard.expired()) a.notifications().registerForRemote();
    });
  else
    m_app.notifications().registerForRemote();
}

void PushMsg::cancelAll() { m_app.notifications().cancelAllLocal(); }

void PushMsg::onEvent(const NotificationEvent& e) {
  switch (e.kind) {
    case NotificationEvent::Kind::RemoteRegistration:
      m_app.log().line("Push token: " + e.token);
      if (e.token.empty()) return;
      registerDevice(e.token);
      setTags();  // not chained: it does not wait for the registration's answer
      break;
    case NotificationEvent::Kind::Remote: {
      m_app.analytics().postEvent("PushWoosh", "Notification Received", "Yes");
      nlohmann::json dump = {{"type", "remote"}, {"alert", app::notificationAlert(e.alert, e.alertIsJson)}, {"sound", e.sound}};
      if (e.bundle) dump["bundle"] = {{"sender", e.bundle->sender}, {"sound", e.bundle->sound}};
      app::printTable(withValidText(dump), m_app.log());
      // Token-refresh messages of the reserved sender carry no action in their bundle.
      const std::string& action =
          e.bundle && e.bundle->sender != app::AppEvent::kReservedSender ? e.bundle->sound : e.sound;
      show_alert(action.empty() ? std::nullopt : std::optional<std::string>(action), app::notificationAlert(e.alert, e.alertIsJson));
      setTags();
      break;
    }
    case NotificationEvent::Kind::Local: break;
  }
}

void PushMsg::registerDevice(const std::string& token) { send(kRegisterDevicePath, registerDeviceBody(m_identity, token)); }

void PushMsg::setTags() {
  send(kSetTagsPath, setTagsBody(m_identity, subscriptionDate(m_app.calendar().now()), m_app.orvel().version));
}

void PushMsg::send(const char* path, const nlohmann::json& body) {
  const std::string url = m_app.orvel().settings.pushApiUrl + path;
  if (m_identity.application.empty() || !engine::core::isWebUrl(m_app.orvel().settings.pushApiUrl)) {
    m_app.log().line(std::string("Push: no service address or application code set; ") + path + " not sent");
    return;
  }
  const auto guard = m_lifetime.guard();
  m_app.http().request(engine::net::HttpMethod::Post, url, pushHeaders(),
                       body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       [this, guard, path](const engine::net::HttpResult& r) {
                         if (!guard.expired()) answered(path, r);
                       });
}

void PushMsg::answered(const char* path, const engine::net::HttpResult& r) {
  if (r.ok) {
    m_app.analytics().postEvent("PushWoosh", "Registration Success", "Yes");
    return;
  }
  if (r.status != 0) {
    // The servers answered, so the connection is fine: only the log hears of it.
    m_app.log().line(std::string("Push: ") + path + " refused: " + r.error);
    return;
  }
  m_app.log().line(std::string("Push: ") + path + " failed: " + r.error);
  m_app.alerts().show("Internet Connection Error",
                      "We had a problem reaching our notification servers. Internet could be down. We'll try again later.",
                      {"OK"}, {});
}

void PushMsg::show_alert(const std::optional<std::string>& actionValue, const nlohmann::json& alert) {
  // The alert value is shown JSON-encoded: a plain text appears inside double quotes.
  const std::string text = alert.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (actionValue && *actionValue != "default") {
    m_pending = *actionValue;
    const auto guard = m_lifetime.guard();
    m_app.alerts().show(kAlertTitle, text, {"Not Now", "OK"}, [this, guard](int button) {
      if (!guard.expired() && button == 2) okPressed();
    });
    return;
  }
  m_app.alerts().show(kAlertTitle, text, {"OK"}, {});
}

void PushMsg::okPressed() {
  const std::string action = m_pending;
  if (action.find("http") != std::string::npos) {
    // The address comes from outside: only a real web address is opened.
    if (!engine::core::isWebUrl(action)) {
      m_app.log().line("Notification action is not a web address; nothing opened: " + action);
      return;
    }
    m_app.grownUpGate().ask([&a = m_app, action] {
      a.analytics().postEvent("PushWoosh", "Notification URl", "Clicked");
      a.openUrl(action);
    });
  } else if (action == "ad") {
    m_app.analytics().postEvent("PushWoosh", "Notification Ad Page", "Clicked");
    m_app.engine().scenes().gotoScene(app::scenes::kAd);
  }
}

}  // namespace promo
