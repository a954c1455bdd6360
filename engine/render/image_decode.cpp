// SPDX-License-Identifier: MIT
// libpng and libjpeg report errors by longjmp: each decoder keeps every C++ object it needs
// on the heap behind pointers set before setjmp, so a jump back leaves nothing half-made.
#include "engine/render/image_decode.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace engine::render::detail {

namespace {

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// Relaxed order is enough, since the flag only asks for a stop and no other data depends on it.
bool cancelled(const OutsideImageOptions& o) { return o.cancel && o.cancel->load(std::memory_order_relaxed); }

}  // namespace

// ---- scaling ----

RowScaler::RowScaler(int inW, int inH, int outW, int outH)
    : m_inW(inW), m_inH(inH), m_outW(outW), m_outH(outH), m_column(static_cast<size_t>(inW)),
      m_width(static_cast<size_t>(outW), 0), m_sums(static_cast<size_t>(outW) * 4, 0) {
  // Spreads the input columns over the output. For 5 columns into 2, x * 2 / 5 gives 0, 0, 0, 1,
  // 1, so the widths are 3 and 2. The product is taken in 64 bits so it cannot overflow.
  for (int x = 0; x < inW; ++x) {
    const int ox = static_cast<int>(static_cast<std::int64_t>(x) * outW / inW);
    m_column[static_cast<size_t>(x)] = ox;
    ++m_width[static_cast<size_t>(ox)];
  }
  m_out.width = outW;
  m_out.height = outH;
  m_out.rgba.assign(static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4, 0);
}

// Rows map to output rows (bands) as columns do: 5 rows into 2 give bands 0, 0, 0, 1, 1. Rows
// beyond the input height are ignored.
void RowScaler::addRow(const std::uint8_t* rgba) {
  if (m_nextIn >= m_inH) return;
  const int band = static_cast<int>(static_cast<std::int64_t>(m_nextIn) * m_outH / m_inH);
  ++m_nextIn;
  // m_bandRows stays 0 on this path, so the flush in take() does nothing. The copy also keeps the
  // colour of fully transparent pixels, which the sums would lose.
  if (m_inW == m_outW && m_inH == m_outH) {  // no scaling: a plain copy
    std::memcpy(m_out.rgba.data() + static_cast<size_t>(band) * static_cast<size_t>(m_outW) * 4, rgba,
                static_cast<size_t>(m_outW) * 4);
    return;
  }
  // A new band means the previous output row is complete. It must be written before m_band
  // changes, because flush() uses m_band as its target row.
  if (band != m_band) flush();
  m_band = band;
  ++m_bandRows;
  for (int x = 0; x < m_inW; ++x) {
    const std::uint8_t* p = rgba + static_cast<size_t>(x) * 4;
    std::uint64_t* s = &m_sums[static_cast<size_t>(m_column[static_cast<size_t>(x)]) * 4];
    const std::uint32_t a = p[3];
    s[0] += p[0] * a;
    s[1] += p[1] * a;
    s[2] += p[2] * a;
    s[3] += a;
  }
  // No further row will arrive to trigger the flush, so the last band is written here.
  if (m_nextIn == m_inH) flush();
}

// Colour is divided by the alpha sum, alpha by the pixel count, both rounded. A red 200 pixel at
// alpha 255 beside a transparent one gives red (51000 + 127) / 255 = 200 and alpha (255 + 1) / 2 =
// 128: half as opaque, but no darker.
void RowScaler::flush() {
  if (m_bandRows == 0) return;
  std::uint8_t* row = m_out.rgba.data() + static_cast<size_t>(m_band) * static_cast<size_t>(m_outW) * 4;
  for (int ox = 0; ox < m_outW; ++ox) {
    std::uint64_t* s = &m_sums[static_cast<size_t>(ox) * 4];
    const std::uint64_t n = static_cast<std::uint64_t>(m_width[static_cast<size_t>(ox)]) * static_cast<std::uint64_t>(m_bandRows);
    std::uint8_t* out = row + static_cast<size_t>(ox) * 4;
    // With no alpha at all the pixel stays transparent black from the constructor, which also
    // avoids a division by zero.
    if (n > 0 && s[3] > 0) {
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((s[c] + s[3] / 2) / s[3]);
      out[3] = static_cast<std::uint8_t>((s[3] + n / 2) / n);
    }
    s[0] = s[1] = s[2] = s[3] = 0;
  }
  m_bandRows = 0;
}

// Moves the picture out, so it can be called only once.
core::ImageData RowScaler::take() {
  flush();
  return std::move(m_out);
}

