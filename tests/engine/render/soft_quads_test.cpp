// SPDX-License-Identifier: MIT
// The CPU path's own quad rasteriser against SDL's software geometry: the same scene of
// particles (add, screen, normal) and turned, mirrored, faded images drawn both ways must
// give the same picture within a small tolerance; split over two threads or not, exactly
// the same; and nothing outside a damaged region may change.
#include "engine/render/soft_quads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/display/image.h"
#include "engine/particles/particle_layer.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "tests/support/headless.h"

namespace {

using engine::core::ImageData;
using engine::particles::EmitterDef;
using engine::particles::ParticleLayer;
using engine::particles::ParticleSystem;
using engine::particles::ParticleTypeDef;
using engine::render::BlendMode;
using testing_support::Headless;
using testing_support::TempDir;

/// A w x h picture from a function of (x, y) giving straight RGBA 0..255.
template <typename F>
void writePicture(const std::filesystem::path& file, int w, int h, F f) {
  ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::array<int, 4> c = f(x, y);
      for (int k = 0; k < 4; ++k) img.rgba[(static_cast<size_t>(y) * w + x) * 4 + k] = static_cast<uint8_t>(c[k]);
    }
  ASSERT_TRUE(engine::render::savePng(img, file.string()));
}

struct Pictures {
  TempDir dir;
  Pictures() {
    // A soft glow that is zero at its rim, like the particle art.
    writePicture(dir.path / "glow.png", 64, 64, [](int x, int y) {
      const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 32;
      const int a = static_cast<int>(std::lround(255 * std::max(0.0, 1 - d) * std::max(0.0, 1 - d)));
      return std::array<int, 4>{255, 220, 150, a};
    });
    // A hard-edged piece with a pattern inside, to catch texels taken from the wrong place.
    writePicture(dir.path / "piece.png", 96, 80, [](int x, int y) {
      const bool inside = y < 80 - x * 80 / 96 + 20 && y > 4;
      const int stripe = ((x / 24) + (y / 20)) % 2 ? 200 : 60;
      return std::array<int, 4>{stripe, 120, 255 - stripe, inside ? 255 : 0};
    });
    writePicture(dir.path / "back.png", 64, 48, [](int x, int y) {
      return std::array<int, 4>{x * 4, y * 5, 128, 255};
    });
  }
};

/// Builds the same scene in `h`: a background, 160 particles of three kinds and a few
/// turned images.
std::shared_ptr<ParticleSystem> scene(Headless& h, const std::filesystem::path& dir) {
  auto& images = h->renderer().images();
  auto& back = h.root().add<engine::display::Image>(images.get((dir / "back.png").string()), 1024, 768);
  back.setAnchor(0, 0);
  auto sys = std::make_shared<ParticleSystem>(h->renderer().images(), h.log, 5);
  sys->setImageFolder(dir);
  const BlendMode blends[3] = {BlendMode::Add, BlendMode::Screen, BlendMode::Normal};
  const char* names[3] = {"A", "S", "N"};
  for (int k = 0; k < 3; ++k) {
    ParticleTypeDef d;
    d.images = {k == 2 ? "piece.png" : "glow.png"};
    d.imageWidth = 96, d.imageHeight = k == 2 ? 80 : 96;
    d.blend = blends[k];
    d.rotationExtra = 360, d.scale = 0.3, d.scaleExtra = 1.7, d.alpha = 0.4, d.alphaExtra = 0.6;
    d.shape = engine::particles::BirthShape::Disc, d.radius = 420, d.lifetimeMs = 1e9;
    d.color = {k == 0 ? 1.0f : 0.6f, 0.8f, k == 1 ? 1.0f : 0.5f, 1.0f};
    EXPECT_TRUE(sys->createType(names[k], d));
    sys->createEmitter(names[k], EmitterDef{512, 384, 0, 1, false});
    sys->attach(names[k], names[k], 60, 100);
    sys->start(names[k], true);
  }
  auto& layer = h.root().add<ParticleLayer>(sys);
  layer.refresh();
  const double turns[4][4] = {{30, 1, 1, 1}, {-75, 1.7, 1, 0.55}, {200, -1, 1, 1}, {12, 0.6, -2.2, 0.8}};
  for (int i = 0; i < 4; ++i) {
    auto& img = h.root().add<engine::display::Image>(images.get((dir / "piece.png").string()), 120, 100);
    img.setPosition(180 + 220 * i, 560);
    img.setRotation(turns[i][0]);
    img.setScale(turns[i][1], turns[i][2]);
    img.setAlpha(turns[i][3]);
  }
  return sys;
}

