// SPDX-License-Identifier: MIT
// Damage regions: a frame repaints what changed (old and new place of every changed node)
// and nothing else, and a frame drawn that way is the same picture as a full redraw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include "engine/display/clip_group.h"
#include "engine/display/damage.h"
#include "engine/display/factory.h"
#include "tests/support/headless.h"

using namespace engine::display;
using engine::core::Bounds;
using engine::core::Color;
using testing_support::Headless;
using testing_support::TempDir;

namespace {

double area(const Bounds& b) { return b.empty() ? 0 : b.width() * b.height(); }

bool inside(const Bounds& inner, const Bounds& outer) {
  return inner.empty() || (inner.xMin >= outer.xMin - 1e-9 && inner.yMin >= outer.yMin - 1e-9 &&
                           inner.xMax <= outer.xMax + 1e-9 && inner.yMax <= outer.yMax + 1e-9);
}

/// Is every point of `b` in one of `rects`? Checked on a half-point grid.
bool covered(const std::vector<Bounds>& rects, const Bounds& b) {
  if (b.empty()) return true;
  for (double y = b.yMin; y <= b.yMax; y += 0.5)
    for (double x = b.xMin; x <= b.xMax; x += 0.5) {
      bool hit = false;
      for (const Bounds& r : rects) hit = hit || r.contains({x, y});
      if (!hit) return false;
    }
  return true;
}

struct Case {
  using Build = std::function<Node&(Headless&, const TempDir&)>;
  using Change = std::function<void(Node&)>;
  Case(const char* n, Build b, Change c, bool g = false, std::optional<Bounds> bb = {}, std::optional<Bounds> ab = {})
      : name(n), build(std::move(b)), change(std::move(c)), gone(g), before(bb), after(ab) {}
  const char* name;
  Build build;  // builds the scene; returns the node whose change is damage
  Change change;
  bool gone;                            // the node draws nothing afterwards
  std::optional<Bounds> before, after;  // where bounds are not the node's contentBounds
};

}  // namespace

