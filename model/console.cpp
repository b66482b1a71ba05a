#include "model/console.h"

#include <string>

namespace vornal {

Console::Console(ArrayConfiguration configuration, RandomSource& randomSource)
    : profile(profileOf(configuration)),
      form(std::string(profile.formName)),
      state(profile.preformedBeams.size()),
      random(randomSource) {}

}  // namespace vornal
