// SPDX-License-Identifier: MIT
// nlohmann-json at the file boundary: its exceptions stop here and become reasons.
#include "engine/store/json_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"
#include "engine/store/atomic_file.h"
#include "engine/store/files.h"

namespace engine::store {

std::optional<nlohmann::json> parseJson(std::string_view text, std::string* error, int maxDepth) {
  if (!core::jsonNestingWithin(text, maxDepth)) {
    if (error) *error = "nested too deeply";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("invalid JSON: ") + e.what();
    return std::nullopt;
  }
}

std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& path, std::string* error,
                                           std::size_t maxBytes) {
  auto text = readFile(path, maxBytes, error);
  if (!text) return std::nullopt;
  return parseJson(*text, error);
}

bool saveJsonFile(const std::filesystem::path& path, const nlohmann::json& value, std::string* error) {
  // `replace` keeps dump() from throwing on bad UTF-8 that came in from elsewhere.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return writeFileAtomic(path, text, error);
}

}  // namespace engine::store
