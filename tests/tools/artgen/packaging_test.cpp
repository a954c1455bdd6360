// SPDX-License-Identifier: MIT
// Desktop integration files: the launcher runs the game with its icon, AppStream agrees.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> desktopEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line, group;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line;
      continue;
    }
    const auto eq = line.find('=');
    if (group == "[Desktop Entry]" && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

TEST(DesktopEntry, LaunchesTheGameWithItsIcon) {
  const auto keys = desktopEntry(slurp(std::string(APP_PACKAGING_SOURCE) + "/app.orvel.Orvel.desktop"));
  const std::map<std::string, std::string> expected = {
      {"Type", "Application"}, {"Name", "Orvel"}, {"Exec", "orvel"}, {"Icon", "orvel"}, {"Terminal", "false"}};
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(keys.count(key)) << key;
    EXPECT_EQ(keys.at(key), value) << key;
  }
  ASSERT_TRUE(keys.count("Categories"));
  EXPECT_NE(keys.at("Categories").find("Game;"), std::string::npos);
  EXPECT_EQ(keys.at("Categories").back(), ';');
}

TEST(AppStream, DescribesTheSameApp) {
  const std::string xml = slurp(std::string(APP_PACKAGING_SOURCE) + "/app.orvel.Orvel.metainfo.xml");
  for (const char* part : {"<id>app.orvel.Orvel</id>", "<name>Orvel</name>",
                           "<summary>A tangram puzzle game for young children</summary>",
                           "<launchable type=\"desktop-id\">app.orvel.Orvel.desktop</launchable>",
                           "<binary>orvel</binary>", "<content_rating type=\"oars-1.1\">"})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
}

}  // namespace
