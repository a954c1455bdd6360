// SPDX-License-Identifier: MIT
// The star-rating popup ("class.rate"): five stars, "No, Thanks." and "Rate Now!", and the
// answers that lead to the store page or to a feedback mail.
#pragma once

#include <array>
#include <functional>

#include "engine/core/lifetime.h"
#include "engine/display/events.h"
#include "engine/display/group.h"
#include "engine/display/image.h"

namespace app {
class App;
}

namespace social {

class TextButton;

class RatePopup {
 public:
  static constexpr int kStars = 5;
  static constexpr double kBoxWidth = 350, kBoxHeight = 250;  // points
  static constexpr double kStarSize = 35;                     // points, both images

  /// Builds the popup, hidden, on top of `parent` (the host scene's view); `create()`.
  RatePopup(app::App& app, engine::display::Group& parent);
  /// Takes the popup off the screen if it is still there.
  ~RatePopup();
  RatePopup(const RatePopup&) = delete;
  RatePopup& operator=(const RatePopup&) = delete;

  /// Makes the popup visible and brings it in front of everything in its parent.
  void show();
  /// Hides the popup and sends it behind everything in its parent.
  void hide();
  /// Removes the popup; afterwards show() does nothing.
  void clear();

  [[nodiscard]] bool isShowing() const;
  /// Stars 1..k are lit, k + 1..5 unlit; 0 none.
  [[nodiscard]] int litStars() const;
  [[nodiscard]] bool isLit(int id) const;
  [[nodiscard]] engine::display::Group* group() const { return m_group.get(); }

 private:
  void build(engine::display::Group& parent);
  void buildStars(engine::display::Group& box);
  void buildButtons(engine::display::Group& box);
  /// Lights stars 1..k and unlights the rest.
  void light(int k);
  /// The star whose cell holds the canvas point, 0 for none.
  [[nodiscard]] int starAt(double x, double y) const;
  bool onBoxTouch(const engine::display::TouchEvent& e);
  /// Runs an answer once the grown-up gate is passed (a cancel leaves the popup as it was).
  void answer(std::function<void()> action);
  void noThanks();
  void rateNow();

  app::App& m_app;
  engine::display::Handle<engine::display::Group> m_group, m_box;
  engine::display::NodeHandle m_backdrop, m_face;
  std::array<engine::display::Handle<engine::display::Image>, kStars> m_lit;
  int m_touchId = -1;  // finger rating on the stars, -1 when none
  engine::core::Lifetime m_lifetime;
};

}  // namespace social
