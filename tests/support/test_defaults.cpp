// SPDX-License-Identifier: MIT
// Linked into every test program (with app/sanitizer_defaults.cpp): a headless environment
// whatever runs the test (CTest, a debugger, a shell).
#include <cstdlib>

namespace {
struct Defaults {
  Defaults() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Desktop settings (reduced motion) come from an in-memory store with their defaults:
    // a developer's own desktop never changes a result, and no test writes to it.
    setenv("GSETTINGS_BACKEND", "memory", 1);
#ifdef APP_ASSETS_DIR
    setenv("APP_ASSETS", APP_ASSETS_DIR, 0);
#endif
  }
} gDefaults;  // runs before main; holds no state
}  // namespace
