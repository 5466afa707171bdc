/*
 * Edits the condition tables held in a Condizioni and turns their contents into display text. An
 * add is checked against the kind and its limit, then written to the slot after the last one, and
 * the text of the new grid row is handed back; a removal closes the gap, so slots 1..count stay
 * contiguous. Groups take another path: clicks mark numbers and presences in picker arrays inside
 * the same Condizioni, and addGroup turns those marks into a new group. Fixed numbers have no add
 * step, because a click on their picker updates their count directly. Refusals travel back as an
 * EditResult for the caller to show.
 */
#include "systems/windows/condition_editing.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/core/numbers.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

namespace {

using T = TipoCondizione;

const char* const kLimitReached =
    "Max number of insertions for this kind of conditioning was reached";
// Ends in a blank because addFormula appends the set size k to it.
const char* const kFormulaTooLarge =
    "The selected quantitites cannot sum up to a number greater than ";
const char* const kNoPresences = "Presences of the set of numbers were not selected";
const char* const kSevenPresences =
    "A group allows at most 6 presences: unpick one of them before you pick another.";

std::string decimal(int v) { return std::to_string(v); }

// Has no refusal of its own, unlike wholeNumber, so it serves the texts that are stored without a
// validity check: sums, even-odd parts and formula blocks.
int16_t numericValue(const std::string& text) { return toInt16(leadingNumber(text)); }

// The whole text as one number (blanks around it allowed), taken to a 16-bit integer; nothing
// when the text is not a number or lies beyond the 16-bit range.
std::optional<int16_t> wholeNumber(const std::string& text) {
  // [b, e) shrinks from both ends. The cast to unsigned char is needed because isspace is
  // undefined for negative char values. An all-blank text ends with b == e and is turned down
  // later by the digits test.
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  const std::string t = text.substr(b, e - b);
  bool digits = false, dot = false;
  // Accepts digits, one dot and a sign in first place only. "-12" and "3.5" pass, while "1e3",
  // "3-3" and "1.2.3" are rejected at the first character that does not fit.
  for (size_t i = 0; i < t.size(); ++i) {
    const char ch = t[i];
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      digits = true;
    } else if (ch == '.' && !dot) {
      dot = true;
    } else if (!((ch == '-' || ch == '+') && i == 0)) {
      return std::nullopt;
    }
  }
  // A lone sign or dot gets through the scan above, so at least one digit is required here.
  if (!digits) return std::nullopt;
  // The range is tested on the rounded double, before the cast, because converting an out-of-range
  // double to int16_t is undefined.
  const double v = roundHalfEven(leadingNumber(t));
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(v);
}

EditResult notWhole(const std::string& text) {
  return EditResult::refused(
      "\"" + text + "\" is not a whole number: choose a value from the list.",
      MsgIcon::Exclamation);
}

// Keeps the rule that a plain table without conditions is not active. Only removeRow calls it;
// removeGroup does not.
template <class Table>
void clearIfEmpty(Table& t) {
  if (t.count == 0) t.active = Falso;
}

// Condition `index` of a plain table leaves its place; the later ones move up.
template <class Table>
bool removeRow(Table& t, int index) {
  // Rows are numbered from 1, so 0 and anything past count are rejected, which also covers an
  // empty table.
  if (index < 1 || index > t.count) return false;
  // Ascending order matters: a row is overwritten only after it has itself been copied down. With
  // count 4 and index 2, row 3 goes to 2 and row 4 to 3; old row 4 keeps its values but lies
  // beyond the new count of 3.
  for (int i = index + 1; i <= t.count; ++i)
    for (int v = 0; v < Table::Width; ++v) t.rows[i - 1][v] = t.rows[i][v];
  --t.count;
  clearIfEmpty(t);
  return true;
}

// Same upward move as removeRow, but groups vary in length, so both lengths must travel with their
// entries.
bool removeGroup(GroupTable& t, int index) {
  if (index < 1 || index > t.count) return false;
  for (int g = index + 1; g <= t.count; ++g) {
    // Copies just the used entries. Leftovers of a longer group may remain behind them, and the
    // length copied next marks where the moved group ends.
    for (int i = 1; i <= t.numberCount[g]; ++i) t.numbers[g - 1][i] = t.numbers[g][i];
    t.numberCount[g - 1] = t.numberCount[g];
    for (int i = 1; i <= t.presenceCount[g]; ++i) t.presences[g - 1][i] = t.presences[g][i];
    t.presenceCount[g - 1] = t.presenceCount[g];
  }
  --t.count;
  return true;
}

