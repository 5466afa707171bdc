#pragma once
// Shared set-up of the engine's tests: a fresh SystemState per test, an observer that counts what
// the commands tell the windows, and the requests the builder windows would hand over.
#include <initializer_list>
#include <iterator>
#include <string>

#include "systems/sviluppo.h"
#include "systems/system_state.h"

namespace kp::systems::testing {

// Counts the calls a main window would get.
struct CountingObserver : SystemObserver {
  void AbilitaComandiSistema() override { ++enabled; }
  void closeColumnView() override { ++viewsClosed; }
  int enabled = 0;
  int viewsClosed = 0;
};

inline void markPrognostic(Condizioni& c, std::initializer_list<int> numbers) {
  for (int n : numbers) c.NumeriScelti[n] = 1;
}
inline void markFirst(Condizioni& c, int count) {
  for (int n = 1; n <= count; ++n) c.NumeriScelti[n] = 1;
}

inline OnBoxes boxes(std::initializer_list<TipoCondizione> checked) {
  OnBoxes on{};
  for (TipoCondizione t : checked) on[static_cast<size_t>(t)] = OnBox::Checked;
  return on;
}

// The name the window quotes for a set size it offers; "" for any other (a request no window
// makes).
inline const char* setName(int k) {
  static const char* names[] = {"", "", "\"Set of two\"", "\"Set of three\"", "\"Set of four\"",
                                "\"Set of five\"", "\"Set of six\""};
  return k >= 0 && k < static_cast<int>(std::size(names)) ? names[k] : "";
}

inline ConditionedRequest request(int k, int type, int relation, OnBoxes on = {}) {
  ConditionedRequest r;
  r.k = k;
  r.NomeSviluppo = setName(k);
  r.TipoSviluppo = type;
  r.Relazione = relation;
  r.On = on;
  return r;
}

// Rows added the way the window's Add command leaves them.
template <class Table>
void addValue(Table& table, int v) {
  table.rows[++table.count][0] = static_cast<int16_t>(v);
  table.active = Vero;
}
template <class Table>
void addRow(Table& table, std::initializer_list<int> values) {
  ++table.count;
  int i = 0;
  for (int v : values) table.rows[table.count][i++] = static_cast<int16_t>(v);
  table.active = Vero;
}
inline void addGroup(GroupTable& t, std::initializer_list<int> numbers,
                     std::initializer_list<int> presences) {
  const int g = ++t.count;
  for (int n : numbers) t.numbers[g][++t.numberCount[g]] = static_cast<int16_t>(n);
  for (int p : presences) t.presences[g][++t.presenceCount[g]] = static_cast<int16_t>(p);
  t.active = Vero;
}

}  // namespace kp::systems::testing
