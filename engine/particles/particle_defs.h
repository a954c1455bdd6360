// SPDX-License-Identifier: MIT
// What emitters, particle types and attachments are made of: plain data, no behaviour.
// Units: points, milliseconds, degrees (0 up, 90 right, clockwise on screen), per-second rates.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/types.h"

namespace engine::particles {

/// Gravity in points per second squared for a weight of 1 (negative weights rise).
inline constexpr double kGravity = 2000;
/// Hard cap on live particles of one system: emission stops there, so no setting can
/// run the frame (or the memory) away.
inline constexpr std::size_t kMaxParticles = 12000;

/// Where a particle is born, relative to its emitter.
enum class BirthShape {
  Point,   // at the emitter
  Line,    // on a line through the emitter, across its direction, 2 x radius long
  Circle,  // on the circle of the radius
  Disc,    // anywhere inside the circle
};

/// The direction a particle moves in at birth.
enum class Heading {
  Emitter,          // the emitter's direction, spread around it
  AwayFromEmitter,  // outward from the emitter through the birth point
  TowardsEmitter,   // inward, through the birth point
  None,             // no own motion (weight alone moves it)
};

/// How the image is turned while the particle lives (on top of its own rotation).
enum class Facing {
  Free,             // start rotation plus rotation change only
  AlongPath,        // turned along its path of motion
  AwayFromEmitter,  // pointing away from where it was born's emitter
  TowardsEmitter,
};

struct ParticleTypeDef {
  std::vector<std::string> images;  // file names in the system's image folder; one at random per particle
  double imageWidth = 64, imageHeight = 64;  // points at scale 1
  double anchorY = 0.5;                      // vertical anchor of the image: 0 top edge, 1 bottom edge
  render::BlendMode blend = render::BlendMode::Normal;

  // Motion.
  double speed = 0, speedExtra = 0;  // points per second, plus a random value up to the extra
  double speedChange = 0;            // relative change per second: -0.5 loses half its speed a second
  double spread = 0;                 // degrees of random direction, centred on the heading
  Heading heading = Heading::Emitter;
  double weight = 0;                 // gravity factor (kGravity); negative rises
  double wanderIntervalMs = 0;       // every interval the direction turns at random...
  double wanderAmount = 0;           // ...by up to half this many degrees either way (0: off)

  // Rotation of the image.
  double rotation = 0, rotationExtra = 0;  // degrees at birth, plus a random value up to the extra
  double rotationChange = 0;               // degrees per second
  Facing facing = Facing::Free;
  bool turnWithEmitter = false;            // add the emitter's direction at birth

  // Opacity: rises by fadeIn a second (up to 1) until fadeOutDelayMs, then changes by fadeOut.
  double alpha = 1, alphaExtra = 0;
  double fadeIn = 0, fadeOut = 0, fadeOutDelayMs = 0;

  // Scale: grows by scaleIn a second (up to scaleMax when > 0) until scaleOutDelayMs, then
  // changes by scaleOut. The emitter's scale multiplies it.
  double scale = 1, scaleExtra = 0;
  double scaleIn = 0, scaleMax = 0, scaleOut = 0, scaleOutDelayMs = 0;

  // Birth.
  BirthShape shape = BirthShape::Point;
  double radius = 0;  // points
  double step = 0;    // > 0: births advance by this step (points on a line, degrees on a circle)

  double lifetimeMs = 1000;
  bool removeOutside = true;  // dies once wholly outside the screen

  core::Color color{1, 1, 1, 1};  // start colour (a unused), components 0..1
  double redChange = 0, greenChange = 0, blueChange = 0;  // per second
};

struct EmitterDef {
  double x = 0, y = 0;     // points, in the particle layer's coordinates
  double direction = 0;    // degrees
  double scale = 1;        // multiplies the size and the speed of its particles
  bool looping = false;    // starts again when every attachment's duration has run out
};

}  // namespace engine::particles
