/*
 * Builds a grey PNG file in memory as a string of bytes. historyPng gathers the stored rows into
 * pixels and greyPng turns them into scanlines and writes the signature and the chunks in file
 * order, each framed by putChunk. Bad input or a failed compression throws, so a partial picture
 * is never returned.
 */
#include "history/history_png.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace vornal::history {
namespace {

std::uint32_t crc32Of(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// PNG stores its integers high byte first whatever the machine's order: 289 becomes 00 00 01 21.
void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xff);
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The length counts the data alone while the checksum covers type and data, so the two are
  // joined first.
  std::string body(type);
  body += data;
  out += body;
  putBigEndian(out, crc32Of(body));
}

std::string deflated(std::string_view data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::string out(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the PNG picture's rows could not be compressed");
  out.resize(length);
  return out;
}

}  // namespace

std::string greyPng(const std::string& pixels, std::size_t width, std::size_t height,
                    std::span<const PngText> texts) {
  if (width == 0 || height == 0 || pixels.size() != width * height)
    throw std::invalid_argument("a PNG picture needs at least one pixel and width * height of them");
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes; without it the view would end after the first byte.
  header += std::string_view("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, filter 0, no interlace
  std::string scanlines;
  // Each row takes one byte more than its width, for the filter type in front of it.
  scanlines.reserve(height * (width + 1));
  for (std::size_t y = 0; y < height; ++y) {
    scanlines += '\0';  // filter type None
    scanlines.append(pixels, y * width, width);
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  putChunk(out, "IHDR", header);
  for (const PngText& t : texts) {
    // A NUL separates keyword from text inside the chunk, so one within either would break the
    // split.
    if (t.keyword.empty() || t.keyword.size() > 79 || t.keyword.find('\0') != std::string::npos ||
        t.text.find('\0') != std::string::npos)
      throw std::invalid_argument("a PNG text needs a keyword of 1 to 79 characters and neither with a NUL");
    putChunk(out, "tEXt", t.keyword + '\0' + t.text);
  }
  putChunk(out, "IDAT", deflated(scanlines));
  putChunk(out, "IEND", "");
  return out;
}

std::string historyPng(const BeamHistory& history, std::span<const PngText> texts) {
  std::string pixels;
  pixels.reserve(history.rows() * kHistoryBeams);
  // Codes become grey values unscaled, and going from the newest row back opens each compressed
  // block once. An empty history gives height 0, which greyPng refuses.
  for (std::size_t back = 0; back < history.rows(); ++back) {
    const HistoryRow row = history.row(back);
    pixels.append(row.begin(), row.end());
  }
  return greyPng(pixels, kHistoryBeams, history.rows(), texts);
}

}  // namespace vornal::history
