// SPDX-License-Identifier: MIT
// Building, asking and answering the grown-up gate.
#include "app/grown_up_gate.h"

#include <algorithm>
#include <numeric>

#include "app/app.h"
#include "engine/display/factory.h"
#include "engine/display/shapes.h"
#include "engine/ui/image_button.h"
#include "engine/ui/theme.h"

namespace app {

using engine::core::Color;
using engine::display::Group;
namespace theme = engine::ui::theme;

namespace {

const std::string kDir = "assets/shared/images/grownup/";

// Card layout, in points from the card's centre (y down).
constexpr double kCardW = 600, kCardH = 690;
constexpr double kTitleY = -262, kInstructionY = -196, kDotsY = -146;
constexpr double kKey = 124, kKeyGap = 18, kGridY = 78;
constexpr double kDotR = 9, kDotGap = 34;

constexpr Color kDim{0.08f, 0.05f, 0.18f, 0.66f};
constexpr Color kDotEmpty{0.86f, 0.82f, 0.93f, 1};
constexpr Color kDotFull{0.24f, 0.55f, 1.0f, 1};

constexpr engine::core::Millis kPopInMs = 220;
constexpr engine::core::Millis kNoteMs = 2200;

double cellX(int i) { return (i % 3 - 1) * (kKey + kKeyGap); }
double cellY(int i) { return kGridY + (i / 3 - 1) * (kKey + kKeyGap); }

/// "7" or "Keypad 7" (SDL key names) to 7; 0 for any other key.
int digitOfKey(const std::string& key) {
  std::string k = key;
  if (k.rfind("Keypad ", 0) == 0) k = k.substr(7);
  if (k.size() == 1 && k[0] >= '1' && k[0] <= '9') return k[0] - '0';
  return 0;
}

}  // namespace

const char* GrownUpGate::numberWord(int number) {
  static const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return number >= 0 && number <= 9 ? kWords[number] : "";
}

GrownUpGate::GrownUpGate(App& app, Group& layer, std::uint64_t seed) : m_app(app), m_random(seed) {
  build(layer);
  // Registered at start-up, before any screen's key handler: while the gate shows, its keys
  // go to the gate alone.
  m_app.engine().onKey([this, guard = m_lifetime.guard()](const std::string& key) {
    return !guard.expired() && onKey(key);
  });
}

GrownUpGate::~GrownUpGate() {
  if (m_frameWatch) m_app.engine().removeEnterFrame(m_frameWatch);
  if (m_tap) m_app.audio().release(m_tap);
  if (auto* r = m_root.get()) r->removeSelf();
}

bool GrownUpGate::enabled() const { return m_app.orvel().settings.grownUpGate; }

bool GrownUpGate::isShowing() const {
  const Group* r = m_root.get();
  return r && r->isVisible();
}

bool GrownUpGate::isLocked() const { return m_lockedUntil >= 0 && m_app.engine().clock().now() < m_lockedUntil; }

std::string GrownUpGate::instruction() const {
  return std::string("Tap ") + numberWord(m_asked[0]) + ", then " + numberWord(m_asked[1]) + ", then " +
         numberWord(m_asked[2]);
}

void GrownUpGate::build(Group& layer) {
  auto& f = m_app.engine().display();
  const auto vis = m_app.engine().stage().visible();
  auto& root = f.newGroup(layer);
  root.setName("grownUpGate");
  m_root = root.handle<Group>();

  // Nothing under the gate reacts while it shows.
  auto& backdrop = f.newRect(root, vis.center().x, vis.center().y, vis.width(), vis.height(), kDim);
  backdrop.setName("gateBackdrop");
  backdrop.setHitTestable(true);
  backdrop.addTouchListener([](const engine::display::TouchEvent&) { return true; });
  backdrop.addTapListener([](const engine::display::TapEvent&) { return true; });
  m_backdrop = backdrop.handle();

  auto& card = f.newGroup(root);
  card.setName("gateCard");
  card.setPosition(512, 384);
  m_card = card.handle<Group>();
  auto& face = f.newImage(card, kDir + "gate_card.png", 0, 0, kCardW, kCardH);
  face.setName("gateFace");
  face.addTouchListener([](const engine::display::TouchEvent&) { return true; });
  face.addTapListener([](const engine::display::TapEvent&) { return true; });

  const std::string& font = m_app.orvel().font;
  engine::display::TextOptions t;
  t.text = kTitle;
  t.font = font;
  t.size = 42;
  t.y = kTitleY;
  t.width = kCardW - 150;
  t.align = engine::render::TextAlign::Center;
  t.color = theme::kInk;
  f.newText(card, t).setName("gateTitle");
  t.text = "";
  t.size = 27;
  t.y = kInstructionY;
  t.width = kCardW - 60;
  t.color = Color{0.42f, 0.36f, 0.54f, 1};
  auto& instruction = f.newText(card, t);
  instruction.setName("gateInstruction");
  m_instruction = instruction.handle<engine::display::Text>();
  for (int i = 0; i < 3; ++i) {
    auto& dot = f.newCircle(card, (i - 1) * kDotGap, kDotsY, kDotR, kDotEmpty);
    dot.setName("gateDot" + std::to_string(i + 1));
    m_dots[static_cast<size_t>(i)] = dot.handle();
  }
  buildKeys(card);

  engine::ui::ImageButtonOptions c;
  c.id = "gateCancel";
  c.defaultFile = kDir + "gate_cancel.png";
  c.width = 86;
  c.height = 86;
  c.x = kCardW / 2 - 36;
  c.y = -kCardH / 2 + 36;
  c.onPress = [this](const engine::ui::ButtonEvent&) { tapSound(); };
  c.onRelease = [this](const engine::ui::ButtonEvent&) { cancel(); };
  engine::ui::newImageButton(card, engine::ui::uiContextOf(m_app.engine()), c).setName("gateCancel");

  // The gentle note of a locked gate: it takes no touch, so the child plays on underneath.
  auto& note = f.newGroup(layer);
  note.setName("gateNote");
  note.setPosition(512, 566);  // above the bottom row of buttons of every screen
  f.newImage(note, kDir + "gate_note.png", 0, 0, 520, 92);
  t.text = kLockedNote;
  t.size = 28;
  t.y = 0;
  t.width = 460;
  t.color = theme::kInk;
  f.newText(note, t).setName("gateNoteText");
  note.setVisible(false);
  m_note = note.handle<Group>();
  root.setVisible(false);
}

void GrownUpGate::buildKeys(Group& card) {
  auto& f = m_app.engine().display();
  const auto ctx = engine::ui::uiContextOf(m_app.engine());
  for (int n = 1; n <= 9; ++n) {
    engine::ui::ImageButtonOptions o;
    o.id = "gateKey" + std::to_string(n);
    o.defaultFile = kDir + "gate_key.png";
    o.width = kKey;
    o.height = kKey;
    o.onPress = [this](const engine::ui::ButtonEvent&) { tapSound(); };
    o.onRelease = [this, n](const engine::ui::ButtonEvent&) { press(n); };
    auto& key = engine::ui::newImageButton(card, ctx, o);
    key.setName(o.id);
    engine::display::TextOptions t;
    t.text = std::to_string(n);
    t.font = m_app.orvel().font;
    t.size = 64;
    t.y = 2;
    t.align = engine::render::TextAlign::Center;
    t.color = theme::kWhite;
    f.newText(key, t).setName("gateKeyLabel" + std::to_string(n));
    m_keys[static_cast<size_t>(n - 1)] = key.handle();
  }
}

void GrownUpGate::ask(Action onPass, Action onCancel) {
  if (!enabled() || m_passing > 0) {
    // Off in this build, or an action that already passed asks again (a page that opens a
    // link, say): the grown-up answered once for it.
    if (onPass) onPass();
    return;
  }
  if (isShowing()) {
    m_app.log().line("Grown-up gate: already asking; the second question is dropped");
    return;
  }
  if (isLocked()) {
    showLockedNote();
    if (onCancel) onCancel();
    return;
  }
  m_onPass = std::move(onPass);
  m_onCancel = std::move(onCancel);
  m_strikes = 0;
  newChallenge();
  auto& scenes = m_app.engine().scenes();
  m_sceneAtAsk = scenes.currentName();
  m_overlayAtAsk = scenes.overlayName();
  Group* root = m_root.get();
  if (!root) return;
  if (auto* note = m_note.get()) note->setVisible(false);
  root->setVisible(true);
  root->toFront();
  keepOnTop();
  auto& tr = m_app.engine().transitions();
  tr.cancelTag("grownUpGate");
  engine::anim::TransitionSpec pop;
  pop.time = kPopInMs;
  pop.easing = engine::anim::Easing::OutBack;
  pop.tag = "grownUpGate";
  pop.guard = m_lifetime.guard();
  tr.from(m_card, {{engine::anim::Prop::XScale, 0.8}, {engine::anim::Prop::YScale, 0.8}}, pop);
  watchScene();
}

void GrownUpGate::newChallenge() {
  // Three different numbers in a random order, and the keys in a fresh random order, so
  // neither a place on the screen nor a remembered sequence answers the next question.
  std::array<int, 9> pool{};
  std::iota(pool.begin(), pool.end(), 1);
  auto shuffle = [this](std::array<int, 9>& a) {
    for (size_t i = a.size() - 1; i > 0; --i) std::swap(a[i], a[static_cast<size_t>(m_random() % (i + 1))]);
  };
  shuffle(pool);
  std::copy_n(pool.begin(), 3, m_asked.begin());
  shuffle(m_grid);
  m_progress = 0;
  for (size_t cell = 0; cell < m_grid.size(); ++cell)
    if (auto* key = m_keys[static_cast<size_t>(m_grid[cell] - 1)].get())
      key->setPosition(cellX(static_cast<int>(cell)), cellY(static_cast<int>(cell)));
  if (auto* t = m_instruction.get()) t->setText(instruction());
  showProgress();
}

void GrownUpGate::showProgress() {
  for (int i = 0; i < 3; ++i)
    if (auto* dot = dynamic_cast<engine::display::Shape*>(m_dots[static_cast<size_t>(i)].get()))
      dot->setFillColor(i < m_progress ? kDotFull : kDotEmpty);
}

void GrownUpGate::press(int number) {
  if (!isShowing()) return;
  if (number != m_asked[static_cast<size_t>(m_progress)]) {
    wrong();
    return;
  }
  ++m_progress;
  showProgress();
  if (m_progress == 3) finish(true);
}

void GrownUpGate::wrong() {
  ++m_strikes;
  if (m_strikes >= kStrikes) {
    m_lockedUntil = m_app.engine().clock().now() + kLockMs;
    m_app.log().line("Grown-up gate: three wrong answers; closed for a while");
    finish(false);
    return;
  }
  newChallenge();
  shake();
}

void GrownUpGate::shake() {
  auto& tr = m_app.engine().transitions();
  if (auto* card = m_card.get()) card->setX(512);
  engine::anim::TransitionSpec s;
  s.time = 60;
  s.iterations = 4;
  s.reflect = true;
  s.tag = "grownUpGate";
  s.guard = m_lifetime.guard();
  s.onComplete = [this] {
    if (auto* card = m_card.get()) card->setX(512);
  };
  tr.to(m_card, {{engine::anim::Prop::X, 512 + 14}}, s);
}

void GrownUpGate::cancel() {
  if (isShowing()) finish(false);
}

void GrownUpGate::close() {
  m_app.engine().transitions().cancelTag("grownUpGate");
  if (auto* card = m_card.get()) {
    card->setScale(1);
    card->setX(512);
  }
  if (auto* r = m_root.get()) r->setVisible(false);
  if (m_frameWatch) m_app.engine().removeEnterFrame(m_frameWatch);
  m_frameWatch = 0;
}

void GrownUpGate::finish(bool passed) {
  close();
  Action pass = std::move(m_onPass);
  Action cancelled = std::move(m_onCancel);
  m_onPass = {};
  m_onCancel = {};
  if (!passed) {
    if (m_lockedUntil >= 0 && isLocked()) showLockedNote();
    if (cancelled) cancelled();
    return;
  }
  ++m_passing;
  if (pass) pass();
  --m_passing;
}

void GrownUpGate::showLockedNote() {
  Group* note = m_note.get();
  if (!note) return;
  note->setVisible(true);
  note->setAlpha(1);
  note->toFront();
  auto& tr = m_app.engine().transitions();
  tr.cancelTag("grownUpGateNote");
  engine::anim::TransitionSpec fade;
  fade.time = 400;
  fade.delay = kNoteMs;
  fade.tag = "grownUpGateNote";
  fade.guard = m_lifetime.guard();
  fade.onComplete = [this] {
    if (auto* n = m_note.get()) n->setVisible(false);
  };
  tr.to(m_note, {{engine::anim::Prop::Alpha, 0}}, fade);
}

bool GrownUpGate::onKey(const std::string& key) {
  if (!isShowing()) return false;
  if (key == "Escape" || key == "AC Back") {
    cancel();
  } else if (const int n = digitOfKey(key)) {
    tapSound();
    press(n);
  }
  return true;  // nothing under the gate hears a key while it shows
}

void GrownUpGate::watchScene() {
  if (m_frameWatch) return;
  // A screen that changes underneath (a timer, an advertisement closing) takes the question
  // with it: the gate closes quietly and neither answer runs into a screen that is gone.
  m_frameWatch = m_app.engine().addEnterFrame([this](engine::core::Millis) {
    keepOnTop();
    auto& scenes = m_app.engine().scenes();
    // Asked before the first screen opened (a notification that started the app): that
    // first screen is the one the gate belongs to.
    if (m_sceneAtAsk.empty()) m_sceneAtAsk = scenes.currentName();
    if (scenes.currentName() == m_sceneAtAsk && scenes.overlayName() == m_overlayAtAsk) return;
    m_app.log().line("Grown-up gate: the screen changed underneath; the question is withdrawn");
    m_onPass = {};
    m_onCancel = {};
    close();
  });
}

void GrownUpGate::keepOnTop() {
  // Advertisements and alerts that arrive while the gate shows bring their own layers to
  // the front; the gate stays above them, so nothing can be tapped past it.
  Group* root = m_root.get();
  Group* layer = root ? root->parent() : nullptr;
  Group* top = layer ? layer->parent() : nullptr;
  if (!top) return;
  if (top->indexOf(*layer) != static_cast<int>(top->numChildren()) - 1) layer->toFront();
}

void GrownUpGate::tapSound() {
  auto& audio = m_app.audio();
  // Loaded on the first key press, not at start-up: most runs never see the gate.
  if (!m_tap) m_tap = audio.loadSound(m_app.resource(m_app._gbl.audioDir + "sfx_shorttap_high.mp3"));
  audio.stop(kTapChannel);
  audio.play(m_tap, engine::audio::PlayOptions(kTapChannel));
}

}  // namespace app
