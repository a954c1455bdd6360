// SPDX-License-Identifier: MIT
// Occlusion in damaged regions: what lies under an opaque upright image covering a region
// is not drawn there (nor is the region cleared), and the picture is still the one a full
// redraw gives; anything that lets the lower content show (see-through, turned, tinted
// translucent, too small) occludes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/factory.h"
#include "engine/display/group.h"
#include "tests/support/headless.h"

using namespace engine::display;
using engine::core::Bounds;
using engine::core::Color;
using testing_support::Headless;
using testing_support::TempDir;

namespace {

/// A full-screen node that counts how often it is drawn.
class Counting final : public Node {
 public:
  int draws = 0;
  [[nodiscard]] const char* typeName() const override { return "counting"; }
  [[nodiscard]] Bounds localContentBounds() const override { return Bounds{0, 0, 1024, 768}; }

 protected:
  void drawContent(engine::render::Canvas&, const DrawState&) override { ++draws; }
};

struct Scene {
  Headless h{512, 384};
  TempDir dir;
  Counting* under = nullptr;
  Node* back = nullptr;
  Node* mover = nullptr;
  Scene() {
    testing_support::writeSolidPng(dir.path / "back.png", 32, 24, 40, 90, 160);
    testing_support::writeSolidPng(dir.path / "piece.png", 40, 40, 250, 200, 30, 200);
    under = &h.root().add<Counting>();
    h->display().newRect(h.root(), 512, 384, 1024, 768, Color{1, 0, 0, 1});  // must never show
    auto& group = h.root().add<Group>();  // the covering image sits one level down
    back = &h->display().newImage(group, (dir.path / "back.png").string(), 512, 384, 1024, 768);
    mover = &h->display().newImage(h.root(), (dir.path / "piece.png").string(), 300, 300, 120, 120);
    mover->setRotation(30);
    h->renderNow();
  }
  /// Moves the piece one frame; true when the frame equals a full redraw of it.
  bool moveMatchesFullRedraw(double x) {
    mover->setPosition(x, 300);
    h.frames();
    engine::core::ImageData region, full;
    EXPECT_TRUE(h->renderer().readLastFrame(region));
    h->renderNow();
    EXPECT_TRUE(h->renderer().readLastFrame(full));
    return region.rgba == full.rgba;
  }
};

}  // namespace

TEST(Occlusion, NothingUnderAnOpaqueCoverIsDrawnAndThePictureIsTheSame) {
  Scene s;
  const int before = s.under->draws;
  EXPECT_TRUE(s.moveMatchesFullRedraw(340));
  EXPECT_TRUE(s.moveMatchesFullRedraw(420));
  EXPECT_EQ(s.under->draws, before + 2);  // the two full redraws only
}

TEST(Occlusion, CoversThatLetTheLowerContentShowOccludeNothing) {
  const std::pair<const char*, std::function<void(Node&)>> cases[] = {
      {"see-through", [](Node& n) { n.setAlpha(0.5); }},
      {"turned", [](Node& n) { n.setRotation(10); }},
      {"translucent tint", [](Node& n) { n.setTint(Color{1, 1, 1, 0.5f}); }},
      {"too small", [](Node& n) { n.setScale(0.2); }},
      {"added on top", [](Node& n) { n.setBlendMode(engine::render::BlendMode::Add); }},
  };
  for (const auto& [name, change] : cases) {
    Scene s;
    change(*s.back);
    s.h->renderNow();
    const int before = s.under->draws;
    EXPECT_TRUE(s.moveMatchesFullRedraw(360)) << name;
    EXPECT_EQ(s.under->draws, before + 2) << name;  // drawn in the region frame as well
  }
}
