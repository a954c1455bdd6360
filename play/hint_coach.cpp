// SPDX-License-Identifier: MIT
#include "play/hint_coach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/app.h"
#include "play/model/piece_shape.h"
#include "play/puzzle_state.h"
#include "play/scene_ui.h"

namespace play {

using engine::anim::Easing;
using engine::anim::Prop;
using engine::anim::TransitionSpec;
using engine::display::Node;

namespace {
// A wiggle: three quick swings of a few degrees, then exactly back.
constexpr double kWiggleDeg = 9;
constexpr engine::core::Millis kWiggleSwingMs = 130;
constexpr int kWiggleSwings = 6;
// The glow breathes slowly: a soft light, not a blink.
constexpr double kGlowLow = 0.25, kGlowHigh = 0.9;
constexpr engine::core::Millis kGlowBreathMs = 1800, kGlowStepMs = 125;
constexpr double kGlowBreaths = 2.5;  // then it stays lit at its brightest, costing nothing
constexpr double kGlowMargin = 24;  // points of light around the shape in the glow pictures
// The ghost hand's moves.
constexpr double kGhostAlpha = 0.55;
constexpr engine::core::Millis kFadeMs = 250, kPressMs = 150, kReachMs = 500, kDragMs = 1300, kHoldMs = 400;
// The hand image's fingertip, seen from the image centre (points), so the finger sits on
// the piece it moves.
constexpr double kFingerDx = 30, kFingerDy = 38;
constexpr double kHandWidth = 90, kHandHeight = 96;

const char* glowFile(model::Shape shape) {
  switch (shape) {
    case model::Shape::TriangleSmall: return "other/hint_glow_small.png";
    case model::Shape::Square: return "other/hint_glow_square.png";
    case model::Shape::TriangleBig: return "other/hint_glow_big.png";
    case model::Shape::TriangleMedium: return "other/hint_glow_medium.png";
    case model::Shape::Parallelogram: return "other/hint_glow_parallelogram.png";
  }
  return "other/hint_glow_small.png";
}

engine::core::Vec2 inGroup(const Node& group, const Node& node) {
  engine::core::Vec2 p{node.x(), node.y()};
  if (const Node* parent = node.parent()) p = parent->localToContent(p);
  return group.contentToLocal(p);
}

}  // namespace

HintCoach::HintCoach(app::App& app, PuzzleVisit& visit) : m_app(app), m_visit(visit) {
  const auto& t = app.orvel().hintTimes;
  m_schedule.wiggle = t.wiggle;
  m_schedule.glow = std::max<engine::core::Millis>(t.glow, m_schedule.wiggle);
  m_schedule.hand = std::max<engine::core::Millis>(t.hand, m_schedule.glow);
  m_enabled = visit.rule != SnapRule::Hard;
}

HintCoach::~HintCoach() { clear(); }

void HintCoach::watchTouches(engine::display::Group& view) {
  const double w = 1024 * m_app._gbl.scaleX;
  auto& rect = m_app.engine().display().newRect(view, 512, 384, w, 768, {1, 1, 1, 0});
  rect.setAlpha(0);
  rect.setHitTestable(true);  // clear, yet it sees every touch first
  rect.setPassesPressesOn(true);  // and hands every one on: it stands in nobody's way
  m_watcher = rect.handle<engine::display::Rect>();
}

void HintCoach::start() {
  if (!m_enabled || m_finished) return;
  arm();
}

void HintCoach::touched() {
  if (!m_enabled || m_finished) return;
  clear();
  arm();
}

void HintCoach::finish() {
  m_finished = true;
  clear();
  m_app.engine().timers().cancel(m_timer);
}

void HintCoach::arm() {
  auto& timers = m_app.engine().timers();
  timers.cancel(m_timer);
  m_since = m_app.engine().clock().now();
  m_stage = HintStage::None;
  m_pick.reset();
  m_timer = timers.performWithDelay(m_schedule.wiggle, [this](const engine::anim::TimerEvent&) { due(); }, 1,
                                    m_lifetime.guard());
}

bool HintCoach::canHelp() const {
  const PuzzleVisit& v = m_visit;
  if (v.GameEnd || !v.drags.empty()) return false;
  // Nothing to point at while the finished picture is shown or an editor is open.
  if (const Node* hint = v.ui.tnailpanel.get(); hint && hint->alpha() > 0) return false;
  if (const Node* pieces = v.piecesGroup.get(); !pieces || pieces->alpha() == 0) return false;
  return m_app.engine().scenes().overlayName().empty();
}

void HintCoach::due() {
  if (m_finished) return;
  if (!canHelp()) {
    // Busy or looking at something else: that counts as not stuck.
    clear();
    arm();
    return;
  }
  const HintStage next = m_stage == HintStage::None ? HintStage::Wiggle
                         : m_stage == HintStage::Wiggle ? HintStage::Glow
                                                        : HintStage::Hand;
  m_stage = next;
  show(next);
  if (const auto at = nextStageAt(next, m_schedule)) {
    const engine::core::Millis idle = m_app.engine().clock().now() - m_since;
    m_timer = m_app.engine().timers().performWithDelay(std::max<engine::core::Millis>(0, *at - idle),
                                                       [this](const engine::anim::TimerEvent&) { due(); }, 1,
                                                       m_lifetime.guard());
  }
}

std::optional<HintPick> HintCoach::choose() const {
  const PuzzleVisit& v = m_visit;
  std::vector<HintPiece> pieces;
  for (const PieceInfo& p : v.piece) {
    const Node* n = p.node.get();
    if (!n) continue;
    const auto c = n->parent() ? n->parent()->localToContent({n->x(), n->y()}) : engine::core::Vec2{n->x(), n->y()};
    pieces.push_back({p.Type, p.Shape, p.isPlaced, n->alpha() > 0,
                      m_app._gbl.ActiveImage.object == engine::display::NodeHandle(p.node), c.x, c.y});
  }
  std::vector<HintSpot> spots;
  const auto& targets = v.levelModule->targets();
  for (size_t i = 0; i < targets.size(); ++i) {
    const TargetInfo& t = targets[i];
    spots.push_back({t.Shape, !v.spotTaken(i), t.x, t.y});
  }
  return pickHint(pieces, spots, v.rule);
}

void HintCoach::show(HintStage stage) {
  if (!m_pick) m_pick = choose();
  if (!m_pick) return;
  switch (stage) {
    case HintStage::Wiggle: wiggle(*m_pick); break;
    case HintStage::Glow: glowSpot(*m_pick); break;
    case HintStage::Hand: ghostDrag(*m_pick); break;
    case HintStage::None: break;
  }
}

engine::anim::TransitionId HintCoach::tween(const engine::display::NodeHandle& node, engine::anim::Props props,
                                            TransitionSpec spec) {
  spec.guard = m_lifetime.guard();
  const auto id = m_app.engine().transitions().to(node, std::move(props), std::move(spec));
  m_tweens.push_back(id);
  return id;
}

void HintCoach::wiggle(const HintPick& pick) {
  const PieceInfo& p = m_visit.piece[static_cast<size_t>(pick.piece - 1)];
  const Node* piece = p.node.get();
  const bool out = piece && piece->alpha() > 0;
  m_wiggled = out ? engine::display::NodeHandle(p.node)
                  : engine::display::NodeHandle(m_visit.ui.kwkbtn[static_cast<size_t>(pick.piece - 1)]);
  m_wiggledSkin = out ? p.img : engine::display::NodeHandle{};
  Node* node = m_wiggled.get();
  if (!node) return;
  m_rest = node->rotation();
  TransitionSpec spec;
  spec.time = kWiggleSwingMs;
  spec.iterations = kWiggleSwings;
  spec.reflect = true;
  spec.easing = Easing::InOutSine;
  spec.onComplete = [this] {
    if (Node* n = m_wiggled.get()) n->setRotation(m_rest);
    if (Node* s = m_wiggledSkin.get()) s->setRotation(m_rest);
  };
  tween(m_wiggled, {{Prop::Rotation, m_rest + kWiggleDeg}}, spec);
  if (m_wiggledSkin) {
    spec.onComplete = {};
    tween(m_wiggledSkin, {{Prop::Rotation, m_rest + kWiggleDeg}}, spec);
  }
}

void HintCoach::glowSpot(const HintPick& pick) {
  const TargetInfo& t = m_visit.levelModule->targets()[static_cast<size_t>(pick.spot)];
  auto* magnet = m_visit.magnet.get();
  if (!magnet) return;
  const auto shape = model::shapeFromName(t.Shape).value_or(model::Shape::TriangleSmall);
  const TargetArt art = targetArt(pick.spot + 1);
  auto& glow = m_app.engine().display().newImage(*magnet, m_app._gbl.imgDir + glowFile(shape), t.x, t.y,
                                                 art.width + 2 * kGlowMargin, art.height + 2 * kGlowMargin);
  glow.setName("hintglow");
  glow.setRotation(t.rotation);
  glow.setAlpha(kGlowLow);
  m_glow = glow.handle<engine::display::Image>();
  // A slow breath needs no 60 steps a second: eight are smooth to the eye and leave seven
  // frames in eight with nothing to redraw. After a few breaths the glow simply stays.
  const engine::core::Millis began = m_app.engine().clock().now();
  const int steps = static_cast<int>(std::ceil(kGlowBreaths * kGlowBreathMs / kGlowStepMs));
  m_glowTimer = m_app.engine().timers().performWithDelay(kGlowStepMs, [this, began](const engine::anim::TimerEvent&) {
    Node* g = m_glow.get();
    if (!g) return;
    const double phase = std::min(kGlowBreaths, (m_app.engine().clock().now() - began) / kGlowBreathMs);
    g->setAlpha(kGlowLow + (kGlowHigh - kGlowLow) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase)));
  }, steps, m_lifetime.guard());
}