void scaledSize(int w, int h, const OutsideImageOptions& o, int& outW, int& outH) {
  double scale = 1;
  // Without both a width and a height there is no target box, and only the byte limit can shrink
  // the picture.
  if (o.width > 0 && o.height > 0) {
    const double sx = static_cast<double>(o.width) / w, sy = static_cast<double>(o.height) / h;
    scale = std::min(1.0, o.cover ? std::max(sx, sy) : std::min(sx, sy));
  }
  // Whatever was asked, the decoded picture stays within the byte limit.
  const double pixels = static_cast<double>(w) * h * scale * scale;
  const double maxPixels = static_cast<double>(kMaxOutsideImageBytes / 4);
  // The pixel count grows with the square of the scale, hence the root: four times too many pixels
  // halve the scale. The 0.999 leaves room for rounding up.
  if (pixels > maxPixels) scale *= std::sqrt(maxPixels / pixels) * 0.999;
  // A very thin picture could round to nothing: 2 pixels at scale 0.1 give 0, raised to 1 here.
  outW = std::clamp(static_cast<int>(std::lround(w * scale)), 1, w);
  outH = std::clamp(static_cast<int>(std::lround(h * scale)), 1, h);
}

// ---- PNG ----

namespace {

// Serves as both the read source and the error target of the libpng callbacks. The message sits in
// a fixed array, so storing it before a jump allocates nothing.
struct PngInput {
  std::span<const std::uint8_t> bytes;
  size_t pos = 0;
  char error[160] = {};
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  // `pos` never passes the size, so this subtraction cannot wrap, whereas pos + n could. png_error
  // does not return, so the copy below is not reached.
  if (n > in->bytes.size() - in->pos) png_error(png, "the picture is cut short");
  std::memcpy(out, in->bytes.data() + in->pos, n);
  in->pos += n;
}

// libpng requires that an error handler never returns. The text is copied first because it may
// live in a stack frame that the jump discards.
void pngError(png_structp png, png_const_charp message) {
  auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(in->error, sizeof in->error, "%s", message ? message : "damaged");
  png_longjmp(png, 1);
}

// Takes the place of libpng's default handler, which prints warnings to stderr.
void pngWarning(png_structp, png_const_charp) {}

struct PngState {
  std::unique_ptr<RowScaler> scaler;
  std::vector<std::uint8_t> row;    // one decoded row
  std::vector<std::uint8_t> whole;  // an interlaced picture, which comes in passes
  std::vector<png_bytep> rows;
};

}  // namespace

// `w` and `h` come from the header the caller has already checked. Every colour type is turned
// into 8-bit RGBA rows, which go through the RowScaler.
std::optional<core::ImageData> decodePng(std::span<const std::uint8_t> bytes, int w, int h,
                                         const OutsideImageOptions& options, std::string* why) {
  auto input = std::make_unique<PngInput>();
  input->bytes = bytes;
  auto state = std::make_unique<PngState>();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, input.get(), pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers a failure of either create call; png_destroy_read_struct accepts a null png.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    fail(why, "out of memory");
    return std::nullopt;
  }
  PngInput* const in = input.get();
  PngState* const st = state.get();
  // Every png_error lands here, from libpng or from the checks below, so there is one place for
  // cleanup. "cancelled" is passed on without a prefix, so that callers can tell it from damage.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(why, std::strcmp(in->error, "cancelled") == 0 ? std::string("cancelled") : std::string("damaged PNG: ") + in->error);
    return std::nullopt;
  }
  png_set_read_fn(png, in, pngRead);
  png_set_user_limits(png, kMaxOutsideImageSide, kMaxOutsideImageSide);
  // Bounds what text and other side chunks may take: at most 256 kept, and 4 MB for a single one.
  png_set_chunk_cache_max(png, 256);
  png_set_chunk_malloc_max(png, 4 * 1024 * 1024);
  png_read_info(png, info);
  // Scaler and buffers are sized from w and h, so libpng must agree with them before any row is
  // read.
  if (static_cast<int>(png_get_image_width(png, info)) != w || static_cast<int>(png_get_image_height(png, info)) != h)
    png_error(png, "size differs from the header");
  const int colour = png_get_color_type(png, info);
  // These steps add up to RGBA whatever the input: 1-bit grey is widened to 8 bits, then to RGB,
  // then given an alpha of 255.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no-op when there is alpha already
  // Has to come before png_read_update_info, which fixes the row layout. It returns 1 for a
  // picture that is not interlaced.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row buffers hold w * 4 bytes, so any longer row would be written past their end.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected pixel layout");
  int outW = 0, outH = 0;
  scaledSize(w, h, options, outW, outH);
  st->scaler = std::make_unique<RowScaler>(w, h, outW, outH);
  if (passes > 1) {
    // Passes fill the rows bit by bit, so the whole picture is needed before scaling.
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 > kMaxOutsideImageBytes)
      png_error(png, "interlaced picture too large");
    st->whole.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    st->rows.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) st->rows[static_cast<size_t>(y)] = st->whole.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, st->rows.data());
    for (int y = 0; y < h; ++y) st->scaler->addRow(st->rows[static_cast<size_t>(y)]);
  } else {
    st->row.resize(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
      // Cancelling goes through png_error so that it takes the same cleanup path as damage.
      if (cancelled(options)) png_error(png, "cancelled");
      png_read_row(png, st->row.data(), nullptr);
      st->scaler->addRow(st->row.data());
    }
  }
  // The pixels are all in; whatever follows the image data does not matter.
  png_destroy_read_struct(&png, &info, nullptr);
  return st->scaler->take();
}

