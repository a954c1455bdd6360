// SPDX-License-Identifier: MIT
// The seven piece patterns (stripes, dots, checks, waves, zigzags, crosses, rings): a child
// who cannot tell the colours apart matches a piece to its outline by its pattern.
#pragma once

#include <cairo.h>

#include "play/model/level_layout.h"
#include "tools/artgen/level_draw.h"

namespace artgen {

inline constexpr int kPatternCount = 7;

/// Paints pattern `k` (1..7) inside `poly` (clipped, kept off the rim by `inset` user
/// units) in `ink` at `alpha`. The pattern's step is in user units, so it is the same on
/// every piece size and on both resolutions.
void drawPiecePattern(cairo_t* cr, const play::model::Polygon& poly, int k, Color ink, double alpha,
                      double inset);

/// The ink a pattern is drawn in over a piece of `color`: white on dark colours, plum on light.
Color patternInk(Color color);

}  // namespace artgen
