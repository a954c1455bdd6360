// SPDX-License-Identifier: MIT
// Dragging pieces and stickers, the snap test, placing, and the solved picture.
#include <cmath>

#include "app/app.h"
#include "play/orb_fn.h"
#include "play/puzzle_scene.h"
#include "play/snap_rules.h"

namespace play {

using engine::display::Node;
using engine::display::TouchPhase;

namespace {
constexpr engine::core::Millis kDoubleReleaseMs = 300;
constexpr int kSnapSound = 9;
}  // namespace

PieceInfo* PuzzleScene::pieceOf(const Node* node) {
  if (!m_visit || !node) return nullptr;
  for (PieceInfo& p : m_visit->piece)
    if (p.node.get() == node) return &p;
  return nullptr;
}

bool PuzzleScene::puzzleTouch(const engine::display::TouchEvent& e) { return m_visit ? dragTouch(e) : true; }

bool PuzzleScene::puzzleTap(const engine::display::TapEvent& e) { return m_visit ? doubleTap(e) : true; }

void PuzzleScene::showRing(const Node& object, bool sticker) {
  Node* ring = m_visit->ring.get();
  if (!ring) return;
  double size = 300;
  const double w = object.width(), h = object.height();
  if (sticker) {
    if (w >= 175) size = 1.75 * w;
    else if (h >= 175) size = 1.75 * h;
  } else if (w >= 210 && h >= 140) {
    size = 450;  // the two big triangles
  }
  if (auto* img = dynamic_cast<engine::display::Image*>(ring)) img->setSize(size, size);
  ring->setPosition(object.x(), object.y());
  ring->setAlpha(1);
}

bool PuzzleScene::dragTouch(const engine::display::TouchEvent& e) {
  PuzzleVisit& v = *m_visit;
  auto& g = m_app._gbl;
  Node* obj = e.target.get();
  if (!obj) return true;
  PieceInfo* piece = pieceOf(obj);
  if (piece && piece->isPlaced) return true;  // a placed piece no longer reacts
  engine::display::Node* img = piece ? piece->img.get() : nullptr;
  const auto finger = [&] {
    engine::core::Vec2 p{e.x, e.y};
    return obj->parent() ? obj->parent()->contentToLocal(p) : p;
  };

  if (e.phase == TouchPhase::Began) {
    if (piece && v.tap && !v.tap->pressed(*piece)) return true;  // on its way to its place
    for (const auto& [id, d] : v.drags)
      if (d.object.get() == obj) return true;  // one finger per object: a second one is ignored
    g.isDrag = true;
    OrbFn::cancelFade(m_app);
    obj->toFront();
    if (img) img->toFront();
    v.magic->push();
    m_app.engine().input().setFocus(e.target, e.id);
    const auto p = finger();
    v.drags[e.id] = DragState{e.target, obj->x() - p.x, obj->y() - p.y, obj->y()};
    g.ActiveImage = {e.target, piece ? piece->img : engine::display::NodeHandle{}};
    showRing(*obj, piece == nullptr);
    return true;
  }

  auto it = v.drags.find(e.id);
  if (!e.focused || it == v.drags.end() || it->second.object.get() != obj) return true;
  if (e.phase == TouchPhase::Moved) {
    g.isDrag = true;
    const auto p = finger();
    obj->setPosition(p.x + it->second.dx, p.y + it->second.dy);
    if (img) img->setPosition(obj->x(), obj->y());
    if (g.ActiveImage.object.get() == obj)
      if (Node* ring = v.ring.get()) ring->setPosition(obj->x(), obj->y());
    return true;
  }

  // Ended or cancelled: the object is dropped where it is.
  const double startY = it->second.startY;
  v.drags.erase(it);
  g.isDrag = !v.drags.empty();
  m_app.engine().input().clearFocus(e.id);
  OrbFn::fadeLater(m_app);
  if (obj->y() == startY) {
    // Released without moving up or down: a tap. Two of them in quick succession put the
    // ring away at once.
    if (v.lastTapRelease > 0 && e.time - v.lastTapRelease < kDoubleReleaseMs)
      if (Node* ring = v.ring.get()) ring->setAlpha(0);
    v.lastTapRelease = e.time;
  }
  if (piece) snapTest(*piece);
  return true;
}

bool PuzzleScene::doubleTap(const engine::display::TapEvent& e) {
  Node* obj = e.target.get();
  if (m_visit->tap && m_visit->tap->tap(e)) return true;
  if (!obj || e.numTaps != 2) return true;
  PieceInfo* piece = pieceOf(obj);
  if (piece && piece->isPlaced) return true;
  obj->setAlpha(0);
  if (piece)
    if (Node* img = piece->img.get()) img->setAlpha(0);
  if (Node* ring = m_visit->ring.get()) ring->setAlpha(0);
  return true;
}

void PuzzleScene::snapTest(PieceInfo& p) {
  PuzzleVisit& v = *m_visit;
  Node* node = p.node.get();
  if (!node || p.isPlaced) return;
  auto& targets = v.levelModule->targets();
  const std::vector<SnapTarget> candidates = v.levelModule->snapTargets();
  engine::core::Vec2 c{node->x(), node->y()};
  if (auto* parent = node->parent()) c = parent->localToContent(c);
  const auto hit = findSnapTarget({p.Type, p.Shape, c.x, c.y, node->rotation()}, candidates, v.rule);
  if (hit) place(p, targets[static_cast<size_t>(*hit)]);
}

void PuzzleScene::place(PieceInfo& p, TargetInfo& t) {
  PuzzleVisit& v = *m_visit;
  Node* node = p.node.get();
  playSound(kSnapSound);
  if (Node* ring = v.ring.get()) ring->setAlpha(0);
  p.isPlaced = true;
  if (v.rule != SnapRule::Easy) t.isHold = true;
  if (Node* btn = v.ui.kwkbtn[static_cast<size_t>(p.Type - 1)].get()) btn->setVisible(false);
  node->setPosition(t.x, t.y);
  if (Node* img = p.img.get()) img->setPosition(t.x, t.y);
  if (t.position >= 1 && t.position <= 7) v.placed[static_cast<size_t>(t.position)] = p.Type;
  ++v.placedCount;
  if (Node* timg = t.image.get()) timg->setAlpha(0);
  // Pieces still loose are dragged over the placed ones.
  if (Node* img = p.img.get()) img->toBack();
  node->toBack();
  completionCheck();
}

void PuzzleScene::completionCheck() {
  PuzzleVisit& v = *m_visit;
  if (v.placedCount < 7) return;
  auto& g = m_app._gbl;
  auto& db = m_app.db();
  m_app.log().line("Tangram Placed Sucessfully");
  v.hints->finish();
  stopClock();
  m_app.analytics().postEvent("Level Finish Time", levelAction(g.partID.value_or(g.pack), db.currentGame),
                              std::to_string(v.levelSeconds) + " secs");
  const size_t i = static_cast<size_t>(std::clamp(db.currentGame, 1, kLastLevel) - 1);
  int& best = db.GameCompletedTime[i];
  if (best == 0 || v.levelSeconds < best) best = v.levelSeconds;
  v.levelSeconds = 0;
  v.placedCount = 0;
  v.GameEnd = true;
  db.GameCompleted[i] = 1;
  g.puzzleStat(db.currentGame) = 1;
  m_app.appevent().saveData();  // a solved level is never lost to a crash
  if (Node* magnet = v.magnet.get()) magnet->setVisible(false);

  // +1 s the pieces pulse one by one, +4.5 s the celebration, +6.5 s the Magic layer. A
  // picture that comes alive moves first: the celebration and the Magic layer then follow
  // its end with the same gaps.
  later("completeanim", 1000, [this] {
    completionAnimation();
    later("congrat", 3500, [this] {
      if (m_visit->alive) comeAlive();
      else celebrate();
    });
  });
}

void PuzzleScene::comeAlive() {
  PuzzleVisit& v = *m_visit;
  std::array<AliveShow::Placed, 7> placed{};
  const auto& targets = v.levelModule->targets();
  for (size_t i = 0; i < targets.size() && i < placed.size(); ++i) {
    const int position = targets[i].position;
    const int k = position >= 1 && position <= 7 ? v.placed[static_cast<size_t>(position)] : 0;
    if (k < 1) continue;
    const PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
    placed[i] = {p.node, p.img};
  }
  v.alive->play(placed, [this] { celebrate(); });
}

void PuzzleScene::celebrate() {
  PuzzleVisit& v = *m_visit;
  if (Node* stage = v.congrat->Stage().get()) stage->setVisible(true);
  v.congrat->play(v.calm);
  later("magicopen", 2000, [this] {
    PuzzleVisit& w = *m_visit;
    if (Node* t = w.timerText.get()) t->setAlpha(0);
    w.magic->slide();
    playSound(6);
  });
}

void PuzzleScene::completionAnimation() {
  PuzzleVisit& v = *m_visit;
  if (v.calm) return;  // the pieces stay still: no pulse
  for (int position = 1; position <= 7; ++position) {
    const int k = v.placed[static_cast<size_t>(position)];
    if (k < 1) continue;
    const PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
    engine::anim::TransitionSpec spec;
    spec.time = 500;
    spec.delay = 1000.0 / 3.0 * position;
    spec.iterations = 2;
    spec.reflect = true;
    const engine::anim::Props props{{engine::anim::Prop::XScale, 1.15},
                                    {engine::anim::Prop::YScale, 1.15},
                                    {engine::anim::Prop::Alpha, 0.9}};
    tween(p.node, props, spec, "complete" + std::to_string(position), true);
    if (p.img) tween(p.img, props, spec, "completeimg" + std::to_string(position), true);
  }
}

}  // namespace play
