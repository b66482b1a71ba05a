// vornal-soak: the random operator on every configuration (or one), a summary line each.
//   vornal-soak [--configuration conformal|circular|illumination|all] [--seed N] [--ticks N]
// Exit status 0 when every session passed, 1 when one failed (its report follows its line), 2 for a bad
// argument.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/soak/soak.h"

namespace {

// Gives a number only when from_chars consumes the entire text. "12x" stops at the x, so end falls
// short of the text's end; empty text, a leading space or plus sign and a number too large for T
// set error. For an unsigned T, "-5" is refused as well rather than wrapped round.
template <typename T>
std::optional<T> whole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Hands back the exit status for a bad argument, so that main can report and leave in one return
// statement.
int usage(const char* problem) {
  std::fprintf(stderr,
               "vornal-soak: %s\nusage: vornal-soak [--configuration conformal|circular|illumination|all] "
               "[--seed N] [--ticks N]\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<vornal::ArrayConfiguration> configurations(vornal::kConfigurations.begin(),
                                                         vornal::kConfigurations.end());
  std::uint64_t seed = 1;
  long ticks = 3000;

  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // This test comes before the option is recognised, so a last word without a value is reported
    // as lacking one even when the option is unknown.
    if (i + 1 >= argc) return usage("an option lacks its value");
    const std::string_view value = argv[++i];
    if (option == "--configuration") {
      if (value == "all") {
        configurations.assign(vornal::kConfigurations.begin(), vornal::kConfigurations.end());
        continue;
      }
      const auto configuration = vornal::configurationNamed(value);
      if (!configuration) return usage("unknown configuration");
      // Replaces the list instead of adding to it: when the option is repeated, the last one
      // counts.
      configurations = {*configuration};
    } else if (option == "--seed") {
      const auto n = whole<std::uint64_t>(value);
      if (!n) return usage("the seed is not a whole number");
      seed = *n;
    } else if (option == "--ticks") {
      const auto n = whole<long>(value);
      // The empty result is tested first, because *n may be read only when a number was found.
      // Zero and negative counts parse as a long and are refused here.
      if (!n || *n < 1) return usage("the ticks are not a positive whole number");
      ticks = *n;
    } else {
      return usage("unknown option");
    }
  }

  bool passed = true;
  for (const vornal::ArrayConfiguration configuration : configurations) {
    vornal::soak::SoakReport report;
    const bool ok = vornal::soak::runSoak(configuration, seed, ticks, report);
    std::printf("%s\n", vornal::soak::summaryLine(report).c_str());
    if (!ok) {
      // The temporary string lives until printf returns, so its c_str() stays valid for the call.
      // The cast makes the seed match %llu where uint64_t is another type.
      std::printf("  %s\n  replay: vornal-soak --configuration %s --seed %llu --ticks %ld\n",
                  report.failure.c_str(), std::string(vornal::nameOf(configuration)).c_str(),
                  static_cast<unsigned long long>(seed), ticks);
    }
    // Shows this session's result before the next one starts, even when stdout is a pipe or a file
    // and would be buffered.
    std::fflush(stdout);
    // The session has already run when the flags are combined, so one failure does not keep the
    // remaining configurations from running.
    passed = passed && ok;
  }
  return passed ? 0 : 1;
}
