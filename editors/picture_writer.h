// SPDX-License-Identifier: MIT
// Writing a set of pictures while a child waits: each picture encoded once with fast PNG
// settings on at most two threads, each file written and synced as soon as it is ready.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/image_data.h"

namespace editors {

/// One file to write; several files may show the same picture (it is encoded once).
struct PictureFile {
  std::filesystem::path path;
  const engine::core::ImageData* image = nullptr;
};

/// Encodes the distinct pictures of `files`, biggest first, on `encoders` threads (the
/// calling one among them) and writes each file atomically (temporary file, sync, rename)
/// on a thread of its own while the next picture is encoded, so a slow disk never holds up
/// the encoders. Touches nothing but the files: safe on any thread. Returns one error text
/// per file, empty when written.
std::vector<std::string> writePictures(const std::vector<PictureFile>& files, int encoders = 2);

}  // namespace editors