// ---- JPEG ----

namespace {

// `mgr` must stay the first member: libjpeg only knows a pointer to it, and jpegExit casts that
// pointer back to JpegError.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX] = {};
};

// libjpeg's default handler ends the whole process. This one stores the message and jumps back to
// the decoder.
void jpegExit(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->text);
  std::longjmp(e->jump, 1);
}

void jpegWarning(j_common_ptr cinfo, int level) {
  // A file that ends early would be padded with grey for every missing row (a few hundred
  // bytes can claim 8192 x 8192): refuse it. Other warnings are common in camera files.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) jpegExit(cinfo);
}
// The default would print to stderr.
void jpegNoOutput(j_common_ptr) {}

struct JpegState {
  std::unique_ptr<RowScaler> scaler;
  std::vector<std::uint8_t> row;
};

}  // namespace

std::optional<core::ImageData> decodeJpeg(std::span<const std::uint8_t> bytes, int w, int h,
                                          const OutsideImageOptions& options, std::string* why) {
  auto cinfo = std::make_unique<jpeg_decompress_struct>();
  auto err = std::make_unique<JpegError>();
  auto state = std::make_unique<JpegState>();
  jpeg_decompress_struct* const c = cinfo.get();
  JpegError* const e = err.get();
  JpegState* const st = state.get();
  // jpeg_std_error fills in the whole table, so the replacements must be set after it.
  c->err = jpeg_std_error(&e->mgr);
  e->mgr.error_exit = jpegExit;
  e->mgr.emit_message = jpegWarning;
  e->mgr.output_message = jpegNoOutput;
  // Set before jpeg_create_decompress, which can fail too. make_unique has zeroed the struct, so
  // destroying it is valid even then.
  if (setjmp(e->jump)) {
    jpeg_destroy_decompress(c);
    fail(why, std::strcmp(e->text, "cancelled") == 0 ? std::string("cancelled") : std::string("damaged JPEG: ") + e->text);
    return std::nullopt;
  }
  jpeg_create_decompress(c);
  // Progressive pictures keep every coefficient in memory: past this the decoder gives up
  // (there is no backing store) instead of taking gigabytes.
  c->mem->max_memory_to_use = static_cast<long>(kMaxOutsideImageBytes);
  jpeg_mem_src(c, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(c, TRUE) != JPEG_HEADER_OK) {
    // The decoder's own failures fill in the text and jump like libjpeg's, which keeps cleanup in
    // one place.
    std::snprintf(e->text, sizeof e->text, "no picture");
    std::longjmp(e->jump, 1);
  }
  if (static_cast<int>(c->image_width) != w || static_cast<int>(c->image_height) != h) {
    std::snprintf(e->text, sizeof e->text, "size differs from the header");
    std::longjmp(e->jump, 1);
  }
  int outW = 0, outH = 0;
  scaledSize(w, h, options, outW, outH);
  // The decoder itself scales by 1/2, 1/4 or 1/8 almost for free; the rest is box filtering.
  unsigned denom = 8;
  // Takes the strongest reduction that is still no smaller than the output on either side. For
  // 4000 x 3000 to 900 x 675, 1/8 gives 500 x 375, too small, and 1/4 gives 1000 x 750, so denom
  // is 4. The division rounds up as libjpeg does.
  while (denom > 1 && (static_cast<int>((static_cast<unsigned>(w) + denom - 1) / denom) < outW ||
                       static_cast<int>((static_cast<unsigned>(h) + denom - 1) / denom) < outH))
    denom /= 2;
  c->scale_num = 1;
  c->scale_denom = denom;
  // A libjpeg-turbo extension that writes alpha as 255, giving the four bytes per pixel that
  // RowScaler reads.
  c->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(c);
  const int decW = static_cast<int>(c->output_width), decH = static_cast<int>(c->output_height);
  if (c->output_components != 4 || decW < 1 || decH < 1) {
    std::snprintf(e->text, sizeof e->text, "unexpected pixel layout");
    std::longjmp(e->jump, 1);
  }
  // The scaler only shrinks, so its output is held to the decoded size.
  st->scaler = std::make_unique<RowScaler>(decW, decH, std::min(outW, decW), std::min(outH, decH));
  st->row.resize(static_cast<size_t>(decW) * 4);
  // jpeg_read_scanlines advances output_scanline itself.
  while (c->output_scanline < c->output_height) {
    if (cancelled(options)) {
      std::snprintf(e->text, sizeof e->text, "cancelled");
      std::longjmp(e->jump, 1);
    }
    JSAMPROW rows[1] = {st->row.data()};
    if (jpeg_read_scanlines(c, rows, 1) != 1) {
      std::snprintf(e->text, sizeof e->text, "the picture is cut short");
      std::longjmp(e->jump, 1);
    }
    st->scaler->addRow(st->row.data());
  }
  // Trailing bytes after the last line are of no interest: abort rather than finish.
  jpeg_abort_decompress(c);
  jpeg_destroy_decompress(c);
  return st->scaler->take();
}

}  // namespace engine::render::detail
