// SPDX-License-Identifier: MIT
// Rendering cost of a puzzle-like screen through the display tree, against a baseline that
// draws the same textured quads with raw SDL_Renderer calls in the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "engine/display/factory.h"
#include "engine/runtime/engine.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

fs::path artDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "tangram-bench-art";
    fs::create_directories(d);
    auto png = [&](const char* name, int w, int h, double r, double g, double b, bool round) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* cr = cairo_create(s);
      cairo_set_source_rgba(cr, r, g, b, 1);
      if (round) {
        cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 6.2832);
        cairo_fill(cr);
      } else {
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, w / 2.0, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      cairo_destroy(cr);
      cairo_surface_write_to_png(s, (d / name).c_str());
      cairo_surface_destroy(s);
    };
    png("bg.png", 1366, 768, 0.6, 0.8, 0.95, false);
    png("piece.png", 282, 142, 0.9, 0.4, 0.3, false);
    png("thumb.png", 90, 90, 0.3, 0.7, 0.4, false);
    png("button.png", 110, 110, 0.95, 0.8, 0.2, true);
    png("particle.png", 128, 128, 1.0, 0.9, 0.6, true);
    return d;
  }();
  return dir;
}

struct Quad {
  std::string file;
  double x, y, w, h, rotation;
  render::BlendMode blend = render::BlendMode::Normal;
};

std::vector<Quad> puzzleScene(int particles) {
  std::vector<Quad> q;
  q.push_back({"bg.png", 512, 384, 1366, 768, 0});
  for (int i = 0; i < 7; ++i) q.push_back({"piece.png", 300.0 + 60 * i, 300.0 + 30 * i, 200, 100, 45.0 * i});  // targets
  for (int i = 0; i < 7; ++i) q.push_back({"piece.png", 250.0 + 70 * i, 500.0 - 20 * i, 200, 100, 30.0 * i});  // pieces
  for (int i = 0; i < 7; ++i) q.push_back({"thumb.png", 960, 46.0 + 90 * i, 82, 70, 0});
  for (int i = 0; i < 10; ++i) q.push_back({"button.png", 72, 60.0 + 70 * i, 93, 93, 0});
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> ux(-150, 1170), uy(0, 768), ur(0, 360), us(0.2, 1.0);
  for (int i = 0; i < particles; ++i) {
    const double s = us(rng);
    q.push_back({"particle.png", ux(rng), uy(rng), 128 * s, 128 * s, ur(rng), render::BlendMode::Add});
  }
  return q;
}


// Through the display tree: one moving piece per frame, so every frame is drawn.
void treeFrames(benchmark::State& state, bool window, int particles) {
  core::Log log;
  log.setStdout(false);
  auto e = bench::makeEngine(state, window, log);
  if (!e) return;
  auto& f = e->display();
  std::vector<display::Image*> nodes;
  for (const auto& q : puzzleScene(particles)) {
    auto& img = f.newImage(e->stage().root(), (artDir() / q.file).string(), q.x, q.y, q.w, q.h);
    img.setRotation(q.rotation);
    img.setBlendMode(q.blend);
    nodes.push_back(&img);
  }
  f.newText(e->stage().root(), {"00:42", 512, 30, "DejaVu Sans Bold", 40});
  f.newText(e->stage().root(), {"GOOD JOB!", 512, 700, "DejaVu Sans Bold", 40});
  e->renderNow();
  double t = 0;
  bench::CpuMeter cpu;
  for (auto _ : state) {
    t += 1;
    nodes[10]->setPosition(400 + std::fmod(t, 200), 400);
    e->renderNow();
  }
  cpu.report(state);
  state.SetLabel(e->renderer().driverName());
}

// The same quads drawn straight with SDL_RenderGeometry on the same renderer and textures.
void rawFrames(benchmark::State& state, bool window, int particles) {
  core::Log log;
  log.setStdout(false);
  auto e = bench::makeEngine(state, window, log);
  if (!e) return;
  SDL_Renderer* r = e->renderer().sdl();
  const auto& m = e->renderer().metrics();
  struct Raw {
    SDL_Texture* tex;
    Quad q;
  };
  std::vector<Raw> raws;
  std::vector<render::ImageRef> keep;
  for (const auto& q : puzzleScene(particles)) {
    auto img = e->renderer().images().get((artDir() / q.file).string());
    keep.push_back(img);
    raws.push_back({img->texture(r)->raw(), q});
  }
  // Two text textures, as the tree has.
  auto& f = e->display();
  f.newText(e->stage().root(), {"00:42", 512, 30, "DejaVu Sans Bold", 40});
  e->renderNow();
  double t = 0;
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  bench::CpuMeter cpu;
  for (auto _ : state) {
    t += 1;
    raws[10].q.x = 400 + std::fmod(t, 200);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& rw : raws) {
      const double rad = rw.q.rotation * 3.14159265358979 / 180, c = std::cos(rad), s = std::sin(rad);
      const double hw = rw.q.w / 2, hh = rw.q.h / 2;
      const double cx[4] = {-hw, hw, hw, -hw}, cy[4] = {-hh, -hh, hh, hh};
      const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
      SDL_Vertex vert[4];
      for (int k = 0; k < 4; ++k) {
        const double px = rw.q.x + cx[k] * c - cy[k] * s, py = rw.q.y + cx[k] * s + cy[k] * c;
        vert[k].position = {static_cast<float>(m.offsetX + px * m.scale), static_cast<float>(m.offsetY + py * m.scale)};
        vert[k].color = {255, 255, 255, 255};
        vert[k].tex_coord = {u[k], v[k]};
      }
      SDL_SetTextureBlendMode(rw.tex, rw.q.blend == render::BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r, rw.tex, vert, 4, idx, 6);
    }
    SDL_RenderPresent(r);
  }
  cpu.report(state);
  state.SetLabel(e->renderer().driverName());
}

void BM_Tree_Puzzle_Software(benchmark::State& s) { treeFrames(s, false, 0); }
void BM_Raw_Puzzle_Software(benchmark::State& s) { rawFrames(s, false, 0); }
void BM_Tree_Particles_Software(benchmark::State& s) { treeFrames(s, false, 300); }
void BM_Raw_Particles_Software(benchmark::State& s) { rawFrames(s, false, 300); }
void BM_Tree_Puzzle_Window(benchmark::State& s) { treeFrames(s, true, 0); }
void BM_Raw_Puzzle_Window(benchmark::State& s) { rawFrames(s, true, 0); }
void BM_Tree_Particles_Window(benchmark::State& s) { treeFrames(s, true, 300); }
void BM_Raw_Particles_Window(benchmark::State& s) { rawFrames(s, true, 300); }

}  // namespace

BENCHMARK(BM_Raw_Puzzle_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tree_Puzzle_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_Particles_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tree_Particles_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_Puzzle_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tree_Puzzle_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_Particles_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tree_Particles_Window)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