TEST(Damage, RegionIsTheUnionOfOldAndNewBounds) {
  auto rect = [](Headless& h, const TempDir&) -> Node& {
    h->display().newRect(h.root(), 512, 384, 1024, 768, Color{0.2f, 0.3f, 0.4f, 1});  // never damaged
    return h->display().newRect(h.root(), 300, 250, 120, 80, Color{1, 0, 0, 1});
  };
  const Case cases[] = {
      {"move a little", rect, [](Node& n) { n.translate(30, 20); }},
      {"move far", rect, [](Node& n) { n.setPosition(800, 600); }},
      {"scale", rect, [](Node& n) { n.setScale(1.6, 0.7); }},
      {"rotate", rect, [](Node& n) { n.setRotation(35); }},
      {"hide", rect, [](Node& n) { n.setVisible(false); }, true},
      {"remove", rect, [](Node& n) { n.removeSelf(); }, true},
      {"alpha", rect, [](Node& n) { n.setAlpha(0.4); }},
      {"tint", rect, [](Node& n) { n.setTint(Color{0, 1, 0, 1}); }},
      {"text changes", [](Headless& h, const TempDir&) -> Node& { return h->display().newText(h.root(), {"cat", 400, 300, "", 30}); },
       [](Node& n) { static_cast<Text&>(n).setText("a long word"); }},
      {"node under a moved one",
       [](Headless& h, const TempDir&) -> Node& {
         h->display().newRect(h.root(), 500, 400, 600, 400, Color{0, 0, 1, 1});  // under: not damage
         return h->display().newCircle(h.root(), 450, 350, 40, Color{1, 1, 0, 1});
       },
       [](Node& n) { n.translate(-25, 10); }},
      {"group with children moves",
       [](Headless& h, const TempDir&) -> Node& {
         auto& g = h->display().newGroup(h.root());
         h->display().newRect(g, 100, 100, 50, 50);
         h->display().newRect(g, 220, 160, 60, 30);
         return g;
       },
       [](Node& n) { n.translate(40, 40); }},
      {"to front over its sibling",
       [](Headless& h, const TempDir&) -> Node& {
         auto& n = h->display().newRect(h.root(), 300, 300, 100, 100, Color{1, 0, 0, 1});
         h->display().newRect(h.root(), 340, 340, 100, 100, Color{0, 1, 0, 1});
         return n;
       },
       [](Node& n) { n.toFront(); }},
      {"mask moves",
       [](Headless& h, const TempDir& dir) -> Node& {
         testing_support::writeSolidPng(dir.path / "red.png", 200, 200, 255, 0, 0);
         testing_support::writeCircleMaskPng(dir.path / "mask.png", 100, 100, 40);
         auto& img = h->display().newImage(h.root(), (dir.path / "red.png").string(), 300, 300, 200, 200);
         img.setMask(h->display().image((dir.path / "mask.png").string()), 100, 100);
         return img;
       },
       [](Node& n) { n.setMaskX(40); }, false, Bounds{250, 250, 350, 350}, Bounds{290, 250, 390, 350}},
      {"child moves inside a clip",
       [](Headless& h, const TempDir&) -> Node& {
         auto& clip = h.root().add<ClipGroup>(200, 100);
         clip.setPosition(100, 100);
         return h->display().newRect(clip, 100, 50, 300, 40);  // wider than the clip
       },
       [](Node& n) { n.translate(0, 20); }, false, Bounds{100, 130, 300, 170}, Bounds{100, 150, 300, 190}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Headless h;
    Node& n = c.build(h, dir);
    h.frames();
    const Bounds before = c.before.value_or(n.contentBounds());
    c.change(n);
    const Bounds after = c.gone ? Bounds{} : c.after.value_or(n.contentBounds());
    const auto d = h->stage().takeDamage();
    ASSERT_FALSE(d.full);
    ASSERT_FALSE(d.rects.empty());
    // Everything that was or is the node's is repainted...
    EXPECT_TRUE(covered(d.rects, before));
    EXPECT_TRUE(covered(d.rects, after));
    // ...and nothing beyond the box of both (plus the antialiased rim of a turned edge).
    Bounds both = before;
    both.merge(after);
    double total = 0;
    for (const Bounds& r : d.rects) {
      EXPECT_TRUE(inside(r, both.grown(2.5))) << r.xMin << "," << r.yMin << " " << r.xMax << "," << r.yMax;
      total += area(r);
    }
    if (area(both) > 3 * (area(before) + area(after))) {
      EXPECT_LT(total, 1.5 * (area(before) + area(after))) << "two far boxes stay two boxes";
    }
    // Taken once: the next frame has nothing left to repaint.
    EXPECT_TRUE(h->stage().takeDamage().rects.empty());
  }
}

TEST(Damage, StillScreenDrawsNothingAndAChangeDrawsOnlyItsRegion) {
  Headless h(1366, 768);
  auto& f = h->display();
  f.newRect(h.root(), 512, 384, 1024 * h->scaleX(), 768, Color{0, 0, 1, 1});
  auto& piece = f.newRect(h.root(), 200, 200, 100, 100, Color{1, 0, 0, 1});
  h.frames();
  EXPECT_EQ(h->renderer().lastPixels(), 1366LL * 768) << "the first frame paints everything";
  const int frames = h->framesRendered();
  h.frames(20);
  EXPECT_EQ(h->framesRendered(), frames) << "a still screen draws nothing";
  EXPECT_TRUE(h->stage().takeDamage().rects.empty());
  piece.translate(5, 0);
  h.frames();
  EXPECT_EQ(h->framesRendered(), frames + 1);
  EXPECT_LT(h->renderer().lastPixels(), 115 * 110) << "one small region, not the screen";
  EXPECT_EQ(h.pixel(171 + 152, 200)[2], 255) << "the old place shows the backdrop again";
  EXPECT_EQ(h.pixel(171 + 250, 200)[0], 255);
  // A change of size (a resize, a lost window) repaints the whole output, strips included.
  h->stage().invalidateAll();
  h.frames();
  EXPECT_EQ(h->renderer().lastPixels(), 1366LL * 768);
}

namespace {

/// A scene of many kinds of node, changed at random with the same seed in two engines.
class RandomScene {
 public:
  RandomScene(Headless& h, const TempDir& dir, unsigned seed) : m_h(h), m_rng(seed) {
    auto& f = h->display();
    f.newRect(h.root(), 512, 384, 1024 * h->scaleX(), 768, Color{0.9f, 0.85f, 0.7f, 1});
    testing_support::writeSolidPng(dir.path / "tile.png", 64, 48, 30, 140, 200, 200);
    testing_support::writeCircleMaskPng(dir.path / "mask.png", 80, 80, 30);
    auto& clip = h.root().add<ClipGroup>(300, 200);
    clip.setPosition(600, 400);
    m_groups = {h.root().handle<Group>(), f.newGroup(h.root()).handle<Group>(), clip.handle<Group>()};
    for (int i = 0; i < 30; ++i) addNode(dir);
  }

  void step(const TempDir& dir) {
    std::erase_if(m_nodes, [](const NodeHandle& n) { return !n; });
    if (m_nodes.empty()) addNode(dir);
    Node& n = *m_nodes[pick(m_nodes.size())].get();
    switch (pick(12)) {
      case 0: n.setPosition(coord(1100) - 40, coord(800)); break;
      case 1: n.translate(coord(40) - 20, coord(40) - 20); break;
      case 2: n.setRotation(coord(360)); break;
      case 3: n.setScale(0.5 + coord(1.5), 0.5 + coord(1.5)); break;
      case 4: n.setAlpha(coord(1)); break;
      case 5: n.setVisible(!n.isVisible()); break;
      case 6: n.toFront(); break;
      case 7: n.toBack(); break;
      case 8: n.removeSelf(); break;
      case 9: addNode(dir); break;
      case 10:
        if (n.hasMask()) n.setMaskX(coord(40) - 20);
        else n.setTint(Color{static_cast<float>(coord(1)), 1, static_cast<float>(coord(1)), 1});
        break;
      default: m_groups[1]->translate(coord(30) - 15, coord(30) - 15); break;
    }
  }

 private:
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
  double coord(double max) { return std::uniform_real_distribution<double>(0, max)(m_rng); }

  void addNode(const TempDir& dir) {
    auto& f = m_h->display();
    Group& g = *m_groups[pick(m_groups.size())].get();
    const double x = coord(1000), y = coord(740);
    const Color c{static_cast<float>(coord(1)), static_cast<float>(coord(1)), static_cast<float>(coord(1)),
                  static_cast<float>(0.3 + coord(0.7))};
    Node* n = nullptr;
    switch (pick(5)) {
      case 0: n = &f.newRect(g, x, y, 20 + coord(150), 20 + coord(100), c); break;
      case 1: n = &f.newRoundedRect(g, x, y, 30 + coord(100), 30 + coord(80), 8, c); break;
      case 2: n = &f.newCircle(g, x, y, 5 + coord(50), c); break;
      case 3: n = &f.newText(g, {"tangram", x, y, "", 18 + coord(20), 0, {}, c}); break;
      default: {
        auto& img = f.newImage(g, (dir.path / "tile.png").string(), x, y);
        if (pick(2) == 0) img.setMask(f.image((dir.path / "mask.png").string()), 80, 80);
        n = &img;
        break;
      }
    }
    m_nodes.push_back(n->handle());
  }

  Headless& m_h;
  std::mt19937 m_rng;
  std::vector<Handle<Group>> m_groups;
  std::vector<NodeHandle> m_nodes;
};

engine::core::ImageData lastFrame(Headless& h) {
  engine::core::ImageData img;
  EXPECT_TRUE(h->renderer().readLastFrame(img));
  return img;
}

}  // namespace

TEST(Damage, FramesDrawnByRegionEqualFullRedrawsAfterManyRandomChanges) {
  TempDir dir;
  Headless partial(683, 384), full(683, 384);  // 16:9 at half scale: strips and scaled copies
  RandomScene a(partial, dir, 24), b(full, dir, 24);
  partial.frames();
  full.frames();
  long long drawn = 0;
  for (int i = 0; i < 100; ++i) {
    const int changes = 1 + i % 3;
    for (int k = 0; k < changes; ++k) {
      a.step(dir);
      b.step(dir);
    }
    partial.frames();
    full->renderNow();
    drawn += partial->renderer().lastPixels();
    const auto pa = lastFrame(partial), pb = lastFrame(full);
    ASSERT_EQ(pa.rgba.size(), pb.rgba.size());
    // SDL's software blitter rounds a scaled copy's source rectangle to the clip, so a
    // scaled text or image cut by a region edge may sample a fraction of a pixel apart:
    // antialiased rims differ a little. Anything left stale or missing differs a lot.
    size_t bad = pa.rgba.size();
    if (pa.rgba != pb.rgba)  // most frames match exactly: one fast comparison
      for (size_t p = 0; p < pa.rgba.size() && bad == pa.rgba.size(); ++p)
        if (std::abs(pa.rgba[p] - pb.rgba[p]) > 40) bad = p;
    ASSERT_EQ(bad, pa.rgba.size()) << "step " << i << ": pixel (" << (bad / 4) % 683 << ", " << (bad / 4) / 683
                                   << ") differs from a full redraw";
  }
  EXPECT_LT(drawn, 100LL * 683 * 384 / 2) << "regions, not whole screens";
}