// Shared add for the kinds that hold a single value. The text is parsed before the count grows, so
// a refusal leaves the table untouched. The caller must have checked the limit, as addCondition
// does, because nothing here bounds the count.
template <class Table>
EditResult addOneValue(Table& t, const std::string& text, std::vector<std::string>& row) {
  const std::optional<int16_t> v = wholeNumber(text);
  if (!v) return notWhole(text);
  t.rows[++t.count][0] = *v;
  t.active = Vero;
  row = {text};
  return {};
}

template <class Table>
EditResult addFormula(Table& t, const std::vector<std::string>& texts, int k,
                      std::vector<std::string>& row) {
  // Values are gathered locally first, so that the sum can be refused before the table changes.
  int16_t values[Table::Width];
  int sum = 0;
  for (int i = 0; i < Table::Width; ++i) {
    const std::string& text = i < int(texts.size()) ? texts[size_t(i)] : std::string();
    // "-" is stored as -1 and kept out of the sum. With k = 6, "2", "-", "3" sums to 5 and is
    // accepted, while "4", "-", "3" sums to 7 and is refused.
    values[i] = text == "-" ? int16_t{-1} : numericValue(text);
    if (text != "-") sum += values[i];
  }
  if (sum > k) return EditResult::refused(kFormulaTooLarge + decimal(k), MsgIcon::Exclamation);
  ++t.count;
  for (int i = 0; i < Table::Width; ++i) t.rows[t.count][i] = values[i];
  t.active = Vero;
  row.assign(texts.begin(), texts.end());
  // The caller may pass fewer or more texts than there are blocks; the grid row gets exactly one
  // cell per block.
  row.resize(size_t(Table::Width));
  return {};
}

// Any kind other than OrGroups yields the AND table, so callers must establish that the kind is a
// group kind first.
GroupTable& groups(Condizioni& c, T kind) { return kind == T::OrGroups ? c.GruppiOr : c.GruppiAnd; }
const GroupTable& groups(const Condizioni& c, T kind) {
  return kind == T::OrGroups ? c.GruppiOr : c.GruppiAnd;
}

// A view of one group tab's picker state. Its pointers and references lead into the Condizioni it
// was made from, so writes go straight there and it must not outlive that object. The arrays hold
// 1 for a picked entry, and the counts must change together with them.
struct Pickers {
  int16_t* numbers;    // 1..42
  int16_t* presences;  // 0..6
  int16_t& numberCount;
  int16_t& presenceCount;
};
// Like groups(), falls back to the AND side, so check isGroupKind before calling.
Pickers pickers(Condizioni& c, T kind) {
  if (kind == T::OrGroups)
    return {c.SceltaOr, c.SceltaPresenzeOr, c.NumeroSceltaOr, c.NumeroSceltaPresenzeOr};
  return {c.SceltaAnd, c.SceltaPresenzeAnd, c.NumeroSceltaAnd, c.NumeroSceltaPresenzeAnd};
}

// `dashForAny` is set for the formula kinds only, where -1 is what addFormula stores for "-". For
// other kinds a -1 is written out as a number.
template <class Table>
std::vector<std::string> rowOf(const Table& t, int index, bool dashForAny) {
  std::vector<std::string> out;
  for (int v = 0; v < Table::Width; ++v) {
    const int16_t value = t.rows[index][v];
    out.push_back(dashForAny && value == -1 ? std::string("-") : decimal(value));
  }
  return out;
}

// Both ends are included; `from` greater than `to` gives an empty list.
std::vector<std::string> range(int from, int to) {
  std::vector<std::string> out;
  for (int v = from; v <= to; ++v) out.push_back(decimal(v));
  return out;
}

}  // namespace

