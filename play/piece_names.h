// SPDX-License-Identifier: MIT
// Spoken piece names: a piece called out of its thumbnail says what it is ("Big triangle!").
// A name never talks over the clock's start tune: one asked for while the tune plays is
// said when it ends, if that piece is still out. With the parents' switch off nothing is said.
#pragma once

#include <array>

#include "engine/audio/sound.h"

namespace app {
class App;
}

namespace play {

struct PuzzleVisit;

/// The voice line of piece k (1..7) under the shared audio folder, "shape/big_triangle.mp3".
const char* pieceNameFile(int k);

class PieceNames {
 public:
  /// The names share channel 21 with the shape names of the audio list.
  static constexpr int kChannel = 21;

  /// Reads the switch once: the setting holds for the whole visit. The visit outlives this.
  PieceNames(app::App& app, const PuzzleVisit& visit);
  ~PieceNames();
  PieceNames(const PieceNames&) = delete;
  PieceNames& operator=(const PieceNames&) = delete;

  [[nodiscard]] bool on() const { return m_on; }
  /// Piece k was called out of its thumbnail.
  void called(int k);
  /// The clock's start tune has ended: a name held back for it is said now.
  void startSoundEnded();

 private:
  void speak(int k);

  app::App& m_app;
  const PuzzleVisit& m_visit;
  bool m_on = false;
  int m_waiting = 0;  // the piece whose name waits for the tune, 0 for none
  std::array<engine::audio::SoundHandle, 7> m_names;  // piece k at k - 1 (loads are cached)
};

}  // namespace play
