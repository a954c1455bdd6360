// SPDX-License-Identifier: MIT
// "ui.screenshot": the layout of the gallery viewer. The photo large in the middle with its
// frame, the share button with its small panel (Facebook, e-mail), the frame button with the
// strip of twenty frames, and the home button.
#pragma once

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/scene/params.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "screens/screen_kit.h"

namespace screens {

class GalleryViewerUi {
 public:
  /// Builds into `parent` from the overlay's parameters `src`, `id` and `frame`. The photo
  /// shows only when `src` reads as a picture; otherwise a "photo not found" card stands in
  /// its place and `src()` stays empty.
  GalleryViewerUi(ScreenKit& kit, engine::display::Group& parent, const engine::scene::Params& params);

  /// Takes the large frame off the photo and puts frame `n` on (none unless 1..20).
  void setFrame(int n);
  /// The frame on the photo now (0: none).
  [[nodiscard]] int frame() const { return m_frame; }
  /// The photo's file name; empty when it is missing or unreadable.
  [[nodiscard]] const std::string& src() const { return m_src; }

  // The fields of the layout table.
  engine::display::Handle<engine::display::Rect> bg;
  engine::display::Handle<engine::display::Group> photoframe, framegrp;
  engine::display::Handle<engine::display::Image> photo, obj;
  engine::display::Handle<engine::display::Group> missingCard;  // instead of the photo
  engine::display::Handle<engine::display::Group> sharepanel;
  engine::display::Handle<engine::display::Image> fb, email, share_btn, frame_btn;
  /// The share and frame buttons with the share panel: they rise above the frame strip
  /// while it shows, so both stay in reach.
  engine::display::Handle<engine::display::Group> controls;
  engine::display::Handle<engine::display::Group> framepanel;
  engine::display::Handle<engine::display::Image> framebg;
  engine::display::Handle<engine::ui::ScrollView> frameScroll;
  std::vector<engine::display::Handle<engine::display::Image>> frameImagesTable;  // id = index + 1
  /// A sunny glow behind the strip's thumbnail of the frame on the photo (hidden for none).
  engine::display::NodeHandle frameSelected;
  engine::display::Handle<engine::ui::ImageButton> homebtn;

  /// The strip's centre (canvas y) when shown and when parked below the screen.
  static constexpr double y1 = 705, y2 = 840;
  static constexpr double kStripHeight = 126;
  static constexpr double kSharePanelClosed = 0.1;
  static constexpr double kPhotoW = 630, kPhotoH = 474;  // width x scaleX
  static constexpr double kFrameW = 907, kFrameH = 728;  // width x scaleX
  static constexpr double kThumbW = 129, kThumbH = 103;

 private:
  void buildPhoto(const engine::scene::Params& params);
  void buildMissingCard(engine::display::Group& parent);
  void buildControls(engine::display::Group& root);
  void buildStrip(engine::display::Group& root);

  ScreenKit& m_kit;
  std::string m_src;
  int m_frame = 0;
};

}  // namespace screens
