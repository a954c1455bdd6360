// SPDX-License-Identifier: MIT
// The level selection's grid and paging arithmetic: where tiles go, which gallery page or
// pack slide lies under a scroll offset, and where each page or slide rests.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/math.h"

namespace screens::geometry {

inline constexpr int kPhotosPerPage = 12;
inline constexpr int kPhotoColumns = 4;
inline constexpr double kPageHeight = 627;        // gheight: one gallery page, points
inline constexpr double kPhotoColumnStep = 250;   // x scaleX
inline constexpr double kPhotoColumnStart = 140;  // x scaleX, from the scroll view's left edge
inline constexpr double kPhotoRowStep = 208;
inline constexpr double kPhotoRowStart = 190;
inline constexpr double kSlideStep = 650;          // pack slides in the levels scroll view
inline constexpr double kPackBoundary12 = -349;    // 618 x 0.5 + 40
inline constexpr double kPackBoundary23 = -1007;   // 618 x 1.5 + 80

/// totGrp: pages needed for `photos` photos (0 for none).
int pageCount(std::size_t photos);
/// Scroll height of the gallery: totGrp x 627 + 200.
double galleryScrollHeight(int pages);
/// Centre of photo tile `index` (1-based) in the gallery's scroll content.
engine::core::Vec2 photoTilePosition(int index, double scaleX);
/// Page (1-based) holding photo `index`.
int pageOfPhoto(int index);
/// The gallery page under the content offset `y`, or none below the last page's bound.
std::optional<int> pageAt(double y, int pages);
/// Offset at which page `page` rests: -627 x (page - 1) + 5.
double pageRestY(int page);

/// The pack slide under the levels view's content offset `y` (1..3).
int packAt(double y);
/// Offset at which pack `pack` rests: 0, -652, -1304.
double packRestY(int pack);
/// Centre of level tile `local` (1..12) relative to its slide's centre.
engine::core::Vec2 levelTileOffset(int local, double scaleX);

/// The delete panel around its centre: its title reaches 60 points up, its buttons 64 down
/// and 82 to each side.
inline constexpr double kDeletePanelUp = 60, kDeletePanelDown = 64, kDeletePanelHalfWidth = 82;
/// How far from a photo tile's centre the delete panel stands.
inline constexpr double kDeletePanelRaise = 150;
/// Where the delete panel goes for the photo tile centred at `tile` (canvas points): 150
/// above it, or 150 below when above would reach over the title bar (whose lower edge is
/// `top`); kept wholly inside `visible` either way.
engine::core::Vec2 deletePanelPosition(engine::core::Vec2 tile, const engine::core::Bounds& visible, double top);

/// Finger speed (points per second) from which a lift counts as a flick.
inline constexpr double kFlickSpeed = 700;
/// Where a paged view settles when the finger lifts: on `found` (the page under the view),
/// except that a flick which has not yet carried the view off the page the drag `started`
/// on moves one page on in the flick's direction (velocity < 0: towards the end), within
/// 1..`count`.
int settlePage(int found, int started, double velocity, int count);

}  // namespace screens::geometry
