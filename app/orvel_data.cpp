// SPDX-License-Identifier: MIT
#include "app/orvel_data.h"

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/store/json_file.h"

namespace app {

OrvelData::~OrvelData() {
  if (m_request) m_app.http().cancel(m_request);
}

bool OrvelData::init() {
  const std::string& url = m_app.orvel().settings.outlineUrl;
  const auto dest = m_app.temp("orveldata.json");
  if (url.empty() || dest.empty()) return true;
  engine::net::RequestOptions options;
  options.maxBytes = kMaxBytes;
  m_request = m_app.http().download(url, dest, [this, dest](const engine::net::HttpResult& r) {
    m_request = 0;
    if (!r.ok) {
      m_app.log().line("Network error - download failed");
      return;
    }
    std::string err;
    auto j = engine::store::loadJsonFile(dest, &err, kMaxBytes);
    if (j && j->is_object()) m_app._gbl.orveldata = std::move(*j);
    else m_app.log().line("Outline list ignored: " + (j ? std::string("not a table") : err));
  }, options);
  return true;
}

bool seasonalOutlines(const std::optional<nlohmann::json>& orveldata) {
  if (!orveldata || !orveldata->is_object()) return false;
  auto it = orveldata->find("Christmas");
  if (it == orveldata->end()) return false;
  return !(it->is_null() || (it->is_boolean() && !it->get<bool>()));
}

}  // namespace app
