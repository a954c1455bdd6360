// SPDX-License-Identifier: MIT
// The parents page "assets.shared.pages.moreapp": music switch, rating, contest and the two
// promotions of the maker's other apps; its only way out is home to the main menu.
#pragma once

#include <memory>
#include <random>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_button.h"
#include "screens/parents_layout.h"
#include "screens/parents_promotions.h"

namespace app {
class App;
}

namespace screens {

class ParentsPage final : public engine::scene::Scene {
 public:
  explicit ParentsPage(app::App& app) : m_app(app) {}

  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;
  void dumpFields(nlohmann::json& out) const override;

  /// Sound channels of the page: taps, and the home button.
  static constexpr int kTapChannel = 2, kHomeChannel = 3;

  [[nodiscard]] const ParentsLayout& layout() const { return m_ui; }
  [[nodiscard]] ParentsPromotions* promotions() const { return m_promos.get(); }

 private:
  /// The one touch handler of every control: the sound on press, the action on release.
  void onTouch(const engine::ui::ButtonEvent& e);
  void act(const std::string& id);
  void setMusic(double volume);
  /// Posts the event and opens the address outside the app, after the grown-up gate.
  void leave(const char* action, const std::string& url);
  void printPuzzle();

  app::App& m_app;
  ParentsLayout m_ui;
  std::unique_ptr<ParentsPromotions> m_promos;
  engine::audio::SoundHandle m_blink, m_home;
  bool m_leaving = false;  // home was pressed: one scene change is under way
  std::minstd_rand m_pick{std::random_device{}()};  // which level "Print a puzzle" prints
  int m_lastPrinted = 0;
};

}  // namespace screens
