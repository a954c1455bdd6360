// SPDX-License-Identifier: MIT
// The puzzle scene with its Magic layer, and a child's hands on the toolbar, the panels,
// the slots and the drawing board.
#pragma once

#include <string>
#include <vector>

#include "magic/drawing_board.h"
#include "magic/magic_layer.h"
#include "magic/piano.h"
#include "magic/slot_panels.h"
#include "magic/stickers.h"
#include "tests/play/play_fixture.h"

namespace play_testing {

class MagicFixture : public PlayFixture {
 public:
  explicit MagicFixture(PlayOptions o = {}) : PlayFixture(o) {}

  /// Opens `level` (solved when asked: the toolbar comes up by itself) with the toolbar up.
  void openWithToolbar(int level = 2, bool solved = false);
  magic::MagicLayer& magic() { return *visit().magic; }
  /// Presses and releases toolbar button i (1..8).
  void press(int i);
  /// The canvas point of slot n of the panel, at its open place.
  static engine::core::Vec2 slotPoint(magic::PanelId id, int n);
  /// Taps slot n of an open panel `taps` times in quick succession.
  void tapSlot(magic::PanelId id, int n, int taps = 1);
  /// Opens the panel with its toolbar button (the toolbar being up) and taps slot n.
  void applySlot(magic::PanelId id, int n);
  /// A finger stroke through `points` on the drawing board (drawing must be on).
  void stroke(const std::vector<engine::core::Vec2>& points, int id = 0);
  /// Writes a small picture under `name` in the documents folder.
  void writeDocument(const std::string& name, int w = 40, int h = 40);
  /// Marks user slot n of `kind` ("bg", "acess", "par", "txtre") filled in the record.
  void fillRecord(const std::string& kind, int n);
  /// Nodes of the layer and its handed-over groups that still have a listener attached.
  int listenersLeft();
};

}  // namespace play_testing
