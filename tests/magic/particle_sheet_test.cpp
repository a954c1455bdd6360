// SPDX-License-Identifier: MIT
// A headless screenshot of every effect a few seconds in, over a puzzle background,
// gathered into one review sheet in the build folder (particle_effects_sheet.png).
#include <filesystem>

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/render/png.h"
#include "tests/magic/particle_fixture.h"

namespace {

using magic_test::ParticleFixture;

// Renders each of the twelve presets over the same background and shrinks the screenshots into one
// sheet, four across and three down, or 2048 by 1152 pixels. Effects run one after another and are
// cleared before the next starts, so each cell shows a single preset. The sheet is saved to the
// current directory.
TEST_F(ParticleFixture, ContactSheetOfEveryPreset) {
  auto& root = fx.engine().stage().root();
  auto bg = std::make_unique<engine::display::Image>(
      fx.engine().renderer().images().get("assets/packs/pack1/images/background/puzzlebg1.png"), 1024, 768);
  bg->setPosition(512, 384);
  // Index 0 puts the background behind the particle group, which is already on the stage.
  root.insertAt(0, std::move(bg));

  constexpr int kCols = 4, kCellW = 512, kCellH = 384;
  engine::core::ImageData sheet;
  sheet.width = kCols * kCellW;
  sheet.height = 3 * kCellH;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (int preset = 1; preset <= 12; ++preset) {
    SCOPED_TRACE(preset);
    effect->createparticle("", group, "Resource", preset);
    fx.wait(preset == 5 ? 6000 : 3000);
    engine::core::ImageData shot;
    ASSERT_TRUE(fx.engine().screenshot(shot));
    ASSERT_EQ(shot.width, 1024);
    effect->clearparticle(false);
    // Halved into its cell (2 x 2 pixels averaged).
    const int ox = (preset - 1) % kCols * kCellW, oy = (preset - 1) / kCols * kCellH;
    // Preset 6 lands at 512, 384. Its cell pixel x 10, y 20 averages shot columns 20 and 21 of
    // rows 40 and 41: k / 2 picks the row and k % 2 the column.
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int k = 0; k < 4; ++k)
            sum += shot.rgba[((static_cast<size_t>(2 * y + k / 2)) * shot.width + 2 * x + k % 2) * 4 + c];
          sheet.rgba[((static_cast<size_t>(oy + y)) * sheet.width + ox + x) * 4 + c] = static_cast<uint8_t>(sum / 4);
        }
  }
  const auto file = std::filesystem::current_path() / "particle_effects_sheet.png";
  std::string error;
  EXPECT_TRUE(engine::render::savePng(sheet, file.string(), &error)) << error;
}

}  // namespace