// k matters for Fixed only. Groups take the capacity of their table, the same bound that addGroup
// tests.
int mostConditions(TipoCondizione kind, int k) {
  switch (kind) {
    case T::Fixed:
      return k;
    case T::Sums:
      return 30;
    case T::EvenOdd:
      return 6;
    case T::Distance:
      return 30;
    case T::Breaks:
      return 5;
    case T::FormulasS6:
    case T::FormulasS7:
    case T::FormulasS14:
      return 30;
    case T::ConsecutivePairs:
      return 5;
    case T::Simmetries:
    case T::Parallelism:
      return 4;
    case T::ConsecutiveNum:
      return 6;
    case T::AndGroups:
    case T::OrGroups:
      return GroupTable::Capacity;
  }
  return 0;
}

// Also the highest index that conditionRowTexts accepts for the kind, as conditions are numbered
// from 1.
int conditionCount(const Condizioni& c, TipoCondizione kind) {
  switch (kind) {
    case T::Fixed:
      return c.NumeriFissi.count;
    case T::Sums:
      return c.CondSomme.count;
    case T::EvenOdd:
      return c.CondPariDispari.count;
    case T::Distance:
      return c.CondDistanza.count;
    case T::Breaks:
      return c.CondInterruzioni.count;
    case T::FormulasS6:
      return c.CondFormula6.count;
    case T::FormulasS7:
      return c.CondFormula7.count;
    case T::FormulasS14:
      return c.CondFormula14.count;
    case T::ConsecutivePairs:
      return c.CondConsecutivi.count;
    case T::Simmetries:
      return c.CondSimmetrie.count;
    case T::Parallelism:
      return c.CondParalleli.count;
    case T::ConsecutiveNum:
      return c.CondNumCons.count;
    case T::AndGroups:
      return c.GruppiAnd.count;
    case T::OrGroups:
      return c.GruppiOr.count;
  }
  return 0;
}

int16_t activeFlag(const Condizioni& c, TipoCondizione kind) {
  switch (kind) {
    case T::Fixed:
      return c.NumeriFissi.active;
    case T::Sums:
      return c.CondSomme.active;
    case T::EvenOdd:
      return c.CondPariDispari.active;
    case T::Distance:
      return c.CondDistanza.active;
    case T::Breaks:
      return c.CondInterruzioni.active;
    case T::FormulasS6:
      return c.CondFormula6.active;
    case T::FormulasS7:
      return c.CondFormula7.active;
    case T::FormulasS14:
      return c.CondFormula14.active;
    case T::ConsecutivePairs:
      return c.CondConsecutivi.active;
    case T::Simmetries:
      return c.CondSimmetrie.active;
    case T::Parallelism:
      return c.CondParalleli.active;
    case T::ConsecutiveNum:
      return c.CondNumCons.active;
    case T::AndGroups:
      return c.GruppiAnd.active;
    case T::OrGroups:
      return c.GruppiOr.active;
  }
  return Falso;
}

