// SPDX-License-Identifier: MIT
// Numbers of the twelve effects. Wind, fireworks and bubbles keep their classic settings;
// the others are tuned by eye on the contact sheet so that each reads as what it is named.
#include "magic/particle_presets.h"

#include <array>

namespace magic {

using engine::particles::BirthShape;
using engine::particles::Facing;
using engine::particles::Heading;
using engine::particles::ParticleTypeDef;
using engine::render::BlendMode;

namespace {

// Builds the numbers of twelve effects once, on the first lookup, and hands out pointers into that
// table. Each builder starts a particle type from sprite(), or from a copy of another type, and
// sets only what differs, so a field left out keeps the default of ParticleTypeDef. The builder
// then returns a Preset whose emitters, types and attachments are joined by their name strings
// alone, so a rename has to be made on both sides. Nothing here draws or plays. The worked numbers
// below read speeds, fades, growth and colour changes as amounts per second, which is the reading
// the lifetimes fit.
ParticleTypeDef sprite(std::vector<std::string> images, double w, double h, BlendMode blend) {
  ParticleTypeDef d;
  d.images = std::move(images);
  d.imageWidth = w;
  d.imageHeight = h;
  d.blend = blend;
  return d;
}

// Moves red, green and blue by the same amount, so a negative change darkens evenly. Under
// additive blending a darker image adds less light, so there it works as a second way of fading
// out.
void grey(ParticleTypeDef& d, double change) { d.redChange = d.greenChange = d.blueChange = change; }

// The emitter sits on the right edge, halfway down, at (1024, 384) on a screen of plain width, and
// points to 270.
Preset wind() {
  ParticleTypeDef d = sprite({"particle1.png"}, 128, 128, BlendMode::Normal);
  d.speed = 300, d.speedExtra = 50, d.spread = 45;
  // The fade takes only 0.1 a second from 2.5 s on, about 0.25 by the end of the 5 s life. The
  // images go by leaving the screen instead: even at speed 300 a straight flight covers 1500
  // points in 5 s, more than the width of 1024.
  d.alpha = 1, d.alphaExtra = 1, d.fadeIn = 1, d.fadeOut = -0.1, d.fadeOutDelayMs = 2500;
  d.scale = 0.25, d.scaleExtra = 0.5, d.scaleIn = 0.25;
  d.rotationExtra = 15, d.rotationChange = 90;
  d.shape = BirthShape::Line, d.radius = 1, d.step = 1;
  d.lifetimeMs = 5000;
  return {1, {{"E1", 1, 0.5, 0, 0, 270, true, true}}, {{"Wind", d}}, {{"E1", "Wind", 2}}, "wind.mp3", "", "", {}};
}

// Two layers of flakes fall from the middle of the top edge, (512, 0), spread along a line.
Preset snow() {
  ParticleTypeDef big = sprite({"snow.png"}, 128, 128, BlendMode::Add);
  big.speed = 80, big.speedExtra = 60, big.spread = 40, big.weight = 0.02;
  big.wanderIntervalMs = 600, big.wanderAmount = 50;
  big.alpha = 0, big.fadeIn = 1.2;
  big.scale = 0.3, big.scaleExtra = 0.3, big.rotationExtra = 360, big.rotationChange = 35;
  big.shape = BirthShape::Line, big.radius = 80;
  big.lifetimeMs = 8000;
  // The copy has to come after the last setting of the big flakes: it takes over image, blending,
  // weight, wandering, fade-in, line and lifetime. A later change to the big flakes therefore
  // changes the small ones too, unless the field is set again below.
  ParticleTypeDef small = big;
  // The halved image size makes these flakes small although their scale is higher: 64 x 0.35 is
  // 22.4 points at the least, against 128 x 0.3, or 38.4, for the big ones.
  small.imageWidth = small.imageHeight = 64;
  small.speed = 60, small.speedExtra = 50, small.scale = 0.35, small.scaleExtra = 0.4, small.rotationChange = -50;
  // The 0.5 after each type adds half the screen width to its radius of 80, so on a width of 1024
  // the line has a radius of 80 + 512 = 592. The attachments name no duration and so run until the
  // effect is cleared.
  return {2,
          {{"E1", 0.5, 0, 0, 0, 180, true, true}},
          {{"BigSnow", big, 0.5}, {"SmallSnow", small, 0.5}},
          {{"E1", "SmallSnow", 15}, {"E1", "BigSnow", 5}},
          "wind.mp3", "", "", {}};
}

Preset lights() {
  ParticleTypeDef d = sprite({"light1.png", "light2.png", "light3.png"}, 128, 128, BlendMode::Add);
  d.speed = 20, d.speedExtra = 30, d.spread = 70, d.weight = -0.012;
  d.wanderIntervalMs = 400, d.wanderAmount = 60;
  // The fade ends just inside the lifetime: from 3500 ms a full alpha of 1 falls by 0.3 a second
  // and is used up after 3333 ms, at about 6.8 s of the 7 s. A longer delay or a weaker fade would
  // make the lights vanish abruptly, unless the lifetime grows with it.
  d.alpha = 0, d.fadeIn = 1.2, d.fadeOut = -0.3, d.fadeOutDelayMs = 3500;
  d.scale = 0.6, d.scaleExtra = 0.7, d.scaleIn = 0.06;
  d.shape = BirthShape::Circle, d.radius = 250;
  d.lifetimeMs = 7000;
  grey(d, -0.11);  // darkening as they age
  return {3, {{"E1", 0.5, 0.5, 0, 0, 0, true, true}}, {{"Lights", d}}, {{"E1", "Lights", 4}}, "beat.mp3", "", "", {}};
}

// One big splat and a spray of small ones burst open at the centre of the screen.
Preset splats() {
  ParticleTypeDef big = sprite({"splat_grey1.png"}, 128, 128, BlendMode::Normal);
  // Growth is so fast that the splat seems to hit the glass: from 0.05 it reaches the cap of 2.5
  // after (2.5 - 0.05) / 14, about 175 ms. Without the cap it would go on growing through its
  // whole life.
  big.scale = 0.05, big.scaleIn = 14, big.scaleMax = 2.5;
  big.rotationExtra = 360;
  // Splats come three times a second and each covers a lot of pixels: they fade after
  // 1.3 s, so that a frame stays cheap even on the software renderer.
  big.fadeOut = -1.1, big.fadeOutDelayMs = 1300;
  big.lifetimeMs = 2300;
  // The change is taken off every channel alike, on top of the colour: over 2.3 s it is about
  // 0.09, so a red of 0.75 ends near 0.66.
  grey(big, -0.04);
  ParticleTypeDef small = sprite({"splat_grey2.png"}, 128, 128, BlendMode::Normal);
  small.speed = 220, small.speedExtra = 260, small.speedChange = -6, small.spread = 360;
  small.scale = 0.05, small.scaleIn = 9, small.scaleMax = 1.5;
  small.rotationExtra = 360;
  small.fadeOut = -1.4, small.fadeOutDelayMs = 800;  // the drops dry first
  small.lifetimeMs = 1600;
  grey(small, -0.04);
  // The splats that fly before the first random colour are red, never bare grey.
  big.color = {0.75f, 0.2f, 0.15f, 1};
  // The colour belongs after the other settings only for reading; what counts is that both types
  // have one, since their images are grey.
  small.color = {1, 0.3f, 0.2f, 1};
  // The emitter starts at once but does not loop, so each further splat needs a new start of E1.
  // The sound names E1 as its emitter and is therefore heard with each of these starts.
  return {4,
          {{"E1", 0.5, 0.5, 0, 0, 0, false, true, 0.65}},
          {{"BigSplat", big}, {"SmallSplats", small}},
          {{"E1", "BigSplat", 1, kSplatsUntilCleared}, {"E1", "SmallSplats", 5, kSplatsUntilCleared}},
          "drop2.mp3", "E1", "", {}};
}

// A rocket goes up from EmLauncher, and three emitters hold one kind of explosion each. All four
// leave looping and startAtOnce false, so the data alone sets nothing off: every launch and every
// explosion needs a start from the effect's behaviour.
Preset fireworks() {
  // Shared base of the stars and the three explosions. The darkening of 0.39 a second brings even
  // a full channel to zero after about 2.6 s, well inside the 4 s of life, and black adds nothing
  // under additive blending.
  auto burst = [](std::vector<std::string> images, double w, double h) {
    ParticleTypeDef d = sprite(std::move(images), w, h, BlendMode::Add);
    d.alpha = 0, d.alphaExtra = 0.25, d.fadeIn = 2;
    d.lifetimeMs = 4000;
    grey(d, -0.39);
    return d;
  };
  ParticleTypeDef rocket = sprite({"fireworks_rocket.png"}, 16, 128, BlendMode::Add);
  rocket.speed = 100, rocket.speedExtra = 50, rocket.speedChange = -0.5, rocket.spread = 15;
  // Alpha rises by 2 a second and the fade waits until 750 ms, so the rocket is at its brightest
  // through the later part of its climb and dims only in the last quarter of its 1 s life.
  rocket.alpha = 0, rocket.alphaExtra = 0.25, rocket.fadeIn = 2, rocket.fadeOut = -3, rocket.fadeOutDelayMs = 750;
  rocket.scale = 0.01, rocket.scaleExtra = 0.25, rocket.scaleIn = 1.5;
  rocket.shape = BirthShape::Line;
  rocket.lifetimeMs = 1000;
  rocket.color = {1, 0.5f, 0, 1};
  rocket.turnWithEmitter = true, rocket.anchorY = 1;

  ParticleTypeDef stars = burst({"fireworks_stars.png"}, 128, 128);
  stars.speed = 10, stars.speedExtra = 20, stars.speedChange = -0.5, stars.spread = 360;
  stars.fadeOut = -0.3, stars.fadeOutDelayMs = 500;
  stars.scale = 0.45, stars.scaleExtra = 0.15, stars.scaleIn = 0.3;
  stars.weight = 0.008, stars.shape = BirthShape::Circle, stars.radius = 20, stars.rotationExtra = 360;

  // Adds to burst() what the three explosions share: flight away from the emitter, braking, and
  // birth on a circle in steps of 12. It holds burst by reference, which is sound only because
  // both lambdas stay inside this function.
  auto outward = [&](std::vector<std::string> images, double w, double h, double speed, double scaleIn, double weight,
                     double radius) {
    ParticleTypeDef d = burst(std::move(images), w, h);
    d.speed = speed, d.speedExtra = 65, d.speedChange = -1, d.heading = Heading::AwayFromEmitter;
    d.fadeOut = -0.85, d.fadeOutDelayMs = 500;
    d.scale = 0.01, d.scaleExtra = 0.2, d.scaleIn = scaleIn, d.weight = weight;
    d.shape = BirthShape::Circle, d.radius = radius, d.step = 12;
    return d;
  };
  ParticleTypeDef ex1 = outward({"fireworks_explosion.png"}, 64, 64, 65, 0.65, 0.06, 30);
  ParticleTypeDef ex2 = outward({"sparks1.png"}, 128, 128, 50, 0.5, 0.08, 5);
  ex2.anchorY = 0;
  ParticleTypeDef ex3 = outward({"fireworks_explosion2.png"}, 16, 64, 65, 0.85, 0, 30);
  // The narrow image, 16 by 64, is turned along its path, so that it reads as a streak flying
  // outward.
  ex3.facing = Facing::AlongPath, ex3.anchorY = 0;

  ParticleTypeDef smoke = sprite({"smoke3.png"}, 256, 256, BlendMode::Add);
  smoke.heading = Heading::None;
  smoke.alpha = 0, smoke.fadeIn = 1.5, smoke.fadeOut = -0.2, smoke.fadeOutDelayMs = 500;
  smoke.scale = 0.25, smoke.scaleExtra = 0.5, smoke.scaleIn = 0.05, smoke.weight = -0.01;
  smoke.shape = BirthShape::Circle, smoke.radius = 25, smoke.lifetimeMs = 6000;
  smoke.color = {0.78f, 0.72f, 0.68f, 1};
  // Smoke has no heading and lives for 6 s; with removeOutside off it is kept for that time even
  // where it lies beyond the edge of the screen.
  smoke.rotationExtra = 360, smoke.rotationChange = 10, smoke.removeOutside = false;

  const double once = 100;  // bursts: the duration only ends the start
  // Each explosion emitter fires its stars and its main burst together and its smoke 250 ms later.
  // The first and the third add a second wave at 250 ms as well, borrowed from each other's
  // neighbours: Explosion3 after Explosion1, and Explosion2 after Explosion3.
  return {5,
          {{"EmLauncher", 0.5, 0.85, 0, 0, 0},
           {"EmExplosion1", 0.5, 0.5, 0, 0, 180},
           {"EmExplosion2", 0.5, 0.5, 0, 0, 180},
           {"EmExplosion3", 0.5, 0.5, 0, 0, 180}},
          {{"Rocket", rocket, 0.3},
           {"StarsAndSmoke", stars},
           {"Explosion1", ex1},
           {"Explosion2", ex2},
           {"Explosion3", ex3},
           {"Smoke", smoke}},
          {{"EmLauncher", "Rocket", 1, once},
           {"EmExplosion1", "StarsAndSmoke", 3, once},
           {"EmExplosion1", "Explosion1", 30, once},
           {"EmExplosion1", "Explosion3", 30, once, 250},
           {"EmExplosion1", "Smoke", 3, once, 250},
           {"EmExplosion2", "StarsAndSmoke", 3, once},
           {"EmExplosion2", "Explosion2", 30, once},
           {"EmExplosion2", "Smoke", 3, once, 250},
           {"EmExplosion3", "StarsAndSmoke", 3, once},
           {"EmExplosion3", "Explosion3", 30, once},
           {"EmExplosion3", "Explosion2", 30, once, 250},
           {"EmExplosion3", "Smoke", 3, once, 250}},
          "fireworks_launch.mp3", "EmLauncher", "fireworks_explode.mp3", {}};
}

// Rings and sparkles have no heading: they appear scattered over a disc around the centre and only
// grow and fade where they are.
Preset pond() {
  ParticleTypeDef rings = sprite({"ring_pond.png"}, 128, 128, BlendMode::Add);
  rings.heading = Heading::None;
  // The ring is gone before its life ends: 900 ms plus 1 / 0.45 s, about 3.1 s of 3.5 s.
  rings.alpha = 0, rings.fadeIn = 1.6, rings.fadeOut = -0.45, rings.fadeOutDelayMs = 900;
  rings.scale = 0.25, rings.scaleExtra = 0.35, rings.scaleIn = 0.75;
  rings.shape = BirthShape::Disc, rings.radius = 400, rings.lifetimeMs = 3500;
  ParticleTypeDef sparkles = sprite({"sparkle.png"}, 32, 32, BlendMode::Add);
  sparkles.heading = Heading::None;
  sparkles.alpha = 0, sparkles.fadeIn = 3, sparkles.fadeOut = -1.1, sparkles.fadeOutDelayMs = 600;
  sparkles.scale = 0.5, sparkles.scaleExtra = 0.9, sparkles.scaleIn = 0.5;
  sparkles.rotationExtra = 90, sparkles.rotationChange = 70;
  sparkles.shape = BirthShape::Disc, sparkles.radius = 600, sparkles.lifetimeMs = 2000;
  // Both attachments last 5000 ms instead of running until the effect is cleared, so it is the
  // looping flag of the emitter that can carry the pond on beyond that.
  return {6,
          {{"E1", 0.5, 0.5, 0, 0, 180, true, true}},
          {{"Rings", rings}, {"Sparkles", sparkles}},
          {{"E1", "Rings", 3, 5000}, {"E1", "Sparkles", 5, 5000}},
          "pond.mp3", "", "", {}};
}

Preset bubbles() {
  ParticleTypeDef b = sprite({"bubble.png"}, 128, 128, BlendMode::Screen);
  // With no speed of its own a bubble is moved by its negative weight alone.
  b.speed = 0;
  // The cap leaves room for the largest bubble: born at up to 1.1, it gains 0.3 x 2.5 = 0.75 and
  // ends at 1.85, below 2.
  b.scale = 0.1, b.scaleExtra = 1, b.scaleIn = 0.3, b.scaleMax = 2;
  // Alpha reaches 1 after 500 ms, just when the second phase begins. That phase has a small
  // positive change, so the bubble stays visible until its life ends instead of fading, which is
  // what makes the end look like a pop.
  b.alpha = 0, b.fadeIn = 2, b.fadeOut = 0.01, b.fadeOutDelayMs = 500;
  // Bubbles that drift off the screen live out their time as well, since removeOutside is off.
  b.weight = -0.1, b.removeOutside = false;
  b.shape = BirthShape::Line, b.radius = 350, b.lifetimeMs = 2500;
  b.color = {0.82f, 0.82f, 1, 1};
  ParticleTypeDef s = sprite({"spark.png"}, 8, 32, BlendMode::Screen);
  s.speed = 350, s.speedChange = -2, s.heading = Heading::AwayFromEmitter;
  s.alpha = 0.75, s.fadeOut = -1, s.fadeOutDelayMs = 1;
  // The sparks shrink away before they fade: at 3 a second a scale of 0.5 to 1 is used up in 170
  // to 330 ms, while alpha 0.75 would need 750 ms.
  s.scale = 0.5, s.scaleExtra = 0.5, s.scaleOut = -3, s.scaleOutDelayMs = 1;
  s.facing = Facing::AlongPath, s.weight = 0.5;
  s.shape = BirthShape::Disc, s.radius = 50, s.lifetimeMs = 1000;
  s.color = {0.82f, 0.82f, 1, 1};
  // Only BubbleEmitter starts with the effect. SparkEmitter waits for a start from the behaviour,
  // and its place at the centre is just a first value.
  return {7,
          {{"BubbleEmitter", 0.5, 1, 0, 0, 0, true, true}, {"SparkEmitter", 0.5, 0.5, 0, 0, 0}},
          {{"Bubbles", b}, {"Sparks", s}},
          {{"BubbleEmitter", "Bubbles", 2}, {"SparkEmitter", "Sparks", 20, 100}},
          "", "", "", {"drop1.mp3", "drop2.mp3", "drop3.mp3"}};
}

Preset rain() {
  ParticleTypeDef near = sprite({"rain.png"}, 256, 256, BlendMode::Screen);
  // Even the slowest drop outlives its fall: 1150 x 1.5 s is 1725 points, against a screen height
  // of 768. Lower speeds need a longer lifetime, or the rain ends in mid-air.
  near.speed = 1150, near.speedExtra = 300, near.spread = 3, near.facing = Facing::AlongPath;
  near.alpha = 0.75, near.alphaExtra = 0.25;
  near.scale = 0.9, near.scaleExtra = 0.4;
  near.shape = BirthShape::Line, near.lifetimeMs = 1500;
  near.color = {0.8f, 0.88f, 1, 1};
  // Distant rain copies the image, narrow spread, direction along the path, line and tint of the
  // near rain, then becomes slower, paler and smaller. Its longer life makes up for the speed: 650
  // x 2.5 s is 1625 points.
  ParticleTypeDef far = near;
  far.speed = 650, far.speedExtra = 200, far.alpha = 0.4, far.alphaExtra = 0.25;
  far.scale = 0.5, far.scaleExtra = 0.2, far.lifetimeMs = 2500;
  ParticleTypeDef splash = sprite({"water_splat1.png"}, 64, 16, BlendMode::Normal);
  splash.heading = Heading::None, splash.anchorY = 1;
  // A splash is gone at about 470 ms, 120 plus 0.9 / 2.6 s, just inside its 500 ms.
  splash.alpha = 0.9, splash.fadeOut = -2.6, splash.fadeOutDelayMs = 120;
  splash.scale = 0.45, splash.scaleExtra = 0.7, splash.scaleIn = 1.8;
  splash.shape = BirthShape::Line, splash.lifetimeMs = 500;
  // E1 lies 30 points above the top edge, so drops are not seen appearing. The line of the drops
  // gets 0.85 x 1024 = 870.4 points of radius; the splashes use their own emitter near the bottom,
  // at 0.95 x 768 = 729.6.
  return {8,
          {{"E1", 0.25, 0, 0, -30, 170, true, true}, {"E2", 0.15, 0.95, 0, 0, 0, true, true}},
          {{"Rain", near, 0.85}, {"RainDistance", far, 0.85}, {"Splats", splash, 0.32}},
          {{"E1", "Rain", 15}, {"E1", "RainDistance", 10}, {"E2", "Splats", 25}},
          "rainy_street.mp3", "", "", {}};
}

// Stars and clouds drift out from the centre and turn slowly in opposite directions, at 6 and -4.
Preset stars() {
  ParticleTypeDef s = sprite({"stars1.png", "stars3.png"}, 256, 256, BlendMode::Add);
  s.speed = 35, s.speedExtra = 55, s.spread = 360;
  s.alpha = 0, s.fadeIn = 0.8, s.fadeOut = -0.35, s.fadeOutDelayMs = 3500;
  s.scale = 0.3, s.scaleExtra = 0.45, s.scaleIn = 0.05;
  s.turnWithEmitter = true, s.rotationChange = 6;
  s.lifetimeMs = 6500;
  ParticleTypeDef c = sprite({"starcloud.png"}, 256, 256, BlendMode::Add);
  c.speed = 18, c.speedExtra = 30, c.spread = 360;
  // The cloud takes 2 s to appear and fades from 3.5 s to about 6.8 s, inside its 7 s.
  c.alpha = 0, c.fadeIn = 0.5, c.fadeOut = -0.3, c.fadeOutDelayMs = 3500;
  c.scale = 0.5, c.scaleExtra = 0.5, c.scaleIn = 0.03;
  c.turnWithEmitter = true, c.rotationChange = -4;
  c.lifetimeMs = 7000;
  return {9,
          {{"E1", 0.5, 0.5, 0, 0, 0, true, true}},
          {{"Stars1", s}, {"Cloud", c}},
          {{"E1", "Stars1", 1}, {"E1", "Cloud", 1}},
          "music.mp3", "", "", {}};
}

// Dust and smoke are the largest images of all (256 points): their growth is kept modest
// so that a frame stays cheap on a machine without a GPU.
Preset helicopter() {
  ParticleTypeDef desert = sprite({"smoke3.png"}, 256, 256, BlendMode::Screen);
  desert.speed = 20, desert.speedExtra = 30, desert.spread = 30, desert.weight = -0.006;
  desert.alpha = 0, desert.fadeIn = 0.6, desert.fadeOut = -0.3, desert.fadeOutDelayMs = 2500;
  desert.scale = 0.5, desert.scaleExtra = 0.4, desert.scaleIn = 0.04;
  desert.rotationExtra = 360, desert.rotationChange = 12;
  // Images this large reach over the edge of the screen from an emitter at 95 % of its height;
  // with removeOutside off they are kept until they have faded.
  desert.shape = BirthShape::Line, desert.lifetimeMs = 6500, desert.removeOutside = false;
  desert.color = {0.86f, 0.74f, 0.55f, 1};
  ParticleTypeDef rotor = sprite({"smoke3.png"}, 256, 256, BlendMode::Screen);
  rotor.speed = 260, rotor.speedExtra = 160, rotor.spread = 160, rotor.speedChange = -0.9;
  rotor.alpha = 0.55, rotor.alphaExtra = 0.3, rotor.fadeOut = -0.5, rotor.fadeOutDelayMs = 300;
  rotor.scale = 0.2, rotor.scaleExtra = 0.25, rotor.scaleIn = 0.2;
  rotor.rotationExtra = 360, rotor.rotationChange = 60;
  rotor.shape = BirthShape::Disc, rotor.radius = 40, rotor.lifetimeMs = 1700;
  rotor.color = {0.82f, 0.7f, 0.52f, 1};
  // The star image serves as flying dirt: small, quickly turning and tinted brown. Its positive
  // weight pulls it down again, while the dust above has a negative weight or none set.
  ParticleTypeDef dirt = sprite({"stars1.png"}, 256, 256, BlendMode::Screen);
  dirt.speed = 300, dirt.speedExtra = 250, dirt.spread = 130, dirt.weight = 0.12;
  dirt.alpha = 0.9, dirt.fadeOut = -0.8, dirt.fadeOutDelayMs = 500;
  dirt.scale = 0.1, dirt.scaleExtra = 0.14;
  dirt.rotationExtra = 360, dirt.rotationChange = 180;
  dirt.shape = BirthShape::Disc, dirt.radius = 30, dirt.lifetimeMs = 1800;
  dirt.color = {0.66f, 0.5f, 0.32f, 1};
  // Both emitters share one place, (512, 729.6). Only the desert dust is spread across the screen,
  // by 0.55 of the width; rotor dust and dirt come from small discs.
  return {10,
          {{"E1", 0.5, 0.95, 0, 0, 0, true, true}, {"E3", 0.5, 0.95, 0, 0, 0, true, true}},
          {{"DesertDust", desert, 0.55}, {"RotorDust", rotor}, {"Dirt", dirt}},
          {{"E1", "DesertDust", 2}, {"E3", "RotorDust", 10}, {"E3", "Dirt", 15}},
          "helicopter.mp3", "", "", {}};
}

Preset fairyDust() {
  ParticleTypeDef dust = sprite({"colored_stars.png"}, 128, 128, BlendMode::Add);
  dust.speed = 60, dust.speedExtra = 90, dust.spread = 70, dust.weight = -0.01;
  dust.wanderIntervalMs = 300, dust.wanderAmount = 50;
  dust.alpha = 0, dust.fadeIn = 3, dust.fadeOut = -0.6, dust.fadeOutDelayMs = 1300;
  dust.scale = 0.2, dust.scaleExtra = 0.3, dust.rotationExtra = 360, dust.rotationChange = 90;
  dust.shape = BirthShape::Disc, dust.radius = 60, dust.lifetimeMs = 3500;
  ParticleTypeDef flash = sprite({"flare.png"}, 128, 128, BlendMode::Add);
  flash.heading = Heading::None;
  // Full after 250 ms, fading from 300 ms and gone at 800 ms, inside the 900 ms of life.
  flash.alpha = 0, flash.fadeIn = 4, flash.fadeOut = -2, flash.fadeOutDelayMs = 300;
  flash.scale = 1.5, flash.scaleExtra = 1, flash.rotationExtra = 360;
  flash.shape = BirthShape::Disc, flash.radius = 30, flash.lifetimeMs = 900, flash.removeOutside = false;
  flash.color = {0.45f, 1, 0.45f, 1};
  // The fireflies use the same flare image as the flash, but at 0.08 to 0.2 instead of 1.5 to 2.5:
  // 10 to 26 points across rather than 192 to 320.
  ParticleTypeDef flies = sprite({"flare.png"}, 128, 128, BlendMode::Add);
  flies.speed = 30, flies.speedExtra = 60, flies.spread = 110, flies.weight = -0.008;
  flies.wanderIntervalMs = 250, flies.wanderAmount = 90;
  flies.alpha = 0, flies.fadeIn = 2, flies.fadeOut = -0.5, flies.fadeOutDelayMs = 2200;
  flies.scale = 0.08, flies.scaleExtra = 0.12;
  flies.shape = BirthShape::Disc, flies.radius = 120, flies.lifetimeMs = 4500;
  flies.color = {0.85f, 1, 0.4f, 1};
  ParticleTypeDef smoke = sprite({"smoke3.png"}, 256, 256, BlendMode::Screen);
  smoke.speed = 20, smoke.speedExtra = 30, smoke.spread = 40, smoke.weight = -0.008;
  smoke.alpha = 0, smoke.fadeIn = 0.8, smoke.fadeOut = -0.45, smoke.fadeOutDelayMs = 1300;
  smoke.scale = 0.35, smoke.scaleExtra = 0.35, smoke.scaleIn = 0.08;
  smoke.rotationExtra = 360, smoke.rotationChange = 20;
  smoke.shape = BirthShape::Disc, smoke.radius = 50, smoke.lifetimeMs = 3500, smoke.removeOutside = false;
  smoke.color = {0.4f, 0.85f, 0.45f, 1};
  return {11,
          {{"E1", 0.5, 0.8, 0, 0, 0, true, true}},
          {{"FairyDust", dust}, {"Flash", flash}, {"Fireflies", flies}, {"Smoke", smoke}},
          {{"E1", "Smoke", 5}, {"E1", "FairyDust", 15}, {"E1", "Flash", 2}, {"E1", "Fireflies", 15}},
          "magic.mp3", "", "", {}};
}

// A single explosion at the bottom centre, made of five types that overlap in time.
Preset fireballs() {
  ParticleTypeDef slow = sprite({"fireball_medium.png"}, 128, 128, BlendMode::Add);
  slow.speed = 60, slow.speedExtra = 100, slow.spread = 360, slow.speedChange = -0.9;
  slow.alpha = 0.8, slow.alphaExtra = 0.2, slow.fadeOut = -0.9, slow.fadeOutDelayMs = 400;
  slow.scale = 0.4, slow.scaleExtra = 0.35, slow.scaleIn = 0.3;
  slow.rotationExtra = 360, slow.rotationChange = 40;
  slow.shape = BirthShape::Disc, slow.radius = 20, slow.lifetimeMs = 1500;
  // Only green and blue fall, so the fire turns redder as it ages: over 1.5 s green loses 0.45 and
  // blue 0.75, while red is left alone.
  slow.greenChange = -0.3, slow.blueChange = -0.5;
  ParticleTypeDef bright = sprite({"fireball_bright.png"}, 128, 128, BlendMode::Add);
  bright.speed = 130, bright.speedExtra = 130, bright.spread = 360, bright.speedChange = -1.2;
  bright.alpha = 1, bright.fadeOut = -1.5, bright.fadeOutDelayMs = 250;
  bright.scale = 0.3, bright.scaleExtra = 0.3, bright.scaleIn = 0.3;
  bright.rotationExtra = 360, bright.lifetimeMs = 1200;
  ParticleTypeDef flash = sprite({"flare.png"}, 128, 128, BlendMode::Add);
  flash.heading = Heading::None;
  // The flash starts at full strength and is over at about 410 ms, 80 plus 333, so it covers just
  // the first moment of the blast.
  flash.alpha = 1, flash.fadeOut = -3, flash.fadeOutDelayMs = 80;
  flash.scale = 1.4, flash.scaleExtra = 0.8, flash.rotationExtra = 360, flash.lifetimeMs = 450;
  flash.color = {1, 0.9f, 0.6f, 1};
  ParticleTypeDef smoke = sprite({"smoke1_light_dark.png"}, 128, 128, BlendMode::Normal);
  smoke.speed = 30, smoke.speedExtra = 50, smoke.spread = 360, smoke.speedChange = -0.5, smoke.weight = -0.015;
  smoke.alpha = 0, smoke.fadeIn = 2, smoke.fadeOut = -0.4, smoke.fadeOutDelayMs = 600;
  smoke.scale = 0.5, smoke.scaleExtra = 0.4, smoke.scaleIn = 0.25;
  smoke.rotationExtra = 360, smoke.rotationChange = 20;
  smoke.shape = BirthShape::Disc, smoke.radius = 30, smoke.lifetimeMs = 2500;
  ParticleTypeDef sparks = sprite({"sparks1.png"}, 128, 128, BlendMode::Screen);
  sparks.speed = 250, sparks.speedExtra = 250, sparks.spread = 360, sparks.speedChange = -1.5;
  sparks.facing = Facing::AlongPath, sparks.weight = 0.2;
  sparks.alpha = 1, sparks.fadeOut = -1.2, sparks.fadeOutDelayMs = 300;
  sparks.scale = 0.15, sparks.scaleExtra = 0.2, sparks.lifetimeMs = 1200;
  sparks.color = {1, 0.85f, 0.4f, 1};
  // E1 neither loops nor starts by itself; each start from the behaviour gives one blast with its
  // sound. Smoke is held back by 250 ms and so rises after the flash has begun to fade.
  return {12,
          {{"E1", 0.5, 1, 0, 0, 0}},
          {{"FireballSlow", slow},
           {"FireballBright", bright},
           {"ExplosionFlash", flash},
           {"ExplosionSmoke", smoke},
           {"ExplosionSparks", sparks}},
          {{"E1", "FireballSlow", 30, 400},
           {"E1", "FireballBright", 30, 400},
           {"E1", "ExplosionFlash", 50, 100},
           {"E1", "ExplosionSmoke", 10, 500, 250},
           {"E1", "ExplosionSparks", 200, 50}},
          "explosion.mp3", "E1", "", {}};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// pointer but do not own it.
const Preset* particlePreset(int number) {
  static const std::array<Preset, 12> kPresets = {wind(),  snow(),  lights(),     splats(),    fireworks(), pond(),
                                                  bubbles(), rain(), stars(), helicopter(), fairyDust(), fireballs()};
  // The order of the table is the numbering: 5 gives index 4, fireworks(). The check has to come
  // before the cast, since 0 - 1 would turn into a huge index, and its limit of 12 must change
  // together with the array.
  if (number < 1 || number > 12) return nullptr;
  return &kPresets[static_cast<size_t>(number - 1)];
}

// The path ends in a slash so that a file name can be appended directly; pack 2 and preset 5 give
// "assets/packs/pack2/magic/particle/particle5/". Neither number is checked.
std::string particleImageFolder(int pack, int preset) {
  return "assets/packs/pack" + std::to_string(pack) + "/magic/particle/particle" + std::to_string(preset) + "/";
}

// Sounds take no pack number: all packs share them.
std::string particleSoundFolder(int preset) {
  return "assets/shared/audio/particle/particle" + std::to_string(preset) + "/";
}

}  // namespace magic
