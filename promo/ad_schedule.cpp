// SPDX-License-Identifier: MIT
// The interstitial schedule of the level selection screen.
#include "promo/ad_schedule.h"

#include <ctime>
#include <optional>
#include <string>

#include "app/app.h"

namespace promo {

namespace {

std::optional<int> field(const app::TimeDiff& d, const std::string& name) {
  if (name == "sec") return d.sec;
  if (name == "min") return d.min;
  if (name == "hour") return d.hour;
  if (name == "day") return d.day;
  if (name == "month") return d.month;
  if (name == "year") return d.year;
  return std::nullopt;
}

}  // namespace

AdSchedule::AdSchedule(app::App& app) : m_app(app) {}

AdSchedule::~AdSchedule() { cancel(); }

void AdSchedule::check(std::function<bool()> onPromoPanel) {
  if (!m_app._appdb) return;
  auto& db = m_app.db();
  const std::string now = m_app.now();
  const std::string& last = db.applastopened;
  if (now.find('/') == std::string::npos || last.find('/') == std::string::npos) return;
  std::time_t tNow = 0, tLast = 0;
  const app::DayText lastText = app::readDay(last, tLast);
  if (!app::parseDay(now, tNow) || lastText == app::DayText::NotADate) {
    m_app.log().line("Interstitial schedule: unreadable date '" + last + "'; skipped");
    return;
  }
  // A date no calendar has (a damaged record) counts as long ago; the next interstitial
  // writes a real date again.
  const bool longAgo = lastText == app::DayText::OutOfRange;
  if (longAgo) m_app.log().line("Interstitial schedule: date '" + last + "' is out of range; counted as long ago");
  const app::TimeDiff diff = longAgo ? app::TimeDiff{} : app::timeDiff(tNow, tLast);
  const auto& rule = m_app.orvel().fullAdDisplayDay;
  const auto first = field(diff, rule.iniType);
  if (!first || !field(diff, rule.intType)) return;
  if (!db.fullAdDisplayDayInitial) {
    if (longAgo || *first >= rule.initial) trigger(true, std::move(onPromoPanel));
    return;
  }
  if (!rule.adpercent) return;
  const double r = *rule.adpercent / 100.0 * db.gamelevelpageshow;
  if (r > 0.85 && r < 1.15) trigger(false, std::move(onPromoPanel));
}

void AdSchedule::cancel() {
  m_app.engine().timers().cancel(m_pending);
  m_pending = {};
}

bool AdSchedule::pending() const { return m_app.engine().timers().isActive(m_pending); }

void AdSchedule::trigger(bool init, std::function<bool()> onPromoPanel) {
  m_app.log().line(std::string("Interstitial schedule: ") + (init ? "Init" : "Continue"));
  m_app.db().gamelevelpageshow = 0;
  cancel();
  m_app.ad().loadApplovin();
  m_pending = m_app.engine().timers().performWithDelay(kShowDelayMs, [this, init, onPromoPanel = std::move(onPromoPanel)](
                                                                          const engine::anim::TimerEvent&) {
    m_pending = {};
    if (onPromoPanel && onPromoPanel()) return;
    if (init) m_app.db().fullAdDisplayDayInitial = true;
    m_app.db().applastopened = m_app.now();
    m_app.ad().showApplovin();
  }, 1, m_lifetime.guard());
}

}  // namespace promo