EditResult addCondition(Condizioni& c, TipoCondizione kind, const std::vector<std::string>& texts,
                        int k, std::vector<std::string>& row) {
  // Fixed numbers and groups have their own entry points, so they are refused with an empty
  // message and no icon.
  if (!hasGrid(kind) || isGroupKind(kind)) return EditResult::refused({}, MsgIcon::None);
  // Tested before the insert, hence >=: Breaks with 4 rows takes a fifth, and with 5 rows it is
  // refused.
  if (conditionCount(c, kind) >= mostConditions(kind, k))
    return EditResult::refused(kLimitReached, MsgIcon::Information);
  const std::string first = texts.empty() ? std::string() : texts[0];
  switch (kind) {
    case T::Sums: {
      const std::string second = texts.size() > 1 ? texts[1] : std::string();
      auto& t = c.CondSomme;
      ++t.count;
      t.rows[t.count][0] = numericValue(first);
      t.rows[t.count][1] = numericValue(second);
      t.active = Vero;
      row = {first, second};
      return {};
    }
    case T::EvenOdd: {
      // The first hyphen splits the text, so "4-2" stores 4 evens and 2 odds.
      const size_t hyphen = first.find('-');
      if (hyphen == std::string::npos)
        return EditResult::refused("\"" + first +
                                       "\" is not an even - odd composition: write the evens, a "
                                       "hyphen and the odds, as in 3-3.",
                                   MsgIcon::Exclamation);
      auto& t = c.CondPariDispari;
      ++t.count;
      t.rows[t.count][0] = numericValue(first.substr(0, hyphen));
      t.rows[t.count][1] = numericValue(first.substr(hyphen + 1));
      t.active = Vero;
      // The row is rebuilt from the stored numbers, whereas Sums echoes the texts it was given.
      row = {decimal(t.rows[t.count][0]), decimal(t.rows[t.count][1])};
      return {};
    }
    case T::Distance:
      return addOneValue(c.CondDistanza, first, row);
    case T::Breaks:
      return addOneValue(c.CondInterruzioni, first, row);
    case T::ConsecutivePairs:
      return addOneValue(c.CondConsecutivi, first, row);
    case T::Simmetries:
      return addOneValue(c.CondSimmetrie, first, row);
    case T::Parallelism:
      return addOneValue(c.CondParalleli, first, row);
    case T::ConsecutiveNum:
      return addOneValue(c.CondNumCons, first, row);
    case T::FormulasS6:
      return addFormula(c.CondFormula6, texts, k, row);
    case T::FormulasS7:
      return addFormula(c.CondFormula7, texts, k, row);
    case T::FormulasS14:
      return addFormula(c.CondFormula14, texts, k, row);
    default:
      break;
  }
  return EditResult::refused({}, MsgIcon::None);
}

// Reads the tab's picker marks and leaves them as they are, so the same selection stays in place
// until it is changed or reset.
EditResult addGroup(Condizioni& c, TipoCondizione kind, std::vector<std::string>& row) {
  if (!isGroupKind(kind)) return EditResult::refused({}, MsgIcon::None);
  GroupTable& t = groups(c, kind);
  Pickers p = pickers(c, kind);
  if (t.count >= GroupTable::Capacity)
    return EditResult::refused(kLimitReached, MsgIcon::Information);
  if (p.presenceCount == 0) return EditResult::refused(kNoPresences, MsgIcon::Information);
  // Counts the marks themselves instead of relying on presenceCount, since the marks are what gets
  // copied below.
  int presences = 0;
  for (int v = 0; v <= GroupTable::MaxPresences; ++v) presences += p.presences[v] == 1;
  // The picker never lets a seventh presence in; a group must never hold one either.
  if (presences > GroupTable::MaxPresences)
    return EditResult::refused(kSevenPresences, MsgIcon::Information);
  // From here on nothing can be refused, so the new slot is claimed and filled. Scanning the marks
  // upwards leaves numbers and presences in ascending order, stored from index 1.
  const int g = ++t.count;
  t.numberCount[g] = 0;
  for (int n = 1; n <= NumeriTotali; ++n)
    if (p.numbers[n] == 1) t.numbers[g][++t.numberCount[g]] = static_cast<int16_t>(n);
  t.presenceCount[g] = 0;
  for (int v = 0; v <= GroupTable::MaxPresences; ++v)
    if (p.presences[v] == 1) t.presences[g][++t.presenceCount[g]] = static_cast<int16_t>(v);
  // Must follow the increment of the count, because conditionRowTexts returns nothing for an index
  // beyond it.
  row = conditionRowTexts(c, kind, g);
  return {};
}

// Fixed numbers are taken away by clicking them again in pickFixed, so that kind reports false
// here.
bool removeCondition(Condizioni& c, TipoCondizione kind, int index) {
  switch (kind) {
    case T::Fixed:
      return false;
    case T::Sums:
      return removeRow(c.CondSomme, index);
    case T::EvenOdd:
      return removeRow(c.CondPariDispari, index);
    case T::Distance:
      return removeRow(c.CondDistanza, index);
    case T::Breaks:
      return removeRow(c.CondInterruzioni, index);
    case T::FormulasS6:
      return removeRow(c.CondFormula6, index);
    case T::FormulasS7:
      return removeRow(c.CondFormula7, index);
    case T::FormulasS14:
      return removeRow(c.CondFormula14, index);
    case T::ConsecutivePairs:
      return removeRow(c.CondConsecutivi, index);
    case T::Simmetries:
      return removeRow(c.CondSimmetrie, index);
    case T::Parallelism:
      return removeRow(c.CondParalleli, index);
    case T::ConsecutiveNum:
      return removeRow(c.CondNumCons, index);
    case T::AndGroups:
      return removeGroup(c.GruppiAnd, index);
    case T::OrGroups:
      return removeGroup(c.GruppiOr, index);
  }
  return false;
}

