// SPDX-License-Identifier: MIT
#include "engine/platform/photo_album.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "tests/engine/store/scratch_dir.h"

namespace engine::platform {
namespace {

using engine::testing::ScratchDir;
using engine::testing::writeText;

EnvLookup envOf(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(PicturesDir, FollowsTheXdgRulesInOrder) {
  ScratchDir dir;
  const std::string home = (dir / "home").string();
  std::filesystem::create_directories(dir / "home" / ".config");
  std::filesystem::create_directories(dir / "cfg");
  writeText(dir / "home" / ".config" / "user-dirs.dirs",
            "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  writeText(dir / "cfg" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/data/photos\"\n");
  std::filesystem::create_directories(dir / "off");
  writeText(dir / "off" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");

  EXPECT_EQ(picturesDir(envOf({{"XDG_PICTURES_DIR", "/direct"}, {"HOME", home}})), "/direct");
  EXPECT_EQ(picturesDir(envOf({{"HOME", home}})), std::filesystem::path(home + "/Bilder"));
  EXPECT_EQ(picturesDir(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", (dir / "cfg").string()}})), "/data/photos");
  EXPECT_EQ(picturesDir(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", (dir / "off").string()}})),
            std::filesystem::path(home) / "Pictures");
  EXPECT_EQ(picturesDir(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", (dir / "none").string()}})),
            std::filesystem::path(home) / "Pictures");
}

class PhotoAlbumTest : public ::testing::Test {
 protected:
  PhotoAlbumTest() {
    log.setStdout(false);
    log.setCapture(true);
    writeText(dir / "photo_1.png", "png-1");
    writeText(dir / "other" , "x");
  }
  core::Log log;
  ScratchDir dir;
  DesktopPhotoAlbum album{"Demo", log, envOf({{"XDG_PICTURES_DIR", (dir / "Pictures").string()}})};
};

TEST_F(PhotoAlbumTest, SavesIntoTheAppFolderUnderUniqueNames) {
  EXPECT_EQ(album.folder(), dir / "Pictures" / "Demo");
  EXPECT_TRUE(album.list().empty());
  ASSERT_TRUE(album.save(dir / "photo_1.png"));
  writeText(dir / "photo_1.png", "png-2");
  ASSERT_TRUE(album.save(dir / "photo_1.png"));
  ASSERT_TRUE(album.save(dir / "photo_1.png"));
  const auto files = album.list();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "photo_1-2.png");
  EXPECT_EQ(files[1].filename(), "photo_1-3.png");
  EXPECT_EQ(files[2].filename(), "photo_1.png");
  EXPECT_EQ(engine::testing::readText(files[2]), "png-1");  // the first save was not overwritten
}

TEST_F(PhotoAlbumTest, RefusesNonImagesAndMissingFiles) {
  EXPECT_FALSE(album.save(dir / "other"));
  EXPECT_FALSE(album.save(dir / "missing.png"));
  EXPECT_TRUE(album.list().empty());
}

TEST_F(PhotoAlbumTest, ListShowsOnlyImages) {
  std::filesystem::create_directories(album.folder());
  for (const char* name : {"b.JPG", "a.png", "c.jpeg", "notes.txt", ".hidden.png"}) writeText(album.folder() / name, "x");
  std::filesystem::create_directories(album.folder() / "sub.png");
  const auto files = album.list();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "a.png");
  EXPECT_EQ(files[1].filename(), "b.JPG");
  EXPECT_EQ(files[2].filename(), "c.jpeg");
}

TEST(DocumentsDir, FollowsTheSameRulesAsPictures) {
  ScratchDir dir;
  const std::string home = (dir / "home").string();
  std::filesystem::create_directories(dir / "home" / ".config");
  writeText(dir / "home" / ".config" / "user-dirs.dirs",
            "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(documentsDir(envOf({{"XDG_DOCUMENTS_DIR", "/direct"}, {"HOME", home}})), "/direct");
  EXPECT_EQ(documentsDir(envOf({{"HOME", home}})), std::filesystem::path(home + "/Dokumente"));
  EXPECT_EQ(picturesDir(envOf({{"HOME", home}})), std::filesystem::path(home + "/Bilder"));
  EXPECT_EQ(documentsDir(envOf({{"HOME", (dir / "nobody").string()}})), dir / "nobody" / "Documents");
}

}  // namespace
}  // namespace engine::platform
