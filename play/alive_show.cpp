// SPDX-License-Identifier: MIT
#include "play/alive_show.h"

#include "app/app.h"

namespace play {

// Plays a short scripted movement of the seven solved pieces with a sound, then puts them back
// exactly. The constructor marks which pieces the script moves and loads the sound. play() notes
// the resting angles and starts a frame callback that calls step() until the duration is over,
// when end() restores the pieces and reports back.
AliveShow::AliveShow(app::App& app, const model::LevelLayout& layout, model::Alive alive)
    : m_app(app), m_layout(layout), m_alive(std::move(alive)), m_duration(model::aliveDuration(m_alive)) {
  for (const model::AliveMove& m : m_alive.moves)
    for (int k : m.targets)
      if (k >= 1 && k <= 7) m_moves[static_cast<size_t>(k - 1)] = true;
  m_call = app.audio().loadSound(app.resource(app._gbl.audioDir + "alive/" + m_alive.sound + ".mp3"));
}

AliveShow::~AliveShow() {
  stop();
  m_app.audio().release(m_call);
}

void AliveShow::play(const std::array<Placed, 7>& placed, std::function<void()> done) {
  // A show still running is brought to rest first; otherwise the angles noted below would be taken
  // in mid-move.
  stop();
  m_placed = placed;
  for (size_t i = 0; i < m_placed.size(); ++i) {
    const engine::display::Node* n = m_placed[i].piece.get();
    m_restRotation[i] = n ? n->rotation() : m_layout.targets[i].rotation;
  }
  m_done = std::move(done);
  m_began = m_app.engine().clock().now();
  if (m_call) m_app.audio().play(m_call, engine::audio::PlayOptions(0));
  // The guard ends with this object, so a late frame does not touch a destroyed show.
  m_frame = m_app.engine().addEnterFrame([this, guard = m_lifetime.guard()](engine::core::Millis now) {
    if (guard.expired()) return;
    const double t = now - m_began;
    if (t >= m_duration) end();
    else step(t);
  });
}

void AliveShow::step(double t) {
  for (int k = 1; k <= 7; ++k) {
    if (!m_moves[static_cast<size_t>(k - 1)]) continue;
    const size_t i = static_cast<size_t>(k - 1);
    const model::Pose p = model::alivePose(m_layout, m_alive, k, t);
    // The move is added to the piece's own angle, which may be the target's minus 360.
    const double turn = p.rotation - m_layout.targets[i].rotation;
    // With the target at 45 and the piece at -315, a pose of 60 is a turn of 15, giving -300.
    // Using 60 directly would change the piece's own angle by a full circle.
    const double rotation = t >= m_duration ? m_restRotation[i] : m_restRotation[i] + turn;
    for (const auto& h : {m_placed[i].piece, m_placed[i].skin}) {
      if (engine::display::Node* n = h.get()) {
        n->setPosition(p.x, p.y);
        n->setRotation(rotation);
      }
    }
  }
}

void AliveShow::end() {
  // Exactly at rest: the pose function returns the target itself from the duration on.
  step(m_duration);
  m_app.engine().removeEnterFrame(m_frame);
  m_frame = 0;
  // The callback is moved out and the frame listener removed beforehand, so it may start another
  // show. No member is used after the call.
  if (auto done = std::move(m_done)) done();
}

// Ends early with the pieces at rest, dropping the callback without calling it.
void AliveShow::stop() {
  if (!running()) return;
  step(m_duration);
  m_app.engine().removeEnterFrame(m_frame);
  m_frame = 0;
  m_done = {};
}

}  // namespace play
