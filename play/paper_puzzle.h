// SPDX-License-Identifier: MIT
// A puzzle on paper: a two-page PDF of a level, page 1 the silhouette to fill, page 2 the
// seven pieces in the picture's colours with dashed lines to cut along. Both pages share one
// scale, so the cut pieces always cover the silhouette; the square piece is 5 cm whenever the
// silhouette fits the sheet at that size.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/photo_album.h"
#include "play/model/level_layout.h"

namespace play {

enum class Paper { A4, Letter };

/// A sheet in PDF points (1/72 inch), portrait.
struct PaperSize {
  double width = 0, height = 0;
};
PaperSize paperSize(Paper paper);

/// The desktop's paper: US Letter where the locale's territory uses it (the US, Canada,
/// Mexico, the Philippines and a few more), A4 everywhere else. The locale is the first
/// set of LC_ALL, LC_PAPER and LANG, as the C library reads it.
Paper paperForLocale(const engine::platform::EnvLookup& env);

/// PDF points per canvas point when the square piece (100 canvas points a side) is 5 cm.
inline constexpr double kTrueScale = 50.0 / 25.4 * 72.0 / 100.0;

struct PaperPuzzle {
  std::string pdf;         // the file's bytes
  double scale = 0;        // PDF points per canvas point on both pages; kTrueScale when it fits
  bool landscape = false;  // both pages turned, for a wide silhouette
};

/// Draws the two pages. Empty (with the reason in `error`) only when cairo fails.
std::optional<PaperPuzzle> paperPuzzlePdf(const model::LevelLayout& layout, Paper paper, std::string* error);

/// "Orvel puzzle - Sitting Puppy.pdf": the level's name with anything a file name must not
/// hold (path separators, control characters, a leading dot) left out.
std::string paperPuzzleFileName(const std::string& appName, const model::LevelLayout& layout);

}  // namespace play
