// SPDX-License-Identifier: MIT
// What every creation editor builds and does alike: the dimmed backdrop, the art buttons,
// the blink sound, writing a picture into the documents folder, capturing a part of the
// screen, and reporting back to the puzzle scene underneath.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/image_data.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_button.h"

namespace app {
class App;
class OverlayHost;
}
namespace play {
class EditorHost;
}

namespace editors {

/// Root of the editors' art.
inline const std::string kMagicArt = "assets/shared/magic/";

/// A rectangle over the whole visible screen in `colour` that swallows every touch and tap.
engine::display::Rect& blocker(app::App& app, engine::display::Group& parent, engine::core::Color colour);
/// An art button from the Magic folder, centred at (x, y), named `name`.
engine::ui::ImageButton& artButton(app::App& app, engine::display::Group& parent, const std::string& file,
                                   const std::string& name, double x, double y, double w, double h);
/// Centre of the cancel button in the top right corner of the visible screen.
[[nodiscard]] engine::core::Vec2 cancelButtonAt(app::App& app);
/// A new empty group on top of `parent`, named `name`.
engine::display::Group& namedGroup(app::App& app, engine::display::Group& parent, const std::string& name);
/// Makes `node` swallow touches and taps that land on it.
void swallowTouches(engine::display::Node& node);
/// `fn` runs when the button acts (nothing when the button is gone).
void onRelease(const engine::display::Handle<engine::ui::ImageButton>& button, std::function<void()> fn);

/// The photo editors' chooser: the full-screen source picture (swallowing touches) and the
/// cancel button in the corner, put into `parent`.
struct ChooserParts {
  engine::display::Handle<engine::display::Image> picture;
  engine::display::Handle<engine::ui::ImageButton> cancel;
};
ChooserParts chooserParts(app::App& app, engine::display::Group& parent);
/// A choice card of the chooser (274 x 226) centred at x, on the cards' row.
engine::display::Handle<engine::ui::ImageButton> choiceCard(app::App& app, engine::display::Group& parent,
                                                             const std::string& file, const std::string& name,
                                                             double x);
/// The hidden group of OK (right) and redo (left) at the bottom of the screen.
struct OkRedo {
  engine::display::Handle<engine::display::Group> group;
  engine::display::Handle<engine::ui::ImageButton> ok, redo;
};
OkRedo okRedoButtons(app::App& app, engine::display::Group& parent);
/// A photo as the editors first show it: the whole screen, centred, 1.1 times as tall.
void fitPhotoToScreen(app::App& app, engine::display::Image& photo);

/// While an opaque picture covers the whole screen, what lies beneath it (the scene under
/// an editor, the editor's dimmed backdrop) is not drawn: every frame would paint it only
/// to paint over it. The nodes hidden are shown again on release or destruction.
class HiddenBeneath {
 public:
  HiddenBeneath() = default;
  ~HiddenBeneath() { release(); }
  HiddenBeneath(const HiddenBeneath&) = delete;
  HiddenBeneath& operator=(const HiddenBeneath&) = delete;
  /// Hides the view of the scene under `overlay` and the nodes `also` (the visible ones).
  void hide(const engine::scene::Scene& overlay, std::initializer_list<engine::display::Node*> also);
  void release();
  [[nodiscard]] bool active() const { return !m_hidden.empty(); }

 private:
  std::vector<engine::display::Handle<engine::display::Node>> m_hidden;
};

/// The blink sound (entry 19 of the puzzle scene's sound list).
void blink(app::App& app);
/// The rotation ring of the puzzle scene vanishes at once.
void hideRing(app::App& app);

/// Writes `image` as PNG (fast settings) into the documents folder under `name` and makes
/// every image shown from that file reload it. False (logged) on failure.
bool writeDocument(app::App& app, const std::string& name, const engine::core::ImageData& image);
/// Writes several pictures at once (each distinct picture encoded once with fast PNG
/// settings on two threads, the files synced in parallel) and makes every image shown from
/// them reload. False when any of them failed (each failure logged).
bool writeDocuments(app::App& app, const std::vector<std::pair<std::string, const engine::core::ImageData*>>& files);
/// Removes a file of the documents folder; a missing file is no error.
void removeDocument(app::App& app, const std::string& name);
/// The pixels of the canvas rectangle `region` as `node` alone draws them there (what is
/// behind it stays transparent), at `pixelsPerPoint`.
[[nodiscard]] engine::core::ImageData captureNode(app::App& app, engine::display::Node& node,
                                                  const engine::core::Bounds& region, double pixelsPerPoint);

/// The same picture drawn by the CPU canvas (cairo, smooth sampling), for content the
/// software renderer cannot draw into an offscreen picture safely (a turned photo).
[[nodiscard]] engine::core::ImageData captureNodeSmooth(app::App& app, engine::display::Node& node,
                                                        const engine::core::Bounds& region, double pixelsPerPoint);

/// The scene under an editor overlay as the protocol partners it implements (or null).
[[nodiscard]] app::OverlayHost* overlayHost(const engine::scene::Scene& overlay);
[[nodiscard]] play::EditorHost* editorHost(const engine::scene::Scene& overlay);

/// Sets the filled flag of slot n of `kind`; false when there is no such slot.
bool markSlotFilled(app::App& app, const std::string& kind, int n);

}  // namespace editors
