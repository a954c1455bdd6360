// SPDX-License-Identifier: MIT
// Hand-made picture files for hostile-input tests: a PNG that claims any size in a few
// dozen bytes, so no big file is ever committed or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

inline std::uint32_t crc32Of(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void appendBe32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  appendBe32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk += type + data;
  appendBe32(chunk, crc32Of(type + data));
  return chunk;
}

/// A PNG whose header says `width` x `height` RGBA pixels, followed by a little image data
/// (a zlib stream of a few zero rows: decoding would have to invent the rest).
inline std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string ihdr;
  appendBe32(ihdr, width);
  appendBe32(ihdr, height);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  // zlib: header 78 01, one stored block of 16 zero bytes, Adler-32 of them.
  const std::string idat =
      std::string("\x78\x01\x01\x10\x00\xef\xff", 7) + std::string(16, '\0') + std::string("\x00\x10\x00\x01", 4);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) + pngChunk("IEND", "");
}

inline std::filesystem::path writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

}  // namespace testing_support
