// SPDX-License-Identifier: MIT
// The parents page's handlers: sounds on press, actions and analytics on release, lifecycle.
#include "screens/parents_page.h"

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "play/access_settings.h"
#include "play/level_catalogue.h"
#include "play/paper_print.h"

namespace screens {

using engine::scene::Phase;

namespace {
constexpr const char* kCategory = "Parents";
constexpr const char* kLabel = "click";

struct PlaySwitch {
  const char* on;  // the button shown while the setting is off
  const char* off;
  const char* eventOn;
  const char* eventOff;
  void (*store)(app::AppRecord&, bool);
  void (*show)(const ParentsLayout&, bool);
};
constexpr PlaySwitch kPlaySwitches[] = {
    {"patternson", "patternsoff", "Patterns On", "Patterns Off", &play::setPatternedPieces, &showPatternsButton},
    {"calmon", "calmoff", "Calm On", "Calm Off", &play::setCalmMode, &showCalmButton},
    {"tapon", "tapoff", "Tap To Place On", "Tap To Place Off", &play::setTapToPlace, &showTapButton},
    {"nameson", "namesoff", "Piece Names On", "Piece Names Off", &play::setSpokenNames, &showNamesButton},
};
}  // namespace

void ParentsPage::create(const engine::scene::Params&) {
  m_app.ad().hide();
  const std::string& audio = m_app._gbl.audioDir;
  m_blink = m_app.audio().loadSound(m_app.resource(audio + "sfx_blink.mp3"));
  m_home = m_app.audio().loadSound(m_app.resource(audio + "sfx_home.mp3"));
  m_leaving = false;
  m_ui = createParentsUI(m_app, view());
  const auto& s = m_app.orvel().settings;
  m_promos = std::make_unique<ParentsPromotions>(
      m_app, view(),
      std::array<PromotionPlace, 2>{
          PromotionPlace{s.moreapp1ImageUrl, "moreapp1.png", s.more1RedirectUrl, "moreapp1", m_ui.banner1},
          PromotionPlace{s.moreapp2ImageUrl, "moreapp2.png", s.more2RedirectUrl, "moreapp2", m_ui.banner2}});
}

void ParentsPage::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did) return;
  m_app.analytics().postScene(kCategory);
  for (const auto& h : m_ui.controls()) {
    if (auto* b = h.get()) {
      b->setOnPress([this](const engine::ui::ButtonEvent& e) { onTouch(e); });
      b->setOnRelease([this](const engine::ui::ButtonEvent& e) { onTouch(e); });
    }
  }
  if (m_promos) m_promos->start();
  manager().removeHidden();
}

void ParentsPage::hide(Phase phase) {
  if (phase != Phase::Will) return;
  for (const auto& h : m_ui.controls()) {
    if (auto* b = h.get()) {
      b->setOnPress({});
      b->setOnRelease({});
    }
  }
  if (m_promos) {
    m_promos->cancel();
    m_promos->removeHandlers();
  }
  auto& audio = m_app.audio();
  audio.stop(kTapChannel);
  audio.stop(kHomeChannel);
  audio.release(m_blink);
  audio.release(m_home);
  m_app._gbl.cancelAllTimers();
  m_app._gbl.cancelAllTransitions();
  m_app._gbl.cancelAllTweens();
}

void ParentsPage::destroy() {
  m_promos.reset();
  m_ui = {};
}

void ParentsPage::dumpFields(nlohmann::json& out) const {
  if (m_app._appdb) {
    out["volume"] = m_app._appdb->volume;
    out["patternedPieces"] = play::playSettings(*m_app._appdb).patternedPieces;
  }
  if (m_promos) out["promotions"] = {m_promos->shown(0) != nullptr, m_promos->shown(1) != nullptr};
}

void ParentsPage::onTouch(const engine::ui::ButtonEvent& e) {
  auto& audio = m_app.audio();
  if (e.phase == engine::display::TouchPhase::Began) {
    const bool home = e.id == "kwkhomebtn";
    const int channel = home ? kHomeChannel : kTapChannel;
    audio.stop(channel);
    audio.play(home ? m_home : m_blink, engine::audio::PlayOptions(channel));
    return;
  }
  act(e.id);
}

void ParentsPage::act(const std::string& id) {
  auto& analytics = m_app.analytics();
  const auto& s = m_app.orvel().settings;
  // The play settings: a setting, not a way out, so no gate; each switch shows the other.
  for (const PlaySwitch& sw : kPlaySwitches) {
    if (id != sw.on && id != sw.off) continue;
    const bool on = id == sw.on;
    analytics.postEvent(kCategory, on ? sw.eventOn : sw.eventOff, kLabel);
    sw.store(m_app.db(), on);
    sw.show(m_ui, on);
    return;
  }
  if (id == "kwkhomebtn") {
    if (m_leaving) return;  // a second press must not queue a second scene change
    m_leaving = true;
    analytics.postEvent(kCategory, "To Main Menu", kLabel);
    m_app.gotoSceneAfterPageDelay(app::scenes::kMenu);
  } else if (id == "musicon") {
    analytics.postEvent(kCategory, "Music On", kLabel);
    setMusic(1);
  } else if (id == "musicoff") {
    analytics.postEvent(kCategory, "Music Off", kLabel);
    setMusic(0);
  } else if (id == "contest") {
    leave("Contest", s.contestUrl);
  } else if (id == "rateapp") {
    leave("Rate App", s.storeURL);
  } else if (id == "printpuzzle") {
    // The sheet opens in another program: a way out like the links, behind the same gate.
    m_app.grownUpGate().ask([this, g = guard()] {
      if (g.expired()) return;
      m_app.analytics().postEvent(kCategory, "Print Puzzle", kLabel);
      printPuzzle();
    });
  } else if (id == "banner1") {
    leave("Banner 1", s.more1LocalUrl);
  } else if (id == "banner2") {
    leave("Banner 2", s.more2LocalUrl);
  }
}

void ParentsPage::leave(const char* action, const std::string& url) {
  // Nothing happens, not even the event, until a grown-up has answered the gate.
  m_app.grownUpGate().ask([&a = m_app, action, url, g = guard()] {
    if (g.expired()) return;
    a.analytics().postEvent(kCategory, action, kLabel);
    a.openUrl(url);
  });
}

void ParentsPage::printPuzzle() {
  // Any level, but a second press gives another puzzle rather than the same sheet again.
  const int choices = m_lastPrinted == 0 ? play::kLastLevel : play::kLastLevel - 1;
  int level = std::uniform_int_distribution<int>(1, choices)(m_pick);
  if (m_lastPrinted != 0 && level >= m_lastPrinted) ++level;
  m_lastPrinted = level;
  play::printPuzzle(m_app, level);
}

void ParentsPage::setMusic(double volume) {
  m_app.db().volume = volume;
  showMusicButton(m_ui, volume);
  m_app.audio().setVolume(1, volume);  // channel 1 is the music
}

}  // namespace screens
