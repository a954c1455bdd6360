// SPDX-License-Identifier: MIT
#include "tests/editors/editor_fixture.h"

#include "editors/editors.h"

namespace editors_testing {

EditorFixture::EditorFixture() : play_testing::PlayFixture({.width = 400, .height = 300}) {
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
  for (int i = 1; i <= steps; ++i) f.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
  f.up(b.x, b.y);
  f.frames();
}

std::set<std::string> EditorFixture::documentFiles() const {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(f.documents()))
    if (e.is_regular_file() && e.path().extension() == ".png") out.insert(e.path().filename().string());
  return out;
}

}  // namespace editors_testing
