// SPDX-License-Identifier: MIT
// A level's target layout as authored in levelsnap/level{n}.json, and its loader.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "play/model/alive.h"
#include "play/model/piece_shape.h"

namespace play::model {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

/// Parses "#RRGGBB" (either letter case); empty for anything else.
std::optional<Rgb> parseHexColor(const std::string& text);

/// One piece of the silhouette. Angles in degrees, clockwise; (x, y) is the image centre
/// in canvas points.
struct Target {
  Shape shape = Shape::TriangleSmall;
  std::vector<int> rotate;  // every piece rotation the target accepts
  int rotation = 0;         // the angle the target is drawn at; one of `rotate`
  int position = 0;         // turn in the completion animation
  double x = 0.0;
  double y = 0.0;
};

/// The picture's colours, one per piece kind (both small and both big triangles share one).
/// Kept as the authored "#RRGGBB" texts so that validation can name a bad one.
struct PieceColors {
  std::string small;
  std::string square;
  std::string big;
  std::string medium;
  std::string parallelogram;

  /// The colour text for a shape.
  const std::string& of(Shape shape) const;
};

struct LevelLayout {
  std::string name;    // shown to grown-ups and in tools, e.g. "Sitting Puppy"
  std::string spoken;  // the hint narration, e.g. "A puppy!"
  PieceColors colors;
  std::array<Target, 7> targets;  // shape1 .. shape7
  std::optional<Alive> alive;     // how the finished picture moves, when it does
};

/// Reads a layout from JSON text. On a malformed file returns empty and, when `error` is
/// given, a sentence saying what is wrong. Only the form is checked; see validateLayout.
std::optional<LevelLayout> parseLayout(const std::string& text, std::string* error);

/// parseLayout on the contents of `file`; an unreadable file is an error too.
std::optional<LevelLayout> loadLayout(const std::filesystem::path& file, std::string* error);

/// The layout file of local level `level` (1..12) of pack `pack` (1..3), relative to the
/// assets root: "packs/pack2/levelsnap/level7.json".
std::filesystem::path layoutRelPath(int pack, int level);

}  // namespace play::model
