#include "history/history_png.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace vornal::history {
namespace {

std::uint32_t crc32(std::string_view bytes) {
  static constexpr std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t c = 0xffffffffu;
  for (const char b : bytes)
    c = kTable[(c ^ static_cast<std::uint8_t>(b)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::uint32_t adler32(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  for (const char byte : bytes) {
    a = (a + static_cast<std::uint8_t>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xff);
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body += data;
  out += body;
  putBigEndian(out, crc32(body));
}

// A zlib stream of stored blocks: no compression, so no library.
std::string storedZlib(std::string_view data) {
  constexpr std::size_t kLongestBlock = 65535;
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kLongestBlock, data.size() - at);
    const bool last = at + length == data.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xff);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xff);
    out += static_cast<char>((~length >> 8) & 0xff);
    out += data.substr(at, length);
    at += length;
  } while (at < data.size());
  putBigEndian(out, adler32(data));
  return out;
}

}  // namespace

std::string greyPng(const std::string& pixels, std::size_t width, std::size_t height) {
  if (width == 0 || height == 0 || pixels.size() != width * height)
    throw std::invalid_argument("a PNG picture needs at least one pixel and width * height of them");
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string_view("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, filter 0, no interlace
  std::string scanlines;
  scanlines.reserve(height * (width + 1));
  for (std::size_t y = 0; y < height; ++y) {
    scanlines += '\0';  // filter type None
    scanlines.append(pixels, y * width, width);
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", storedZlib(scanlines));
  putChunk(out, "IEND", "");
  return out;
}

std::string historyPng(const BeamHistory& history) {
  std::string pixels;
  pixels.reserve(history.rows() * kHistoryBeams);
  for (std::size_t back = 0; back < history.rows(); ++back) {
    const HistoryRow row = history.row(back);
    pixels.append(row.begin(), row.end());
  }
  return greyPng(pixels, kHistoryBeams, history.rows());
}

}  // namespace vornal::history
