// SPDX-License-Identifier: MIT
#include "play/model/alive.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "play/model/fail.h"

namespace play::model {

namespace {

using nlohmann::json;

bool readInt(const json& j, const char* key, int& out) {
  if (!j.contains(key) || !j[key].is_number_integer()) return false;
  const long long wide = j[key].get<long long>();
  if (wide < -1000000 || wide > 1000000) return false;
  out = static_cast<int>(wide);
  return true;
}

bool readNumber(const json& j, const char* key, double& out) {
  if (!j.contains(key) || !j[key].is_number()) return false;
  out = j[key].get<double>();
  return true;
}

bool readMove(const json& j, size_t index, AliveMove& m, std::string* error) {
  const std::string where = "\"alive\" move " + std::to_string(index + 1);
  if (!j.is_object()) return fail(error, where + " is not an object");
  if (!j.contains("targets") || !j["targets"].is_array()) return fail(error, where + " has no list \"targets\"");
  for (const json& v : j["targets"]) {
    if (!v.is_number_integer()) return fail(error, where + " has a target that is not a whole number");
    const long long k = v.get<long long>();
    m.targets.push_back(k < -1000 || k > 1000 ? 0 : static_cast<int>(k));
  }
  const std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
  if (kind == "turn") m.kind = AliveKind::Turn;
  else if (kind == "hop") m.kind = AliveKind::Hop;
  else if (kind == "sway") m.kind = AliveKind::Sway;
  else return fail(error, where + " has no \"kind\" turn, hop or sway");
  if (m.kind == AliveKind::Turn) {
    if (!j.contains("pivot") || !j["pivot"].is_array() || j["pivot"].size() != 2 || !j["pivot"][0].is_number_integer() ||
        !j["pivot"][1].is_number_integer()) {
      return fail(error, where + " turns without a \"pivot\" [target, vertex]");
    }
    m.pivotTarget = static_cast<int>(std::clamp<long long>(j["pivot"][0].get<long long>(), -1000, 1000));
    m.pivotVertex = static_cast<int>(std::clamp<long long>(j["pivot"][1].get<long long>(), -1000, 1000));
  }
  if (m.kind == AliveKind::Hop) {
    if (!readNumber(j, "height", m.height)) return fail(error, where + " hops without a number \"height\"");
  } else if (!readNumber(j, "angle", m.angle)) {
    return fail(error, where + " has no number \"angle\"");
  }
  if (j.contains("swings") && !readInt(j, "swings", m.swings)) return fail(error, where + " has a bad \"swings\"");
  if (j.contains("start") && !readNumber(j, "start", m.start)) return fail(error, where + " has a bad \"start\"");
  if (!readNumber(j, "time", m.time)) return fail(error, where + " has no number \"time\"");
  return true;
}

}  // namespace

bool parseAlive(const json& j, Alive& out, std::string* error) {
  out = {};
  if (!j.is_object()) return fail(error, "\"alive\" is not an object");
  if (!j.contains("sound") || !j["sound"].is_string()) return fail(error, "\"alive\" has no text \"sound\"");
  out.sound = j["sound"].get<std::string>();
  if (!j.contains("moves") || !j["moves"].is_array()) return fail(error, "\"alive\" has no list \"moves\"");
  const json& moves = j["moves"];
  for (size_t i = 0; i < moves.size(); ++i) {
    AliveMove m;
    if (!readMove(moves[i], i, m, error)) return false;
    out.moves.push_back(std::move(m));
  }
  return true;
}

}  // namespace play::model
