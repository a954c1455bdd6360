// SPDX-License-Identifier: MIT
// The remote outline list: downloaded once at start; its JSON object becomes `orveldata`.
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/http.h"

namespace app {

class App;

class OrvelData {
 public:
  /// The list is a few keys; anything bigger is not ours and is dropped.
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  explicit OrvelData(App& app) : m_app(app) {}
  ~OrvelData();
  /// Starts the download of the profile's outline list into the temporary folder. A
  /// download that fails, is not a JSON object or is over kMaxBytes logs one line and
  /// keeps the last good `orveldata`.
  bool init();

 private:
  App& m_app;
  engine::net::RequestId m_request = 0;
};

/// Whether the seasonal outline page is on: the key "Christmas" of the outline list with
/// any value but false or null. Off without a list or without the key.
[[nodiscard]] bool seasonalOutlines(const std::optional<nlohmann::json>& orveldata);

}  // namespace app
