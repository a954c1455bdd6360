// SPDX-License-Identifier: MIT
// A local HTTP server for the promotion tests: a good picture, a broken one, and a slow one
// that answers only when the test lets it.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/local_http_server.h"

namespace parents_test {

class PromoServer {
 public:
  explicit PromoServer(std::string png) : m_png(std::move(png)) {
    auto& routes = m_http.routes();
    routes.Get("/good.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(m_png, "image/png");
    });
    routes.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not a picture</html>", "image/png");
    });
    routes.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
      m_http.gate().hold();
      res.set_content(m_png, "image/png");
    });
    m_http.start();
  }

  [[nodiscard]] std::string url(const std::string& path) const { return m_http.url(path); }
  void release() { m_http.gate().release(); }
  /// Waits (up to 15 s) until `n` slow requests have reached the server.
  bool waitForSlow(int n) { return m_http.gate().waitUntilHeld(n); }

 private:
  std::string m_png;
  testing_support::LocalHttpServer m_http;  // last: stops before the picture above goes away
};

/// Runs frames of `f` until `done` holds or 15 s of real time passed.
template <class Fixture, class Pred>
bool framesUntil(Fixture& f, Pred done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    f.frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Runs frames of `f` for `ms` of real time, or until `happened` holds; true when it did.
/// For "this never happens" checks: a late event gets the whole time to show up.
template <class Fixture, class Pred>
bool framesFor(Fixture& f, int ms, Pred happened) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    f.frames();
    if (happened()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return happened();
}

}  // namespace parents_test
