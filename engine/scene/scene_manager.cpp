// SPDX-License-Identifier: MIT
#include "engine/scene/scene_manager.h"

#include "engine/display/shapes.h"

namespace engine::scene {

Scene* Scene::parent() const { return m_manager && !m_parentName.empty() ? m_manager->find(m_parentName) : nullptr; }

Effect effectByName(const std::string& n) {
  if (n == "fromRight") return Effect::FromRight;
  if (n == "fromLeft") return Effect::FromLeft;
  if (n == "slideUp") return Effect::SlideUp;
  if (n == "slideDown") return Effect::SlideDown;
  if (n == "crossFade") return Effect::CrossFade;
  if (n == "fade") return Effect::Fade;
  return Effect::None;
}

SceneManager::SceneManager(display::Group& layer, display::Stage& stage, anim::Transitions& transitions,
                           input::TouchDispatcher& input, core::Log& log)
    : m_layer(layer), m_stage(stage), m_transitions(transitions), m_input(input), m_log(log) {}

SceneManager::~SceneManager() {
  // Views go with the display tree; scenes are destroyed without handlers (process end).
  m_scenes.clear();
  m_unloaded.clear();
}

void SceneManager::registerScene(const std::string& name, Factory factory) { m_factories[name] = std::move(factory); }

Scene* SceneManager::find(const std::string& name) const {
  auto it = m_scenes.find(name);
  return it == m_scenes.end() ? nullptr : it->second.get();
}

std::vector<std::string> SceneManager::loaded() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : m_scenes) out.push_back(n);
  return out;
}

void SceneManager::gotoScene(const std::string& name, GotoOptions o) {
  m_queue.push_back({Request::Kind::Goto, name, o.effect, o.time, false, std::move(o.params)});
}

void SceneManager::showOverlay(const std::string& name, OverlayOptions o) {
  m_queue.push_back({Request::Kind::ShowOverlay, name, o.effect, o.time, o.isModal, std::move(o.params)});
}

void SceneManager::hideOverlay(Effect effect, core::Millis time) {
  m_queue.push_back({Request::Kind::HideOverlay, {}, effect, time, false, {}});
}

Scene* SceneManager::load(const std::string& name) {
  if (Scene* s = find(name)) return s;
  auto it = m_factories.find(name);
  std::unique_ptr<Scene> s = it != m_factories.end() ? it->second() : nullptr;
  if (!s) {
    // An unknown screen is never shown: an empty one would leave the child stuck.
    m_log.line("Scene not found: " + name);
    return nullptr;
  }
  s->m_manager = this;
  s->m_name = name;
  Scene* ref = s.get();
  m_scenes[name] = std::move(s);
  return ref;
}

void SceneManager::makeView(Scene& s, size_t index) {
  auto& g = static_cast<display::Group&>(m_layer.insertAt(index, std::make_unique<display::Group>()));
  g.setName(s.name());
  s.m_view = g.handle<display::Group>();
}

void SceneManager::destroyView(Scene& s) {
  if (!s.hasView()) return;
  s.destroy();
  if (auto* v = s.m_view.get()) v->removeSelf();
  s.m_view = {};
}

void SceneManager::unload(const std::string& name) {
  auto it = m_scenes.find(name);
  if (it == m_scenes.end()) return;
  m_unloaded.push_back(std::move(it->second));
  m_scenes.erase(it);
}

void SceneManager::removeScene(const std::string& name) {
  Scene* s = find(name);
  if (!s) return;
  if (name == m_overlay) {
    m_overlay.clear();
    if (auto* b = m_modalBlocker.get()) b->removeSelf();
  }
  destroyView(*s);
  if (name == m_current) m_current.clear();
  unload(name);
}

void SceneManager::removeHidden(bool recycleOnly) {
  std::vector<std::string> names;
  for (const auto& [n, s] : m_scenes)
    if (n != m_current && n != m_overlay) names.push_back(n);
  for (const auto& n : names) {
    if (recycleOnly) {
      if (Scene* s = find(n)) destroyView(*s);
    } else {
      removeScene(n);
    }
  }
}

