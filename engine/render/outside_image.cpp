// SPDX-License-Identifier: MIT
// Header checks and limits of the guarded loader; the decoding is in image_decode.cpp.
#include "engine/render/outside_image.h"

#include <algorithm>

#include "engine/render/image_decode.h"
#include "engine/store/files.h"

namespace engine::render {

namespace {

// Enough for a header without reading the whole file. A JPEG can carry metadata segments of up to
// 64 KB each before its size, so a few bytes would not do.
constexpr std::size_t kHeaderBytes = 256 * 1024;

// Returning nullopt lets callers write `return fail(...)` whatever optional they return.
std::nullopt_t fail(std::string* why, const char* text) {
  if (why) *why = text;
  return std::nullopt;
}

// Both formats store numbers with the high byte first: 0x01 0x90 is 1 * 256 + 144 = 400.
unsigned be16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::optional<PictureHeader> pngHeader(std::span<const std::uint8_t> b, std::string* why) {
  // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
  if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
    return fail(why, "damaged PNG header");
  const std::uint32_t w = be32(&b[16]), h = be32(&b[20]);
  // PNG limits sides to 2^31 - 1, which is also the largest value the int casts below can hold.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return fail(why, "damaged PNG header");
  return PictureHeader{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureHeader> jpegHeader(std::span<const std::uint8_t> b, std::string* why) {
  // Walk the marker segments up to the first start-of-frame, which holds the size.
  size_t at = 2;
  while (at + 2 <= b.size()) {
    if (b[at] != 0xFF) return fail(why, "damaged JPEG header");
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // From here `at` points to the segment's length field.
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a length
    if (marker == 0xD9 || marker == 0xDA) break;                         // end, or scan data before any frame
    if (at + 2 > b.size() || be16(&b[at]) < 2) return fail(why, "damaged JPEG header");
    // C4, C8 and CC lie within the start-of-frame range but do not start a frame: they are Huffman
    // tables, a reserved code and arithmetic coding settings.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Length (2), precision (1), height (2) and width (2) make 7 bytes, with height at offset 3
      // and width at 5.
      if (at + 7 > b.size()) return fail(why, "damaged JPEG header");
      const int h = static_cast<int>(be16(&b[at + 3])), w = static_cast<int>(be16(&b[at + 5]));
      if (w == 0 || h == 0) return fail(why, "damaged JPEG header");
      return PictureHeader{PictureFormat::Jpeg, w, h};
    }
    // The length includes its own two bytes, so adding it leads straight to the next marker.
    at += be16(&b[at]);
  }
  return fail(why, "damaged JPEG header");
}

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// The leading bytes decide the format; the file's extension plays no part.
std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> b, std::string* why) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::equal(kPng, kPng + 8, b.begin())) return pngHeader(b, why);
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpegHeader(b, why);
  return fail(why, "not a PNG or JPEG picture");
}

std::optional<PictureHeader> readPictureHeader(const std::filesystem::path& file, std::string* why) {
  std::string error;
  const auto head = store::readFileStart(file, kHeaderBytes, &error);
  if (!head) {
    if (why) *why = error == "missing" ? "missing" : "cannot be read (" + error + ")";
    return std::nullopt;
  }
  return readPictureHeader(bytesOf(*head), why);
}

// The checks run from cheap to costly: byte count, header, side lengths, and only then the
// decoder, which allocates according to the size claimed.
std::optional<OutsideImage> decodeOutsideImage(std::span<const std::uint8_t> bytes, const OutsideImageOptions& options,
                                               std::string* why) {
  if (bytes.size() > kMaxOutsideImageBytes) return fail(why, "larger than 64 MB");
  const auto header = readPictureHeader(bytes, why);
  if (!header) return std::nullopt;
  if (header->width > kMaxOutsideImageSide || header->height > kMaxOutsideImageSide)
    return fail(why, "the picture is larger than 8192 pixels on a side");
  auto pixels = header->format == PictureFormat::Png
                    ? detail::decodePng(bytes, header->width, header->height, options, why)
                    : detail::decodeJpeg(bytes, header->width, header->height, options, why);
  if (!pixels) return std::nullopt;
  // The source size travels with the possibly smaller pixels, so that the caller can work out the
  // density.
  return OutsideImage{std::move(*pixels), header->width, header->height};
}

std::optional<OutsideImage> loadOutsideImage(const std::filesystem::path& file, const OutsideImageOptions& options,
                                             std::string* why) {
  std::string error;
  // The limit is passed on so that a file above it is reported as too large here; the message then
  // matches the one in decodeOutsideImage.
  const auto bytes = store::readFile(file, kMaxOutsideImageBytes, &error, options.followLinks);
  if (!bytes) {
    if (why) *why = error == "too large" ? "larger than 64 MB" : error;
    return std::nullopt;
  }
  return decodeOutsideImage(bytesOf(*bytes), options, why);
}

}  // namespace engine::render
