// SPDX-License-Identifier: MIT
// The parents page's layout ("ui.moreapp"): backdrop, home button, two promotion places
// and the bottom row of rating, contest and music buttons.
#pragma once

#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/ui/image_button.h"

namespace app {
class App;
}

namespace screens {

struct ParentsLayout {
  engine::display::Handle<engine::display::Image> background;
  engine::display::Handle<engine::ui::ImageButton> kwkhomebtn;
  engine::display::Handle<engine::ui::ImageButton> banner1, banner2;
  engine::display::Handle<engine::ui::ImageButton> rateapp, contest, musicon, musicoff;
  engine::display::Handle<engine::ui::ImageButton> printpuzzle;  // a level's sheet to print
  // Play settings: each switch shows the button that turns it the other way.
  engine::display::Handle<engine::ui::ImageButton> patternson, patternsoff, calmon, calmoff;
  engine::display::Handle<engine::ui::ImageButton> tapon, tapoff, nameson, namesoff;

  /// Every control that the page's touch handler serves, home button first.
  [[nodiscard]] std::vector<engine::display::Handle<engine::ui::ImageButton>> controls() const {
    return {kwkhomebtn, banner1, banner2, rateapp, contest, musicon, musicoff, printpuzzle, patternson, patternsoff,
            calmon, calmoff, tapon, tapoff, nameson, namesoff};
  }
};

/// Sizes of the page's pictures in points before `scaleX` (the home button is never widened).
inline constexpr double kPromoWidth = 458, kPromoHeight = 508;
inline constexpr double kRowButtonWidth = 247, kRowButtonHeight = 75;
inline constexpr double kHomeWidth = 86, kHomeHeight = 77;
/// The play settings' compact switches, two rows of two along the top edge.
inline constexpr double kSettingWidth = kRowButtonWidth, kSettingHeight = 42;

/// Builds the page into `view` (`createUI`); the music buttons show the record's `volume`.
ParentsLayout createParentsUI(app::App& app, engine::display::Group& view);

/// Shows exactly the music button that switches to the other state: off while `volume` is 1.
void showMusicButton(const ParentsLayout& ui, double volume);

/// Shows the patterned-pieces button that switches to the other state: off while on.
void showPatternsButton(const ParentsLayout& ui, bool on);
/// The same for calm mode, tap to place and spoken piece names.
void showCalmButton(const ParentsLayout& ui, bool on);
void showTapButton(const ParentsLayout& ui, bool on);
void showNamesButton(const ParentsLayout& ui, bool on);

}  // namespace screens