void SceneManager::update() {
  // An effect whose view was removed mid-way never completes by itself.
  if (m_effectRunning && !m_effectTarget.alive()) finishEffect();
  while (!m_effectRunning && !m_queue.empty()) {
    Request r = std::move(m_queue.front());
    m_queue.pop_front();
    switch (r.kind) {
      case Request::Kind::Goto: doGoto(r); break;
      case Request::Kind::ShowOverlay: doShowOverlay(r); break;
      case Request::Kind::HideOverlay: doHideOverlay(r); break;
    }
  }
  m_unloaded.clear();
}

void SceneManager::doGoto(const Request& r) {
  if (!find(r.name) && !isRegistered(r.name)) {
    m_log.line("Scene not found: " + r.name);
    return;
  }
  if (!m_overlay.empty()) {  // a scene change closes any overlay first, without effect
    doHideOverlay(Request{Request::Kind::HideOverlay, {}, Effect::None, 0, false, {}});
  }
  if (r.name == m_current && find(r.name) && find(r.name)->hasView()) return;
  const std::string oldName = m_current;
  Scene& next = *load(r.name);
  const bool fresh = !next.hasView();
  if (fresh) makeView(next, m_layer.numChildren());
  else next.view().toFront();
  next.view().setVisible(true);
  next.view().setPosition(0, 0);
  next.view().setAlpha(1);
  if (fresh) next.create(r.params);
  if (Scene* old = find(oldName)) old->hide(Phase::Will);
  if (Scene* n = find(r.name)) n->show(Phase::Will, r.params);
  m_previous = oldName;
  m_current = r.name;
  // A new screen repaints the whole window, the strips beyond the canvas included: nothing
  // of the previous screen may survive anywhere.
  m_stage.invalidateAll();
  Scene* old = find(oldName);
  display::Group* outgoing = old && old->hasView() ? &old->view() : nullptr;
  display::Group* incoming = find(r.name) && find(r.name)->hasView() ? &find(r.name)->view() : nullptr;
  const std::string newName = r.name;
  const Params params = r.params;
  runEffect(r.effect, r.time, incoming, outgoing, false, [this, oldName, newName, params] {
    if (Scene* o = find(oldName); o && oldName != newName) {
      if (o->hasView()) o->view().setVisible(false);
      o->hide(Phase::Did);
    }
    m_stage.invalidateAll();
    if (Scene* n = find(newName)) n->show(Phase::Did, params);
    if (m_recycle && oldName != newName && oldName != m_current) {
      if (Scene* o = find(oldName)) destroyView(*o);
    }
  });
}

void SceneManager::doShowOverlay(const Request& r) {
  if (!find(r.name) && !isRegistered(r.name)) {
    m_log.line("Scene not found: " + r.name);
    return;
  }
  if (!m_overlay.empty()) doHideOverlay(Request{Request::Kind::HideOverlay, {}, Effect::None, 0, false, {}});
  Scene& ov = *load(r.name);
  ov.m_overlay = true;
  ov.m_parentName = m_current;
  if (r.modal) {
    // A modal overlay takes every touch and tap that misses its own content.
    const core::Bounds vis = m_stage.visible();
    auto& blocker = m_layer.add<display::Rect>(vis.width(), vis.height());
    blocker.setPosition(vis.center().x, vis.center().y);
    blocker.setAlpha(0);
    blocker.setHitTestable(true);
    blocker.setName("overlayBlocker");
    blocker.addTouchListener([](const display::TouchEvent&) { return true; });
    blocker.addTapListener([](const display::TapEvent&) { return true; });
    m_modalBlocker = blocker.handle();
  }
  if (ov.hasView()) destroyView(ov);
  makeView(ov, m_layer.numChildren());
  m_overlay = r.name;
  ov.create(r.params);
  if (Scene* o = find(r.name)) o->show(Phase::Will, r.params);
  display::Group* incoming = find(r.name) && find(r.name)->hasView() ? &find(r.name)->view() : nullptr;
  const std::string name = r.name;
  const Params params = r.params;
  runEffect(r.effect, r.time, incoming, nullptr, false, [this, name, params] {
    if (Scene* o = find(name)) o->show(Phase::Did, params);
  });
}

