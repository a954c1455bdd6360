// SPDX-License-Identifier: MIT
#include "play/puzzle_scene.h"

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/display/text.h"
#include "play/access_settings.h"
#include "play/orb_fn.h"

namespace play {

using engine::display::Group;
using engine::display::Handle;
using engine::display::Image;
using engine::scene::Phase;

PuzzleScene::PuzzleScene(app::App& app, OrbFn& orb) : m_app(app), m_orb(orb) {}

PuzzleScene::~PuzzleScene() = default;

// Each stash name of the scene stands for one step: a new one replaces (and cancels) the
// old, so for example a panel raised while it is still coming down never ends lowered.
void PuzzleScene::later(const std::string& stashName, engine::core::Millis ms, std::function<void()> fn) {
  auto& timers = m_app.engine().timers();
  if (auto old = m_app._gbl.timerStash.get(stashName)) timers.cancel(*old);
  const auto id = timers.performWithDelay(ms, [fn = std::move(fn)](const engine::anim::TimerEvent&) { fn(); }, 1,
                                          visitGuard());
  m_app._gbl.timerStash.set(stashName, id);
}

void PuzzleScene::tween(engine::display::NodeHandle target, engine::anim::Props props,
                        engine::anim::TransitionSpec spec, const std::string& stashName, bool tweenLibrary) {
  auto& transitions = m_app.engine().transitions();
  auto& stash = tweenLibrary ? m_app._gbl.gtStash : m_app._gbl.transitionStash;
  if (auto old = stash.get(stashName)) transitions.cancel(*old);
  spec.guard = visitGuard();
  stash.set(stashName, transitions.to(target, std::move(props), std::move(spec)));
}

namespace {
// Decoded pictures nobody shows any more that may stay cached (a level and a half of art):
// the previous level's art is dropped as the next one is built, so going through all 36
// levels never holds more than this beyond what is on screen.
constexpr size_t kSpareImageBytes = 16u << 20;
}  // namespace

void PuzzleScene::create(const engine::scene::Params&) {
  auto& g = m_app._gbl;
  auto& db = m_app.db();
  auto& f = m_app.engine().display();
  f.images().trim(kSpareImageBytes);
  m_visit = std::make_unique<PuzzleVisit>();
  PuzzleVisit& v = *m_visit;

  // 1. Flags of a fresh visit.
  g.congratsend = false;
  v.level = std::clamp(db.currentGame, 1, kLastLevel);
  g.puzzleStat(v.level) = 0;
  m_app.orvel().AdType = "admob";

  // 2. The level and the layout modules, for the level then current. The pack always
  // follows the level number, so art, sounds and silhouette can never disagree.
  v.pack = packOfLevel(v.level);
  v.local = localLevel(v.level);
  if (g.pack != v.pack) {
    m_app.log().line("Pack " + std::to_string(g.pack) + " does not hold level " + std::to_string(v.level));
    g.pack = v.pack;
  }
  v.rule = ruleFromText(db.GameType);
  v.levelModule = std::make_unique<LevelModule>(m_app, v.pack, v.local);
  v.background = sceneBackground(m_app, v.pack);
  v.pieces = scenePuzzles(m_app, v.pack, v.local);
  v.ui = sceneUI(m_app, v.pack, v.local);
  v.calm = calmMode(m_app);
  if (v.calm) v.softSounds = std::make_unique<SoftSounds>(m_app.audio());
  if (const auto& layout = v.levelModule->layout(); !v.calm && layout && layout->alive) {
    if (const auto problems = model::validateAlive(*layout); problems.empty())
      v.alive = std::make_unique<AliveShow>(m_app, *layout, *layout->alive);
    else
      m_app.log().line("The picture of " + v.levelModule->name() + " stays still: " + problems.front());
  }

  // 3. Base, targets, celebration, Magic layer, pointer hand, timer text, clock sound, ring.
  v.base = createUI(m_app);
  auto magnet = v.levelModule->createMagneticView();
  v.baseGroup = v.base.group->handle<Group>();
  v.bgGroup = v.background.group->handle<Group>();
  v.magnet = magnet->handle<Group>();
  v.piecesGroup = v.pieces.group->handle<Group>();
  v.uiGroup = v.ui.group->handle<Group>();
  v.congrat = std::make_unique<Congrat>(m_app);
  auto congrat = v.congrat->init(v.level);
  v.magic = std::make_unique<magic::MagicLayer>(m_app, *this);
  magic::LayerParts parts = v.magic->newLayer();
  auto hand = f.makeImage(g.imgDir + "other/pointer_hand.png", 90, 96);
  hand->setName("pointer_hand");
  hand->setAlpha(0);
  hand->setXScale(-1);  // mirrored: it points left, at the thumbnail column
  hand->setPosition(512 + 512 * g.scaleX - 140, 80);
  v.hand = hand->handle<Image>();
  engine::render::TextSpec ts;
  ts.text = "00:00";
  ts.font = m_app.orvel().font;
  ts.size = 40;
  ts.color = m_app.orvel().fontcolor;
  auto timerText = std::make_unique<engine::display::Text>(f.fonts(), ts);
  timerText->setName("timertext");
  timerText->setAnchor(0.5, 0);
  timerText->setPosition(512, 3);
  timerText->setVisible(m_app.orvel().gameTimeview);
  timerText->setAlpha(0);  // made opaque when the clock starts
  v.timerText = timerText->handle<engine::display::Text>();
  v.clockStart = m_app.audio().loadSound(m_app.resource(g.audioDir + "timer_start.mp3"));
  auto ring = f.makeImage(g.imgDir + "other/orb.png", 300, 300);
  ring->setName("orb");
  ring->setAlpha(0);
  ring->setPosition(512, 384);
  v.ring = ring->handle<Image>();
  g.orb = v.ring;
  v.names = std::make_unique<PieceNames>(m_app, v);
  if (playSettings(db).tapToPlace) {
    // Tap to place uses the drag's own steps: the ring around the piece, the snap.
    TapActions tap;
    tap.select = [this](PieceInfo& p) {
      m_app._gbl.ActiveImage = {p.node, p.img};
      OrbFn::cancelFade(m_app);
      if (auto* n = p.node.get()) showRing(*n, false);
    };
    tap.place = [this](PieceInfo& p, TargetInfo& t) { place(p, t); };
    tap.sound = [this](int entry) { playSound(entry); };
    v.tap = std::make_unique<TapPlace>(m_app, v, std::move(tap));
  }

  // 4. The audio list (the sharing module follows the layers, so that its popup lies on top).
  v.audiolist = std::make_unique<app::AudioList>(m_app.audio(), m_app.log(), m_app.paths().resourcesDir(), v.pack,
                                                 v.local);
  g.audiolist = v.audiolist.get();

  // 5. Nothing placed, nothing dragged, no clock.
  g.isDrag = false;
  g.ActiveImage = {};
  for (int k = 1; k <= 7; ++k) {
    PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
    p.node = v.pieces.kwkplay[static_cast<size_t>(k - 1)];
    p.Type = k;
    p.Shape = pieceSpec(k).Shape;
    p.myName = "kwkplay" + std::to_string(k);
  }

  // The black base only shows where the pack background does not reach; while the
  // background covers the whole screen, drawing the base too would cost a full-screen
  // blend every frame for nothing.
  if (auto* bg = v.background.Image.get(); bg && bg->image() && bg->image()->ok()) v.base.group->setVisible(false);

  // 6. The layer order, bottom to top.
  Group& view = this->view();
  view.insert(std::move(v.base.group));
  view.insert(std::move(v.background.group));
  view.insert(std::move(magnet));
  view.insert(std::move(v.pieces.group));
  view.insert(std::move(parts.acessgroup));
  view.insert(std::move(parts.drawboard));
  view.insert(std::move(parts.particlegroup));
  view.insert(std::move(ring));
  if (v.tap) view.insert(v.tap->takeLayer());  // the turn buttons, beside the ring
  if (auto* hint = v.ui.tnailpanel.get()) view.adopt(*hint);  // lifted out of the UI group
  view.insert(std::move(parts.particle_controlpanel));
  view.insert(std::move(parts.drawonoff));
  view.insert(std::move(parts.layer));
  view.insert(std::move(v.ui.group));
  view.insert(std::move(hand));
  view.insert(std::move(timerText));
  view.insert(std::move(congrat));
  v.hints = std::make_unique<HintCoach>(m_app, v);
  v.hints->watchTouches(view);
  v.warm = std::make_unique<WarmRing>(m_app, v);

  v.social = std::make_unique<social::Social>(m_app);
  v.social->init(view);
}

void PuzzleScene::show(Phase phase, const engine::scene::Params& params) {
  if (!m_visit) return;
  if (phase == Phase::Will) {
    if (params.getBool("openGate")) m_app.screenTransition().playOpenScreenTrans();
    return;
  }
  m_app._gbl.magic = m_visit->magic.get();
  entry();
  attachHandlers();
  manager().removeHidden();
}

void PuzzleScene::entry() {
  PuzzleVisit& v = *m_visit;
  auto& timers = m_app.engine().timers();
  v.bannerStep = timers.performWithDelay(1000, [this](const engine::anim::TimerEvent&) {
    m_app.ad().loadInterastial();
    if (m_app._gbl.bannerShow == 0) m_app.ad().showBannerAd();
  }, 1, visitGuard());
  if (v.level == 1) startPointerHand();
  v.hints->start();
  v.rateStep = timers.performWithDelay(5000, [this](const engine::anim::TimerEvent&) {
    if (m_visit && m_visit->social) m_visit->social->RateApp();
  }, 1, visitGuard());
}

void PuzzleScene::hide(Phase phase) {
  if (phase == Phase::Will && m_visit) cleanUp();
}

void PuzzleScene::cleanUp() {
  PuzzleVisit& v = *m_visit;
  auto& g = m_app._gbl;
  auto& timers = m_app.engine().timers();
  // 1-2. The banner step; an unsolved level counts as left at 0 seconds.
  timers.cancel(v.bannerStep);
  if (!v.GameEnd) {
    m_app.analytics().postEvent("Level Finish Time", levelAction(g.partID.value_or(g.pack), m_app.db().currentGame),
                                "0 secs");
  }
  // 3. Everything stashed: tweens, timers, transitions.
  m_app.log().line("Game Clean");
  v.hints->finish();
  if (v.alive) v.alive->stop();
  g.cancelAllTweens();
  g.cancelAllTimers();
  g.cancelAllTransitions();
  // 4. Handlers, the Magic layer's included. Gestures still under way lose their focus.
  v.listeners.detachAll();
  m_orb.setStepSound({});
  m_app.engine().removeEnterFrame(v.warmFrame);
  v.magic->eventTrigger(false);
  for (const auto& [id, drag] : v.drags) m_app.engine().input().clearFocus(id);
  v.drags.clear();
  g.isDrag = false;
  g.ActiveImage = {};
  // 5. Rating step, clock, ring.
  timers.cancel(v.rateStep);
  stopClock();
  v.levelSeconds = 0;
  if (auto* ring = v.ring.get()) ring->setAlpha(0);
  // 6. Magic layer, audio list, celebration, sharing.
  v.magic->clear();
  v.audiolist->removelist();
  g.audiolist = nullptr;
  v.congrat->exit();
  v.social->clear();
  // 7-8. The level and layout modules go; the next visit builds them anew.
  g.orb = {};
  g.magic = nullptr;
  m_app.audio().stop(30);
  m_app.audio().release(v.clockStart);
  m_app.audio().release(v.keyStep);
  m_visit.reset();
}

void PuzzleScene::destroy() {
  // Reached without a hide only when the app shuts down with this scene on screen.
  if (m_visit) m_app.engine().removeEnterFrame(m_visit->warmFrame);
  m_orb.setStepSound({});
  m_visit.reset();
  m_app._gbl.magic = nullptr;
  m_app._gbl.audiolist = nullptr;
  m_app._gbl.orb = {};
}

void PuzzleScene::dumpFields(nlohmann::json& out) const {
  if (!m_visit) return;
  const PuzzleVisit& v = *m_visit;
  out["GameEnd"] = v.GameEnd;
  out["placedCount"] = v.placedCount;
  out["levelSeconds"] = v.levelSeconds;
  out["levelChange"] = v.levelChange;
  out["shapeSounds"] = v.shapeSounds;
  out["congratsend"] = m_app._gbl.congratsend;
  out["levelModule"] = v.levelModule->name();
  out["magicOffset"] = v.magic->offset();
  out["alive"] = v.alive && v.alive->running();
  static constexpr const char* kStages[] = {"none", "wiggle", "glow", "hand"};
  out["hintStage"] = kStages[static_cast<int>(v.hints->stage())];
  out["rule"] = v.rule == SnapRule::Hard ? "hard" : v.rule == SnapRule::Fun ? "fun" : "easy";
}

// magic::Host ------------------------------------------------------------------------------

Handle<Group> PuzzleScene::GameIconGroup() const { return m_visit ? m_visit->uiGroup : Handle<Group>(); }
Handle<Group> PuzzleScene::tnailpanel() const { return m_visit ? m_visit->ui.tnailpanel : Handle<Group>(); }
Handle<Group> PuzzleScene::GameImageGroup() const { return m_visit ? m_visit->piecesGroup : Handle<Group>(); }
Handle<Group> PuzzleScene::MagnetImageGroup() const { return m_visit ? m_visit->magnet : Handle<Group>(); }
Handle<Group> PuzzleScene::BackGroundGroup() const { return m_visit ? m_visit->bgGroup : Handle<Group>(); }
Handle<Image> PuzzleScene::BackGroundImage() const { return m_visit ? m_visit->background.Image : Handle<Image>(); }
void PuzzleScene::setBackGroundImage(Handle<Image> image) {
  if (!m_visit) return;
  m_visit->background.Image = std::move(image);
  // A background that did not load leaves the black base to show through.
  auto* bg = m_visit->background.Image.get();
  if (auto* base = m_visit->baseGroup.get()) base->setVisible(!(bg && bg->image() && bg->image()->ok()));
}
Handle<Image> PuzzleScene::piece(int k) const {
  return m_visit && k >= 1 && k <= 7 ? m_visit->piece[static_cast<size_t>(k - 1)].node : Handle<Image>();
}
engine::display::NodeHandle PuzzleScene::pieceImg(int k) const {
  return m_visit && k >= 1 && k <= 7 ? m_visit->piece[static_cast<size_t>(k - 1)].img : engine::display::NodeHandle();
}
void PuzzleScene::setPieceImg(int k, engine::display::NodeHandle img) {
  if (m_visit && k >= 1 && k <= 7) m_visit->piece[static_cast<size_t>(k - 1)].img = std::move(img);
}

}  // namespace play
