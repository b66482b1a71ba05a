// A console's coincidence tables, held as what every entry follows from. The pattern of disagreeing pairs
// of an index is linear over xor in the index's bits, so it is the xor of the patterns of its set bits, and
// the entry is the score of that pattern: sixteen bit patterns and sixteen scores describe a table of up to
// 65536 entries. Entries are read through that form; full byte arrays are made only when an entry is to be
// changed, and from then on they are the tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vornal {

struct CoincidenceTableForm {
  static constexpr int kIndexBits = 16;
  static constexpr int kPatterns = 16;  // four pairs at most

  int entries = 0;
  int lastFilled = -1;                                // entries beyond it hold 0
  std::array<std::uint8_t, kIndexBits> bitPattern{};  // the pattern of the index with only bit k set
  std::array<std::uint8_t, kPatterns> scoreOfPattern{};

  std::uint8_t patternOf(std::uint32_t index) const;
  std::uint8_t entry(std::uint32_t index) const {
    return index > static_cast<std::uint32_t>(lastFilled) ? 0 : scoreOfPattern[patternOf(index)];
  }
  friend bool operator==(const CoincidenceTableForm&, const CoincidenceTableForm&) = default;
};

class CoincidenceTableSet {
 public:
  // One table, read entry by entry; a view taken before the set is expanded keeps reading the form.
  class Table {
   public:
    std::size_t size() const { return static_cast<std::size_t>(form_->entries); }
    std::uint8_t operator[](std::size_t i) const;
    std::uint8_t at(std::size_t i) const;  // std::out_of_range outside the table

   private:
    friend class CoincidenceTableSet;
    Table(const CoincidenceTableForm& form, const std::vector<std::uint8_t>* full)
        : form_(&form), full_(full) {}
    const CoincidenceTableForm* form_;
    const std::vector<std::uint8_t>* full_;  // null while the form holds
  };

  CoincidenceTableSet() = default;
  explicit CoincidenceTableSet(std::vector<CoincidenceTableForm> forms) : forms_(std::move(forms)) {}

  std::size_t size() const { return forms_.size(); }
  bool empty() const { return forms_.empty(); }
  Table operator[](std::size_t k) const;
  Table at(std::size_t k) const;  // std::out_of_range outside the set

  // The table's form; it describes the entries only while the set is not expanded.
  const CoincidenceTableForm& form(std::size_t k) const { return forms_[k]; }
  // Whether the tables are held as full arrays, after an entry was handed out to be changed.
  bool expanded() const { return !full_.empty(); }
  // Table k's bytes once expanded.
  const std::uint8_t* expandedTable(std::size_t k) const { return full_[k].data(); }
  // Entry i of table k to be changed in place: expands every table first. Indices must be inside.
  std::uint8_t& entryToChange(std::size_t k, std::size_t i);

  // Equal when every entry of every table is.
  friend bool operator==(const CoincidenceTableSet& a, const CoincidenceTableSet& b);

 private:
  std::vector<CoincidenceTableForm> forms_;
  std::vector<std::vector<std::uint8_t>> full_;  // empty until expanded
};

}  // namespace vornal