void HintCoach::ghostDrag(const HintPick& pick) {
  PuzzleVisit& v = m_visit;
  auto* ui = v.uiGroup.get();
  const PieceInfo& p = v.piece[static_cast<size_t>(pick.piece - 1)];
  const auto* piece = p.node.get();
  const auto* thumb = v.ui.kwkbtn[static_cast<size_t>(pick.piece - 1)].get();
  if (!ui || !piece || !thumb) return;
  auto& f = m_app.engine().display();
  const TargetInfo& t = v.levelModule->targets()[static_cast<size_t>(pick.spot)];
  const bool out = piece->alpha() > 0;
  const auto from = inGroup(*ui, *piece);
  const auto to = ui->contentToLocal(v.magnet.get() ? v.magnet->localToContent({t.x, t.y})
                                                    : engine::core::Vec2{t.x, t.y});
  const auto thumbAt = inGroup(*ui, *thumb);

  auto& ghost = f.newImage(*ui, piece->path(), from.x, from.y, piece->width(), piece->height());
  ghost.setName("hintghost");
  ghost.setRotation(piece->rotation());
  ghost.setAlpha(0);
  m_ghost = ghost.handle<engine::display::Image>();
  const auto start = out ? from : thumbAt;
  auto& hand = f.newImage(*ui, m_app._gbl.imgDir + "other/pointer_hand.png", start.x + kFingerDx,
                          start.y + kFingerDy, kHandWidth, kHandHeight);
  hand.setName("hinthand");
  hand.setAlpha(0);
  m_hand = hand.handle<engine::display::Image>();
  const int angle = nearestAccepted(t.rotate, piece->rotation());

  // The steps run one after another: (tap the thumbnail, reach the piece,) drag and turn, let go.
  const auto drag = [this, to, angle] {
    TransitionSpec move;
    move.time = kDragMs;
    move.easing = Easing::InOutSine;
    tween(m_ghost, {{Prop::X, to.x}, {Prop::Y, to.y}, {Prop::Rotation, static_cast<double>(angle)}}, move);
    move.onComplete = [this] {
      TransitionSpec out;
      out.time = kFadeMs;
      out.delay = kHoldMs;
      out.onComplete = [this] {
        if (Node* g = m_ghost.get()) g->removeSelf();
        if (Node* h = m_hand.get()) h->removeSelf();
      };
      tween(m_ghost, {{Prop::Alpha, 0}}, out);
      out.onComplete = {};
      tween(m_hand, {{Prop::Alpha, 0}}, out);
    };
    tween(m_hand, {{Prop::X, to.x + kFingerDx}, {Prop::Y, to.y + kFingerDy}}, move);
  };
  TransitionSpec appear;
  appear.time = kFadeMs;
  if (out) {
    appear.onComplete = drag;
    tween(m_hand, {{Prop::Alpha, 1}}, appear);
    tween(m_ghost, {{Prop::Alpha, kGhostAlpha}}, appear);
    return;
  }
  // Still in its thumbnail: the hand taps the thumbnail, the ghost comes out, the hand reaches it.
  appear.onComplete = [this, from, drag] {
    TransitionSpec press;
    press.time = kPressMs;
    press.iterations = 2;
    press.reflect = true;
    press.onComplete = [this, from, drag] {
      TransitionSpec reach;
      reach.time = kReachMs;
      reach.easing = Easing::InOutSine;
      reach.onComplete = drag;
      TransitionSpec show;
      show.time = kFadeMs;
      tween(m_ghost, {{Prop::Alpha, kGhostAlpha}}, show);
      tween(m_hand, {{Prop::X, from.x + kFingerDx}, {Prop::Y, from.y + kFingerDy}}, reach);
    };
    tween(m_hand, {{Prop::XScale, 0.85}, {Prop::YScale, 0.85}}, press);
  };
  tween(m_hand, {{Prop::Alpha, 1}}, appear);
}

void HintCoach::clear() {
  auto& tr = m_app.engine().transitions();
  for (const auto id : m_tweens) tr.cancel(id);
  m_tweens.clear();
  m_app.engine().timers().cancel(m_glowTimer);
  // A wiggled piece is back at exactly the angle it had: the snap test compares angles exactly.
  if (Node* n = m_wiggled.get()) n->setRotation(m_rest);
  if (Node* s = m_wiggledSkin.get()) s->setRotation(m_rest);
  m_wiggled = {};
  m_wiggledSkin = {};
  for (auto* h : {&m_glow, &m_hand, &m_ghost}) {
    if (Node* n = h->get()) n->removeSelf();
    *h = {};
  }
  m_stage = HintStage::None;
  m_pick.reset();
}

}  // namespace play
