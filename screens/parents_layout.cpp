// SPDX-License-Identifier: MIT
// Places and sizes of the parents page's pictures, widened with scaleX where the art allows.
#include "screens/parents_layout.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "engine/display/factory.h"
#include "play/access_settings.h"

namespace screens {

namespace {

// The promotions stand on the upper part of the backdrop, the buttons on its light shelf
// (which starts at y 640 in the art).
constexpr double kPromoY = 350;
constexpr double kRowY = 704;
constexpr double kPromoGap = 32;  // between the two promotions, before scaleX
constexpr double kRowGap = 36;    // between the bottom-row buttons, before scaleX
constexpr double kCornerMargin = 12;

using engine::display::Handle;
using engine::ui::ImageButton;

Handle<ImageButton> button(app::App& app, engine::display::Group& view, const std::string& id,
                           const std::string& file, double x, double y, double w, double h, bool contain) {
  engine::ui::ImageButtonOptions o;
  o.id = id;
  o.defaultFile = file;
  o.overFile = file;  // the pressed picture is the same picture
  o.width = w;
  o.height = h;
  o.x = x;
  o.y = y;
  auto& b = engine::ui::newImageButton(view, engine::ui::uiContextOf(app.engine()), std::move(o));
  b.setName(id);
  if (contain) {
    // Art is drawn at the 4:3 size: a widened place shows it whole, never stretched.
    b.defaultImage().setFit(engine::render::Fit::Contain);
    b.overImage().setFit(engine::render::Fit::Contain);
  }
  return b.handle<ImageButton>();
}

}  // namespace

ParentsLayout createParentsUI(app::App& app, engine::display::Group& view) {
  auto& f = app.engine().display();
  const double s = app._gbl.scaleX;
  const auto vis = app.engine().stage().visible();
  const std::string dir = app._gbl.imgDir + "more/";
  ParentsLayout ui;

  auto& bg = f.newImage(view, dir + "moreapp_bg.png", 512, 384, 1024 * s, 768);
  bg.setFit(engine::render::Fit::Cover);
  bg.setName("background");
  ui.background = bg.handle<engine::display::Image>();

  const double promoDx = (kPromoGap / 2 + kPromoWidth / 2) * s;
  ui.banner1 = button(app, view, "banner1", dir + "more_blockspace1.png", 512 - promoDx, kPromoY, kPromoWidth * s,
                      kPromoHeight, true);
  ui.banner2 = button(app, view, "banner2", dir + "more_blockspace2.png", 512 + promoDx, kPromoY, kPromoWidth * s,
                      kPromoHeight, true);

  const double rowDx = (kRowButtonWidth + kRowGap) * s;
  const double rw = kRowButtonWidth * s, rh = kRowButtonHeight;
  ui.rateapp = button(app, view, "rateapp", dir + "more_rateapp.png", 512 - rowDx, kRowY, rw, rh, true);
  ui.contest = button(app, view, "contest", dir + "more_contest.png", 512, kRowY, rw, rh, true);
  ui.musicon = button(app, view, "musicon", dir + "more_onmusic.png", 512 + rowDx, kRowY, rw, rh, true);
  ui.musicoff = button(app, view, "musicoff", dir + "more_offmusic.png", 512 + rowDx, kRowY, rw, rh, true);

  // The bottom row is full at 4:3; the printing button takes the corner facing home, above
  // the promotions, where a child rarely taps.
  ui.printpuzzle = button(app, view, "printpuzzle", dir + "more_print.png",
                          vis.xMin + kCornerMargin + kRowButtonWidth / 2, vis.yMin + kCornerMargin + kRowButtonHeight / 2,
                          kRowButtonWidth, kRowButtonHeight, true);
  // The play settings sit along the top edge between printing and home, two rows of two
  // compact switches: each shows the button that turns it the other way.
  const double bandLeft = vis.xMin + kCornerMargin + kRowButtonWidth + kCornerMargin;
  const double bandRight = vis.xMax - kCornerMargin - kHomeWidth - kCornerMargin;
  const double colDx = std::min((bandRight - bandLeft) / 4, kSettingWidth / 2 + 6);
  const double colX[2] = {(bandLeft + bandRight) / 2 - colDx, (bandLeft + bandRight) / 2 + colDx};
  const double rowY[2] = {vis.yMin + 6 + kSettingHeight / 2, vis.yMin + 6 + kSettingHeight * 1.5 + 3};
  const auto setting = [&](const char* id, const char* file, int col, int row) {
    return button(app, view, id, dir + file, colX[col], rowY[row], kSettingWidth, kSettingHeight, true);
  };
  ui.patternson = setting("patternson", "more_patterns_on.png", 0, 0);
  ui.patternsoff = setting("patternsoff", "more_patterns_off.png", 0, 0);
  ui.calmon = setting("calmon", "more_calm_on.png", 1, 0);
  ui.calmoff = setting("calmoff", "more_calm_off.png", 1, 0);
  ui.tapon = setting("tapon", "more_tap_on.png", 0, 1);
  ui.tapoff = setting("tapoff", "more_tap_off.png", 0, 1);
  ui.nameson = setting("nameson", "more_names_on.png", 1, 1);
  ui.namesoff = setting("namesoff", "more_names_off.png", 1, 1);
  ui.kwkhomebtn = button(app, view, "kwkhomebtn", "assets/shared/magic/other/bgcancel.png",
                         vis.xMax - kCornerMargin - kHomeWidth / 2, vis.yMin + kCornerMargin + kHomeHeight / 2,
                         kHomeWidth, kHomeHeight, false);
  showMusicButton(ui, app.db().volume);
  const play::PlaySettings settings = play::playSettings(app.db());
  showPatternsButton(ui, settings.patternedPieces);
  showCalmButton(ui, settings.calmMode);
  showTapButton(ui, settings.tapToPlace);
  showNamesButton(ui, settings.spokenNames);
  return ui;
}

void showMusicButton(const ParentsLayout& ui, double volume) {
  const bool on = volume > 0;
  if (auto* b = ui.musicoff.get()) b->setVisible(on);
  if (auto* b = ui.musicon.get()) b->setVisible(!on);
}

namespace {
void showSwitch(const Handle<ImageButton>& onButton, const Handle<ImageButton>& offButton, bool on) {
  if (auto* b = offButton.get()) b->setVisible(on);
  if (auto* b = onButton.get()) b->setVisible(!on);
}
}  // namespace

void showPatternsButton(const ParentsLayout& ui, bool on) { showSwitch(ui.patternson, ui.patternsoff, on); }
void showCalmButton(const ParentsLayout& ui, bool on) { showSwitch(ui.calmon, ui.calmoff, on); }
void showTapButton(const ParentsLayout& ui, bool on) { showSwitch(ui.tapon, ui.tapoff, on); }
void showNamesButton(const ParentsLayout& ui, bool on) { showSwitch(ui.nameson, ui.namesoff, on); }

}  // namespace screens
