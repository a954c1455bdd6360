// SPDX-License-Identifier: MIT
#include "engine/input/button_input.h"

#include <algorithm>
#include <array>

namespace engine::input {

namespace {

constexpr std::array<const char*, 15> kButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<const char*, 6> kAxisNames = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                   "righttrigger"};

template <class Enum, size_t N>
std::optional<Enum> fromName(const std::array<const char*, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<Enum>(i);
  return std::nullopt;
}

}  // namespace

const char* padButtonName(PadButton b) { return kButtonNames.at(static_cast<size_t>(b)); }
std::optional<PadButton> padButtonFromName(std::string_view name) { return fromName<PadButton>(kButtonNames, name); }
const char* padAxisName(PadAxis a) { return kAxisNames.at(static_cast<size_t>(a)); }
std::optional<PadAxis> padAxisFromName(std::string_view name) { return fromName<PadAxis>(kAxisNames, name); }

unsigned ButtonInput::addKeyListener(KeyListener fn) {
  m_keyListeners.emplace_back(m_next, std::move(fn));
  return m_next++;
}

unsigned ButtonInput::addPadListener(PadListener fn) {
  m_padListeners.emplace_back(m_next, std::move(fn));
  return m_next++;
}

void ButtonInput::remove(unsigned id) {
  // Emptied in place (a listener may remove itself while the list is walked), erased later.
  for (auto& [i, fn] : m_keyListeners)
    if (i == id) fn = nullptr;
  for (auto& [i, fn] : m_padListeners)
    if (i == id) fn = nullptr;
}

size_t ButtonInput::listenerCount() const {
  const auto live = [](const auto& list) {
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& p) { return bool(p.second); }));
  };
  return live(m_keyListeners) + live(m_padListeners);
}

template <class Event, class Fn>
bool ButtonInput::deliver(std::vector<std::pair<unsigned, Fn>>& list, const Event& e) {
  std::erase_if(list, [](const auto& p) { return !p.second; });
  // Newest first: the screen on top hears its keys before the ones below it.
  const auto copy = list;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
    const bool live = std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.first == it->first && p.second; });
    if (live && it->second(e)) return true;
  }
  return false;
}

bool ButtonInput::key(KeyEvent e) {
  if (e.key.empty()) return false;
  e.time = m_clock.now();
  if (e.down) {
    e.repeat = !m_keys.insert(e.key).second;
  } else if (m_keys.erase(e.key) == 0) {
    return false;
  }
  return deliver(m_keyListeners, e);
}

bool ButtonInput::pad(PadEvent e) {
  using Kind = PadEvent::Kind;
  e.time = m_clock.now();
  switch (e.kind) {
    case Kind::Added:
      if (!m_pads.insert(e.pad).second) return false;
      break;
    case Kind::Removed: {
      if (m_pads.erase(e.pad) == 0) return false;
      // Its held buttons go up first, so nobody keeps acting on a controller that is gone.
      const auto held = m_buttons[e.pad];
      for (PadButton b : held) {
        PadEvent up{Kind::ButtonUp, e.pad, b};
        up.time = e.time;
        deliver(m_padListeners, up);
      }
      m_buttons.erase(e.pad);
      break;
    }
    case Kind::ButtonDown:
      if (!m_pads.contains(e.pad) || !m_buttons[e.pad].insert(e.button).second) return false;
      break;
    case Kind::ButtonUp:
      if (!m_pads.contains(e.pad) || m_buttons[e.pad].erase(e.button) == 0) return false;
      break;
    case Kind::Axis:
      if (!m_pads.contains(e.pad)) return false;
      e.value = std::clamp(e.value, -1.0, 1.0);
      break;
  }
  return deliver(m_padListeners, e);
}

void ButtonInput::releaseAll() {
  const auto keys = m_keys;
  for (const std::string& k : keys) key(KeyEvent{k, false});
  for (int p : pads()) {
    const auto held = m_buttons[p];
    for (PadButton b : held) pad(PadEvent{PadEvent::Kind::ButtonUp, p, b});
    // A stick left pushed reads as centred again.
    for (PadAxis a : {PadAxis::LeftX, PadAxis::LeftY}) pad(PadEvent{PadEvent::Kind::Axis, p, PadButton::A, a, 0});
  }
}

}  // namespace engine::input
