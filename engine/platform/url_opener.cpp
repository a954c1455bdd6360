// SPDX-License-Identifier: MIT
// URL checks and SDL_OpenURL.
#include "engine/platform/url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/url.h"

namespace engine::platform {

bool isOpenableUrl(std::string_view url) { return core::parseUrl(url).has_value(); }

bool DesktopUrlOpener::open(const std::string& given) {
  const std::string url = core::withSafeMailFields(given);
  if (!isOpenableUrl(url)) {
    m_log.line("platform: refused to open \"" + url + "\"");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    m_log.line("platform: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  m_log.line("platform: opened " + url);
  return true;
}

}  // namespace engine::platform
