// SPDX-License-Identifier: MIT
#include "play/paper_print.h"

#include <system_error>

#include "app/app.h"
#include "engine/store/atomic_file.h"
#include "play/level_catalogue.h"

namespace play {

std::optional<PrintedPuzzle> printPuzzle(app::App& app, int level, const engine::platform::EnvLookup& env) {
  auto& log = app.log();
  level = std::clamp(level, 1, kLastLevel);
  std::string error;
  const auto layout = model::loadLayout(
      app.resource("assets/" + model::layoutRelPath(packOfLevel(level), localLevel(level)).string()), &error);
  if (!layout) {
    log.line("Print a puzzle: level " + std::to_string(level) + " is not usable: " + error);
    return std::nullopt;
  }
  PrintedPuzzle printed;
  printed.paper = paperForLocale(env);
  auto sheet = paperPuzzlePdf(*layout, printed.paper, &error);
  if (!sheet) {
    log.line("Print a puzzle: the sheet could not be drawn: " + error);
    return std::nullopt;
  }
  printed.scale = sheet->scale;
  const std::filesystem::path folder = engine::platform::documentsDir(env);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  printed.file = folder / paperPuzzleFileName(app.orvel().AppName, *layout);
  if (!engine::store::writeFileAtomic(printed.file, sheet->pdf, &error)) {
    log.line("Print a puzzle: cannot write " + printed.file.string() + ": " + error);
    return std::nullopt;
  }
  log.line("Print a puzzle: level " + std::to_string(level) + " written to " + printed.file.string());
  app.viewer().open(printed.file);
  return printed;
}

}  // namespace play
