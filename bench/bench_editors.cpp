// SPDX-License-Identifier: MIT
// Creation editors: saving the seven skins of a painting, a painting frame, a frame while a
// piece window is dragged or the background photo pinched (headless and in a window), and
// opening the photo picker on a folder of 2,000 pictures. Each reports the median wall
// time and the median process CPU time (all threads: a software GL driver spreads a frame
// over every core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "bench/play_app.h"
#include "editors/bg_edit.h"
#include "editors/drawing_editor.h"
#include "editors/editors.h"
#include "editors/skin_cut.h"
#include "editors/texture_canvas.h"
#include "editors/texture_edit.h"
#include "engine/platform/fakes.h"
#include "engine/store/image_file.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using engine::display::TouchPhase;

using Timing = bench::StepTiming;

engine::core::ImageData pattern(int w, int h) {
  engine::core::ImageData img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
      p[3] = 255;
    }
  return img;
}

// The app with the play and editor scenes, a camera that shows a test picture, and the
// puzzle of level 2 on screen.
class EditorsApp : public bench::PlayApp {
 public:
  EditorsApp(bool headless, int w, int h) : PlayApp(headless, w, h, options()) {
    if (!ok()) return;
    app().db().currentGame = 2;
    app().db().GameType = "easy";
    engine().scenes().gotoScene(app::scenes::kGame);
    wait(400);
  }
  void touch(TouchPhase phase, double x, double y, int id = 0) { engine().input().touch(phase, id, x, y); }
  /// A tap with 50 ms of app time on either side of the release.
  void tapOn(const engine::display::Node* n) {
    if (!n) return;
    const auto c = n->contentBounds().center();
    touch(TouchPhase::Began, c.x, c.y);
    wait(50);
    touch(TouchPhase::Ended, c.x, c.y);
    wait(50);
  }
  engine::display::Node* named(engine::scene::Scene& s, const char* name) { return s.view().findDeep(name); }
  /// Takes a photo with the camera in the open editor `s`.
  void takePhoto(engine::scene::Scene& s) {
    auto& camera = dynamic_cast<engine::platform::FakeCamera&>(app().camera());
    camera.setAvailable(true);
    camera.setFrame(pattern(1280, 720));
    tapOn(named(s, "bg_shoot"));
    wait(100);
    tapOn(engine().stage().root().findDeep("cameraShutter"));
    wait(100);
  }

 private:
  static bench::PlayAppOptions options() {
    bench::PlayAppOptions o;
    o.services = [](app::AppServices& s) {
      s.camera = std::make_unique<engine::platform::FakeCamera>();
      s.alerts = std::make_unique<engine::platform::FakeAlerts>();
    };
    o.scenes = [](app::App& a) { editors::registerScenes(a); };
    return o;
  }
};

const char* label(bool headless) { return headless ? "headless" : "window"; }

