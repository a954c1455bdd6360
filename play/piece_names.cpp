// SPDX-License-Identifier: MIT
#include "play/piece_names.h"

#include "app/app.h"
#include "play/access_settings.h"
#include "play/puzzle_state.h"

namespace play {

const char* pieceNameFile(int k) {
  static constexpr const char* kFiles[7] = {"shape/small_triangle.mp3", "shape/small_triangle.mp3",
                                            "shape/square.mp3",         "shape/big_triangle.mp3",
                                            "shape/big_triangle.mp3",   "shape/medium_triangle.mp3",
                                            "shape/parallelogram.mp3"};
  return kFiles[(k < 1 || k > 7) ? 0 : k - 1];
}

PieceNames::PieceNames(app::App& app, const PuzzleVisit& visit)
    : m_app(app), m_visit(visit), m_on(app._appdb && playSettings(*app._appdb).spokenNames) {
  if (!m_on) return;
  for (int k = 1; k <= 7; ++k)
    m_names[static_cast<size_t>(k - 1)] = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + pieceNameFile(k)));
}

PieceNames::~PieceNames() {
  if (!m_on) return;
  m_app.audio().stop(kChannel);
  for (auto& s : m_names) m_app.audio().release(s);
}

void PieceNames::called(int k) {
  if (!m_on || k < 1 || k > 7) return;
  if (m_visit.shapeSounds) {
    speak(k);
    return;
  }
  m_waiting = k;  // the latest call wins: only one name follows the tune
}

void PieceNames::startSoundEnded() {
  const int k = m_waiting;
  m_waiting = 0;
  if (!m_on || k < 1) return;
  const PieceInfo& p = m_visit.piece[static_cast<size_t>(k - 1)];
  const auto* node = p.node.get();
  if (node && !p.isPlaced && node->alpha() > 0) speak(k);  // put away meanwhile: nothing to name
}

void PieceNames::speak(int k) {
  m_app.audio().stop(kChannel);
  m_app.audio().play(m_names[static_cast<size_t>(k - 1)], engine::audio::PlayOptions(kChannel));
}

}  // namespace play
