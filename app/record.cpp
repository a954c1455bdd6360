// SPDX-License-Identifier: MIT
#include "app/record.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace app {

using nlohmann::json;

Slot* AppRecord::slot(const std::string& kind, int n) {
  auto it = custom.find(kind);
  if (it == custom.end() || n < 1 || n > static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<size_t>(n - 1)];
}

const Slot* AppRecord::slot(const std::string& kind, int n) const {
  return const_cast<AppRecord*>(this)->slot(kind, n);
}

int AppRecord::solvedCount() const { return static_cast<int>(std::count(GameCompleted.begin(), GameCompleted.end(), 1)); }

std::map<std::string, std::vector<Slot>> defaultSlots() {
  std::map<std::string, std::vector<Slot>> m;
  for (const char* kind : kSlotKinds) {
    auto& list = m[kind];
    for (int i = 1; i <= kSlotsPerKind; ++i) {
      const bool builtIn = i <= kBuiltInSlots;
      list.push_back({kind + std::to_string(i), builtIn, builtIn ? "Resource" : "Document"});
    }
  }
  return m;
}

bool isGalleryFileName(const std::string& name) {
  const std::string pre = "Tangram_", post = ".png";
  if (name.size() <= pre.size() + post.size() || name.size() > 64) return false;
  if (name.compare(0, pre.size(), pre) != 0 || name.compare(name.size() - post.size(), post.size(), post) != 0)
    return false;
  for (size_t i = pre.size(); i < name.size() - post.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

json recordToJson(const AppRecord& r) {
  json j = r.extra.is_object() ? r.extra : json::object();
  // The record defines the music switch as the integers 1 and 0 (read as numbers either way).
  j["volume"] = r.volume != 0 ? 1 : 0;
  j["GameCompleted"] = r.GameCompleted;
  j["GameCompletedTime"] = r.GameCompletedTime;
  j["currentGame"] = r.currentGame;
  j["currentGameView"] = r.currentGameView;
  if (r.GameType) j["GameType"] = *r.GameType;
  else j.erase("GameType");
  j["appLaunched"] = r.appLaunched;
  j["appRated"] = r.appRated;
  j["levelRate"] = r.levelRate;
  j["appCrosspromo"] = r.appCrosspromo;
  j["version"] = r.version;
  json gallery = json::array();
  for (const auto& g : r.gallery) gallery.push_back(json::array({g.file, g.frame}));
  j["gallery"] = gallery;
  j["ssalert"] = r.ssalert;
  j["galleryhint"] = r.galleryhint;
  j["applastopened"] = r.applastopened;
  j["fullAdDisplayDay"] = json{{"initial", r.fullAdDisplayDayInitial}};
  j["gamelevelpageshow"] = r.gamelevelpageshow;
  json custom = json::object();
  for (const auto& [kind, slots] : r.custom) {
    json list = json::array();
    for (const auto& s : slots) list.push_back(json::array({s.name, s.filled, s.origin}));
    custom[kind] = list;
  }
  j["custom"] = custom;
  return j;
}

namespace {

class Reader {
 public:
  Reader(const json& j, std::vector<std::string>* problems) : m_j(j), m_problems(problems) {}

  void problem(const std::string& what) {
    if (m_problems) m_problems->push_back(what);
  }
  const json* get(const char* key) {
    auto it = m_j.find(key);
    return it == m_j.end() ? nullptr : &*it;
  }
  void integer(const char* key, int& out, int lo, int hi) {
    const json* v = get(key);
    if (!v) return;
    // The range comes first: converting a huge number (1e42) to an integer is undefined.
    if (v->is_number() && v->get<double>() >= lo && v->get<double>() <= hi &&
        v->get<double>() == std::trunc(v->get<double>())) {
      out = static_cast<int>(v->get<double>());
    } else {
      problem(std::string(key) + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
  }
  void boolean(const char* key, bool& out) {
    const json* v = get(key);
    if (!v) return;
    if (v->is_boolean()) out = v->get<bool>();
    else problem(std::string(key) + " is not true or false");
  }
  void text(const char* key, std::string& out) {
    const json* v = get(key);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else problem(std::string(key) + " is not a text");
  }
  // Per-level list: up to 36 whole numbers in [lo, hi]; bad entries become 0.
  void levels(const char* key, std::vector<int>& out, int lo, int hi) {
    const json* v = get(key);
    if (!v) return;
    if (!v->is_array()) {
      problem(std::string(key) + " is not a list");
      return;
    }
    for (size_t i = 0; i < out.size() && i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (e.is_number_integer() && e.get<long long>() >= lo && e.get<long long>() <= hi) {
        out[i] = static_cast<int>(e.get<long long>());
      } else if (e.is_number() && e.get<double>() >= lo && e.get<double>() <= hi) {
        out[i] = static_cast<int>(e.get<double>());
      } else {
        out[i] = 0;
        problem(std::string(key) + " entry " + std::to_string(i + 1) + " is out of range");
      }
    }
    if (v->size() > out.size()) problem(std::string(key) + " has more than 36 entries; the rest is ignored");
  }

 private:
  const json& m_j;
  std::vector<std::string>* m_problems;
};

}  // namespace

AppRecord recordFromJson(const json& j, std::vector<std::string>* problems) {
  AppRecord r;
  r.custom = defaultSlots();
  if (!j.is_object()) {
    if (problems) problems->push_back("the record is not an object");
    return r;
  }
  Reader in(j, problems);
  if (const json* v = in.get("volume")) {
    if (v->is_number() && (v->get<double>() == 0 || v->get<double>() == 1)) r.volume = v->get<double>();
    else in.problem("volume is neither 0 nor 1");
  }
  in.levels("GameCompleted", r.GameCompleted, 0, 1);
  in.levels("GameCompletedTime", r.GameCompletedTime, 0, 24 * 3600 * 365);
  in.integer("currentGame", r.currentGame, 1, kLevelCount);
  in.integer("currentGameView", r.currentGameView, -1000000, 1000000);
  if (const json* v = in.get("GameType")) {
    if (v->is_string() && (*v == "easy" || *v == "hard" || *v == "fun")) r.GameType = v->get<std::string>();
    else in.problem("GameType is not easy, hard or fun");
  }
  in.integer("appLaunched", r.appLaunched, 0, 1000000000);
  in.boolean("appRated", r.appRated);
  in.integer("levelRate", r.levelRate, -1000000, 1000000);
  in.boolean("appCrosspromo", r.appCrosspromo);
  in.integer("version", r.version, 0, 1000000000);
  if (const json* v = in.get("gallery")) {
    if (v->is_array()) {
      std::set<std::string> seen;
      for (const auto& e : *v) {
        // A file name is used to open and to delete files: only names the app itself makes.
        if (e.is_array() && e.size() >= 2 && e[0].is_string() && isGalleryFileName(e[0].get<std::string>()) &&
            e[1].is_number_integer() && e[1].get<long long>() >= 0 && e[1].get<long long>() <= 20 &&
            seen.insert(e[0].get<std::string>()).second) {
          r.gallery.push_back({e[0].get<std::string>(), static_cast<int>(e[1].get<long long>())});
        } else {
          in.problem("a gallery entry is not a valid photo entry; it is left out");
        }
        if (r.gallery.size() >= 10000) break;
      }
    } else {
      in.problem("gallery is not a list");
    }
  }
  in.boolean("ssalert", r.ssalert);
  in.boolean("galleryhint", r.galleryhint);
  in.text("applastopened", r.applastopened);
  if (const json* v = in.get("fullAdDisplayDay")) {
    if (v->is_object() && v->contains("initial") && (*v)["initial"].is_boolean())
      r.fullAdDisplayDayInitial = (*v)["initial"].get<bool>();
    else in.problem("fullAdDisplayDay has no true/false initial");
  }
  in.integer("gamelevelpageshow", r.gamelevelpageshow, 0, 1000000000);
  if (const json* v = in.get("custom")) {
    if (v->is_object()) {
      for (const char* kind : kSlotKinds) {
        auto it = v->find(kind);
        if (it == v->end() || !it->is_array()) {
          if (it != v->end()) in.problem(std::string("custom.") + kind + " is not a list");
          continue;
        }
        auto& slots = r.custom[kind];
        for (size_t i = 0; i < slots.size() && i < it->size(); ++i) {
          const json& s = (*it)[i];
          if (s.is_array() && s.size() >= 3 && s[1].is_boolean() && s[2].is_string() &&
              (s[2] == "Resource" || s[2] == "Document")) {
            // The name is derived from the position; the filled flag and origin are kept.
            slots[i].filled = s[1].get<bool>();
            slots[i].origin = s[2].get<std::string>();
          } else {
            in.problem(std::string("custom.") + kind + " slot " + std::to_string(i + 1) + " is not a slot");
          }
        }
      }
    } else {
      in.problem("custom is not a table");
    }
  }
  static const std::set<std::string> kKnown = {
      "volume", "GameCompleted", "GameCompletedTime", "currentGame", "currentGameView", "GameType",
      "appLaunched", "appRated", "levelRate", "appCrosspromo", "version", "gallery", "ssalert",
      "galleryhint", "applastopened", "fullAdDisplayDay", "gamelevelpageshow", "custom"};
  for (const auto& [k, v] : j.items())
    if (!kKnown.count(k)) r.extra[k] = v;
  return r;
}

}  // namespace app
