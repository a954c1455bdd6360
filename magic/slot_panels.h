// SPDX-License-Identifier: MIT
// The four slot panels of the Magic layer (stickers, skins, particle effects, backgrounds):
// sixteen slots each, built-in slots 1-12 and user slots 13-16, what a tap applies, the
// user slots' markers and thumbnails, their deletion, and the effect control panel.
#pragma once

#include <array>
#include <optional>
#include <random>
#include <string>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "magic/magic_layer.h"

namespace magic {

class SlotPanels {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kFirstUserSlot = 13;

  struct Slot {
    int id = 0;
    int value = 0;   // built-in: its number; user slot: 0 while empty, its number once filled
    int effId = 0;   // particle slots: the preset started
    engine::display::Handle<engine::display::Image> ring;
    engine::display::Handle<engine::display::Image> img;     // marker of a filled user slot
    engine::display::Handle<engine::display::Image> srcimg;  // its masked thumbnail
    std::string src;                                         // the marker's file name
  };

  explicit SlotPanels(MagicLayer& layer) : m_layer(layer), m_rng(std::random_device{}()) {}

  /// Builds the four panels into `layer` (filling the user slots from the record) and the
  /// effect control panel into `control`.
  void build(engine::display::Group& layer, engine::display::Group& control);

  /// A tap with `numTaps` on slot n (1..16) of panel `id`.
  void slotTap(PanelId id, int n, int numTaps);
  /// "yes" (true) or "no" on the delete panel.
  void deleteAnswer(bool yes);

  void setBackgroundPanelImg();
  void setAcessPanelImg();
  void setPartclePanelImg();
  void setTexturePanelImg();

  [[nodiscard]] engine::display::Handle<engine::display::Group> panel(PanelId id) const;
  [[nodiscard]] const Slot* slot(PanelId id, int n) const;
  /// The user slot waiting for the delete panel's answer.
  [[nodiscard]] std::optional<std::pair<PanelId, int>> pending() const { return m_pending; }
  /// The pack's default puzzle background (what a deleted background slot returns to).
  [[nodiscard]] std::string defaultBackground() const;

 private:
  struct Panel {
    PanelId id = PanelId::None;
    engine::display::Handle<engine::display::Group> group;
    std::array<Slot, kSlots> slots{};
  };
  Panel* find(PanelId id);
  void buildPanel(engine::display::Group& layer, PanelId id);
  void buildControl(engine::display::Group& control);
  bool fill(PanelId id, int n);
  void clearSlot(Panel& p, Slot& s);
  [[nodiscard]] bool isDocument(PanelId id, int n) const;
  void apply(PanelId id, int n, bool document);
  void applyBackground(int n, bool document);
  void applySkins(int n, bool document);
  void applyParticle(Slot& s, bool document);
  void prepareEditor(PanelId id, int n);
  /// Fills the slot an editor saved (number from the global state); the slot when filled.
  std::optional<int> savedSlot(PanelId id);
  void showControl();

  MagicLayer& m_layer;
  std::array<Panel, 4> m_panels{};
  std::optional<std::pair<PanelId, int>> m_pending;
  std::mt19937 m_rng;
};

}  // namespace magic
