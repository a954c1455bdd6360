// SPDX-License-Identifier: MIT
// Choosing where window frames are composited: OpenGL where a real GPU draws, SDL's
// software renderer into the window surface where OpenGL itself would run on the CPU
// (a software rasteriser spreads every full redraw over all cores; a blit of the changed
// rectangles costs a fraction of one).
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/render/renderer.h"

namespace engine::render {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

/// The OpenGL renderer string of the current context ("" when there is none).
std::string glRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!fn) return {};
  const unsigned char* s = fn(kGlRenderer);
  return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

/// A machine without a kernel graphics device (no DRM render node or card) has no GPU: its
/// OpenGL can only be a software rasteriser, and merely loading one to ask costs tens of
/// megabytes of resident memory for the rest of the run.
bool hasGpuDevice() {
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0") return false;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string n = e.path().filename().string();
    if (n.starts_with("renderD") || n.starts_with("card")) return true;
  }
  return false;
}

bool isSoftwareRasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", "swiftshader"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

bool parseRenderPath(const std::string& text, RenderPath& out) {
  if (text == "auto") out = RenderPath::Auto;
  else if (text == "gpu") out = RenderPath::Gpu;
  else if (text == "cpu") out = RenderPath::Cpu;
  else return false;
  return true;
}

bool Renderer::createWindowRenderer(const RendererConfig& cfg) {
  if (!cfg.driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, cfg.driver.c_str());
  m_window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.width, cfg.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) return false;
  SDL_SetWindowMinimumSize(m_window, 320, 240);
  const bool tryGpu = cfg.path == RenderPath::Gpu || (cfg.path == RenderPath::Auto && hasGpuDevice());
  if (!tryGpu) m_log.line("No graphics device: drawing in software");
  if (tryGpu) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (cfg.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    m_renderer = SDL_CreateRenderer(m_window, -1, flags);
    SDL_RendererInfo info;
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && std::string(info.name).starts_with("opengl")) {
      const std::string gl = glRendererName();
      const bool soft = isSoftwareRasteriser(gl);
      m_log.line("OpenGL renderer: " + gl + (soft && cfg.path == RenderPath::Auto ? " (runs on the CPU: drawing in software)" : ""));
      if (soft && cfg.path == RenderPath::Auto) {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
      }
    }
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && std::string(info.name) != "software") return true;
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
  }
  // The window's own framebuffer (shared memory on X11), not a texture of a GL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  m_cpuPath = m_renderer != nullptr;
  return m_renderer != nullptr;
}

}  // namespace engine::render
