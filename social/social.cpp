// SPDX-License-Identifier: MIT
// Sharing, the contest mail and the progress prompts decided by the number of solved levels.
#include "social/social.h"

#include <algorithm>

#include "app/app.h"
#include "social/mail_forms.h"
#include "social/rate_popup.h"
#include "social/social_texts.h"

namespace social {

Social::Social(app::App& app) : m_app(app) {}

Social::~Social() = default;

void Social::init(engine::display::Group& parent) { m_popup = std::make_unique<RatePopup>(m_app, parent); }

void Social::postImageFB(const std::string& fileName) {
  app::App& a = m_app;  // the answer may come after this module is gone
  a.grownUpGate().ask([&a, fileName] { shareImage(a, fileName); });
}

void Social::shareImage(app::App& app, const std::string& fileName) {
  auto& share = app.share();
  if (!share.canShare(texts::kShareService)) {
    app.alerts().show(texts::kNoFacebookTitle, texts::kNoFacebookMessage, {texts::kOk}, {});
    return;
  }
  const auto file = app.temp(fileName);
  if (file.empty()) {
    app.log().line("Share: not a temporary file name: " + fileName);
    return;
  }
  // What the user does in the sheet is theirs: the app neither waits for it nor reads it.
  share.share(texts::kShareService, file);
}

void Social::sendMail(const std::string& fileName) {
  app::App& a = m_app;
  a.grownUpGate().ask([&a, fileName] { sendContestMail(a, fileName); });
}

bool Social::isPromptLevel(const std::vector<int>& levels, int solved) {
  return std::find(levels.begin(), levels.end(), solved) != levels.end();
}

void Social::RateApp() {
  if (!m_app._appdb) return;
  const auto& db = m_app.db();
  const auto& profile = m_app.orvel();
  const int solved = db.solvedCount();
  if (isPromptLevel(profile.rateapplevel, solved) && !db.appRated) {
    if (m_popup)
      m_popup->show();
    else
      m_app.log().line("Rating popup asked for before init");
  }
  if (isPromptLevel(profile.showAdOnlevel, solved) && !db.appCrosspromo) {
    app::App& a = m_app;  // the answer may come after this module is gone
    a.alerts().show(texts::kMorePuzzlesTitle, texts::kMorePuzzlesMessage, {texts::kNoThanks, texts::kOk},
                    [&a](int button) {
                      // The answer is the grown-up's: it counts once the gate is passed.
                      a.grownUpGate().ask([&a, button] {
                        if (!a._appdb) return;
                        a.db().appCrosspromo = true;
                        if (button == 2)
                          a.engine().scenes().showOverlay(app::scenes::kCrossPromo,
                                                          {true, engine::scene::Effect::SlideUp, 500, {}});
                      });
                    });
  }
}

void Social::clear() {
  if (m_popup) m_popup->clear();
  m_popup.reset();
}

}  // namespace social
