// SPDX-License-Identifier: MIT
// The one door to sharing and to the progress prompts (rating popup, "Get More Puzzles!").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/group.h"

namespace app {
class App;
}

namespace social {

class RatePopup;

class Social {
 public:
  explicit Social(app::App& app);
  ~Social();
  Social(const Social&) = delete;
  Social& operator=(const Social&) = delete;

  /// Builds the rating popup, hidden, on top of `parent` (the calling scene's view).
  void init(engine::display::Group& parent);
  /// Shares a picture of the temporary folder through the system sharing sheet; without
  /// one (the desktop) the "No Facebook Found!" alert shows.
  void postImageFB(const std::string& fileName);
  /// Opens the mail form with the contest mail and the picture attached.
  void sendMail(const std::string& fileName);
  /// May show the rating popup and the "Get More Puzzles!" invitation (by solved count).
  void RateApp();
  /// Removes the rating popup; the next init builds a fresh one.
  void clear();

  /// The rating popup built by init(), or null (before init and after clear).
  [[nodiscard]] RatePopup* popup() { return m_popup.get(); }

  /// Whether `solved` levels is one of the prompt points `levels` of the profile.
  [[nodiscard]] static bool isPromptLevel(const std::vector<int>& levels, int solved);

 private:
  static void shareImage(app::App& app, const std::string& fileName);

  app::App& m_app;
  std::unique_ptr<RatePopup> m_popup;
};

}  // namespace social
