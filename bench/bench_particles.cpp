// SPDX-License-Identifier: MIT
// Particle costs: stepping 5,000 live particles; a frame of 1,000 large additive particles
// against a raw SDL_RenderGeometry of the same quads in the same run; and each of the twelve
// Magic effects played for 60 s of virtual time (peak count, median and 99th-percentile
// frame, memory growth after the first 10 s). "CPU" is process CPU time over all threads.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "app/app.h"
#include "bench/bench_support.h"
#include "engine/particles/particle_layer.h"
#include "magic/particle_effect.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Draws the picture once per process: the static local runs its lambda on the first call, and
// later calls only return the stored path. The gradient keeps one colour and drops its alpha from
// 1 at the centre to 0 at radius 64, so the quad's corners add nothing.
fs::path glowPng() {
  static const fs::path file = [] {
    fs::path d = fs::temp_directory_path() / "tangram-bench-particles";
    fs::create_directories(d);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* p = cairo_pattern_create_radial(64, 64, 0, 64, 64, 64);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, and the surface outlives the context, so
    // both can be released here before the PNG is written.
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, (d / "glow.png").c_str());
    cairo_surface_destroy(s);
    return d / "glow.png";
  }();
  return file;
}


/// A system with `n` live particles of one 128-pt additive type, spread over the screen,
/// scaled 0.2..1 and turned at random; they move, turn, fade and fall but never die.
std::shared_ptr<particles::ParticleSystem> crowd(render::ImageCache& images, core::Log& log, int n) {
  auto sys = std::make_shared<particles::ParticleSystem>(images, log, 11);
  sys->setImageFolder(glowPng().parent_path());
  particles::ParticleTypeDef d;
  d.images = {"glow.png"};
  d.imageWidth = d.imageHeight = 128;
  d.blend = render::BlendMode::Add;
  d.speed = 10, d.speedExtra = 30, d.spread = 360, d.speedChange = -0.01, d.weight = 0.0005;
  d.rotationExtra = 360, d.rotationChange = 20, d.scale = 0.2, d.scaleExtra = 0.8;
  // The fade-out delay and the lifetime lie far beyond any simulated time reached here, and
  // particles that drift off screen are kept. The count therefore stays constant and every
  // iteration does comparable work.
  d.alpha = 0.3, d.fadeIn = 0.1, d.fadeOut = -0.0001, d.fadeOutDelayMs = 1e9;
  d.wanderIntervalMs = 500, d.wanderAmount = 20;
  d.shape = particles::BirthShape::Disc, d.radius = 700, d.lifetimeMs = 1e12, d.removeOutside = false;
  sys->createType("Glow", d);
  // The emitter sits at the middle of a 1366 x 768 canvas. Attaching refers to type and emitter by
  // name, so both are created first.
  sys->createEmitter("E", {683, 384, 0, 1, false});
  sys->attach("E", "Glow", n, 100);
  sys->start("E", true);
  return sys;
}

// Times the simulation alone. The engine is created only because the system needs an image cache,
// and no frame is drawn.
void BM_Step5000(benchmark::State& state) {
  core::Log log;
  log.setStdout(false);
  runtime::EngineConfig cfg;
  std::string err;
  auto e = runtime::Engine::create(cfg, log, &err);
  auto sys = crowd(e->renderer().images(), log, 5000);
  for (auto _ : state) sys->step(1000.0 / 60);
  state.counters["live"] = static_cast<double>(sys->count());
  // Steps times live particles, which the library turns into particles per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sys->count()));
}

// The particle node: vertices rebuilt from the particles and one batched call, every frame.
void layerFrames(benchmark::State& state, bool window) {
  core::Log log;
  log.setStdout(false);
  auto e = bench::makeEngine(state, window, log);
  if (!e) return;
  auto& layer = e->stage().root().add<particles::ParticleLayer>(crowd(e->renderer().images(), log, 1000));
  layer.refresh();
  // One frame is drawn before timing starts, so first-use work such as loading the image stays out
  // of the figures.
  e->renderNow();
  for (auto _ : state) {
    layer.step(1000.0 / 60);
    e->renderNow();
  }
  state.counters["batches"] = layer.lastBatchCount();
  state.SetLabel(e->renderer().driverName());
}

