// SPDX-License-Identifier: MIT
// The puzzle on paper: the paper the locale asks for, the file name, and the PDF read back
// with the desktop's PDF tools: two pages of the right size, the square piece 5 cm wide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "play/paper_puzzle.h"
#include "tests/play/model/layout_fixture.h"

using play::Paper;

namespace {

engine::platform::EnvLookup envOf(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}

play::model::LevelLayout sittingCat() {
  std::string error;
  auto l = play::model::parseLayout(play::model::testing_fixture::kSittingCat, &error);
  EXPECT_TRUE(l) << error;
  return l.value_or(play::model::LevelLayout{});
}

struct Scratch {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("orvel-paper-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() { std::filesystem::remove_all(dir); }
};

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

struct Pixels {
  int w = 0, h = 0;
  std::string rgb;
};

// A page drawn by pdftoppm at `dpi` as a binary PPM.
Pixels rasterize(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& dir) {
  const auto stem = dir / ("page" + std::to_string(page));
  run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " + std::to_string(page) +
      " -singlefile '" + pdf.string() + "' '" + stem.string() + "'");
  std::ifstream in(stem.string() + ".ppm", std::ios::binary);
  Pixels px;
  std::string magic;
  int maxval = 0;
  in >> magic >> px.w >> px.h >> maxval;
  in.get();
  px.rgb.resize(static_cast<size_t>(px.w) * px.h * 3);
  in.read(px.rgb.data(), static_cast<std::streamsize>(px.rgb.size()));
  EXPECT_EQ(magic, "P6");
  return px;
}

// Square centimetres of the page within `tolerance` of the colour.
double areaOf(const Pixels& px, play::model::Rgb c, int dpi, int tolerance) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < px.rgb.size(); i += 3) {
    const int dr = static_cast<unsigned char>(px.rgb[i]) - c.r, dg = static_cast<unsigned char>(px.rgb[i + 1]) - c.g,
              db = static_cast<unsigned char>(px.rgb[i + 2]) - c.b;
    if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance && std::abs(db) <= tolerance) ++n;
  }
  const double cmPerPixel = 2.54 / dpi;
  return static_cast<double>(n) * cmPerPixel * cmPerPixel;
}

}  // namespace

TEST(PaperPuzzle, PaperFollowsTheLocale) {
  const struct {
    std::map<std::string, std::string> env;
    Paper paper;
  } cases[] = {
      {{{"LANG", "en_US.UTF-8"}}, Paper::Letter},
      {{{"LANG", "fr_CA.UTF-8"}}, Paper::Letter},
      {{{"LANG", "es_MX"}}, Paper::Letter},
      {{{"LANG", "de_DE.UTF-8"}}, Paper::A4},
      {{{"LANG", "en_GB.UTF-8@euro"}}, Paper::A4},
      {{{"LANG", "C"}}, Paper::A4},
      {{}, Paper::A4},
      {{{"LANG", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, Paper::A4},
      {{{"LC_PAPER", "en_US.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, Paper::A4},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_PAPER", "en_PH.UTF-8"}}, Paper::Letter},
  };
  for (const auto& c : cases) EXPECT_EQ(play::paperForLocale(envOf(c.env)), c.paper) << c.env.size();
  EXPECT_NEAR(play::paperSize(Paper::A4).width, 595.276, 1e-3);
  EXPECT_NEAR(play::paperSize(Paper::A4).height, 841.89, 1e-2);
  EXPECT_EQ(play::paperSize(Paper::Letter).width, 612);
}

TEST(PaperPuzzle, FileNameKeepsOnlyWhatAFileNameMayHold) {
  auto l = sittingCat();
  EXPECT_EQ(play::paperPuzzleFileName("Orvel", l), "Orvel puzzle - Sitting Cat.pdf");
  l.name = "../Cat/\\:\x01 Nap";
  EXPECT_EQ(play::paperPuzzleFileName("Orvel", l), "Orvel puzzle - Cat Nap.pdf");
  l.name = "...";
  EXPECT_EQ(play::paperPuzzleFileName("Orvel", l), "Orvel puzzle - tangram.pdf");
}

TEST(PaperPuzzle, TwoPagesAndTheSquareIsFiveCentimetres) {
  const auto cat = sittingCat();
  for (const Paper paper : {Paper::A4, Paper::Letter}) {
    Scratch s;
    std::string error;
    const auto sheet = play::paperPuzzlePdf(cat, paper, &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_DOUBLE_EQ(sheet->scale, play::kTrueScale) << "the cat fits at true size";
    EXPECT_FALSE(sheet->landscape);
    const auto file = s.dir / "cat.pdf";
    std::ofstream(file, std::ios::binary) << sheet->pdf;

    const std::string info = run("pdfinfo -f 1 -l 2 '" + file.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    const std::string size = paper == Paper::A4 ? "595.276 x 841.89 pts (A4)" : "612 x 792 pts (letter)";
    EXPECT_NE(info.find("Page    1 size:  " + size), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  " + size), std::string::npos) << info;

    // Page 2: the square piece, in its own colour, is 5 cm a side (25 square cm).
    constexpr int kDpi = 127;  // 50 pixels a centimetre
    const auto pieces = rasterize(file, 2, kDpi, s.dir);
    const double square = areaOf(pieces, *play::model::parseHexColor(cat.colors.square), kDpi, 24);
    EXPECT_NEAR(std::sqrt(square), 5.0, 0.1) << "square piece side in cm";
    // Page 1: the silhouette covers what the seven pieces cover: eight squares' worth.
    const auto shape = rasterize(file, 1, kDpi, s.dir);
    const double silhouette = areaOf(shape, {59, 46, 89}, kDpi, 24);
    EXPECT_NEAR(silhouette, 200, 6) << "square cm";
  }
}

TEST(PaperPuzzle, AWidePictureTurnsThePageAndShrinksBothPagesAlike) {
  auto wide = sittingCat();
  wide.targets[6].x += 560;  // a very long tail: far wider than a sheet at true size
  std::string error;
  const auto sheet = play::paperPuzzlePdf(wide, Paper::A4, &error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_TRUE(sheet->landscape);
  EXPECT_LT(sheet->scale, play::kTrueScale);
  Scratch s;
  const auto file = s.dir / "wide.pdf";
  std::ofstream(file, std::ios::binary) << sheet->pdf;
  const std::string info = run("pdfinfo -f 1 -l 2 '" + file.string() + "'");
  EXPECT_NE(info.find("Page    2 size:  841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  const auto pieces = rasterize(file, 2, 127, s.dir);
  const double square = areaOf(pieces, *play::model::parseHexColor(wide.colors.square), 127, 24);
  EXPECT_NEAR(std::sqrt(square), 5.0 * sheet->scale / play::kTrueScale, 0.1) << "the pieces still fit the shape";
}
