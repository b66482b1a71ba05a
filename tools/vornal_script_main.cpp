// vornal-script [OPTION]... FILE...: plays scenario files against the headless console; the exit status
// says how the first file that did not pass ended (see tools/script/usage.h).
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/version_notice.h"
#include "scenario/characters.h"
#include "scenario/values.h"
#include "tools/script/interpreter.h"
#include "tools/script/progress_bar.h"
#include "tools/script/script_file.h"
#include "tools/script/usage.h"

namespace {

using vornal::script::Status;

struct Options {
  std::optional<std::uint64_t> maxTicks;
  std::vector<std::string> files;
  bool help = false;
  bool version = false;
};

int usageError(const std::string& what) {
  std::cerr << "vornal-script: " << what << "\nTry 'vornal-script --help' for more information.\n";
  return static_cast<int>(Status::unreadable);
}

// The options, or the exit status of a command line that cannot be read. getopt_long takes abbreviations
// (--max) and reports a wrong option in its own words.
std::variant<Options, int> readOptions(int argc, char** argv) {
  std::vector<option> longOptions;
  std::string shortOptions = ":";  // a missing value reported here, with the option's long name
  for (const vornal::script::OptionHelp& o : vornal::script::kOptions) {
    const int id = o.shortName != '\0' ? static_cast<int>(o.shortName)
                                       : static_cast<int>(vornal::script::kOptionVersion);
    longOptions.push_back({o.name.data(), o.value.empty() ? no_argument : required_argument, nullptr, id});
    if (o.shortName != '\0') shortOptions += std::string(1, o.shortName) + (o.value.empty() ? "" : ":");
  }
  longOptions.push_back({});
  Options options;
  opterr = 0;
  for (;;) {
    const int c = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
    if (c == -1) break;
    // The word the option was in (getopt_long has moved the files before it out of the way).
    const std::string given = vornal::script::escapedText(argv[optind - 1]);
    if (c == 'm') {
      const std::optional<long long> ticks = vornal::script::parseWhole(optarg);
      if (!ticks || *ticks < 0)
        return usageError("--max-ticks: " + vornal::script::echoWord(optarg) +
                          " is not a whole number of ticks");
      options.maxTicks = static_cast<std::uint64_t>(*ticks);
    } else if (c == 'h') {
      options.help = true;
    } else if (c == vornal::script::kOptionVersion) {
      options.version = true;
    } else if (c == ':') {
      return usageError("option '" + given + "' requires an argument");
    } else if (optopt != 0) {
      return usageError("invalid option -- '" +
                        vornal::script::escapedText(std::string(1, static_cast<char>(optopt))) + "'");
    } else {
      return usageError("unrecognized option '" + given + "'");
    }
  }
  for (int i = optind; i < argc; ++i)
    options.files.emplace_back(argv[i]);
  return options;
}

Status playFile(const std::string& name, const Options& options, vornal::script::ProgressBar* bar) {
  vornal::script::ScriptRunner runner;
  if (options.maxTicks) runner.limitTimerEvents(*options.maxTicks);
  if (bar) runner.progress = [bar](const vornal::script::TimerProgress& p) { bar->update(p); };
  if (name == "-") return vornal::script::runScript(runner, std::cin, name, std::cout, std::cerr);
  return vornal::script::runScriptFile(runner, name, std::cout, std::cerr);
}

// Standard output written to its end: what a full disk or a closed pipe lost is an error, not a pass.
bool outputWritten() {
  std::cout.flush();
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  const int error = errno;
  std::cerr << "vornal-script: cannot write standard output: " << std::strerror(error) << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::variant<Options, int> read = readOptions(argc, argv);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const Options& options = std::get<Options>(read);
  const int unwritten = static_cast<int>(Status::unreadable);
  if (options.help || options.version) {
    if (options.help) {
      vornal::script::writeHelp(std::cout);
    } else {
      std::cout << "vornal-script (vornal) " << VORNAL_VERSION << '\n' << vornal::kVersionNotice;
    }
    return outputWritten() ? 0 : unwritten;
  }
  if (options.files.empty()) {
    vornal::script::writeUsage(std::cerr);
    return static_cast<int>(Status::unreadable);
  }
  std::optional<vornal::script::ProgressBar> bar;
  if (isatty(STDERR_FILENO)) bar.emplace(std::cerr, STDERR_FILENO);
  Status status = Status::ok;
  for (const std::string& file : options.files) {
    status = playFile(file, options, bar ? &*bar : nullptr);
    if (status != Status::ok) break;
  }
  if (!outputWritten()) return unwritten;
  if (bar && bar->failed()) {
    std::cerr << "vornal-script: cannot write the progress to standard error\n";
    return unwritten;
  }
  return static_cast<int>(status);
}
