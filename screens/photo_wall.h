// SPDX-License-Identifier: MIT
// The photo tiles of the gallery panel, grouped by page. Only the pages in and next to the
// view are drawn and hold their photos; photos load a few per frame so that neither the
// screen's creation nor a scroll onto new pages ever waits for a pile of pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "screens/photo_thumbs.h"
#include "screens/screen_kit.h"

namespace screens {

/// One entry of `screenshots`.
struct PhotoTile {
  int id = 0;               // position in the list, 1-based
  std::string src;          // the photo's file name in the documents folder
  int frameIndex = 0;       // 0: no frame, else the medium frame shown over the photo
  std::uint64_t key = 0;    // stable identity (ids are renumbered)
  engine::display::Handle<engine::display::Group> group;  // "photo" + id
  engine::display::Handle<engine::display::Image> photo;  // while loaded
  engine::display::NodeHandle slot;                       // the paper shown until then
  engine::display::Handle<engine::display::Image> frame;
  engine::display::NodeHandle missingCard;  // instead of a photo that cannot be shown
  enum class Load { Waiting, Making, Loaded, Failed } load = Load::Waiting;  // Making: its thumbnail
};

class PhotoWall {
 public:
  /// Gets every touch on a tile's touch area with the tile's key; returns whether consumed.
  using TouchFn = std::function<bool(const engine::display::TouchEvent&, std::uint64_t key)>;

  PhotoWall(ScreenKit& kit, engine::display::Group& content, TouchFn onTouch);

  /// Appends a tile for `src` at the next place of the grid. A photo that is `missing` (or
  /// turns out unreadable) shows a small "photo not found" card, still framed and deletable.
  void add(const std::string& src, int frameIndex, bool missing = false);
  /// Removes the tile at `index` (0-based) from the list and the screen.
  void remove(size_t index);
  /// Puts every tile at its grid place by list position and renumbers the ids.
  void layout();
  /// Replaces the tile's medium frame (0: none).
  void setFrame(PhotoTile& tile, int frameIndex);

  /// Once a frame: pages near the content offset `y` are shown and filled, the others are
  /// hidden and give their photos back. Cheap when nothing changed.
  void step(double contentY);

  [[nodiscard]] std::vector<PhotoTile>& tiles() { return m_tiles; }
  [[nodiscard]] const std::vector<PhotoTile>& tiles() const { return m_tiles; }
  [[nodiscard]] PhotoTile* byKey(std::uint64_t key);
  /// Tiles with their photo on screen now (tests, benchmarks).
  [[nodiscard]] int loadedCount() const;
  /// Pages currently drawn.
  [[nodiscard]] std::vector<int> shownPages() const;

  static constexpr double kTouchW = 230, kTouchH = 185;
  static constexpr int kCachedLoadsPerFrame = 4;  // a small thumbnail decodes in ~0.4 ms

 private:
  engine::display::Group& pageGroup(int page);
  void place(PhotoTile& t, int index);
  void loadPhoto(PhotoTile& t, const std::string& file);
  void unloadPhoto(PhotoTile& t);
  void showMissing(PhotoTile& t);
  /// Fills waiting tiles of `page`; false once the frame's budget is spent.
  bool fill(int page, int& cachedBudget, bool& madeOne);

  ScreenKit& m_kit;
  engine::display::Handle<engine::display::Group> m_content;
  TouchFn m_onTouch;
  PhotoThumbs m_thumbs;
  std::vector<PhotoTile> m_tiles;
  std::vector<engine::display::Handle<engine::display::Group>> m_pages;  // index = page - 1
  std::uint64_t m_nextKey = 1;
  double m_lastY = 1e9;
  bool m_pending = true;  // tiles near the view still wait for their photo
};

}  // namespace screens
