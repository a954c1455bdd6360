// SPDX-License-Identifier: MIT
// A level's module: its target layout file and the magnetic view (the silhouette group of
// seven target images `shape1`..`shape7`) built from it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "play/model/level_layout.h"
#include "play/snap_rules.h"

namespace app {
class App;
}

namespace play {

/// One target of the silhouette. (x, y) is its centre in canvas points, angles in degrees.
struct TargetInfo {
  engine::display::Handle<engine::display::Image> image;
  std::string Shape;
  std::vector<int> rotate;
  int rotation = 0;
  int position = 0;
  double x = 0, y = 0;
  bool isHold = false;
};

/// Image file (in the level folder) and size in points of target k (1..7).
struct TargetArt {
  const char* file;
  double width, height;
};
TargetArt targetArt(int k);

class LevelModule {
 public:
  /// Loads the layout of local level `local` of `pack`; a missing or broken file is logged
  /// and leaves the level without targets.
  LevelModule(app::App& app, int pack, int local);

  /// "assets.packs.pack{p}.levelsnap.level{n}".
  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] bool loaded() const { return m_layout.has_value(); }
  [[nodiscard]] const std::optional<model::LevelLayout>& layout() const { return m_layout; }
  [[nodiscard]] std::optional<model::LevelLayout>& layout() { return m_layout; }

  /// Builds the target group: seven images drawn at their rotation and centre, named and
  /// inserted shape1 first. The targets carry no touch handling.
  std::unique_ptr<engine::display::Group> createMagneticView();

  /// The targets of the last built view (shape1 first); empty before, or without a layout.
  [[nodiscard]] std::vector<TargetInfo>& targets() { return m_targets; }
  [[nodiscard]] const std::vector<TargetInfo>& targets() const { return m_targets; }
  /// The targets as the snap test sees them now: shape, angles, on-screen box, held or not.
  [[nodiscard]] std::vector<SnapTarget> snapTargets() const;

 private:
  app::App& m_app;
  int m_pack, m_local;
  std::string m_name;
  std::optional<model::LevelLayout> m_layout;
  std::vector<TargetInfo> m_targets;
};

}  // namespace play
