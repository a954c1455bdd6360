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
    enum Shape { Full, Triangle, Round };
    auto png = [&](const char* name, int w, int h, double r, double g, double b, Shape shape) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* cr = cairo_create(s);
      cairo_set_source_rgba(cr, r, g, b, 1);
      if (shape == Full) {
        cairo_paint(cr);  // opaque: drawn without blending
      } else if (shape == Round) {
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
    png("bg.png", 1366, 768, 0.6, 0.8, 0.95, Full);
    png("piece.png", 282, 142, 0.9, 0.4, 0.3, Triangle);
    png("thumb.png", 90, 90, 0.3, 0.7, 0.4, Triangle);
    png("button.png", 110, 110, 0.95, 0.8, 0.2, Round);
    png("particle.png", 128, 128, 1.0, 0.9, 0.6, Round);
    return d;
  }();
  return dir;
}

struct Quad {
  std::string file;
  double x, y, w, h, rotation;
  render::BlendMode blend = render::BlendMode::Normal;
};

// The timer and the praise, centred on (x, y).
const engine::display::TextOptions kTexts[] = {{"00:42", 512, 30, "DejaVu Sans Bold", 40},
                                               {"GOOD JOB!", 512, 700, "DejaVu Sans Bold", 40}};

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


// Through the display tree: one moving piece per frame, so every frame is drawn. Repainting
// the whole output each frame it draws what the raw baseline draws; as shipped (`damage`)
// only the moving piece's old and new places are repainted.
void treeFrames(benchmark::State& state, bool window, int particles, bool damage = false) {
  core::Log log;
  log.setStdout(false);
  auto e = bench::makeEngine(state, window, log, !damage);
  if (!e) return;
  auto& f = e->display();
  std::vector<display::Image*> nodes;
  for (const auto& q : puzzleScene(particles)) {
    auto& img = f.newImage(e->stage().root(), (artDir() / q.file).string(), q.x, q.y, q.w, q.h);
    img.setRotation(q.rotation);
    img.setBlendMode(q.blend);
    nodes.push_back(&img);
  }
  for (const auto& text : kTexts) f.newText(e->stage().root(), text);
  e->renderNow();
  double t = 0;
  bench::CpuMeter cpu;
  for (auto _ : state) {
    t += 1;
    nodes[10]->setPosition(400 + std::fmod(t, 200), 400);
    e->renderNow();
  }
  cpu.report(state);
  state.SetLabel(e->renderer().driverName() + (damage ? ", damage regions" : ", whole frame"));
}

// The same frame drawn straight with SDL_RenderGeometry on the same renderer and textures:
// the quads, then the two texts, the opaque background without blending as the tree does.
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
    bool opaque = false;  // every pixel opaque, drawn plain: no blending
  };
  std::vector<Raw> raws;
  std::vector<render::TextureRef> keep;
  for (const auto& q : puzzleScene(particles)) {
    auto tex = e->renderer().images().get((artDir() / q.file).string())->texture(r);
    keep.push_back(tex);
    raws.push_back({tex->raw(), q, tex->opaque() && q.blend == render::BlendMode::Normal});
  }
  // The texts rasterised at the output's scale, as the tree's text nodes are.
  for (const auto& o : kTexts) {
    render::TextSpec spec;
    spec.text = o.text;
    spec.font = o.font;
    spec.size = o.size;
    const auto raster = e->renderer().fonts().rasterize(spec, m.scale);
    auto tex = e->renderer().upload(*raster);
    keep.push_back(tex);
    const double w = raster->width() / m.scale, h = raster->height() / m.scale;
    raws.push_back({tex->raw(), {"", o.x, o.y, w, h, 0}, false});
  }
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
      SDL_SetTextureBlendMode(rw.tex, rw.opaque                                ? SDL_BLENDMODE_NONE
                                      : rw.q.blend == render::BlendMode::Add ? SDL_BLENDMODE_ADD
                                                                             : SDL_BLENDMODE_BLEND);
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
void BM_TreeDamage_Puzzle_Software(benchmark::State& s) { treeFrames(s, false, 0, true); }
void BM_TreeDamage_Puzzle_Window(benchmark::State& s) { treeFrames(s, true, 0, true); }

}  // namespace

// Wall time per frame, and process CPU time over all threads (a software GL driver draws
// on worker threads).
#define FRAME_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()
FRAME_BENCHMARK(BM_Raw_Puzzle_Software);
FRAME_BENCHMARK(BM_Tree_Puzzle_Software);
FRAME_BENCHMARK(BM_TreeDamage_Puzzle_Software);
FRAME_BENCHMARK(BM_Raw_Particles_Software);
FRAME_BENCHMARK(BM_Tree_Particles_Software);
FRAME_BENCHMARK(BM_Raw_Puzzle_Window);
FRAME_BENCHMARK(BM_Tree_Puzzle_Window);
FRAME_BENCHMARK(BM_TreeDamage_Puzzle_Window);
FRAME_BENCHMARK(BM_Raw_Particles_Window);
FRAME_BENCHMARK(BM_Tree_Particles_Window);
BENCHMARK_MAIN();
