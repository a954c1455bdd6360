// SPDX-License-Identifier: MIT
// Building, showing and answering the star-rating popup.
#include "social/rate_popup.h"

#include <cmath>
#include <string>

#include "app/app.h"
#include "engine/display/factory.h"
#include "engine/ui/theme.h"
#include "social/mail_forms.h"
#include "social/social_texts.h"
#include "social/text_button.h"

namespace social {

using engine::core::Color;
using engine::display::Group;
using engine::display::TouchEvent;
using engine::display::TouchPhase;
namespace theme = engine::ui::theme;

namespace {

// Box layout, in points from the box centre (y down).
constexpr double kCorner = 26;
constexpr double kTitleY = -82, kSubtitleY = -46;
constexpr double kStarsY = 8, kStarGap = 54;  // centre to centre
constexpr double kStarCellH = 60;             // a finger a little above or below still counts
constexpr double kDividerY = 68;              // line above the two buttons

constexpr Color kDim{0.08f, 0.05f, 0.18f, 0.62f};
constexpr Color kSubtle{0.42f, 0.36f, 0.54f, 1};
constexpr Color kMainAnswer{0.16f, 0.58f, 0.34f, 1};

// The popup grows in with a little bounce; the parent is still for a moment at most.
constexpr engine::core::Millis kPopInMs = 260;

double starX(int id) { return (id - (RatePopup::kStars + 1) / 2.0) * kStarGap; }

}  // namespace

RatePopup::RatePopup(app::App& app, Group& parent) : m_app(app) { build(parent); }

RatePopup::~RatePopup() { clear(); }

void RatePopup::build(Group& parent) {
  auto& f = m_app.engine().display();
  const auto vis = m_app.engine().stage().visible();
  auto& g = f.newGroup(parent);
  g.setName("ratePopup");
  m_group = g.handle<Group>();

  // Everything under the popup is out of reach while it shows.
  auto& backdrop = f.newRect(g, vis.center().x, vis.center().y, vis.width(), vis.height(), kDim);
  backdrop.setName("rateBackdrop");
  backdrop.setHitTestable(true);
  backdrop.addTouchListener([](const TouchEvent&) { return true; });
  backdrop.addTapListener([](const engine::display::TapEvent&) { return true; });
  m_backdrop = backdrop.handle();

  auto& box = f.newGroup(g);
  box.setName("rateBox");
  box.setPosition(512, 384);
  m_box = box.handle<Group>();
  f.newRoundedRect(box, 0, 8, kBoxWidth, kBoxHeight, kCorner, theme::kShade);
  f.newRoundedRect(box, 0, 0, kBoxWidth + 8, kBoxHeight + 8, kCorner + 4, theme::kPaperEdge);
  auto& face = f.newRoundedRect(box, 0, 0, kBoxWidth, kBoxHeight, kCorner, theme::kPaper);
  face.setName("rateFace");
  face.addTouchListener([this](const TouchEvent& e) { return onBoxTouch(e); });
  face.addTapListener([](const engine::display::TapEvent&) { return true; });
  m_face = face.handle();

  const std::string& font = m_app.orvel().font;
  engine::display::TextOptions t;
  t.text = texts::kRateTitle;
  t.font = font;
  t.size = 27;
  t.y = kTitleY;
  t.width = kBoxWidth - 30;
  t.align = engine::render::TextAlign::Center;
  t.color = theme::kInk;
  f.newText(box, t).setName("rateTitle");
  t.text = texts::kRateSubtitle;
  t.size = 17;
  t.y = kSubtitleY;
  t.color = kSubtle;
  f.newText(box, t).setName("rateSubtitle");

  buildStars(box);
  buildButtons(box);
  g.setVisible(false);
}

void RatePopup::buildStars(Group& box) {
  auto& f = m_app.engine().display();
  const std::string dir = m_app._gbl.imgDir + "other/";
  for (int id = 1; id <= kStars; ++id) {
    auto& star = f.newGroup(box);
    star.setName("star" + std::to_string(id));
    star.setPosition(starX(id), kStarsY);
    f.newImage(star, dir + "stardefault.png", 0, 0, kStarSize, kStarSize);
    auto& lit = f.newImage(star, dir + "star.png", 0, 0, kStarSize, kStarSize);
    lit.setName("starlit" + std::to_string(id));
    lit.setAlpha(0);
    m_lit[static_cast<size_t>(id - 1)] = lit.handle<engine::display::Image>();
  }
}

void RatePopup::buildButtons(Group& box) {
  auto& f = m_app.engine().display();
  const double half = kBoxWidth / 2;
  f.newRect(box, 0, kDividerY, kBoxWidth - 2, 2, theme::kPaperEdge);
  const double buttonH = kBoxHeight / 2 - kDividerY;
  const double buttonY = kDividerY + buttonH / 2;
  f.newRect(box, 0, buttonY, 2, buttonH - 14, theme::kPaperEdge);
  auto ctx = engine::ui::uiContextOf(m_app.engine());
  TextButtonOptions no;
  no.name = "rateNoThanks";
  no.label = texts::kNoThanks;
  no.font = m_app.orvel().font;
  no.size = 21;
  no.color = kSubtle;
  no.width = half;
  no.height = buttonH;
  no.x = -half / 2;
  no.y = buttonY;
  // Either answer is the grown-up's decision (it ends the question for good): gated.
  no.onRelease = [this] { answer([this] { noThanks(); }); };
  box.insert(std::make_unique<TextButton>(ctx, no));
  TextButtonOptions yes = no;
  yes.name = "rateNow";
  yes.label = texts::kRateNow;
  yes.size = 23;
  yes.color = kMainAnswer;
  yes.x = half / 2;
  yes.onRelease = [this] { answer([this] { rateNow(); }); };
  box.insert(std::make_unique<TextButton>(ctx, yes));
}

void RatePopup::show() {
  Group* g = m_group.get();
  if (!g) return;
  g->setVisible(true);
  g->toFront();
  auto& tr = m_app.engine().transitions();
  engine::anim::TransitionSpec pop;
  pop.time = kPopInMs;
  pop.easing = engine::anim::Easing::OutBack;
  pop.guard = m_lifetime.guard();
  m_app._gbl.transitionStash.set("ratePopup",
                                 tr.from(m_box, {{engine::anim::Prop::XScale, 0.7}, {engine::anim::Prop::YScale, 0.7}}, pop));
  engine::anim::TransitionSpec fade;
  fade.time = kPopInMs;
  fade.guard = m_lifetime.guard();
  m_app._gbl.transitionStash.set("rateBackdrop", tr.from(m_backdrop, {{engine::anim::Prop::Alpha, 0}}, fade));
}

void RatePopup::hide() {
  Group* g = m_group.get();
  if (!g) return;
  auto& tr = m_app.engine().transitions();
  for (const char* name : {"ratePopup", "rateBackdrop"})
    if (auto id = m_app._gbl.transitionStash.get(name)) {
      tr.cancel(*id);
      m_app._gbl.transitionStash.erase(name);
    }
  if (auto* box = m_box.get()) box->setScale(1);
  if (auto* b = m_backdrop.get()) b->setAlpha(1);
  g->setVisible(false);
  g->toBack();
  m_touchId = -1;  // a finger still on the stars no longer rates anything
}

void RatePopup::clear() {
  if (Group* g = m_group.get()) {
    hide();
    g->removeSelf();
  }
  m_lifetime.reset();
}

bool RatePopup::isShowing() const {
  const Group* g = m_group.get();
  return g && g->isVisible();
}

bool RatePopup::isLit(int id) const {
  if (id < 1 || id > kStars) return false;
  const auto* lit = m_lit[static_cast<size_t>(id - 1)].get();
  return lit && lit->alpha() >= 1;
}

int RatePopup::litStars() const {
  int n = 0;
  for (int id = 1; id <= kStars; ++id) n += isLit(id) ? 1 : 0;
  return n;
}

void RatePopup::light(int k) {
  for (int id = 1; id <= kStars; ++id)
    if (auto* lit = m_lit[static_cast<size_t>(id - 1)].get()) lit->setAlpha(id <= k ? 1 : 0);
}

int RatePopup::starAt(double x, double y) const {
  const Group* box = m_box.get();
  if (!box) return 0;
  const auto p = box->contentToLocal({x, y});
  if (std::abs(p.y - kStarsY) > kStarCellH / 2) return 0;
  for (int id = 1; id <= kStars; ++id)
    if (std::abs(p.x - starX(id)) <= kStarGap / 2) return id;
  return 0;
}

bool RatePopup::onBoxTouch(const TouchEvent& e) {
  if (e.phase == TouchPhase::Began) {
    if (m_touchId >= 0) return true;  // one finger rates at a time
    m_touchId = e.id;
    // Keep the finger's later moves even when it slides off the box and back.
    m_app.engine().input().setFocus(m_face, e.id);
  } else if (e.id != m_touchId) {
    return true;
  }
  if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
    if (m_app.engine().input().focus(e.id) == m_face) m_app.engine().input().clearFocus(e.id);
    m_touchId = -1;
    return true;  // lifting keeps the stars as they are
  }
  if (const int k = starAt(e.x, e.y); k > 0) light(k);
  return true;
}

void RatePopup::answer(std::function<void()> action) {
  m_app.grownUpGate().ask([action = std::move(action), g = m_lifetime.guard()] {
    if (!g.expired()) action();
  });
}

void RatePopup::noThanks() {
  hide();
  m_app.db().appRated = true;
  m_app.appevent().saveData();
}

void RatePopup::rateNow() {
  const int stars = litStars();
  hide();
  app::App& a = m_app;  // the answers may come after this popup is gone
  if (stars < kStars) {
    a.alerts().show(texts::kImproveTitle, texts::kImproveMessage, {texts::kOk}, [&a](int) {
      if (!a._appdb) return;
      a.db().appRated = true;
      a.appevent().saveData();
      sendFeedbackMail(a);
    });
    return;
  }
  a.alerts().show(texts::kThankYouTitle, texts::kThankYouMessage, {texts::kRateFiveStars}, [&a](int) {
    if (!a._appdb) return;
    a.db().appRated = true;
    a.appevent().saveData();
    a.openUrl(a.orvel().settings.storeURL);
  });
}

}  // namespace social
