// SPDX-License-Identifier: MIT
// The Magic layer: the decoration mode over a solved puzzle. It owns the toolbar and the
// panel state machine, hands its groups to the puzzle scene, shows and hides itself
// (slide/pull/push), measures the usage time and cleans up; the brush panels and the
// drawing, the slot panels, the stickers, the piano and the photo are its parts.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/transitions.h"
#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "magic/listener_set.h"
#include "magic/magic_host.h"
#include "magic/particle_effect.h"

namespace app {
class App;
}

namespace magic {

class DrawingBoard;
class SlotPanels;
class Stickers;
class Piano;
class PhotoCapture;

/// The groups the puzzle scene interleaves with its own (bottom to top: acessgroup,
/// drawboard, particlegroup, [ring, hint], particle_controlpanel, drawonoff, layer).
struct LayerParts {
  std::unique_ptr<engine::display::Group> acessgroup, drawboard, particlegroup, particle_controlpanel, drawonoff,
      layer;
};

/// The six panels, in their depth order inside the layer (bottom to top).
enum class PanelId { None, BrushSize, BrushColor, Access, Texture, Particle, Bg };

/// Where a panel sits in the layer: closed (transparent) and open (opaque) positions.
struct PanelPlace {
  double x, closedY, openY;
};
[[nodiscard]] PanelPlace panelPlace(PanelId id);

class MagicLayer {
 public:
  /// Offset (points) of the hidden layer: the toolbar lies below the bottom screen edge.
  static constexpr double kHiddenOffset = 150;
  /// Toolbar buttons 1..8, left to right.
  static constexpr int kButtons = 8;

  MagicLayer(app::App& app, Host& host);
  ~MagicLayer();
  MagicLayer(const MagicLayer&) = delete;
  MagicLayer& operator=(const MagicLayer&) = delete;

  /// `new`: builds a fresh layer (hidden, moved down by kHiddenOffset) and resets the
  /// module state. The caller takes ownership of the parts and inserts them into its view.
  LayerParts newLayer();

  /// Attaches (true) or detaches (false) every touch and tap listener of the layer,
  /// the placed stickers' included.
  void eventTrigger(bool on);
  /// The Magic button: hides the layer when it is shown, shows it otherwise.
  void slide();
  /// Shows the layer (offset 0); once solved, hides the draw toggle and the banner.
  void pull();
  /// Hides the layer (offset 150); once solved, shows the draw toggle and the banner.
  void push();
  /// Ends Magic mode when the scene hides (piano timer, particle effect, usage time).
  void clear();
  /// Usage-time measurement: one period from a showing `slide` to the next one or `clear`.
  void timeStart();
  void timeEnd();

  /// Fill the user slot an editor just saved (slot number from the global state).
  void setBackgroundPanelImg();
  void setAcessPanelImg();
  void setPartclePanelImg();
  void setTexturePanelImg();

  // Panels -------------------------------------------------------------------------------
  /// A panel's toolbar button: closes the open panel; opens its own unless it was the open one.
  void panelButton(PanelId id);
  /// Closes the open (or opening) panel, if any.
  void closeOpenPanel();
  [[nodiscard]] PanelId openPanel() const { return m_openPanel; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> panel(PanelId id) const;
  /// Closes the open panel, slides the scene's left menu up and pushes the layer down.
  void returnToPicture();
  /// Hides the effect control panel and stops the running effect, music resumed.
  void stopEffect();
  /// Plays audio-list entry `entry` from its start on its own channel.
  void playNote(int entry);

  // Parts, for the scene, the panel modules and the tests --------------------------------
  [[nodiscard]] app::App& app() { return m_app; }
  [[nodiscard]] Host& host() { return m_host; }
  [[nodiscard]] ParticleEffect& particle() { return m_particle; }
  [[nodiscard]] DrawingBoard& board() { return *m_board; }
  [[nodiscard]] SlotPanels& slots() { return *m_slots; }
  [[nodiscard]] Stickers& stickers() { return *m_stickers; }
  [[nodiscard]] Piano& piano() { return *m_piano; }
  [[nodiscard]] PhotoCapture& photo() { return *m_photo; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> displayObject() const { return m_layer; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> acessgroup() const { return m_acessgroup; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> drawboard() const { return m_drawboard; }
  [[nodiscard]] engine::display::Handle<engine::display::Rect> Bg() const { return m_bg; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> paintgroup() const;
  [[nodiscard]] engine::display::Handle<engine::display::Group> particlegroup() const { return m_particlegroup; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> particle_controlpanel() const { return m_control; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> drawonoff() const { return m_drawonoff; }
  [[nodiscard]] engine::display::Handle<engine::display::Rect> flash() const { return m_flash; }
  /// Toolbar button 1..8 (`brushcolorbtn` .. `screenshotbtn`).
  [[nodiscard]] engine::display::Handle<engine::display::Image> button(int i) const;
  /// The layer's vertical offset: 0 shown, kHiddenOffset hidden.
  [[nodiscard]] double offset() const;
  [[nodiscard]] int usageSeconds() const { return m_usageSeconds; }
  [[nodiscard]] bool usageRunning() const;
  [[nodiscard]] bool listenersAttached() const { return m_attached; }
  /// What eventTrigger(true) attaches; the layer's parts register their handlers here.
  void registerTouch(engine::display::NodeHandle node, engine::display::TouchListener fn);
  void registerTap(engine::display::NodeHandle node, engine::display::TapListener fn);
  /// Handlers that only swallow what lands on `node` (panel art, toggles).
  void registerSwallow(const engine::display::NodeHandle& node);
  /// Callbacks of timers and tweens of the current layer (expire with the next `new`).
  [[nodiscard]] engine::core::Guard guard() const { return m_lifetime.guard(); }

 private:
  void moveTo(double offset, double ms, engine::anim::Easing easing);
  void tweenPanel(PanelId id, bool open);
  void buildToolbar(engine::display::Group& layer);
  void buildGuides(engine::display::Group& layer);
  bool toolbarTouch(int i, const engine::display::TouchEvent& e);
  void toolbarAction(int i);

  app::App& m_app;
  Host& m_host;
  ParticleEffect m_particle;
  std::unique_ptr<DrawingBoard> m_board;
  std::unique_ptr<SlotPanels> m_slots;
  std::unique_ptr<Stickers> m_stickers;
  std::unique_ptr<Piano> m_piano;
  std::unique_ptr<PhotoCapture> m_photo;
  engine::display::Handle<engine::display::Group> m_layer, m_acessgroup, m_drawboard, m_particlegroup, m_control,
      m_drawonoff;
  engine::display::Handle<engine::display::Rect> m_bg, m_flash;
  std::array<engine::display::Handle<engine::display::Image>, kButtons> m_buttons;
  int m_pressed = 0;  // toolbar button a touch began on, 0 for none
  PanelId m_openPanel = PanelId::None;
  engine::anim::TimerId m_usageTimer;
  engine::anim::TransitionId m_slideTween;
  int m_usageSeconds = 0;
  bool m_attached = false;
  struct Planned {
    engine::display::NodeHandle node;
    engine::display::TouchListener touch;
    engine::display::TapListener tap;
  };
  std::vector<Planned> m_planned;
  ListenerSet m_listeners;
  engine::core::Lifetime m_lifetime;  // callbacks of the layer's own timers and tweens
};

}  // namespace magic
