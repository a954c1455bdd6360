// SPDX-License-Identifier: MIT
// The lifecycle handler: loads the record at start, saves it on suspend and exit, pauses
// and resumes sound, clears the badge and pending local notifications.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/record.h"

namespace app {

class App;

class AppEvent {
 public:
  static constexpr const char* kSaveFile = "Vozavovu.json";
  /// A save file that could not be used is kept under this name; later ones, when their
  /// content differs, as "Vozavovu.json.bad.2" up to ".bad.<kMaxRescuedCopies>".
  static constexpr const char* kBadCopy = "Vozavovu.json.bad";
  static constexpr int kMaxRescuedCopies = 20;
  /// Where the record is saved while an unusable save file could not be kept aside (it is
  /// then never replaced) or the save file's place is taken by a folder.
  static constexpr const char* kAsideSaveFile = "Vozavovu.json.new";
  /// The sender of token-refresh messages, whose bundle never carries an action.
  static constexpr const char* kReservedSender = "google.com/iid";

  explicit AppEvent(App& app) : m_app(app) {}

  /// Registers the lifecycle handler for the engine's application events.
  bool init();
  /// Loads the record from the save file, or the default record; keeps it for main().
  bool retriveData();
  /// Writes the current record to the save file (atomically; a failure is logged and the
  /// previous file stays). Returns whether the file was written.
  bool saveData();

  /// The start handling: the record becomes `_appdb`, the launch notification is handled,
  /// the launch counter grows and the first scene opens.
  bool main(AppRecord record);
  bool launchArg();
  bool cancelPush();

  /// The analytics client id: a random id made at the first start and kept in the
  /// documents folder (no device identifiers are ever used).
  static std::string clientId(App& app);

  [[nodiscard]] const std::optional<AppRecord>& loaded() const { return m_loaded; }
  [[nodiscard]] int saves() const { return m_saves; }
  /// The file saveData() writes (the save file, or kAsideSaveFile while it cannot be).
  [[nodiscard]] std::filesystem::path saveTarget() const;

 private:
  void onEvent(int kind);
  [[nodiscard]] std::filesystem::path saveFile() const;
  /// Copies the unusable save file under the first free rescue name (or finds an identical
  /// copy there). False when no copy could be made.
  bool keepBadCopy(const std::string& why);
  /// The record of kAsideSaveFile, when one was saved there by an earlier run.
  std::optional<AppRecord> loadAside();
  std::optional<AppRecord> fromDocument(nlohmann::json& file, std::string& why);
  void warnGrownUps(const std::string& problem);

  App& m_app;
  std::optional<AppRecord> m_loaded;
  int m_saves = 0;
  bool m_saveAside = false;    // the save file must not be replaced: save to kAsideSaveFile
  bool m_loadedAside = false;  // the record came from kAsideSaveFile
};

}  // namespace app