std::vector<std::string> conditionRowTexts(const Condizioni& c, TipoCondizione kind, int index) {
  // An index outside 1..count gives an empty row, which keeps stale slots past the count from
  // being shown.
  if (index < 1 || index > conditionCount(c, kind)) return {};
  switch (kind) {
    case T::Fixed:
      return rowOf(c.NumeriFissi, index, false);
    case T::Sums:
      return rowOf(c.CondSomme, index, false);
    case T::EvenOdd:
      return rowOf(c.CondPariDispari, index, false);
    case T::Distance:
      return rowOf(c.CondDistanza, index, false);
    case T::Breaks:
      return rowOf(c.CondInterruzioni, index, false);
    case T::FormulasS6:
      return rowOf(c.CondFormula6, index, true);
    case T::FormulasS7:
      return rowOf(c.CondFormula7, index, true);
    case T::FormulasS14:
      return rowOf(c.CondFormula14, index, true);
    case T::ConsecutivePairs:
      return rowOf(c.CondConsecutivi, index, false);
    case T::Simmetries:
      return rowOf(c.CondSimmetrie, index, false);
    case T::Parallelism:
      return rowOf(c.CondParalleli, index, false);
    case T::ConsecutiveNum:
      return rowOf(c.CondNumCons, index, false);
    case T::AndGroups:
    case T::OrGroups: {
      const GroupTable& t = groups(c, kind);
      // Group entries start at index 1 while the text functions read from 0, hence the address of
      // element 1.
      return {groupNumbersText(&t.numbers[index][1], t.numberCount[index]),
              groupPresencesText(&t.presences[index][1], t.presenceCount[index])};
    }
  }
  return {};
}

std::string groupNumbersText(const int16_t* numbers, int count, int* lineBreaks) {
  std::string out;
  int breaks = 0;
  for (int i = 1; i <= count; ++i) {
    // i counts from 1, so the first line holds 8 numbers and later full lines hold 9. Ten numbers
    // give 8, a break, then 2. The dot after the 8th stays at the end of its line.
    if (i % 9 == 0) {
      out += '\r';
      ++breaks;
    }
    out += decimal(numbers[i - 1]);
    if (i < count) out += '.';
  }
  if (lineBreaks) *lineBreaks = breaks;
  return out;
}

std::string groupPresencesText(const int16_t* presences, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    out += decimal(presences[i]);
  }
  return out;
}

std::vector<std::string> valueList(TipoCondizione kind, int k) {
  switch (kind) {
    case T::Sums:
      // Runs from the smallest sum of k different numbers, 1 + ... + k, to the largest, the top k
      // of 1..42. For k = 6 that is 21 to 237. One factor of each product is even, so halving
      // loses nothing.
      return range(k * (k + 1) / 2, k * (85 - k) / 2);
    case T::EvenOdd: {
      std::vector<std::string> out;
      // From all even down to all odd: k = 6 gives "6-0", "5-1" and so on to "0-6", the hyphenated
      // form addCondition splits again.
      for (int e = k; e >= 0; --e) out.push_back(decimal(e) + "-" + decimal(k - e));
      return out;
    }
    case T::Distance:
      return range(1, NumeriTotali - 1);
    case T::Breaks:
    case T::ConsecutivePairs:
      // k numbers in order have k - 1 places between neighbours, which is the highest value
      // offered.
      return range(0, k - 1);
    case T::FormulasS6:
    case T::FormulasS7:
    case T::FormulasS14: {
      // "-" comes first and is the text addFormula turns into -1.
      std::vector<std::string> out = {"-"};
      for (const std::string& v : range(0, k)) out.push_back(v);
      return out;
    }
    case T::Simmetries:
    case T::Parallelism:
      // Integer division: k = 5 offers 0, 1 and 2.
      return range(0, k / 2);
    case T::ConsecutiveNum:
      return range(1, k);
    default:
      return {};
  }
}

