// SPDX-License-Identifier: MIT
// The gallery viewer's layout.
#include "screens/gallery_viewer_ui.h"

#include <cmath>

#include "app/app.h"
#include "screens/frame_record.h"
#include "screens/viewer_pictures.h"

namespace screens {

using engine::display::Group;
using engine::display::Image;

namespace {
constexpr double kButtonW = 80, kButtonH = 70;   // share and frame buttons, scaled by scaleX
constexpr double kCornerMargin = 14;             // from the screen's edges to a corner button
constexpr double kIconW = 80, kIconH = 70;       // Facebook and e-mail icons
constexpr double kPanelW = 70, kPanelH = 167;    // the share panel's background
constexpr double kEmailAbove = 55;               // e-mail icon above the Facebook icon
constexpr double kFbY = -60;                     // Facebook icon centre above the panel's foot
constexpr double kStripPitch = 1.2;              // thumbnails, in thumbnail widths
constexpr double kMissingTextY = 168;            // the card's words, below its picture
constexpr double kPhotoRim = 10;                 // white edge around an unframed photo
constexpr engine::core::Color kInk{0.20f, 0.22f, 0.36f, 1};
constexpr engine::core::Color kGlow{1.0f, 0.85f, 0.25f, 1};  // behind the chosen frame
const std::string kMissingText = "Photo not found";

// Swallows every touch and tap: nothing reaches what lies underneath.
void swallow(engine::display::Node& n) {
  n.addTouchListener([](const engine::display::TouchEvent&) { return true; });
  n.addTapListener([](const engine::display::TapEvent&) { return true; });
}
}  // namespace

GalleryViewerUi::GalleryViewerUi(ScreenKit& kit, Group& parent, const engine::scene::Params& params) : m_kit(kit) {
  auto& root = kit.f.newGroup(parent);
  root.setName("screenshot");
  root.setPosition(512, 384);
  auto& dim = kit.f.newRect(root, 0, 0, 1024 * kit.scaleX, 768, {0, 0, 0, 1});
  dim.setAlpha(0.8);
  dim.setName("bg");
  // The dimmed page belongs to the viewer: the gallery underneath hears none of its touches.
  dim.addTouchListener([](const engine::display::TouchEvent&) { return true; });
  bg = dim.handle<engine::display::Rect>();
  auto& pf = kit.f.newGroup(root);
  pf.setName("photoframe");
  photoframe = pf.handle<Group>();
  buildPhoto(params);
  auto& fg = kit.f.newGroup(pf);
  fg.setName("framegrp");
  framegrp = fg.handle<Group>();
  buildStrip(root);
  if (!m_src.empty()) setFrame(static_cast<int>(std::lround(params.getNumber("frame"))));
  buildControls(root);

  engine::ui::ImageButtonOptions home;
  home.id = "homebtn";
  home.defaultFile = "assets/shared/magic/other/bgcancel.png";
  home.width = 81;
  home.height = 72;
  home.x = kit.visible.xMax - 512 - 56;
  home.y = -384 + 50;
  auto& homeBtn = engine::ui::newImageButton(root, kit.ui, home);
  homeBtn.setName("homebtn");
  homebtn = homeBtn.handle<engine::ui::ImageButton>();
}

void GalleryViewerUi::buildPhoto(const engine::scene::Params& params) {
  Group& pf = *photoframe.get();
  const std::string src = params.getString("src");
  if (auto picture = loadGalleryPhoto(m_kit.app, src)) {
    m_src = src;
    // A white rim like a printed photo's; any frame covers it.
    m_kit.f.newRoundedRect(pf, 0, 0, kPhotoW * m_kit.scaleX + 2 * kPhotoRim, kPhotoH + 2 * kPhotoRim, kPhotoRim,
                           {1, 1, 1, 1})
        .setName("photorim");
    auto& img = pf.add<Image>(std::move(picture), kPhotoW * m_kit.scaleX, kPhotoH);
    // A photo is a capture of a screen of this shape; another shape is cropped, never squashed.
    img.setFit(engine::render::Fit::Cover);
    img.setName("photo");
    photo = img.handle<Image>();
    return;
  }
  m_kit.app.log().line("Gallery viewer: photo not found: " + src);
  buildMissingCard(pf);
}

void GalleryViewerUi::buildMissingCard(Group& parent) {
  auto& card = m_kit.f.newGroup(parent);
  card.setName("photomissing");
  wideImage(m_kit, card, m_kit.app._gbl.imgDir + "gallery/photo_missing.png", 0, 0, kPhotoW, kPhotoH)
      .setName("photomissingcard");
  engine::display::TextOptions o;
  o.text = kMissingText;
  o.y = kMissingTextY;
  o.font = m_kit.app.orvel().font;
  o.size = 44;
  o.width = kPhotoW - 60;
  o.align = engine::render::TextAlign::Center;
  o.color = kInk;
  m_kit.f.newText(card, o).setName("photomissingtext");
  missingCard = card.handle<Group>();
}

void GalleryViewerUi::setFrame(int n) {
  if (auto* old = obj.get()) old->removeSelf();
  obj = {};
  m_frame = 0;
  auto* glow = frameSelected.get();
  if (glow) glow->setVisible(false);
  Group* g = framegrp.get();
  if (!g || !isFrameNumber(n)) return;
  if (auto* thumb = frameImagesTable[static_cast<size_t>(n - 1)].get(); thumb && glow) {
    glow->setPosition(thumb->x(), thumb->y());
    glow->setVisible(true);
  }
  // The frame art is drawn for the widened photo: its window stays around the photo.
  auto& img = m_kit.f.newImage(*g, largeFrameFile(n, m_kit.scaleX), 0, 0, kFrameW * m_kit.scaleX, kFrameH);
  img.setName("obj");
  obj = img.handle<Image>();
  m_frame = n;
}

void GalleryViewerUi::buildStrip(Group& root) {
  const double sx = m_kit.scaleX;
  auto& panel = m_kit.f.newGroup(root);
  panel.setName("framepanel");
  panel.setY(y2 - 384);
  framepanel = panel.handle<Group>();
  auto& back = m_kit.f.newImage(panel, m_kit.app._gbl.imgDir + "gallery/framebg.png", 0, 0, 1024 * sx, kStripHeight);
  back.setFit(engine::render::Fit::Cover);
  back.setName("framebg");
  // The strip's own background is part of the strip: a tap there does not close it.
  swallow(back);
  framebg = back.handle<Image>();
  engine::ui::ScrollViewOptions o;
  o.width = 1024 * sx - 50;
  o.height = 120;
  o.left = -o.width / 2;
  o.top = -o.height / 2;
  o.verticalScroll = false;
  const double pitch = kThumbW * kStripPitch;
  o.scrollWidth = pitch * kFrameCount;
  auto& sv = engine::ui::newScrollView(panel, m_kit.ui, std::move(o));
  sv.setName("frameScroll");
  frameScroll = sv.handle<engine::ui::ScrollView>();
  auto& glow = m_kit.f.newRoundedRect(sv.content(), 0, 0, kThumbW + 12, kThumbH + 12, 16, kGlow);
  glow.setName("frameSelected");
  glow.setVisible(false);
  frameSelected = glow.handle();
  for (int n = 1; n <= kFrameCount; ++n) {
    auto& thumb = m_kit.f.newImage(sv.content(), smallFrameFile(n), pitch * (n - 0.5), 60, kThumbW, kThumbH);
    thumb.setName("frame" + std::to_string(n));
    frameImagesTable.push_back(thumb.handle<Image>());
  }
}

void GalleryViewerUi::buildControls(Group& root) {
  const double sx = m_kit.scaleX;
  auto& c = m_kit.f.newGroup(root);
  c.setName("controls");
  controls = c.handle<Group>();
  const double halfW = kButtonW * sx / 2, halfH = kButtonH * sx / 2;
  const double y = 384 - kCornerMargin - halfH;
  auto& share = m_kit.f.newImage(c, m_kit.app._gbl.imgDir + "gallery/share_btn.png",
                                 m_kit.visible.xMin - 512 + kCornerMargin + halfW, y, kButtonW, kButtonH);
  share.setScale(sx);
  share.setName("share_btn");
  share_btn = share.handle<Image>();
  auto& frameBtn = m_kit.f.newImage(c, m_kit.app._gbl.imgDir + "gallery/frame_btn.png",
                                    m_kit.visible.xMax - 512 - kCornerMargin - halfW, y, kButtonW, kButtonH);
  frameBtn.setScale(sx);
  frameBtn.setName("frame_btn");
  frame_btn = frameBtn.handle<Image>();
  if (m_src.empty()) {
    // Nothing to frame or share: the card and the home button are all there is.
    share.setVisible(false);
    frameBtn.setVisible(false);
  }

  // Its origin is its foot, on the share button's top edge: it grows upwards from there.
  auto& panel = m_kit.f.newGroup(c);
  panel.setName("sharepanel");
  panel.setPosition(share.x(), y - halfH);
  panel.setScale(kSharePanelClosed);
  panel.setVisible(false);  // a dot of a panel over the button would only puzzle the child
  sharepanel = panel.handle<Group>();
  auto& pbg = m_kit.f.newImage(panel, m_kit.app._gbl.imgDir + "gallery/share_panel.png", 0, -kPanelH / 2, kPanelW,
                               kPanelH);
  pbg.setName("share_panel");
  swallow(pbg);
  auto& fbIcon = m_kit.f.newImage(panel, m_kit.app._gbl.imgDir + "gallery/fb.png", 0, kFbY, kIconW, kIconH);
  fbIcon.setName("fb");
  fb = fbIcon.handle<Image>();
  auto& mail = m_kit.f.newImage(panel, m_kit.app._gbl.imgDir + "gallery/email.png", 0, kFbY - kEmailAbove, kIconW,
                                kIconH);
  mail.setName("email");
  email = mail.handle<Image>();
}

}  // namespace screens
