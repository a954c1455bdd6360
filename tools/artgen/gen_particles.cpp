// SPDX-License-Identifier: MIT
// Every image the twelve particle effects name, for one pack:
// assets/packs/pack{p}/magic/particle/particle{n}/<file>.
#include <algorithm>
#include <string>

#include "tools/artgen/particle_art.h"

namespace artgen {

namespace particle {

const PackTint& tintOf(int pack) {
  static const PackTint kTints[3] = {
      // Dogs: sunny yellows and oranges; a green leaf in the wind.
      {{hex(0xFFD23F), hex(0xFF8C42), hex(0xFFF0A8)},
       {pal::kSun, pal::kOrange, pal::kCoral, pal::kTeal, pal::kBlue},
       pal::kGrass, pal::kLeaf, 1, hex(0xBFE8FF)},
      // Cats: rose, lilac and peach; a pink petal in the wind.
      {{hex(0xFF8FB8), hex(0xC9B6F7), hex(0xFFD9C2)},
       {pal::kPink, pal::kLilac, pal::kBerry, pal::kSun, pal::kMint},
       hex(0xFFB3CF), pal::kBerry, 2, hex(0xE6D9FF)},
      // Farm: meadow greens and corn gold; a wisp of straw in the wind.
      {{hex(0xA6EB7A), hex(0xFFE066), hex(0x9BE3D8)},
       {pal::kGrass, pal::kSun, pal::kSkyTop, pal::kOrange, pal::kPink},
       hex(0xF2CF63), hex(0xC79A2E), 3, hex(0xC9F2E6)},
  };
  return kTints[std::clamp(pack, 1, 3) - 1];
}

}  // namespace particle

namespace {

using particle::PackTint;

void genPack(Output& out, int pack) {
  const PackTint& t = particle::tintOf(pack);
  const int seed = pack * 100;
  auto put = [&](int preset, const std::string& file, int w, int h, const DrawFn& fn) {
    out.png("assets/packs/pack" + std::to_string(pack) + "/magic/particle/particle" + std::to_string(preset) + "/" + file,
            w, h, fn);
  };
  namespace d = particle;
  const auto smoke = [seed](cairo_t* cr, double w, double h) {
    d::smokePuff(cr, w, h, seed + 3, pal::kWhite, hex(0xE4E4E4), 0.6);
  };
  const auto flare = [](cairo_t* cr, double w, double h) { d::flare(cr, w, h); };
  const auto sparks = [seed](cairo_t* cr, double w, double h) { d::sparkBurst(cr, w, h, seed + 5); };
  const auto stars1 = [seed](cairo_t* cr, double w, double h) { d::starField(cr, w, h, seed + 11, 26, 3); };

  put(1, "particle1.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::windWisp(cr, w, h, t, seed + 1); });
  put(2, "snow.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::snowflake(cr, w, h, seed + 2); });
  for (int i = 0; i < 3; ++i)
    put(3, "light" + std::to_string(i + 1) + ".png", 128, 128,
        [&, i](cairo_t* cr, double w, double h) { d::lightOrb(cr, w, h, t.lights[i], i); });
  put(4, "splat_grey1.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::paintSplat(cr, w, h, seed + 4); });
  put(4, "splat_grey2.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::paintDroplets(cr, w, h, seed + 6); });
  put(5, "fireworks_rocket.png", 16, 128, [](cairo_t* cr, double w, double h) { d::trail(cr, w, h, 0.18); });
  put(5, "fireworks_stars.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::glitter(cr, w, h, seed + 8, 9); });
  put(5, "fireworks_explosion.png", 64, 64, [](cairo_t* cr, double w, double h) { d::sparkDot(cr, w, h); });
  put(5, "sparks1.png", 128, 128, sparks);
  put(5, "fireworks_explosion2.png", 16, 64, [](cairo_t* cr, double w, double h) { d::trail(cr, w, h, 0.3); });
  put(5, "smoke3.png", 256, 256, smoke);
  put(6, "ring_pond.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::pondRing(cr, w, h, t.water); });
  put(6, "sparkle.png", 32, 32, [](cairo_t* cr, double w, double h) { d::twinkle(cr, w, h); });
  put(7, "bubble.png", 128, 128, [&](cairo_t* cr, double w, double h) { d::soapBubble(cr, w, h, t); });
  put(7, "spark.png", 8, 32, [](cairo_t* cr, double w, double h) { d::trail(cr, w, h, 0.3); });
  put(8, "rain.png", 256, 256, [&](cairo_t* cr, double w, double h) { d::rainStreaks(cr, w, h, seed + 9, t.water); });
  put(8, "water_splat1.png", 64, 16, [&](cairo_t* cr, double w, double h) { d::waterSplash(cr, w, h, t.water); });
  put(9, "stars1.png", 256, 256, stars1);
  put(9, "stars3.png", 256, 256, [&](cairo_t* cr, double w, double h) { d::starField(cr, w, h, seed + 13, 12, 6); });
  put(9, "starcloud.png", 256, 256, [&](cairo_t* cr, double w, double h) { d::starCloud(cr, w, h, seed + 15); });
  put(10, "smoke3.png", 256, 256, smoke);
  put(10, "stars1.png", 256, 256, stars1);
  put(11, "colored_stars.png", 128, 128,
      [&](cairo_t* cr, double w, double h) { d::colouredStars(cr, w, h, t, seed + 17); });
  put(11, "flare.png", 128, 128, flare);
  put(11, "smoke3.png", 256, 256, smoke);
  put(12, "fireball_medium.png", 128, 128,
      [&](cairo_t* cr, double w, double h) { d::fireball(cr, w, h, false, seed + 19); });
  put(12, "fireball_bright.png", 128, 128,
      [&](cairo_t* cr, double w, double h) { d::fireball(cr, w, h, true, seed + 21); });
  put(12, "flare.png", 128, 128, flare);
  put(12, "smoke1_light_dark.png", 128, 128, [&](cairo_t* cr, double w, double h) {
    d::smokePuff(cr, w, h, seed + 23, hex(0xF4F1EE), hex(0xA9A4A8), 0.75);
  });
  put(12, "sparks1.png", 128, 128, sparks);
}

}  // namespace

void genParticlesPack1(Output& out) { genPack(out, 1); }
void genParticlesPack2(Output& out) { genPack(out, 2); }
void genParticlesPack3(Output& out) { genPack(out, 3); }

}  // namespace artgen
