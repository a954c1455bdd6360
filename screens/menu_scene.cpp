// SPDX-License-Identifier: MIT
// The main menu scene: its handlers, sounds and ways on.
#include "screens/menu_scene.h"

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "screens/menu_ui.h"
#include "screens/screen_kit.h"
#include "social/social.h"

namespace screens {

using engine::scene::Phase;

MenuScene::MenuScene(app::App& app) : m_app(app) {}
MenuScene::~MenuScene() = default;

void MenuScene::create(const engine::scene::Params&) {
  m_app.ad().hide();
  // Loaded only so that leaving the menu can clear a rating popup left on screen.
  m_social = std::make_unique<social::Social>(m_app);
  m_tap = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + "sfx_shorttap_high.mp3"));
  m_spring = m_app.audio().loadSound(m_app.resource("assets/shared/audio/sfx_spring.mp3"));
  m_tasks = std::make_unique<ScreenTasks>(m_app);
  m_kit = std::make_unique<ScreenKit>(makeKit(m_app, *m_tasks));
  m_ui = std::make_unique<MenuUI>(*m_kit, view());
}

void MenuScene::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did || !m_ui) return;
  m_ui->setHandlers(
      [this](const engine::ui::ButtonEvent&) {
        m_app.audio().stop(3);
        m_app.audio().play(m_tap, {3});
      },
      [this](const engine::ui::ButtonEvent& e) { released(e.id); });
  m_ui->startIntro(m_spring);
  manager().removeHidden();
}

void MenuScene::released(const std::string& id) {
  auto later = [this](const char* scene) {
    m_tasks->timer(
        m_app.orvel().pagedelay,
        [this, scene] { manager().gotoScene(scene, {engine::scene::Effect::FromRight, 250, {}}); }, "delaypage");
  };
  if (id == "kwkthumbbtnButton") later(app::scenes::kGameOptions);
  else if (id == "kwktutorbtnButton") later(app::scenes::kHelp);
  // The parents' page and the other apps are for grown-ups: a challenge comes first.
  else if (id == "kwkparentsbtnButton") m_app.grownUpGate().ask([later, g = guard()] { if (!g.expired()) later(app::scenes::kMoreApp); });
  else if (id == "kwkquolvyMoreButton") m_app.grownUpGate().ask([&a = m_app] { a.ad().openLink(); });
  // The logo only answers with its sound.
}

void MenuScene::hide(Phase phase) {
  if (phase != Phase::Will) return;
  if (m_ui) m_ui->setHandlers({}, {});
  auto& audio = m_app.audio();
  audio.stop(3);
  audio.stop(27);
  audio.release(m_tap);
  audio.release(m_spring);
  auto& g = m_app._gbl;
  g.cancelAllTimers();
  g.cancelAllTransitions();
  g.cancelAllTweens();
  if (m_tasks) m_tasks->cancelAll();
  if (m_social) m_social->clear();
}

void MenuScene::destroy() {
  m_ui.reset();
  m_kit.reset();
  m_tasks.reset();
  m_social.reset();
}

void MenuScene::dumpFields(nlohmann::json& out) const {
  if (!m_ui) return;
  out["oldX"] = m_ui->oldX();
  out["oldY"] = m_ui->oldY();
}

}  // namespace screens
