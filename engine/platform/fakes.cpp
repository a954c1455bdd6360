// SPDX-License-Identifier: MIT
// Behaviour of the recording fakes.
#include "engine/platform/fakes.h"

#include <algorithm>

namespace engine::platform {

bool FakeUrlOpener::open(const std::string& url) {
  m_requested.push_back(url);
  if (m_fails || !isOpenableUrl(url)) return false;
  m_opened.push_back(url);
  return true;
}

bool FakeMailComposer::compose(const MailMessage& message, Done done) {
  m_composed.push_back(message);
  if (!m_available) return false;
  m_open.push_back(std::move(done));
  return true;
}

bool FakeMailComposer::finish(bool ok) {
  if (m_open.empty()) return false;
  Done done = std::move(m_open.front());
  m_open.erase(m_open.begin());
  if (done) done(ok);
  return true;
}

bool FakeShareSheet::share(const std::string& service, const std::filesystem::path& file) {
  if (!canShare(service)) return false;
  m_shared.push_back(Shared{service, file});
  return true;
}

void FakeShareSheet::setAvailable(const std::string& service, bool available) {
  if (available)
    m_services.insert(service);
  else
    m_services.erase(service);
}

bool FakePhotoAlbum::save(const std::filesystem::path& file) {
  if (m_fails) return false;
  m_saved.push_back(file);
  return true;
}

bool FakeNotifications::emit(const NotificationEvent& event) {
  if (!listener()) return false;
  listener()(event);
  return true;
}

AlertId FakeAlerts::show(std::string title, std::string message, std::vector<std::string> buttons, Answer answer) {
  const AlertId id = m_nextId++;
  m_shown.push_back(Shown{id, std::move(title), std::move(message), std::move(buttons), true, 0});
  m_answers.push_back(std::move(answer));
  return id;
}

void FakeAlerts::dismiss(AlertId id) {
  for (std::size_t i = 0; i < m_shown.size(); ++i)
    if (m_shown[i].id == id && m_shown[i].open) {
      m_shown[i].open = false;
      m_answers[i] = nullptr;
    }
}

FakeAlerts::Shown* FakeAlerts::topMutable() {
  for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
    if (it->open) return &*it;
  return nullptr;
}

const FakeAlerts::Shown* FakeAlerts::top() const { return const_cast<FakeAlerts*>(this)->topMutable(); }

int FakeAlerts::openCount() const {
  return static_cast<int>(std::count_if(m_shown.begin(), m_shown.end(), [](const Shown& s) { return s.open; }));
}

bool FakeAlerts::press(int index) {
  Shown* s = topMutable();
  if (!s || index < 1 || index > static_cast<int>(s->buttons.size())) return false;
  s->open = false;
  s->pressed = index;
  const auto slot = static_cast<std::size_t>(s - m_shown.data());
  Answer answer = std::move(m_answers[slot]);
  m_answers[slot] = nullptr;
  if (answer) answer(index);  // may show another alert: `s` is not used after this
  return true;
}

bool FakeAlerts::press(const std::string& label) {
  const Shown* s = top();
  if (!s) return false;
  const auto it = std::find(s->buttons.begin(), s->buttons.end(), label);
  if (it == s->buttons.end()) return false;
  return press(static_cast<int>(it - s->buttons.begin()) + 1);
}

bool FakeAlerts::dismissTop() {
  Shown* s = topMutable();
  if (!s) return false;
  dismiss(s->id);
  return true;
}

}  // namespace engine::platform
