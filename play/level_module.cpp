// SPDX-License-Identifier: MIT
#include "play/level_module.h"

#include "app/app.h"
#include "play/access_settings.h"
#include "play/level_catalogue.h"

namespace play {

TargetArt targetArt(int k) {
  // Both small triangles share one picture, as do both big ones.
  static constexpr TargetArt kArt[7] = {
      {"shape1.png", 142, 72}, {"shape1.png", 142, 72}, {"shape3.png", 101, 101}, {"shape2.png", 282, 142},
      {"shape2.png", 282, 142}, {"shape4.png", 200, 100}, {"shape5.png", 212, 71},
  };
  return kArt[(k < 1 || k > 7) ? 0 : k - 1];
}

LevelModule::LevelModule(app::App& app, int pack, int local)
    : m_app(app), m_pack(pack), m_local(local), m_name(levelModuleName(pack, local)) {
  std::string error;
  m_layout = model::loadLayout(app.resource("assets/" + model::layoutRelPath(pack, local).string()), &error);
  if (!m_layout) m_app.log().line("Level layout not usable: " + m_name + ": " + error);
}

std::unique_ptr<engine::display::Group> LevelModule::createMagneticView() {
  auto group = std::make_unique<engine::display::Group>();
  group->setName("MagnetImageGroup");
  m_targets.clear();
  if (!m_layout) return group;
  auto& f = m_app.engine().display();
  const std::string dir = levelImageDir(m_pack, m_local);
  for (int k = 1; k <= 7; ++k) {
    const model::Target& t = m_layout->targets[static_cast<size_t>(k - 1)];
    const TargetArt art = targetArt(k);
    auto& img = f.newImage(*group, dir + targetArtFile(m_app, k, art.file), t.x, t.y, art.width, art.height);
    img.setRotation(t.rotation);
    img.setName("shape" + std::to_string(k));
    TargetInfo info;
    info.image = img.handle<engine::display::Image>();
    info.Shape = std::string(model::shapeName(t.shape));
    info.rotate = t.rotate;
    info.rotation = t.rotation;
    info.position = t.position;
    info.x = t.x;
    info.y = t.y;
    m_targets.push_back(std::move(info));
  }
  return group;
}

std::vector<SnapTarget> LevelModule::snapTargets() const {
  std::vector<SnapTarget> out;
  out.reserve(m_targets.size());
  for (const TargetInfo& t : m_targets) {
    const auto* img = t.image.get();
    out.push_back({t.Shape, t.rotate, img ? img->contentBounds() : engine::core::Bounds{}, t.isHold});
  }
  return out;
}

}  // namespace play
