// SPDX-License-Identifier: MIT
// Inside the guarded loader: PNG and JPEG decoding into a row-by-row down-scaler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/outside_image.h"

namespace engine::render::detail {

/// Box-filters rows of RGBA8 pixels as they arrive into a smaller picture (premultiplied
/// sums, so transparent pixels do not darken edges). Memory: one row of sums at the output
/// width plus the output itself, whatever the input size.
class RowScaler {
 public:
  RowScaler(int inW, int inH, int outW, int outH);
  /// Row `y` of the input (inW * 4 bytes); rows arrive in order, each once.
  void addRow(const std::uint8_t* rgba);
  /// The finished picture once every input row was added.
  core::ImageData take();

 private:
  void flush();

  int m_inW, m_inH, m_outW, m_outH;
  int m_nextIn = 0, m_band = 0, m_bandRows = 0;
  std::vector<int> m_column;          // output column of each input column
  std::vector<std::uint32_t> m_width;  // input columns per output column
  std::vector<std::uint64_t> m_sums;   // r*a, g*a, b*a, a per output column
  core::ImageData m_out;
};

/// The output size for a `w` x `h` picture under `options` and the decoded-size limit.
void scaledSize(int w, int h, const OutsideImageOptions& options, int& outW, int& outH);

std::optional<core::ImageData> decodePng(std::span<const std::uint8_t> bytes, int w, int h,
                                         const OutsideImageOptions& options, std::string* why);
std::optional<core::ImageData> decodeJpeg(std::span<const std::uint8_t> bytes, int w, int h,
                                          const OutsideImageOptions& options, std::string* why);

}  // namespace engine::render::detail
