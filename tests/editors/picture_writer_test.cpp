// SPDX-License-Identifier: MIT
// A set of pictures written at once: every file lands whole, shared pictures are written
// under each name, and one failing file does not stop the others.
#include "editors/picture_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/png.h"
#include "tests/engine/store/scratch_dir.h"

namespace {

using engine::core::ImageData;
using engine::testing::readText;
using engine::testing::ScratchDir;

// The same seed gives the same picture. Unsigned arithmetic wraps by definition, and the byte
// comes from bit 16 upwards: seed 1 becomes 1103527590, which shifted is 16838 and cut to a byte
// is 198.
ImageData noise(int w, int h, unsigned seed) {
  ImageData img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (auto& b : img.rgba) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  return img;
}

TEST(PictureWriter, WritesEveryFileAndSharedPicturesUnderEachName) {
  ScratchDir dir;
  const ImageData big = noise(300, 200, 1), small = noise(20, 10, 2), other = noise(64, 64, 3);
  // The entries only point at the pictures, so these must outlive the calls. The small picture is
  // listed twice on purpose.
  const std::vector<editors::PictureFile> files = {
      {dir / "small.png", &small}, {dir / "big.png", &big}, {dir / "small_again.png", &small}, {dir / "other.png", &other}};
  // The rounds reuse the same paths, so the second and third also show that existing files are
  // replaced.
  for (int encoders : {1, 2, 4}) {
    const auto errors = editors::writePictures(files, encoders);
    // There is one result per file, in the order of the list, and an empty string means that the
    // file was written.
    ASSERT_EQ(errors.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(errors[i], "") << files[i].path.filename();
      ImageData back;
      ASSERT_TRUE(engine::render::loadPng(files[i].path.string(), back)) << files[i].path.filename();
      EXPECT_EQ(back.width, files[i].image->width);
      EXPECT_TRUE(back.rgba == files[i].image->rgba) << files[i].path.filename() << " with " << encoders;
    }
    // One picture under two names must give identical bytes, not just equal pixels.
    EXPECT_EQ(readText(dir / "small.png"), readText(dir / "small_again.png"));
  }
  // Only the files themselves: no temporary file is left behind.
  auto names = dir.entries();
  // Sorting makes the comparison independent of the order in which the folder is listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.png", "other.png", "small.png", "small_again.png"}));
}

TEST(PictureWriter, AFailedFileIsReportedAndTheOthersAreWritten) {
  ScratchDir dir;
  // A picture of 10 by 10 needs 400 bytes of RGBA, but this one holds 7.
  const ImageData img = noise(40, 30, 4), bad{10, 10, std::vector<std::uint8_t>(7)};
  // In order: a folder that does not exist, a good file, a picture of the wrong size and no
  // picture at all. The good one sits between failures to show that they do not stop it.
  const std::vector<editors::PictureFile> files = {{dir / "no_such_folder" / "a.png", &img},
                                                   {dir / "b.png", &img},
                                                   {dir / "c.png", &bad},
                                                   {dir / "d.png", nullptr}};
  const auto errors = editors::writePictures(files);
  EXPECT_NE(errors[0], "");
  EXPECT_EQ(errors[1], "");
  EXPECT_EQ(errors[2], "bad image size");
  EXPECT_NE(errors[3], "");
  ImageData back;
  EXPECT_TRUE(engine::render::loadPng((dir / "b.png").string(), back));
  // A refused picture must not leave an empty or partial file under its name.
  EXPECT_FALSE(std::filesystem::exists(dir / "c.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "d.png"));
}

}  // namespace
