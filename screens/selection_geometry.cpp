// SPDX-License-Identifier: MIT
// Grid and paging arithmetic of the level selection.
#include "screens/selection_geometry.h"

#include <algorithm>
#include <cmath>

namespace screens::geometry {

int pageCount(std::size_t photos) {
  return static_cast<int>((photos + kPhotosPerPage - 1) / kPhotosPerPage);
}

double galleryScrollHeight(int pages) { return pages * kPageHeight + 200; }

engine::core::Vec2 photoTilePosition(int index, double scaleX) {
  const int i = std::max(1, index) - 1;
  const int page = i / kPhotosPerPage, row = (i % kPhotosPerPage) / kPhotoColumns;
  // Rows are 208 apart within a page and every page starts one page height (627) further
  // down: three rows take 624, so counting rows straight through would let each page creep
  // 3 points up its page and, by page 40, the first row under the title bar.
  return {(kPhotoColumnStart + kPhotoColumnStep * (i % kPhotoColumns)) * scaleX,
          kPhotoRowStart + kPhotoRowStep * row + kPageHeight * page};
}

int pageOfPhoto(int index) { return (std::max(1, index) - 1) / kPhotosPerPage + 1; }

std::optional<int> pageAt(double y, int pages) {
  if (y > -kPageHeight * 0.5) return 1;
  for (int p = 2; p <= pages; ++p)
    if (y > -kPageHeight * (p - 0.5) && y < -kPageHeight * (p - 1.5)) return p;
  return std::nullopt;
}

double pageRestY(int page) { return -kPageHeight * (page - 1) + 5; }

int packAt(double y) {
  if (y > kPackBoundary12) return 1;
  if (y > kPackBoundary23) return 2;
  return 3;
}

double packRestY(int pack) {
  switch (std::clamp(pack, 1, 3)) {
    case 2: return -652;
    case 3: return -1304;
    default: return 0;
  }
}

engine::core::Vec2 levelTileOffset(int local, double scaleX) {
  const int i = std::clamp(local, 1, 12) - 1;
  return {(-340 + 228 * (i % 4)) * scaleX, -198.0 + 216 * (i / 4)};
}

int settlePage(int found, int started, double velocity, int count) {
  if (count < 1) return found;
  if (found == started && std::abs(velocity) >= kFlickSpeed)
    return std::clamp(started + (velocity < 0 ? 1 : -1), 1, count);
  return found;
}

engine::core::Vec2 deletePanelPosition(engine::core::Vec2 tile, const engine::core::Bounds& visible, double top) {
  constexpr double kMargin = 8;
  double y = tile.y - kDeletePanelRaise;
  if (y - kDeletePanelUp < top + kMargin) y = tile.y + kDeletePanelRaise;
  y = std::clamp(y, top + kMargin + kDeletePanelUp, visible.yMax - kMargin - kDeletePanelDown);
  const double x = std::clamp(tile.x, visible.xMin + kMargin + kDeletePanelHalfWidth,
                              visible.xMax - kMargin - kDeletePanelHalfWidth);
  return {x, y};
}

}  // namespace screens::geometry
