// SPDX-License-Identifier: MIT
// The twenty photo frames: their picture files, which numbers are frames, and the gallery
// entry that holds a photo's frame.
#pragma once

#include <string>
#include <vector>

#include "app/record.h"

namespace screens {

inline constexpr int kFrameCount = 20;

/// True for 1..20. Any other frame index (0, negative, too big, from a damaged or newer
/// save file) means "no frame" on screen and is left in the record as it is.
[[nodiscard]] constexpr bool isFrameNumber(int n) { return n >= 1 && n <= kFrameCount; }

/// The frame pictures: strip thumbnails (129 x 103), photo tiles and the viewer's frame.
/// Tiles and the viewer widen their frame by `scaleX`: from kWideFramesFrom on they take
/// the twin drawn for the 16:9 screen, so the frame's motifs never look stretched.
[[nodiscard]] std::string smallFrameFile(int n);
[[nodiscard]] std::string mediumFrameFile(int n, double scaleX = 1);
[[nodiscard]] std::string largeFrameFile(int n, double scaleX = 1);
/// Halfway (geometrically) between the 4:3 shape (1) and the 16:9 shape (4/3).
inline constexpr double kWideFramesFrom = 1.155;

/// The first entry of `gallery` for `file`, or null (a file may be listed twice: the first
/// entry is the one shown and changed).
[[nodiscard]] app::GalleryEntry* firstGalleryEntry(std::vector<app::GalleryEntry>& gallery, const std::string& file);

/// Stores frame `n` in the first entry of `file`; false (nothing changed) when `file` is
/// empty, has no entry, or `n` is not a frame number.
bool storeFrameChoice(std::vector<app::GalleryEntry>& gallery, const std::string& file, int n);

}  // namespace screens
