// SPDX-License-Identifier: MIT
// The parents' play settings: switches a grown-up sets for a child who needs another way
// to play. They live in the app record as members of their own, so an older version that
// does not know them keeps them untouched; every switch is off in a new record.
#pragma once

#include <string>

namespace app {
class App;
struct AppRecord;
}  // namespace app

namespace play {

struct PlaySettings {
  /// Every piece also carries its own pattern, and the outlines show it faintly.
  bool patternedPieces = false;
  /// No bounces, flashes or moving picture; softer sounds (see calm_mode.h).
  bool calmMode = false;
  /// Tap a piece, then its place: it flies there; big +15/-15 buttons turn it (tap_place.h).
  bool tapToPlace = false;
  /// A called-out piece says its name ("Big triangle!"); the one setting that starts on.
  bool spokenNames = true;
  friend bool operator==(const PlaySettings&, const PlaySettings&) = default;
};

/// Record member names of the switches.
inline constexpr const char* kPatternedPiecesMember = "patternedPieces";
inline constexpr const char* kCalmModeMember = "calmMode";
inline constexpr const char* kTapToPlaceMember = "tapToPlace";
inline constexpr const char* kSpokenNamesMember = "spokenNames";

/// Reads the switches leniently: a missing member or one that is not true/false keeps the
/// switch at its default (off, except spoken names).
PlaySettings playSettings(const app::AppRecord& record);
/// Writes one switch into the record (it reaches the save file with the record's save).
void setPatternedPieces(app::AppRecord& record, bool on);
void setCalmMode(app::AppRecord& record, bool on);
void setTapToPlace(app::AppRecord& record, bool on);
void setSpokenNames(app::AppRecord& record, bool on);

/// The picture file a piece, thumbnail or outline uses in this app: "image_11.png" or,
/// with patterned pieces on, its patterned twin "pattern_image_11.png" from the same folder.
std::string pieceArtFile(const app::App& app, const std::string& file);
/// The outline picture of target k (1..7): `plain` or, with patterned pieces on, the
/// target's own patterned outline "pattern_target<k>.png" (the pattern of piece k).
std::string targetArtFile(const app::App& app, int k, const std::string& plain);
/// The patterned twin's file name of a plain piece, thumbnail or outline picture.
inline std::string patternedFile(const std::string& file) { return "pattern_" + file; }

}  // namespace play
