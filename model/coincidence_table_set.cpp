/*
 * Answers reads of coincidence tables either from a compact form, computing the entry on demand,
 * or from fully written tables. The set stays compact until an entry is to be changed; then every
 * table is expanded, and later reads use the expanded copies.
 */
#include "model/coincidence_table_set.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace vornal {
namespace {

// Every entry of the table in two sweeps: the pattern of i is that of i without its lowest set bit xor
// that of the lowest bit alone, and the entry is then the score of the pattern.
std::vector<std::uint8_t> fullTable(const CoincidenceTableForm& form) {
  std::vector<std::uint8_t> table(static_cast<std::size_t>(form.entries), 0);
  for (int i = 1; i <= form.lastFilled; ++i) {
    const auto u = static_cast<std::uint32_t>(i);
    // For i = 6 this joins the pattern of 4 with that of bit 1; the smaller index is already done.
    table[i] = table[u & (u - 1)] ^ form.bitPattern[static_cast<std::size_t>(std::countr_zero(u))];
  }
  // A separate sweep, because the first one reads patterns that scores would have replaced.
  // Entries beyond lastFilled stay 0.
  for (int i = 0; i <= form.lastFilled; ++i)
    table[i] = form.scoreOfPattern[table[i]];
  return table;
}

}  // namespace

std::uint8_t CoincidenceTableForm::patternOf(std::uint32_t index) const {
  std::uint8_t pattern = 0;
  for (; index != 0; index &= index - 1)
    pattern ^= bitPattern[static_cast<std::size_t>(std::countr_zero(index))];
  return pattern;
}

std::uint8_t CoincidenceTableSet::Table::operator[](std::size_t i) const {
  return full_ ? (*full_)[i] : form_->entry(static_cast<std::uint32_t>(i));
}

std::uint8_t CoincidenceTableSet::Table::at(std::size_t i) const {
  if (i >= size()) throw std::out_of_range("coincidence table index " + std::to_string(i));
  return (*this)[i];
}

CoincidenceTableSet::Table CoincidenceTableSet::operator[](std::size_t k) const {
  // The Table points into this set's storage and must not outlive it.
  return Table(forms_[k], expanded() ? &full_[k] : nullptr);
}

CoincidenceTableSet::Table CoincidenceTableSet::at(std::size_t k) const {
  if (k >= size()) throw std::out_of_range("coincidence table " + std::to_string(k));
  return (*this)[k];
}

std::uint8_t& CoincidenceTableSet::entryToChange(std::size_t k, std::size_t i) {
  if (!expanded()) {
    full_.reserve(forms_.size());
    // All tables are expanded together, since expanded() speaks for the whole set.
    for (const CoincidenceTableForm& form : forms_)
      full_.push_back(fullTable(form));
  }
  return full_[k][i];
}

bool operator==(const CoincidenceTableSet& a, const CoincidenceTableSet& b) {
  if (a.size() != b.size()) return false;
  // Only a shortcut: sets with different forms may still hold equal entries, so they are compared
  // one by one.
  if (!a.expanded() && !b.expanded() && a.forms_ == b.forms_) return true;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].size() != b[k].size()) return false;
    for (std::size_t i = 0; i < a[k].size(); ++i) {
      if (a[k][i] != b[k][i]) return false;
    }
  }
  return true;
}

}  // namespace vornal
