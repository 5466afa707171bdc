#pragma once
// What the condition tabs of the conditioned systems window do to the condition tables: adding
// and removing conditions, the fixed, group-number and presence pickers and their resets, the
// value lists of the tabs and the texts of the rows that list the conditions. Plain C++ over the
// engine's tables; the window shows the messages and keeps its grids and "On" boxes in step.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "systems/condizioni.h"

namespace kp::systems {

// How a command ended: changed, or refused with a message (nothing changed then).
struct EditResult {
  bool ok = true;
  std::string message;
  MsgIcon icon = MsgIcon::Information;

  static EditResult refused(std::string text, MsgIcon icon) {
    return {false, std::move(text), icon};
  }
};

// The kinds that list their conditions in a grid: every kind but Fixed.
inline bool hasGrid(TipoCondizione kind) { return kind != TipoCondizione::Fixed; }
inline bool isGroupKind(TipoCondizione kind) {
  return kind == TipoCondizione::AndGroups || kind == TipoCondizione::OrGroups;
}

// The most conditions "Add" lets into a kind (Fixed: the set size k).
int mostConditions(TipoCondizione kind, int k);
int conditionCount(const Condizioni& c, TipoCondizione kind);
// The kind's active flag (Vero / Falso).
int16_t activeFlag(const Condizioni& c, TipoCondizione kind);

// "Add" of a kind with value combos (Sums .. Consecutive Num.): `texts` are its combos' texts
// in their order (Sums: from, to; Formulas: one per block). On success the condition is the
// kind's last one, its active flag is set and `rowTexts` receives the new grid row.
EditResult addCondition(Condizioni& c, TipoCondizione kind, const std::vector<std::string>& texts,
                        int k, std::vector<std::string>& rowTexts);
// "Add" of an AND or OR group from that tab's pickers; the kind's flag is left as it is.
EditResult addGroup(Condizioni& c, TipoCondizione kind, std::vector<std::string>& rowTexts);
// Removes condition `index` (1..count) of a kind with a grid; the ones after it move up. The last
// one of a kind clears its active flag (groups keep theirs). Returns whether one was removed.
bool removeCondition(Condizioni& c, TipoCondizione kind, int index);

// The texts of condition `index` as its grid row lists it (values as decimal numbers, "-" for a
// formula block that matches any count).
std::vector<std::string> conditionRowTexts(const Condizioni& c, TipoCondizione kind, int index);

// The two texts of a group row: its numbers joined by "." with a carriage return before the 9th,
// 18th, 27th and 36th (counted in `lineBreaks`), and its presences joined by ", ".
std::string groupNumbersText(const int16_t* numbers, int count, int* lineBreaks = nullptr);
std::string groupPresencesText(const int16_t* presences, int count);

// The value list a tab's combos get when the tab is chosen, for the set size k (empty for the
// tabs without value combos), and the item each combo shows after it is built.
std::vector<std::string> valueList(TipoCondizione kind, int k);

// Pickers: a click on a number or presence label that the window lets through (numbers only
// when marked in the prognostic). k is the set size in force and `nome` its quoted name. The
// fixed picker counts its picks from SceltaFissi and keeps the count of NumeriFissi equal to it.
EditResult pickFixed(Condizioni& c, int n, int k, const std::string& nome);
EditResult pickGroupNumber(Condizioni& c, TipoCondizione kind, int n);
EditResult pickPresence(Condizioni& c, TipoCondizione kind, int p, int k, const std::string& nome);
// "Reset" of the fixed picker, and of a group tab's pickers (its groups stay).
void resetFixed(Condizioni& c);
void resetGroupPickers(Condizioni& c, TipoCondizione kind);
// How many fixed numbers are picked.
int fixedPicks(const Condizioni& c);

}  // namespace kp::systems
