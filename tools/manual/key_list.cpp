/*
 * Builds roff source from the program's rows and splices it into a manual page held in memory. The
 * list builders pass names and descriptions through roffText and return blocks whose lines each
 * end in a newline, so that insertKeyList can put such a block in place of a whole marker line
 * without disturbing its neighbours.
 */
#include "tools/manual/key_list.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vornal::manual {
namespace {

// The code point of the UTF-8 sequence at text[i], advancing i past it; a stray byte stands for itself.
std::uint32_t codePointAt(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The lead byte gives the length. E2 80 93 has length 3: E2 keeps its low four bits (2), and two
  // rounds of six bits make 0x2013, which roffText prints as \[u2013].
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) return byte(i++);
  std::uint32_t point = lead & (0x7Fu >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    // A broken sequence gives up its lead byte alone; the bytes after it are read afresh on the
    // next call.
    if ((next & 0xC0) != 0x80) return byte(i++);
    point = (point << 6) | (next & 0x3Fu);
  }
  i += static_cast<std::size_t>(length);
  return point;
}

}  // namespace

std::string roffText(std::string_view text) {
  std::string out;
  bool quoteOpen = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(codePointAt(text, i)));
      out += escape;
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += quoteOpen ? "\\(rq" : "\\(lq";
        quoteOpen = !quoteOpen;
        break;
      case '-':
        out += "\\-";
        break;
      case '\\':
        out += "\\e";
        break;
      case '.':
      case '\'':
        // \& prints nothing, but it keeps a dot or apostrophe from being a line's first character,
        // where roff would read a request.
        if (out.empty()) out += "\\&";
        out += c;
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string roffKeyList(const std::vector<forms::Form::KeyHelp>& rows) {
  std::string list;
  for (const forms::Form::KeyHelp& row : rows) {
    list += ".TP\n.B " + roffText(row.key) + "\n";
    list += roffText(row.where) + ": " + roffText(row.effect) + "\n";
  }
  return list;
}

std::string roffOptions(std::span<const CommandLineOption> options) {
  std::string list;
  for (const CommandLineOption& o : options) {
    const std::string longName = "\\-\\-" + roffText(o.name);
    const std::string argument = o.argument ? "=\\fI" + roffText(o.argument) + "\\fR" : "";
    list += ".TP\n";
    // .BR alternates bold and roman, so the quoted comma between the two spellings comes out
    // roman.
    list += o.shortName ? ".BR \\-" + std::string(1, o.shortName) + " \", \" " + longName + argument + "\n"
                        : ".B " + longName + argument + "\n";
    list += roffText(o.help) + "\n";
  }
  return list;
}

std::string roffExitStatuses(std::span<const ExitStatus> statuses) {
  std::string list;
  for (const ExitStatus& e : statuses)
    list += ".TP\n.B " + std::to_string(e.status) + "\n" + roffText(e.meaning) + "\n";
  return list;
}

bool insertKeyList(std::string& page, std::string_view marker, const std::string& keyList) {
  std::size_t at = 0;
  while (at < page.size()) {
    std::size_t end = page.find('\n', at);
    if (end == std::string::npos) end = page.size();
    if (std::string_view(page).substr(at, end - at) == marker) {
      // The marker's newline goes too, since the list brings its own; a marker on an unterminated
      // last line has none to remove.
      page.replace(at, end < page.size() ? end + 1 - at : end - at, keyList);
      return true;
    }
    at = end + 1;
  }
  return false;
}

}  // namespace vornal::manual
