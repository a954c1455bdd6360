// SPDX-License-Identifier: MIT
#include "engine/runtime/script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/render/png.h"

namespace engine::runtime {

namespace {

// Plays text scripts against an Engine. parseScript checks every line against the grammar table
// before anything runs, so the runner can index arguments and dereference name lookups without
// testing them again. ScriptRunner::run then executes the commands in order and stops at the first
// failure or at a quit. Commands feed touches, keys, controller and application events into the
// engine, and frames pass only where a command calls advance(). The tapon and dump commands walk
// the display tree through shared helpers, to find an object or to describe the visible ones as
// JSON.
struct Shape {
  // Equal bounds mean a fixed count; drag has {4, 5}, its fifth number being an optional duration
  // in ms.
  int minNumbers, maxNumbers;  // numeric arguments
  // Words come before numbers: padaxis, with one word and two numbers, fills three args and two
  // numbers.
  int words;                   // leading non-numeric arguments
};

const std::map<std::string, Shape>& grammar() {
  static const std::map<std::string, Shape> g = {
      {"wait", {1, 1, 0}},   {"tap", {2, 2, 0}},  {"down", {3, 3, 0}},  {"move", {3, 3, 0}},
      {"up", {3, 3, 0}},     {"drag", {4, 5, 0}}, {"tapon", {0, 0, 1}}, {"event", {0, 0, 1}},
      {"shot", {0, 0, 1}},   {"dump", {0, 0, 1}}, {"expect-scene", {0, 0, 1}}, {"quit", {0, 0, 0}},
      // Keys by name ('_' stands for a space, "Shift+" holds Shift), controllers by id.
      {"key", {0, 0, 1}},    {"keydown", {0, 0, 1}}, {"keyup", {0, 0, 1}},
      {"padattach", {1, 1, 0}}, {"padremove", {1, 1, 0}},
      {"pad", {1, 1, 1}},    {"paddown", {1, 1, 1}}, {"padup", {1, 1, 1}}, {"padaxis", {2, 2, 1}},
  };
  return g;
}

// Accepts only a whole, finite number: "12px" fails because parsing stops before the end, and
// "inf" and "nan" fail the finite test. from_chars ignores the locale, so the decimal sign is
// always a point.
bool parseNumber(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

/// One line without its end, or false at the end of input. A line over `limit` bytes stops
/// the reading there (`tooLong`), so endless input without line ends never fills memory.
bool readLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::istream::int_type c;
  bool any = false;
  while ((c = in.get()) != std::istream::traits_type::eof()) {
    any = true;
    if (c == '\n') return true;
    // Tested after the newline check and before appending, so a line of exactly `limit` bytes is
    // still accepted.
    if (line.size() >= limit) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts; false means that nothing at all was read.
  return any;
}

/// A script's key word as a key press: "Shift+Tab" is Tab with Shift held, '_' a space
/// ("Keypad_Enter"). Null for an empty name.
std::optional<input::KeyEvent> scriptKey(const std::string& word) {
  input::KeyEvent k;
  std::string name = word;
  if (name.rfind("Shift+", 0) == 0) {
    k.shift = true;
    name.erase(0, 6);
  }
  // The length is measured without the prefix, and "Shift+" alone leaves an empty name, which is
  // refused.
  if (name.empty() || name.size() > kMaxScriptKeyName) return std::nullopt;
  std::replace(name.begin(), name.end(), '_', ' ');
  k.key = name;
  return k;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(std::istream& in, std::string* error) {
  std::vector<ScriptCommand> out;
  std::string raw;
  int lineNo = 0;
  // Captures lineNo by reference, so each message names the line being parsed at that moment.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  bool tooLong = false;
  while (readLine(in, raw, kMaxScriptLineBytes, tooLong)) {
    ++lineNo;
    if (tooLong) return fail("line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    // Lets files with CRLF line ends parse like those with LF.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A '#' cuts the line even inside a word, so object and file names in a script cannot contain
    // one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    ScriptCommand c;
    c.line = lineNo;
    // Blank and comment-only lines yield no command but were counted, so later line numbers stay
    // right.
    if (!(words >> c.op)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    auto it = grammar().find(c.op);
    if (it == grammar().end()) return fail("unknown command '" + c.op + "'");
    const Shape& sh = it->second;
    const int n = static_cast<int>(c.args.size()) - sh.words;
    // For "padaxis" with one word and one number, n is 2 - 1 = 1, below the minimum of 2, so the
    // line is refused. With no arguments n would be -1.
    if (static_cast<int>(c.args.size()) < sh.words || n < sh.minNumbers || n > sh.maxNumbers)
      return fail("wrong number of arguments for '" + c.op + "'");
    // Skips the words, so numbers[0] is the first numeric argument, whatever its place in args.
    for (size_t i = static_cast<size_t>(sh.words); i < c.args.size(); ++i) {
      double v = 0;
      if (!parseNumber(c.args[i], v)) return fail("bad number '" + c.args[i] + "'");
      c.numbers.push_back(v);
    }
    if (c.op == "wait" && c.numbers[0] < 0) return fail("negative wait");
    if (c.op == "drag" && c.numbers.size() == 5 && c.numbers[4] < 0) return fail("negative drag time");
    if (!c.numbers.empty() && c.op.rfind("pad", 0) == 0) {
      const double id = c.numbers[0];
      // Ids must be whole numbers from 0 to kMaxScriptPad, because padCommand casts them to int:
      // 1.5 is refused here rather than cut to 1.
      if (id < 0 || id > kMaxScriptPad || id != std::floor(id)) return fail("bad controller id");
      if (c.op == "padaxis" && std::abs(c.numbers[1]) > 1) return fail("axis value outside -1..1");
    }
    // This check and the axis check below let padCommand dereference the name lookups directly.
    if ((c.op == "pad" || c.op == "paddown" || c.op == "padup") && !input::padButtonFromName(c.args[0]))
      return fail("unknown controller button '" + c.args[0] + "'");
    if (c.op == "padaxis" && !input::padAxisFromName(c.args[0])) return fail("unknown controller axis '" + c.args[0] + "'");
    if (c.op.rfind("key", 0) == 0 && !scriptKey(c.args[0])) return fail("bad key name '" + c.args[0] + "'");
    // exec treats a word other than start, suspend or resume as exit, so a misspelt event must be
    // stopped here.
    if (c.op == "event") {
      const std::string& k = c.args[0];
      if (k != "start" && k != "suspend" && k != "resume" && k != "exit") return fail("unknown event '" + k + "'");
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Sends PadEvents to the same ButtonInput entry that GamePads uses, so a script needs no real
// device. Attaching twice, or using a controller that is not attached, fails the script.
bool ScriptRunner::padCommand(const ScriptCommand& c, std::string* reason) {
  using Kind = input::PadEvent::Kind;
  Engine& e = m_engine;
  const int id = static_cast<int>(c.numbers[0]);
  auto& in = e.buttons();
  if (c.op == "padattach" || c.op == "padremove") {
    const bool attach = c.op == "padattach";
    if (in.attached(id) == attach) {
      *reason = "controller " + std::to_string(id) + (attach ? " is already attached" : " is not attached");
      return false;
    }
    in.pad(input::PadEvent{attach ? Kind::Added : Kind::Removed, id});
    e.advance(Engine::kFrameMs);
    return true;
  }
  if (!in.attached(id)) {
    *reason = "controller " + std::to_string(id) + " is not attached";
    return false;
  }
  // Setting an axis runs no frame, so several axes can change together before the next wait.
  if (c.op == "padaxis") {
    input::PadEvent a{Kind::Axis, id};
    a.axis = *input::padAxisFromName(c.args[0]);
    a.value = c.numbers[1];
    in.pad(a);
    return true;
  }
  const input::PadButton b = *input::padButtonFromName(c.args[0]);
  // "pad" passes both tests and so presses and releases, "paddown" only presses and "padup" only
  // releases. Only "pad" lets time pass.
  if (c.op != "padup") in.pad(input::PadEvent{Kind::ButtonDown, id, b});
  if (c.op == "pad") e.advance(50);
  if (c.op != "paddown") in.pad(input::PadEvent{Kind::ButtonUp, id, b});
  if (c.op == "pad") e.advance(Engine::kFrameMs);
  return true;
}

void ScriptRunner::touch(display::TouchPhase phase, int id, double x, double y) {
  m_engine.input().touch(phase, id, x, y);
}

ScriptResult ScriptRunner::run(const std::vector<ScriptCommand>& script) {
  for (const auto& c : script) {
    std::string reason;
    if (!exec(c, &reason)) return {false, "line " + std::to_string(c.line) + ": " + reason};
    // Ending by a quit is a success: the remaining commands are skipped and the result stays ok.
    if (c.op == "quit" || m_engine.quitRequested()) break;
  }
  return {};
}

bool ScriptRunner::exec(const ScriptCommand& c, std::string* reason) {
  Engine& e = m_engine;
  const auto& n = c.numbers;
  if (c.op == "wait") {
    e.advance(n[0]);
  } else if (c.op == "tap") {
    // The finger stays down for 50 ms so that frames run between press and release; one more frame
    // follows the release before the next command.
    touch(display::TouchPhase::Began, 0, n[0], n[1]);
    e.advance(50);
    touch(display::TouchPhase::Ended, 0, n[0], n[1]);
    e.advance(Engine::kFrameMs);
  } else if (c.op == "down" || c.op == "move" || c.op == "up") {
    const auto phase = c.op == "down" ? display::TouchPhase::Began
                       : c.op == "up" ? display::TouchPhase::Ended
                                      : display::TouchPhase::Moved;
    // No frame runs here, so several fingers can change within one frame; a script adds "wait" to
    // let time pass.
    touch(phase, static_cast<int>(n[0]), n[1], n[2]);
  } else if (c.op == "drag") {
    const double ms = n.size() == 5 ? n[4] : 300;
    touch(display::TouchPhase::Began, 0, n[0], n[1]);
    for (int i = 1; i <= 10; ++i) {
      e.advance(ms / 10);
      // Moves in ten equal steps: from x 0 to 100 in the default 300 ms, it reaches 10 after 30
      // ms, 20 after 60 ms and 100 at the end.
      touch(display::TouchPhase::Moved, 0, n[0] + (n[2] - n[0]) * i / 10, n[1] + (n[3] - n[1]) * i / 10);
    }
    touch(display::TouchPhase::Ended, 0, n[2], n[3]);
    e.advance(Engine::kFrameMs);
  } else if (c.op == "tapon") {
    display::Node* node = findVisible(c.args[0]);
    if (!node) {
      *reason = "no visible object named '" + c.args[0] + "'";
      return false;
    }
    // Only the point is kept for the release, so the node may go away while the finger is down.
    const auto p = reachablePoint(*node, c.args[0], reason);
    if (!p) return false;
    touch(display::TouchPhase::Began, 0, p->x, p->y);
    e.advance(50);
    touch(display::TouchPhase::Ended, 0, p->x, p->y);
    e.advance(Engine::kFrameMs);
  } else if (c.op == "event") {
    const std::string& k = c.args[0];
    e.emitAppEvent(k == "start" ? AppEvent::Start : k == "suspend" ? AppEvent::Suspend
                   : k == "resume" ? AppEvent::Resume : AppEvent::Exit);
    // Drops touches the script still holds, as the window loop does on minimizing.
    if (k == "suspend") e.input().cancelAll();
    e.advance(Engine::kFrameMs);
  } else if (c.op == "shot") {
    core::ImageData img;
    std::string err;
    // savePng runs only when the screenshot succeeded; otherwise err stays empty and the message
    // leaves out the detail.
    if (!e.screenshot(img) || !render::savePng(img, c.args[0], &err)) {
      *reason = "cannot write screenshot " + c.args[0] + (err.empty() ? "" : " (" + err + ")");
      return false;
    }
  } else if (c.op == "dump") {
    std::ofstream f(c.args[0]);
    f << dump().dump(2) << "\n";
    // A failed open also leaves the stream in a failed state, so this one test reports it too.
    if (!f) {
      *reason = "cannot write " + c.args[0];
      return false;
    }
  } else if (c.op == "expect-scene") {
    const std::string cur = e.scenes().currentName(), ov = e.scenes().overlayName();
    // Either the current scene or the overlay may match; on failure the message names the overlay
    // if there is one.
    if (c.args[0] != cur && c.args[0] != ov) {
      *reason = "expected scene '" + c.args[0] + "' but it is '" + (ov.empty() ? cur : ov) + "'";
      return false;
    }
  } else if (c.op == "key" || c.op == "keydown" || c.op == "keyup") {
    input::KeyEvent k = *scriptKey(c.args[0]);
    k.down = c.op != "keyup";
    e.buttons().key(k);
    if (c.op == "key") {
      e.advance(50);
      // Reuses the same event for the release, so the key name and Shift state match the press.
      k.down = false;
      e.buttons().key(k);
      e.advance(Engine::kFrameMs);
    }
  } else if (c.op.rfind("pad", 0) == 0) {
    return padCommand(c, reason);
  } else if (c.op == "quit") {
    // Exit listeners run before the quit flag is set; run() then stops after this command.
    e.emitAppEvent(AppEvent::Exit);
    e.requestQuit();
  }
  return true;
}

namespace {

// A hidden ancestor hides the node, whatever the node's own flag says.
bool effectivelyVisible(const display::Node& n) {
  for (const display::Node* p = &n; p; p = p->parent())
    if (!p->isVisible()) return false;
  return true;
}

// Multiplies alpha up to the root: 0.5 inside a 0.5 group gives 0.25, and one ancestor at 0 gives
// 0.
double effectiveAlpha(const display::Node& n) {
  double a = 1;
  for (const display::Node* p = &n; p; p = p->parent()) a *= p->alpha();
  return a;
}

// Lists each parent before its children, and children by index, which gives the draw order
// findVisible relies on. A hidden node cuts off its whole subtree; alpha plays no part.
void collectNamed(const display::Node& n, std::vector<const display::Node*>& out) {
  if (!n.isVisible()) return;
  if (!n.name().empty()) out.push_back(&n);
  if (auto* g = dynamic_cast<const display::Group*>(&n))
    for (size_t i = 0; i < g->numChildren(); ++i) collectNamed(*g->child(i), out);
}

// True for the same node or when either one is an ancestor of the other; siblings do not match.
bool sameObject(const display::Node& a, const display::Node& b) {
  for (const display::Node* p = &a; p; p = p->parent())
    if (p == &b) return true;
  for (const display::Node* p = &b; p; p = p->parent())
    if (p == &a) return true;
  return false;
}

std::string describe(const display::Node& n) {
  return n.name().empty() ? std::string("an unnamed ") + n.typeName() : "'" + n.name() + "'";
}

}  // namespace

std::optional<core::Vec2> ScriptRunner::reachablePoint(const display::Node& node, const std::string& name,
                                                       std::string* reason) const {
  const core::Bounds b = node.contentBounds();
  const core::Bounds& screen = m_engine.stage().visible();
  // Clips the bounds to the visible area: an object from x 900 to 1100 on a screen ending at 1024
  // becomes 900 to 1024, so it is pressed at 962.
  const core::Bounds on{std::max(b.xMin, screen.xMin), std::max(b.yMin, screen.yMin), std::min(b.xMax, screen.xMax),
                        std::min(b.yMax, screen.yMax)};
  if (on.empty()) {
    *reason = "'" + name + "' is off the screen";
    return std::nullopt;
  }
  const core::Vec2 p = on.center();
  for (const display::NodeHandle& h : m_engine.stage().hitTest(p)) {
    const display::Node* n = h.get();
    // Objects without touch or tap listeners, and those that pass presses on, do not block. The
    // first remaining hit decides whether the point is reachable.
    if (!n || (!n->hasTouchListeners() && !n->hasTapListeners()) || n->passesPressesOn()) continue;
    if (sameObject(*n, node)) return p;
    std::ostringstream at;
    at << "'" << name << "' is covered at (" << p.x << ", " << p.y << ") by " << describe(*n);
    *reason = at.str();
    return std::nullopt;
  }
  // Nothing here listens for the press, so nothing covers the node and the point is still given.
  return p;
}

// Searches the collected nodes backwards. A fully transparent node counts only when it is
// hit-testable, so an unseen touch area can still be tapped by name.
display::Node* ScriptRunner::findVisible(const std::string& name) const {
  std::vector<const display::Node*> all;
  collectNamed(m_engine.stage().root(), all);
  // Draw order: the last one found is drawn on top.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->name() == name && effectivelyVisible(**it) && (effectiveAlpha(**it) > 0 || (*it)->isHitTestable()))
      return const_cast<display::Node*>(*it);
  return nullptr;
}

nlohmann::json ScriptRunner::dump() const {
  nlohmann::json d;
  auto& sm = m_engine.scenes();
  d["scene"] = sm.currentName();
  d["overlay"] = sm.overlayName();
  d["previous"] = sm.previousName();
  // Starts as an object so that the output holds {} rather than null when nothing adds a field.
  // Scene, overlay and hook share it in that order, so a later one can replace an earlier key.
  nlohmann::json fields = nlohmann::json::object();
  if (auto* s = sm.current()) s->dumpFields(fields);
  if (auto* o = sm.overlay()) o->dumpFields(fields);
  if (m_dumpHook) m_dumpHook(fields);
  d["fields"] = fields;
  std::vector<const display::Node*> all;
  collectNamed(m_engine.stage().root(), all);
  nlohmann::json objs = nlohmann::json::array();
  // Transparent objects are listed too, unlike in findVisible; effectiveAlpha shows which ones
  // cannot be seen.
  for (const display::Node* n : all) {
    const core::Bounds b = n->contentBounds();
    nlohmann::json o = {{"name", n->name()},      {"type", n->typeName()},
                        {"x", n->x()},            {"y", n->y()},
                        {"rotation", n->rotation()}, {"alpha", n->alpha()},
                        {"effectiveAlpha", effectiveAlpha(*n)},
                        {"contentBounds", {b.xMin, b.yMin, b.xMax, b.yMax}}};
    if (auto* img = dynamic_cast<const display::Image*>(n)) o["image"] = img->path();
    if (auto* t = dynamic_cast<const display::Text*>(n)) o["text"] = t->text();
    objs.push_back(std::move(o));
  }
  d["objects"] = objs;
  return d;
}

}  // namespace engine::runtime
