// The stored rows as a PNG picture: one grey pixel per level, the newest row at the top, each pixel's value
// the level's code (0 the strongest level, 219 the weakest), so that the file holds the history exactly,
// with what the rows are (the console, when they start, the ticks a row) in the file's text chunks.
#pragma once

#include <span>
#include <string>

#include "history/beam_history.h"

namespace vornal::history {

// A tEXt chunk: a keyword of 1 to 79 Latin-1 characters and its text.
struct PngText {
  std::string keyword;
  std::string text;
};

// The bytes of a PNG file, 289 pixels wide and history.rows() high; history holds at least one row.
std::string historyPng(const BeamHistory& history, std::span<const PngText> texts = {});

// An 8-bit grey PNG of width x height pixels from rows top to bottom (width * height bytes), its image data
// compressed by zlib, each text in a tEXt chunk before it.
std::string greyPng(const std::string& pixels, std::size_t width, std::size_t height,
                    std::span<const PngText> texts = {});

}  // namespace vornal::history
