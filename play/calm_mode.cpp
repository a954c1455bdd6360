// SPDX-License-Identifier: MIT
#include "play/calm_mode.h"

#include <gio/gio.h>

#include "app/app.h"
#include "play/access_settings.h"

namespace play {

namespace {
// GNOME's switch for animations; other desktops that share its settings store follow it.
constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kAnimationsKey = "enable-animations";
}  // namespace

std::optional<bool> desktopAnimationsEnabled() {
  // Looked up first: asking GSettings for a schema that is not installed aborts the process.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not ours to free
  if (!source) return std::nullopt;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
  if (!schema) return std::nullopt;
  std::optional<bool> enabled;
  if (g_settings_schema_has_key(schema, kAnimationsKey)) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    enabled = g_settings_get_boolean(settings, kAnimationsKey) != FALSE;
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return enabled;
}

bool calmMode(const app::App& app) {
  const bool switchedOn = app._appdb && playSettings(*app._appdb).calmMode;
  return calmFrom(switchedOn, desktopAnimationsEnabled());
}

SoftSounds::SoftSounds(engine::audio::AudioEngine& audio) : m_audio(audio) {
  for (int ch = 2; ch <= engine::audio::kChannelCount; ++ch) {
    m_saved[static_cast<size_t>(ch)] = audio.volume(ch);
    audio.setVolume(ch, m_saved[static_cast<size_t>(ch)] * kCalmSoundVolume);
  }
}

SoftSounds::~SoftSounds() {
  for (int ch = 2; ch <= engine::audio::kChannelCount; ++ch) m_audio.setVolume(ch, m_saved[static_cast<size_t>(ch)]);
}

}  // namespace play
