// SPDX-License-Identifier: MIT
#include "play/access_settings.h"

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/record.h"

namespace play {

namespace {
// Keeps the play switches as booleans in the record's free-form JSON and picks plain or patterned
// art by one of them. Reading goes through flag(), which falls back to a default on a missing or
// wrongly typed member, so a number 1 does not count as true. Writing changes the record in memory
// only.
bool flag(const nlohmann::json& extra, const char* member, bool byDefault = false) {
  if (!extra.is_object()) return byDefault;
  auto it = extra.find(member);
  return it != extra.end() && it->is_boolean() ? it->get<bool>() : byDefault;
}
}  // namespace

PlaySettings playSettings(const app::AppRecord& record) {
  PlaySettings s;
  s.patternedPieces = flag(record.extra, kPatternedPiecesMember);
  s.calmMode = flag(record.extra, kCalmModeMember);
  s.tapToPlace = flag(record.extra, kTapToPlaceMember);
  s.spokenNames = flag(record.extra, kSpokenNamesMember, true);
  return s;
}

namespace {
void setFlag(app::AppRecord& record, const char* member, bool on) {
  // Anything but an object is replaced, since storing by name in, say, an array would throw. An
  // existing object keeps its other members.
  if (!record.extra.is_object()) record.extra = nlohmann::json::object();
  record.extra[member] = on;
}
}  // namespace

void setPatternedPieces(app::AppRecord& record, bool on) { setFlag(record, kPatternedPiecesMember, on); }
void setCalmMode(app::AppRecord& record, bool on) { setFlag(record, kCalmModeMember, on); }
void setTapToPlace(app::AppRecord& record, bool on) { setFlag(record, kTapToPlaceMember, on); }
void setSpokenNames(app::AppRecord& record, bool on) { setFlag(record, kSpokenNamesMember, on); }

namespace {
// Without a loaded record the plain art is used.
bool patterned(const app::App& app) { return app._appdb && playSettings(*app._appdb).patternedPieces; }
}  // namespace

std::string pieceArtFile(const app::App& app, const std::string& file) {
  return patterned(app) ? patternedFile(file) : file;
}

std::string targetArtFile(const app::App& app, int k, const std::string& plain) {
  // The patterned name comes from k alone: target 3 uses "pattern_target3.png" whatever `plain`
  // says.
  return patterned(app) ? "pattern_target" + std::to_string(k) + ".png" : plain;
}

}  // namespace play