void SceneManager::doHideOverlay(const Request& r) {
  if (m_overlay.empty()) return;
  const std::string name = m_overlay;
  Scene* ov = find(name);
  if (!ov) {
    m_overlay.clear();
    return;
  }
  ov->hide(Phase::Will);
  display::Group* outgoing = ov->hasView() ? &ov->view() : nullptr;
  runEffect(r.effect, r.time, nullptr, outgoing, true, [this, name] { finishOverlayHide(name); });
}

void SceneManager::finishOverlayHide(const std::string& name) {
  Scene* ov = find(name);
  if (auto* b = m_modalBlocker.get()) b->removeSelf();
  m_modalBlocker = {};
  if (!ov) {
    if (m_overlay == name) m_overlay.clear();
    return;
  }
  if (ov->hasView()) ov->view().setVisible(false);
  // The overlay counts as gone before its "did" handler runs, so that handler may show
  // the next overlay (the editors hand over to each other this way).
  if (m_overlay == name) m_overlay.clear();
  ov->hide(Phase::Did);
  if (Scene* again = find(name); again && name != m_overlay) {
    destroyView(*again);
    unload(name);
  }
}

void SceneManager::runEffect(Effect e, core::Millis time, display::Group* incoming, display::Group* outgoing,
                             bool outgoingLeaves, std::function<void()> done) {
  if (e == Effect::None || time <= 0) {
    done();
    return;
  }
  const core::Bounds vis = m_stage.visible();
  anim::TransitionSpec spec;
  spec.time = time;
  spec.easing = anim::Easing::OutQuad;
  spec.guard = m_lifetime.guard();
  display::NodeHandle in = incoming ? incoming->handle() : display::NodeHandle{};
  display::NodeHandle out = outgoing ? outgoing->handle() : display::NodeHandle{};
  m_effectRunning = true;
  m_input.setBlocked(true);
  m_effectTarget = incoming ? in : out;
  m_effectDone = std::move(done);
  spec.onComplete = [this] { finishEffect(); };
  switch (e) {
    case Effect::FromRight:
    case Effect::FromLeft: {
      const double from = e == Effect::FromRight ? vis.width() : -vis.width();
      if (incoming) {
        incoming->setX(from);
        m_transitions.to(in, {{anim::Prop::X, 0}}, spec);
      } else if (outgoing) {
        m_transitions.to(out, {{anim::Prop::X, -from}}, spec);
      }
      break;
    }
    case Effect::SlideUp:
    case Effect::SlideDown: {
      const double h = vis.height();
      if (incoming) {
        incoming->setY(e == Effect::SlideUp ? h : -h);
        m_transitions.to(in, {{anim::Prop::Y, 0}}, spec);
      } else if (outgoing) {
        m_transitions.to(out, {{anim::Prop::Y, e == Effect::SlideDown ? h : -h}}, spec);
      }
      break;
    }
    case Effect::CrossFade:
    case Effect::Fade: {
      if (incoming) {
        incoming->setAlpha(0);
        if (outgoing && !outgoingLeaves) {
          anim::TransitionSpec outSpec = spec;
          outSpec.onComplete = nullptr;
          m_transitions.to(out, {{anim::Prop::Alpha, 0}}, outSpec);
        }
        m_transitions.to(in, {{anim::Prop::Alpha, 1}}, spec);
      } else if (outgoing) {
        m_transitions.to(out, {{anim::Prop::Alpha, 0}}, spec);
      }
      break;
    }
    case Effect::None: break;
  }
  if (!incoming && !outgoing) finishEffect();
}

void SceneManager::finishEffect() {
  if (!m_effectRunning) return;
  m_effectRunning = false;
  m_input.setBlocked(false);
  m_effectTarget = {};
  auto done = std::move(m_effectDone);
  m_effectDone = nullptr;
  if (done) done();
}

}  // namespace engine::scene