EditResult pickFixed(Condizioni& c, int n, int k, const std::string& nome) {
  if (n < 1 || n > NumeriTotali) return EditResult::refused({}, MsgIcon::None);
  // Counted afresh from the marks, so the stored count is set from them instead of being stepped
  // along.
  const int picks = fixedPicks(c);
  // Unpicking is handled before the limit, so it still works when k has become smaller than the
  // number of picks.
  if (c.SceltaFissi[n] == 1) {
    c.SceltaFissi[n] = 0;
    c.NumeriFissi.count = static_cast<int16_t>(picks - 1);
    return {};
  }
  // With k = 6 and six picks, a click on another number is refused with a message that speaks of
  // 7.
  if (picks >= k)
    return EditResult::refused("It's impossible to guarantee " + decimal(picks + 1) +
                                   " fixed numbers will come out that belong to a system "
                                   "developed in " +
                                   nome,
                               MsgIcon::Information);
  c.SceltaFissi[n] = 1;
  c.NumeriFissi.count = static_cast<int16_t>(picks + 1);
  return {};
}

// Toggles the mark and its count together. There is no upper limit on numbers here; pickPresence
// compares its value with the count kept here.
EditResult pickGroupNumber(Condizioni& c, TipoCondizione kind, int n) {
  if (!isGroupKind(kind) || n < 1 || n > NumeriTotali)
    return EditResult::refused({}, MsgIcon::None);
  Pickers p = pickers(c, kind);
  if (p.numbers[n] == 1) {
    p.numbers[n] = 0;
    --p.numberCount;
  } else {
    p.numbers[n] = 1;
    ++p.numberCount;
  }
  return {};
}

EditResult pickPresence(Condizioni& c, TipoCondizione kind, int v, int k, const std::string& nome) {
  if (!isGroupKind(kind) || v < 0 || v > GroupTable::MaxPresences)
    return EditResult::refused({}, MsgIcon::None);
  Pickers p = pickers(c, kind);
  // Taking a presence away needs none of the checks below, so it comes first.
  if (p.presences[v] == 1) {
    p.presences[v] = 0;
    --p.presenceCount;
    return {};
  }
  // Checked in this order, the set size is reported before the selection: with k = 4 and two
  // numbers picked, presence 5 gets this message and presence 3 gets the next one.
  if (v > k)
    return EditResult::refused("It's impossible to guarantee " + decimal(v) +
                                   " numbers will come out that belong to a system developed in " +
                                   nome,
                               MsgIcon::Information);
  if (v > p.numberCount)
    return EditResult::refused("It's impossible to guarantee " + decimal(v) +
                                   " numbers will be drawn if you selected " +
                                   decimal(p.numberCount) + " ones",
                               MsgIcon::Information);
  // There are seven possible values, 0 to 6, and a group holds six at most, so this stops the
  // click that would pick them all.
  if (p.presenceCount >= GroupTable::MaxPresences)
    return EditResult::refused(kSevenPresences, MsgIcon::Information);
  p.presences[v] = 1;
  ++p.presenceCount;
  return {};
}

// Marks and count are cleared together, so the count still equals what fixedPicks would return.
void resetFixed(Condizioni& c) {
  for (int n = 1; n <= NumeriTotali; ++n) c.SceltaFissi[n] = 0;
  c.NumeriFissi.count = 0;
}

// Other kinds are ignored; without the check they would clear the AND pickers, the fallback of
// pickers().
void resetGroupPickers(Condizioni& c, TipoCondizione kind) {
  if (!isGroupKind(kind)) return;
  Pickers p = pickers(c, kind);
  for (int n = 1; n <= NumeriTotali; ++n) p.numbers[n] = 0;
  for (int v = 0; v <= GroupTable::MaxPresences; ++v) p.presences[v] = 0;
  p.numberCount = 0;
  p.presenceCount = 0;
}

int fixedPicks(const Condizioni& c) {
  int picks = 0;
  for (int n = 1; n <= NumeriTotali; ++n) picks += c.SceltaFissi[n] == 1;
  return picks;
}

}  // namespace kp::systems
