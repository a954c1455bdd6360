// SPDX-License-Identifier: MIT
#include "tests/editors/editor_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "editors/editors.h"
#include "engine/runtime/script.h"
#include "engine/store/image_file.h"

namespace editors_testing {

// The editor scenes are registered before level 1 opens, so they are known to the app by the time
// a test leaves the puzzle scene for an editor.
EditorFixture::EditorFixture(int width, int height) : play_testing::PlayFixture({.width = width, .height = height}) {
  editors::registerScenes(app());
  open(1);
}

void EditorFixture::tapNode(engine::display::Node& node) {
  const auto c = node.contentBounds().center();
  f.tap(c.x, c.y);
  f.frames(2);
}

void EditorFixture::stroke(engine::core::Vec2 a, engine::core::Vec2 b, int steps) {
  f.down(a.x, a.y);
  // The moves are evenly spaced and the last one lands on b: from x 0 to x 60 in 6 steps they go
  // 10, 20 and so on to 60, where the finger then lifts.
  for (int i = 1; i <= steps; ++i) f.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
  f.up(b.x, b.y);
  f.frames();
}

std::set<std::string> EditorFixture::documentFiles() const {
  std::set<std::string> out;
  // The listing does not descend into subfolders, and the extension must match exactly, so a name
  // ending in .PNG is left out.
  for (const auto& e : std::filesystem::directory_iterator(f.documents()))
    if (e.is_regular_file() && e.path().extension() == ".png") out.insert(e.path().filename().string());
  return out;
}

void EditorFixture::script(const std::string& text) {
  std::istringstream in(text);
  std::string err;
  auto parsed = engine::runtime::parseScript(in, &err);
  // A failed ASSERT leaves only this helper, so the calling test carries on with its next line
  // after a script error.
  ASSERT_TRUE(parsed) << err;
  engine::runtime::ScriptRunner runner(f.engine());
  const auto result = runner.run(*parsed);
  ASSERT_TRUE(result.ok) << result.reason;
}

bool EditorFixture::waitFor(const std::function<bool()>& done) {
  // The condition is asked before each round and once more after the last. A thousand sleeps of 5
  // ms give background threads about five real seconds.
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    f.frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

namespace {
engine::core::ImageData solid(int w, int h, std::array<std::uint8_t, 3> rgb) {
  engine::core::ImageData img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      // In an 80 by 80 picture the square covers x and y from 31 to 49. Below 8 pixels the integer
      // division gives 0 and no square is drawn.
      const bool middle = std::abs(x - w / 2) < w / 8 && std::abs(y - h / 2) < h / 8;
      p[0] = middle ? 255 : rgb[0];
      p[1] = middle ? 255 : rgb[1];
      p[2] = middle ? 255 : rgb[2];
      p[3] = 255;
    }
  return img;
}
}  // namespace

std::filesystem::path EditorFixture::picture(const std::filesystem::path& file, int w, int h,
                                             std::array<std::uint8_t, 3> rgb) {
  std::filesystem::create_directories(file.parent_path());
  engine::store::saveImage(file, solid(w, h, rgb), engine::store::imageFormatFor(file));
  return file;
}

void EditorFixture::cameraShows(int w, int h, std::array<std::uint8_t, 3> rgb) {
  f.camera->setAvailable(true);
  f.camera->setFrame(solid(w, h, rgb));
}

}  // namespace editors_testing
