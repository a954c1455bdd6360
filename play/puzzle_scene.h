// SPDX-License-Identifier: MIT
// The puzzle scene "assets.shared.pages.game": a level is played (pieces called from their
// thumbnails, dragged, turned with the ring and snapped), celebrated and decorated in the
// Magic layer; it hosts the editor overlays and leads home, to the next level, or after
// level 36 to the parents' page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/overlay_host.h"
#include "engine/scene/scene.h"
#include "magic/magic_host.h"
#include "play/editor_host.h"
#include "play/key_play.h"
#include "play/puzzle_state.h"

namespace app {
class App;
}

namespace play {

class OrbFn;

class PuzzleScene final : public engine::scene::Scene,
                          public app::OverlayHost,
                          public EditorHost,
                          public magic::Host,
                          public KeyPlayHost {
 public:
  PuzzleScene(app::App& app, OrbFn& orb);
  ~PuzzleScene() override;

  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;
  void dumpFields(nlohmann::json& out) const override;

  // app::OverlayHost / EditorHost: how the overlays report back.
  [[nodiscard]] std::string pagename() const override { return "game"; }
  void overlayEnd(const std::string& name, bool cancelled) override;
  void showTextureCanvas() override;
  void showOutline(const std::string& page) override;
  void outlineOverlayEnd(const std::optional<std::string>& actual, const std::optional<std::string>& mask,
                         const std::string& page) override;

  // magic::Host: the operations of the scene's view.
  [[nodiscard]] bool GameEnd() const override { return m_visit && m_visit->GameEnd; }
  void tweenLeftUi(const std::string& direction) override;
  bool puzzleTouch(const engine::display::TouchEvent& event) override;
  bool puzzleTap(const engine::display::TapEvent& event) override;
  void showpage(const std::string& kind) override;
  [[nodiscard]] engine::display::Handle<engine::display::Group> GameIconGroup() const override;
  [[nodiscard]] engine::display::Handle<engine::display::Group> tnailpanel() const override;
  [[nodiscard]] engine::display::Handle<engine::display::Group> GameImageGroup() const override;
  [[nodiscard]] engine::display::Handle<engine::display::Group> MagnetImageGroup() const override;
  [[nodiscard]] engine::display::Handle<engine::display::Group> BackGroundGroup() const override;
  [[nodiscard]] engine::display::Handle<engine::display::Image> BackGroundImage() const override;
  void setBackGroundImage(engine::display::Handle<engine::display::Image> image) override;
  [[nodiscard]] engine::display::Handle<engine::display::Image> piece(int k) const override;
  [[nodiscard]] engine::display::NodeHandle pieceImg(int k) const override;
  void setPieceImg(int k, engine::display::NodeHandle img) override;

  // KeyPlayHost: keys and controllers act through the finger's rules (puzzle_keys.cpp).
  [[nodiscard]] bool keyReady() const override;
  [[nodiscard]] std::vector<KeyTarget> keyTargets() const override;
  bool keyCloseHint() override;
  void keyPress(const std::string& name) override;
  void keyLift(int k) override;
  void keyCarry(int k, engine::core::Vec2 by) override;
  void keyDrop(int k) override;
  void keyPutBack(int k, engine::core::Vec2 at, double rotation) override;
  void keyTurn(int k, int step, bool carried) override;
  [[nodiscard]] std::optional<std::pair<engine::core::Vec2, double>> keyPiecePlace(int k) const override;
  void keyActivity() override;
  void keyFocusMoved() override;

  /// The current visit (between create and the hide clean-up), for the tests.
  [[nodiscard]] const PuzzleVisit* visit() const { return m_visit.get(); }

 private:
  // Building and leaving (puzzle_scene.cpp).
  void build();
  void insertLayers();
  void entry();
  void attachHandlers();
  void attachKeys();
  void cleanUp();
  engine::core::Guard visitGuard() const { return m_visit->lifetime.guard(); }
  void later(const std::string& stashName, engine::core::Millis ms, std::function<void()> fn);
  void tween(engine::display::NodeHandle target, engine::anim::Props props, engine::anim::TransitionSpec spec,
             const std::string& stashName, bool tweenLibrary);

  // Pieces (puzzle_drag.cpp).
  bool dragTouch(const engine::display::TouchEvent& e);
  bool doubleTap(const engine::display::TapEvent& e);
  [[nodiscard]] PieceInfo* pieceOf(const engine::display::Node* node);
  void showRing(const engine::display::Node& object, bool sticker);
  void snapTest(PieceInfo& p);
  void place(PieceInfo& p, TargetInfo& t);
  void completionCheck();
  void completionAnimation();
  void comeAlive();
  void celebrate();

  // Buttons, panel, thumbnails, hint, clock, pointer hand (puzzle_controls.cpp).
  bool buttonTouch(const std::string& name, const engine::display::TouchEvent& e);
  void buttonAct(const std::string& name);
  void magicButton();
  void hintButton();
  bool hintPanelTouch(const engine::display::TouchEvent& e);
  [[nodiscard]] bool hintShowing() const;
  void thumbnail(int k);
  void raisePanel();
  void lowerPanel();
  void startClock();
  void stopClock();
  void startPointerHand();
  void stopPointerHand();
  void playSound(int entry, std::function<void()> onComplete = {});

  // Level change and home (puzzle_flow.cpp).
  void nextButton();
  void homeButton();

  app::App& m_app;
  OrbFn& m_orb;
  std::unique_ptr<PuzzleVisit> m_visit;
};

}  // namespace play