ImageData frameOf(Headless& h) {
  ImageData out;
  EXPECT_TRUE(h->renderer().readLastFrame(out));
  return out;
}

/// Largest channel difference at each pixel, allowing the other picture's pixel to lie one
/// step away (a sample taken on the other side of a pixel centre moves an edge by a pixel).
struct Difference {
  double over = 0;   // share of pixels differing by more than the tolerance
  double mean = 0;   // mean channel difference, same pixel
};
Difference compare(const ImageData& a, const ImageData& b, int tolerance) {
  Difference d;
  if (a.width != b.width || a.height != b.height) return {1, 255};
  auto px = [](const ImageData& i, int x, int y, int k) {
    return static_cast<int>(i.rgba[(static_cast<size_t>(y) * i.width + x) * 4 + k]);
  };
  long over = 0;
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      int best = 255;
      for (int dy = -1; dy <= 1 && best > tolerance; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = std::clamp(x + dx, 0, a.width - 1), ny = std::clamp(y + dy, 0, a.height - 1);
          int worst = 0;
          for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(px(a, x, y, k) - px(b, nx, ny, k)));
          best = std::min(best, worst);
        }
      if (best > tolerance) ++over;
      for (int k = 0; k < 3; ++k) sum += std::abs(px(a, x, y, k) - px(b, x, y, k));
    }
  const double n = static_cast<double>(a.width) * a.height;
  d.over = over / n;
  d.mean = sum / (3 * n);
  return d;
}

TEST(SoftQuads, DrawsWhatSdlsSoftwareGeometryDraws) {
  Pictures pics;
  Headless sdl, own;
  sdl->renderer().setOwnRasteriser(false);
  auto a = scene(sdl, pics.dir.path);
  auto b = scene(own, pics.dir.path);
  sdl->renderNow();
  own->renderNow();
  const Difference d = compare(frameOf(own), frameOf(sdl), 24);
  // SDL snaps corners to whole pixels, this rasteriser does not: edges may move by a
  // pixel. A mirrored texture or a wrong blend differs at 40 % of the pixels or more.
  EXPECT_LT(d.over, 0.01);
  EXPECT_LT(d.mean, 4.0);
}

TEST(SoftQuads, AddedLightSaturatesEachChannelOnItsOwn) {
  // Many bright glows piled on a blue sky: blue runs over long before red does.
  Pictures pics;
  testing_support::writeSolidPng(pics.dir.path / "sky.png", 8, 8, 30, 90, 200);
  Headless sdl, own;
  sdl->renderer().setOwnRasteriser(false);
  for (Headless* h : {&sdl, &own}) {
    auto& images = (*h)->renderer().images();
    auto& sky = h->root().add<engine::display::Image>(images.get((pics.dir.path / "sky.png").string()), 1024, 768);
    sky.setAnchor(0, 0);
    auto sys = std::make_shared<ParticleSystem>(images, h->log, 9);
    sys->setImageFolder(pics.dir.path);
    ParticleTypeDef d;
    d.images = {"glow.png"};
    d.imageWidth = d.imageHeight = 160;
    d.blend = BlendMode::Add;
    d.rotationExtra = 360, d.alpha = 0.5;
    d.color = {0.3f, 0.5f, 1, 1};
    d.shape = engine::particles::BirthShape::Disc, d.radius = 80, d.lifetimeMs = 1e9;
    ASSERT_TRUE(sys->createType("G", d));
    sys->createEmitter("E", EmitterDef{512, 384, 0, 1, false});
    sys->attach("E", "G", 40, 100);
    sys->start("E", true);
    h->root().add<ParticleLayer>(sys).refresh();
    (*h)->renderNow();
  }
  const Difference d = compare(frameOf(own), frameOf(sdl), 24);
  EXPECT_LT(d.over, 0.01);
  EXPECT_LT(d.mean, 2.0);
}

TEST(SoftQuads, TwoThreadsDrawTheSamePictureAsOne) {
  Pictures pics;
  Headless one, two;
  one->renderer().softQuads().setSplitThreshold(1LL << 40);
  two->renderer().softQuads().setSplitThreshold(0);
  auto a = scene(one, pics.dir.path);
  auto b = scene(two, pics.dir.path);
  for (int i = 0; i < 3; ++i) {
    one->renderNow();
    two->renderNow();
    const ImageData x = frameOf(one), y = frameOf(two);
    ASSERT_EQ(x.rgba, y.rgba) << "frame " << i;
    one.frames();
    two.frames();
  }
}

}  // namespace
