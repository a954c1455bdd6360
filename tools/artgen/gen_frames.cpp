// SPDX-License-Identifier: MIT
// Photo frames 1 to 20 in their three sizes: strip thumbnails, gallery tiles, the viewer.
// Tiles and the viewer widen the frame with the screen (x scaleX); each of their sizes has a
// twin drawn for the 16:9 screen in "wide/", so that neither shape shows stretched motifs.
#include <cmath>
#include <string>

#include "tools/artgen/photo_frames.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

namespace {

const std::string kFrames = "assets/shared/frame/";
constexpr double kWide = static_cast<double>(kWideW) / 1024;

void frames(Output& out, const std::string& folder, int w, int h, int first, int last, bool thumbnail) {
  for (int n = first; n <= last; ++n)
    out.png(kFrames + folder + "/" + std::to_string(n) + ".png", w, h,
            [=](cairo_t* cr, double ww, double hh) { kit::drawPhotoFrame(cr, n, ww, hh, thumbnail); });
}

// One frame size, in its 4:3 shape and its 16:9 twin.
void widened(Output& out, const std::string& size, int w, int h, int first, int last) {
  frames(out, size, w, h, first, last, false);
  frames(out, size + "/wide", static_cast<int>(std::lround(w * kWide)), h, first, last, false);
}

}  // namespace

void genFramesSmall(Output& out) { frames(out, "small", 129, 103, 1, kit::kFrameCount, true); }
void genFramesMedium(Output& out) { widened(out, "medium", 227, 182, 1, kit::kFrameCount); }
// The large set is the slowest family of all; two halves keep the pool busy.
void genFramesLargeA(Output& out) { widened(out, "large", 907, 728, 1, kit::kFrameCount / 2); }
void genFramesLargeB(Output& out) { widened(out, "large", 907, 728, kit::kFrameCount / 2 + 1, kit::kFrameCount); }

}  // namespace artgen
