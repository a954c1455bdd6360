// SPDX-License-Identifier: MIT
// The twenty decorative photo frames, one design drawn at the small, medium and large sizes.
#pragma once

#include <cairo.h>

namespace artgen::kit {

inline constexpr int kFrameCount = 20;

/// Draws frame n (1..20) filling w x h, with a transparent window for the photo in the
/// middle (70% x 65.5% of the frame, the photo's share at every size). The design follows
/// the picture's shape (a wider frame has longer bands, not wider motifs). `thumbnail`
/// fills the window with a pale sky so the frame reads on its own in the frame strip.
void drawPhotoFrame(cairo_t* cr, int n, double w, double h, bool thumbnail);

}  // namespace artgen::kit
