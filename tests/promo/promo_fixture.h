// SPDX-License-Identifier: MIT
// A headless app with the real promotion modules, scriptable ad networks and stand-ins for
// the screens around them (menu, level selection, puzzle, reload).
#pragma once

#include <string>
#include <vector>

#include "app/overlay_host.h"
#include "promo/advertising.h"
#include "promo/push_msg.h"
#include "tests/promo/fake_ad_networks.h"
#include "tests/support/app_fixture.h"

namespace promo_test {

/// A plain screen that records what overlays report back to it.
class HostScene final : public engine::scene::Scene, public app::OverlayHost {
 public:
  HostScene(std::string page, std::vector<std::string>* ends) : m_page(std::move(page)), m_ends(ends) {}
  void create(const engine::scene::Params& params) override;
  [[nodiscard]] std::string pagename() const override { return m_page; }
  void overlayEnd(const std::string& name, bool) override { m_ends->push_back(m_page + ":" + name); }
  int taps = 0;

 private:
  std::string m_page;
  std::vector<std::string>* m_ends;
};

struct PromoOptions {
  bool online = true;
  /// Extra settings over the promo defaults (content.test addresses, ids, "kidsnet").
  nlohmann::json settings = nlohmann::json::object();
  bool realHttp = false;
  /// Use the desktop networks instead of the scriptable fakes.
  bool desktopNetworks = false;
  std::time_t now = 1766448000;  // 23 Dec 2025
  /// Documents folder to use (another run's, to test a restart); empty: a fresh one.
  std::filesystem::path documents;
  int width = 1024;  ///< window width in pixels (1366 for a 16:9 screen)
};

/// The settings every promo test starts from.
nlohmann::json promoSettings();

class PromoFixture {
 public:
  explicit PromoFixture(PromoOptions o = {});

  // Declared before `f`: the app's composition (inside f's construction) fills them.
  FakeAdMob* admob = nullptr;          // null with desktopNetworks
  FakeSecondNetwork* second = nullptr;
  std::vector<std::string> overlayEnds;  // "<page>:<overlay>"
  std::vector<std::string> opened;       // scenes created, in order
  testing_support::AppFixture f;

  promo::Advertising& ad() { return dynamic_cast<promo::Advertising&>(f->ad()); }
  promo::PushMsg& push() { return dynamic_cast<promo::PushMsg&>(f->pushmsg()); }
  std::string current() { return f.engine().scenes().currentName(); }
  /// Goes to a scene without effect and lets it settle.
  void go(const std::string& scene);
  /// Answers the latest request whose URL contains `part` with the bytes of `file`.
  bool serve(const std::string& part, const std::filesystem::path& file);
  bool serveText(const std::string& part, const std::string& body);
  bool fail(const std::string& part, const std::string& error = "unknown host");

 private:
  static testing_support::AppFixtureOptions options(PromoFixture* self, const PromoOptions& o);
};

/// Writes a w x h PNG of one colour (test pictures) and returns its path.
std::filesystem::path writePng(const std::filesystem::path& file, int w, int h);
/// The whole file as bytes.
std::string readBytes(const std::filesystem::path& file);

}  // namespace promo_test
