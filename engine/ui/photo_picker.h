// SPDX-License-Identifier: MIT
// The photo picker of a desktop, made for small hands: big thumbnails of the library's
// pictures, newest first, six to a page; a swipe turns the page, a tap picks, a cancel
// button leaves. Thumbnails come from a worker (the page on screen first) and are cached.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/platform/photo_loader.h"
#include "engine/ui/activity_indicator.h"
#include "engine/ui/ui_context.h"

namespace engine::ui {

struct PhotoPickerOptions {
  std::string cancelImage;  // the app's cancel button art
  double cancelWidth = 81, cancelHeight = 72;
  core::Color backdrop{0.18f, 0.14f, 0.32f, 1};
  int thumbPixels = 400;   // thumbnails fit this many pixels
  int photoPixels = 2048;  // the chosen photo fits this many pixels
};

class PhotoPicker {
 public:
  /// The chosen photo as an image node, or null when the child cancelled. It may destroy
  /// the picker.
  using Done = std::function<void(std::unique_ptr<display::Image>)>;
  static constexpr int kColumns = 3, kRows = 2, kPerPage = kColumns * kRows;
  static constexpr double kTileW = 290, kTileH = 215;

  PhotoPicker(UiContext ctx, platform::PhotoLoader& loader, std::vector<platform::LibraryPhoto> photos,
              PhotoPickerOptions options, Done done);
  ~PhotoPicker();
  PhotoPicker(const PhotoPicker&) = delete;
  PhotoPicker& operator=(const PhotoPicker&) = delete;

  [[nodiscard]] int page() const { return m_page; }
  [[nodiscard]] int pageCount() const;
  [[nodiscard]] size_t photoCount() const { return m_photos.size(); }
  /// Tile i's centre on the canvas (i counts over every page), for tests and scripts.
  [[nodiscard]] core::Vec2 tileCentre(int i) const;
  /// Whether tile i shows its thumbnail yet.
  [[nodiscard]] bool thumbnailShown(int i) const;
  [[nodiscard]] display::Handle<display::Group> layer() const { return m_layer; }

  void showPage(int p, bool animate = true);
  void pick(int i);
  void cancel();
  /// Takes the widget off the screen (and the camera off) without an answer; harmless twice.
  void dismiss();

 private:
  void build();
  void makeTile(size_t i);
  void requestPage(int p);
  bool onTouch(const display::TouchEvent& e);
  void finish(std::unique_ptr<display::Image> photo);

  UiContext m_ctx;
  platform::PhotoLoader& m_loader;
  std::vector<platform::LibraryPhoto> m_photos;
  PhotoPickerOptions m_opt;
  Done m_done;
  display::Handle<display::Group> m_layer, m_content, m_dots;
  std::vector<display::Handle<display::Group>> m_tiles;
  std::vector<bool> m_requested;
  std::unique_ptr<ActivityIndicator> m_busy;
  int m_page = 0;
  int m_touch = -1;
  double m_downX = 0, m_downY = 0, m_contentX0 = 0;
  bool m_picking = false;
  double m_pageW = 1024;
  core::Lifetime m_life;
};

}  // namespace engine::ui