// The same 1,000 quads as one prepared vertex array: clear, one SDL_RenderGeometry, present.
void rawFrames(benchmark::State& state, bool window) {
  core::Log log;
  log.setStdout(false);
  auto e = bench::makeEngine(state, window, log);
  if (!e) return;
  // Built with the same arguments as the layer's crowd, so both benchmarks draw the same number of
  // quads with the same picture. It is never stepped: its particles are read once, to fill the
  // arrays.
  auto sys = crowd(e->renderer().images(), log, 1000);
  auto img = e->renderer().images().get(glowPng().string());
  SDL_Renderer* r = e->renderer().sdl();
  SDL_Texture* tex = img->texture(r)->raw();
  const auto& m = e->renderer().metrics();
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const auto& p : sys->particles()) {
    const double rad = p.rotation * 3.14159265358979 / 180, c = std::cos(rad), s = std::sin(rad);
    // Half the side of the quad: 64 is half the 128-pt image, so a drawn scale of 0.5 gives 32 and
    // a quad 64 pt wide.
    const double h = 64 * p.drawnScale();
    const double cx[4] = {-h, h, h, -h}, cy[4] = {-h, -h, h, h};
    const float u[4] = {0, 1, 1, 0}, vv[4] = {0, 0, 1, 1};
    const int base = static_cast<int>(v.size());
    for (int k = 0; k < 4; ++k) {
      // Turns the corner about the particle's centre, then moves it to the particle's position,
      // still in canvas points.
      const double px = p.x + cx[k] * c - cy[k] * s, py = p.y + cx[k] * s + cy[k] * c;
      // Canvas points become output pixels through the renderer's scale and offset, since SDL is
      // called directly here. Alpha 77 is the type's 0.3 times 255, rounded up from 76.5.
      v.push_back({{static_cast<float>(m.offsetX + px * m.scale), static_cast<float>(m.offsetY + py * m.scale)},
                   {255, 255, 255, 77},
                   {u[k], vv[k]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. The third particle has base 8
    // and adds 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Blending for textured geometry is a property of the texture in SDL, not an argument of the
    // draw call.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_RenderPresent(r);
  }
  state.SetLabel(e->renderer().driverName());
}

void BM_Frame1000_Raw_Software(benchmark::State& s) { rawFrames(s, false); }
void BM_Frame1000_Layer_Software(benchmark::State& s) { layerFrames(s, false); }
void BM_Frame1000_Raw_Window(benchmark::State& s) { rawFrames(s, true); }
void BM_Frame1000_Layer_Window(benchmark::State& s) { layerFrames(s, true); }

// One preset for 60 s of virtual time: each iteration is one 60 fps frame of the whole app
// engine (effect behaviour, simulation, drawing).
void BM_Preset(benchmark::State& state, bool window) {
  const int preset = static_cast<int>(state.range(0));
  core::Log log;
  log.setStdout(false);
  app::AppOptions o;
  o.engine.headless = !window;
  o.engine.virtualTime = true;
  o.engine.width = 1366;
  o.engine.height = 768;
  // Waiting for the display's refresh would hide the real cost of a frame.
  o.engine.vsync = false;
  o.engine.resources = bench::resources();
  const fs::path scratch = fs::temp_directory_path() / "tangram-bench-presets";
  o.paths.documents = scratch / "documents";
  o.paths.temp = scratch / "temp";
  fs::create_directories(o.paths.documents);
  fs::create_directories(o.paths.temp);
  std::string err;
  auto a = app::App::create(std::move(o), {}, log, &err);
  if (!a) {
    state.SkipWithError(("no app: " + err).c_str());
    return;
  }
  a->_gbl.scaleX = a->engine().scaleX();
  auto& group = a->engine().stage().root().add<display::Group>();
  magic::ParticleEffect effect(*a);
  effect.createparticle("", group.handle<display::Group>(), "Resource", preset);
  // The effect puts its layer into the group under this name. If none is found, the pointer is
  // null and the peak stays 0.
  auto* layer = dynamic_cast<particles::ParticleLayer*>(group.find("particles"));
  std::vector<double> frameMs;
  // Room for more than the 3,600 registered iterations, so the vector never reallocates inside a
  // timed frame or adds to the memory growth.
  frameMs.reserve(3700);
  size_t peak = 0;
  long rssAt10 = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    a->engine().advance(runtime::Engine::kFrameMs);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    peak = std::max(peak, layer ? layer->system().count() : 0);
    // 600 frames at 60 fps are the first 10 s; memory growth is counted from here, after the
    // start-up allocations.
    if (frameMs.size() == 600) rssAt10 = bench::residentKb();
  }
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["peak"] = static_cast<double>(peak);
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  // Sorted samples are picked by index: of 3,600 frames the median is number 1800 and the 99th
  // percentile number 3564, counting from 0.
  state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
  state.counters["rss_growth_kb"] = static_cast<double>(bench::residentKb() - rssAt10);
  state.SetLabel(a->engine().renderer().driverName());
  // Clears the effect while the app and the group it draws into still exist.
  effect.clearparticle(false);
}

void BM_Preset_Window(benchmark::State& s) { BM_Preset(s, true); }
void BM_Preset_Software(benchmark::State& s) { BM_Preset(s, false); }

}  // namespace

// Real time decides how many iterations run, because CPU time summed over several threads can
// exceed the time that passed.
BENCHMARK(BM_Step5000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame1000_Raw_Software)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame1000_Layer_Software)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame1000_Raw_Window)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame1000_Layer_Window)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// 3,600 frames = 60 s at 60 fps.
BENCHMARK(BM_Preset_Window)->DenseRange(1, 12)->Iterations(3600)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Preset_Software)->DenseRange(1, 12)->Iterations(3600)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
