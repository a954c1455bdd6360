// SPDX-License-Identifier: MIT
// JSON form of a level layout: parsing with readable errors, never throwing.
#include "play/model/level_layout.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/json_depth.h"
#include "play/model/fail.h"

namespace play::model {

namespace {

using nlohmann::json;

bool readString(const json& obj, const char* key, std::string& out, const std::string& where, std::string* error) {
  if (!obj.contains(key) || !obj[key].is_string()) return fail(error, where + " has no text \"" + key + "\"");
  out = obj[key].get<std::string>();
  return true;
}

// Whole numbers are read wide and range-checked so that a huge value cannot wrap.
bool readInt(const json& v, int& out) {
  if (!v.is_number_integer()) return false;
  const long long wide = v.get<long long>();
  if (wide < -1000000 || wide > 1000000) return false;
  out = static_cast<int>(wide);
  return true;
}

bool readTarget(const json& j, int k, Target& t, std::string* error) {
  const std::string where = "target shape" + std::to_string(k);
  if (!j.is_object()) return fail(error, where + " is not an object");
  std::string name;
  if (!readString(j, "Shape", name, where, error)) return false;
  const auto shape = shapeFromName(name);
  if (!shape) return fail(error, where + " has the unknown shape \"" + name + "\"");
  t.shape = *shape;
  if (!j.contains("rotate") || !j["rotate"].is_array()) return fail(error, where + " has no list \"rotate\"");
  t.rotate.clear();
  for (const json& v : j["rotate"]) {
    int value = 0;
    if (!readInt(v, value)) return fail(error, where + " has a \"rotate\" value that is not a whole number");
    t.rotate.push_back(value);
  }
  for (auto [key, field] : {std::pair{"rotation", &t.rotation}, {"position", &t.position}}) {
    if (!j.contains(key) || !readInt(j[key], *field)) {
      return fail(error, where + " has no whole number \"" + key + "\"");
    }
  }
  for (const char* key : {"x", "y"}) {
    if (!j.contains(key) || !j[key].is_number()) return fail(error, where + " has no number \"" + key + "\"");
  }
  t.x = j["x"].get<double>();
  t.y = j["y"].get<double>();
  return true;
}

bool readLayout(const json& j, LevelLayout& out, std::string* error) {
  if (!j.is_object()) return fail(error, "the layout is not a JSON object");
  if (!readString(j, "name", out.name, "the layout", error)) return false;
  if (!readString(j, "spoken", out.spoken, "the layout", error)) return false;
  if (!j.contains("colors") || !j["colors"].is_object()) return fail(error, "the layout has no object \"colors\"");
  const json& c = j["colors"];
  PieceColors& pc = out.colors;
  for (auto [key, field] : {std::pair{"small", &pc.small}, {"square", &pc.square}, {"big", &pc.big},
                            {"medium", &pc.medium}, {"parallelogram", &pc.parallelogram}}) {
    if (!readString(c, key, *field, "\"colors\"", error)) return false;
  }
  if (!j.contains("targets") || !j["targets"].is_array()) return fail(error, "the layout has no list \"targets\"");
  const json& ts = j["targets"];
  if (ts.size() != out.targets.size()) {
    return fail(error, "the layout has " + std::to_string(ts.size()) + " targets instead of 7");
  }
  for (size_t k = 0; k < ts.size(); ++k) {
    if (!readTarget(ts[k], static_cast<int>(k) + 1, out.targets[k], error)) return false;
  }
  if (j.contains("alive") && !parseAlive(j["alive"], out.alive.emplace(), error)) return false;
  return true;
}

}  // namespace

std::optional<Rgb> parseHexColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::uint8_t bytes[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = nibble(text[1 + 2 * i]);
    const int lo = nibble(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Rgb{bytes[0], bytes[1], bytes[2]};
}

const std::string& PieceColors::of(Shape shape) const {
  switch (shape) {
    case Shape::TriangleSmall: return small;
    case Shape::Square: return square;
    case Shape::TriangleBig: return big;
    case Shape::TriangleMedium: return medium;
    case Shape::Parallelogram: return parallelogram;
  }
  return small;
}

std::optional<LevelLayout> parseLayout(const std::string& text, std::string* error) {
  if (!engine::core::jsonNestingWithin(text)) {
    fail(error, "the layout is nested too deeply");
    return std::nullopt;
  }
  const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    fail(error, "the layout is not valid JSON");
    return std::nullopt;
  }
  LevelLayout out;
  if (!readLayout(j, out, error)) return std::nullopt;
  return out;
}

std::optional<LevelLayout> loadLayout(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fail(error, "cannot read " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto layout = parseLayout(text.str(), &why);
  if (!layout) fail(error, file.filename().string() + ": " + why);
  return layout;
}

std::filesystem::path layoutRelPath(int pack, int level) {
  return std::filesystem::path("packs") / ("pack" + std::to_string(pack)) / "levelsnap" /
         ("level" + std::to_string(level) + ".json");
}

}  // namespace play::model
