// The stored rows as a PNG picture: one grey pixel per level, the newest row at the top, each pixel's value
// the level's code (0 the strongest level, 219 the weakest), so that the file holds the history exactly.
#pragma once

#include <string>

#include "history/beam_history.h"

namespace vornal::history {

// The bytes of a PNG file, 289 pixels wide and history.rows() high; history holds at least one row.
std::string historyPng(const BeamHistory& history);

// An 8-bit grey PNG of width x height pixels from rows top to bottom (width * height bytes), its image data
// in stored (uncompressed) deflate blocks, which every PNG reader takes.
std::string greyPng(const std::string& pixels, std::size_t width, std::size_t height);

}  // namespace vornal::history
