// SPDX-License-Identifier: MIT
// "Print a puzzle": a level's two-page sheet written to the user's Documents folder and
// shown in the desktop's viewer, from where the grown-up prints it.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/photo_album.h"
#include "play/paper_puzzle.h"

namespace app {
class App;
}

namespace play {

struct PrintedPuzzle {
  std::filesystem::path file;
  Paper paper = Paper::A4;
  double scale = 0;  // PDF points per canvas point (kTrueScale: the square is 5 cm)
};

/// Writes the sheet of global level `level` (1..36) atomically into the Documents folder
/// that `env` names (XDG) and asks the viewer to open it. Empty, with a log line, when the
/// level or the folder cannot be used.
std::optional<PrintedPuzzle> printPuzzle(app::App& app, int level,
                                         const engine::platform::EnvLookup& env = engine::platform::systemEnvironment());

}  // namespace play
