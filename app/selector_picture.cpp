#include "app/selector_picture.h"

namespace vornal {
namespace {

// A hydrophone array on its base bar, with the fan of preformed beams rising from it.
constexpr std::array<std::uint32_t, 32> kPicture = {
    0x00000000, 0x00000000, 0x00018000, 0x01018080, 0x01018080, 0x00818100, 0x00818100, 0x00418200,
    0x00418200, 0x40418202, 0x20218404, 0x10218408, 0x08118810, 0x04118820, 0x030990C0, 0x00899100,
    0x00499200, 0x0025A400, 0x0015A800, 0x000FF000, 0x0007E000, 0x00018000, 0x00018000, 0x00018000,
    0x12499248, 0x12499248, 0x3FFFFFFC, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
};

}  // namespace

const std::array<std::uint32_t, 32>& selectorPicture() {
  return kPicture;
}

}  // namespace vornal