/// The same screen redrawn whole with nothing changed, in the same run: what a frame costs
/// before anything the editor does (the renderer redraws every layer under the overlay).
void redrawBaseline(EditorsApp& a, benchmark::State& state) {
  std::vector<double> wall, cpu;
  for (int i = 0; i < 60; ++i) {
    const auto t0 = Clock::now();
    const double c0 = bench::processCpuMs();
    a.engine().renderNow();
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    cpu.push_back(bench::processCpuMs() - c0);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["redraw_ms"] = wall[wall.size() / 2];
  state.counters["redraw_cpu_ms"] = cpu[cpu.size() / 2];
}

/// The same ten files written as they were before: the default PNG encoder (its smallest
/// files), each file encoded on a thread of its own, the shared skins encoded twice.
void saveSkinsAsBefore(app::App& app, int n, const engine::core::ImageData& painting) {
  const auto skins = editors::cutSkins(painting);
  std::vector<std::pair<fs::path, const engine::core::ImageData*>> files = {{app.document(editors::textureFile(n)), &painting}};
  for (int i = 1; i <= 7; ++i) {
    files.emplace_back(app.document(editors::skinFile(n, i)), &skins[static_cast<size_t>(i - 1)]);
    if (i == 3 || i == 6) files.emplace_back(app.document(editors::firstCutFile(n, i)), &skins[static_cast<size_t>(i - 1)]);
  }
  std::vector<std::future<bool>> jobs;
  for (const auto& [path, image] : files)
    jobs.push_back(std::async(std::launch::async, [&path = path, image = image] {
      return engine::store::saveImage(path, *image, engine::store::ImageFormat::Png);
    }));
  for (auto& j : jobs) j.get();
}

// Writing the painting, cutting it into the seven skins and writing them (and the two first
// cuts), for a 362-point painting at 2 pixels a point. Arg 0: as shipped; Arg 1: the files
// written as before (the cut as shipped), for comparison in the same run.
void BM_SaveSkins(benchmark::State& state) {
  EditorsApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  const auto painting = pattern(724, 724);
  const bool before = state.range(0) == 1;
  Timing t;
  for (auto _ : state) {
    t.start();
    if (before) saveSkinsAsBefore(a.app(), 13, painting);
    else editors::TextureCanvas::saveSkins(a.app(), 13, painting);
    t.stop(state);
  }
  t.report(state);
  state.SetLabel(before ? "files written as before" : "shipped");
  // Of which the cut itself (the rest is PNG encoding and writing).
  std::vector<double> cut;
  for (int i = 0; i < 10; ++i) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(editors::cutSkins(painting));
    cut.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(cut.begin(), cut.end());
  state.counters["cut_ms"] = cut[cut.size() / 2];
}
BENCHMARK(BM_SaveSkins)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->MeasureProcessCPUTime();

// One frame while a finger paints with the biggest brush on the texture canvas.
void BM_PaintFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  EditorsApp a(headless, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  a.app()._gbl.TextureId = 13;
  a.scene()->showTextureCanvas();
  a.wait(400);
  auto* canvas = a.overlay<editors::TextureCanvas>("texturecanvas");
  if (!canvas) return state.SkipWithError("no canvas");
  canvas->board()->chooseSize(1);
  canvas->board()->chooseColour(3);
  a.wait(200);
  a.touch(TouchPhase::Began, 512, 324);
  a.frame();
  Timing t;
  double angle = 0;
  for (auto _ : state) {
    angle += 0.07;
    t.start();
    a.touch(TouchPhase::Moved, 512 + 150 * std::cos(angle), 324 + 150 * std::sin(angle * 1.3));
    a.frame();
    t.stop(state);
  }
  a.touch(TouchPhase::Ended, 512, 324);
  t.report(state);
  redrawBaseline(a, state);
  state.SetLabel(label(headless));
}
BENCHMARK(BM_PaintFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->MeasureProcessCPUTime();

// One frame while a big-triangle window slides over the photo in the texture editor.
// Second arg 1: windows drawn from the pictures made for the screen (as shipped); 0: from
// the full-size photo and mask art, as before, for comparison in the same run.
void BM_WindowDragFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  const bool screenPictures = state.range(1) == 1;
  EditorsApp a(headless, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  a.app()._gbl.TextureId = 13;
  a.scene()->showpage("texture");
  a.wait(700);
  auto* edit = a.overlay<editors::TextureEdit>("textureedit");
  if (!edit) return state.SkipWithError("no editor");
  edit->setScreenPictures(screenPictures);
  a.takePhoto(*edit);
  a.wait(1500);
  for (int i = 0; i < 100 && edit->windows().size() != 7; ++i) a.wait(50);
  if (edit->windows().size() != 7) return state.SkipWithError("no windows");
  auto& w = *edit->windows()[3];
  const double startX = w.maskX();
  a.touch(TouchPhase::Began, w.x() + w.maskX(), w.y() + w.maskY());
  a.frame();
  Timing t;
  double angle = 0;
  for (auto _ : state) {
    angle += 0.05;
    t.start();
    a.touch(TouchPhase::Moved, 512 + 250 * std::cos(angle), 384 + 180 * std::sin(angle));
    a.frame();
    t.stop(state);
  }
  if (w.maskX() == startX) return state.SkipWithError("the window did not move");
  a.touch(TouchPhase::Ended, 512, 384);
  t.report(state);
  redrawBaseline(a, state);
  state.SetLabel(std::string(label(headless)) + (screenPictures ? ", screen pictures" : ", full-size pictures"));
}
BENCHMARK(BM_WindowDragFrame)->Args({1, 1})->Args({1, 0})->Args({0, 1})->Args({0, 0})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->MeasureProcessCPUTime();

// One frame while two fingers turn and zoom the photo in the background editor.
void BM_PinchFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  EditorsApp a(headless, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  a.app()._gbl.BgId = 13;
  a.scene()->showpage("bg");
  a.wait(700);
  auto* edit = a.overlay<editors::BgEdit>("bgedit");
  if (!edit) return state.SkipWithError("no editor");
  a.takePhoto(*edit);
  if (!edit->photo()) return state.SkipWithError("no photo");
  a.touch(TouchPhase::Began, 412, 384, 1);
  a.touch(TouchPhase::Began, 612, 384, 2);
  a.frame();
  Timing t;
  double angle = 0;
  for (auto _ : state) {
    angle += 0.03;
    const double r = 100 + 40 * std::sin(angle * 3);
    t.start();
    a.touch(TouchPhase::Moved, 512 - r * std::cos(angle), 384 - r * std::sin(angle), 1);
    a.touch(TouchPhase::Moved, 512 + r * std::cos(angle), 384 + r * std::sin(angle), 2);
    a.frame();
    t.stop(state);
  }
  if (edit->photo()->rotation() == 0) return state.SkipWithError("the photo did not turn");
  a.touch(TouchPhase::Ended, 412, 384, 1);
  a.touch(TouchPhase::Ended, 612, 384, 2);
  t.report(state);
  redrawBaseline(a, state);
  state.SetLabel(label(headless));
}
BENCHMARK(BM_PinchFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->MeasureProcessCPUTime();

// Opening the photo picker on a folder of 2,000 pictures: listing them newest first and
// showing the first page (its thumbnails then arrive from the worker).
void BM_PickerOpen2000(benchmark::State& state) {
  EditorsApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  const fs::path dir = fs::temp_directory_path() / ("tangram-bench-pictures-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const auto small = pattern(160, 120);
  for (int i = 0; i < 2000; ++i)
    engine::store::saveImage(dir / ("photo" + std::to_string(i) + ".jpg"), small, engine::store::ImageFormat::Jpeg, 80);
  a.app().replaceServices([&] {
    app::AppServices s;
    s.library = std::make_unique<engine::platform::DesktopPhotoLibrary>(std::vector<fs::path>{dir});
    return s;
  }());
  a.app()._gbl.BgId = 13;
  a.scene()->showpage("bg");
  a.wait(700);
  auto* edit = a.overlay<editors::BgEdit>("bgedit");
  if (!edit) return state.SkipWithError("no editor");
  Timing t;
  size_t photos = 0;
  for (auto _ : state) {
    t.start();
    a.tapOn(a.named(*edit, "bg_media"));  // includes two 50 ms waits of app time
    t.stop(state);
    if (auto* p = edit->source().picker()) {
      photos = p->photoCount();
      p->cancel();
    }
    a.wait(100);
  }
  t.report(state);
  state.counters["photos"] = static_cast<double>(photos);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_PickerOpen2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

// Opening the outline gallery over the puzzle, warm (its pictures met before): the scene's
// create and show and the first frame that shows it.
void BM_GalleryOpen(benchmark::State& state) {
  EditorsApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  auto& sm = a.engine().scenes();
  const auto closeAll = [&] {
    a.wait(300);
    sm.hideOverlay();  // the gallery; the sticker editor it returns to comes up
    a.wait(600);
    sm.hideOverlay();
    a.wait(600);
  };
  a.scene()->showOutline("accessedit");
  sm.update();
  closeAll();
  Timing t;
  for (auto _ : state) {
    a.scene()->showOutline("accessedit");
    t.start();
    sm.update();
    a.engine().renderNow();
    t.stop(state);
    closeAll();
  }
  t.report(state);
}
BENCHMARK(BM_GalleryOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

// Saving a coloured-in sticker: capturing the canvas group and writing accs<n>.png.
void BM_StickerSave(benchmark::State& state) {
  EditorsApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  a.app()._gbl.AcessId = 13;
  auto& alerts = dynamic_cast<engine::platform::FakeAlerts&>(a.app().alerts());
  Timing t;
  for (auto _ : state) {
    a.scene()->outlineOverlayEnd(std::string("generic/actual/1.png"), std::string("generic/mask/1.png"), "accessedit");
    a.wait(500);
    auto* e = dynamic_cast<editors::DrawingEditor*>(a.engine().scenes().find("assets.shared.pages.accessedit"));
    if (!e || !e->outlined()) return state.SkipWithError("no outlined editor");
    e->board()->chooseColour(2);
    e->board()->chooseSize(1);
    a.wait(200);
    for (int i = 0; i < 8; ++i) {
      a.touch(TouchPhase::Began, 512, 120.0 + i * 50);
      for (int k = 1; k <= 10; ++k) a.touch(TouchPhase::Moved, 512 + k * 20, 130.0 + i * 50);
      a.touch(TouchPhase::Ended, 720, 130.0 + i * 50);
    }
    a.frame();
    const auto* ok = e->view().findDeep("ok_btn");
    const auto c = ok->contentBounds().center();
    a.touch(TouchPhase::Began, c.x, c.y);
    a.frame();
    t.start();
    a.touch(TouchPhase::Ended, c.x, c.y);  // the button acts: capture, write, fill the slot
    t.stop(state);
    alerts.press("OK");
    a.wait(700);
  }
  t.report(state);
}
BENCHMARK(BM_StickerSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
