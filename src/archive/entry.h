#pragma once
// The checks of a typed drawing, in the order the entry window makes them.
#include <array>
#include <string>

#include <QString>

#include "platform/data/drawings.h"

namespace kp {

// How the entry window opens: a new drawing, or the edit of one the archive lists.
inline constexpr int16_t ModoNuovo = 1;
inline constexpr int16_t ModoModifica = 2;
struct EntryRequest {
  int16_t ModoInserimento = ModoNuovo;
  QDate DataOriginale;                 // edit: the drawing whose date the save replaces
  QString dateText;                    // edit: the texts the archive shows for it
  std::array<QString, 6> numberTexts;
};

struct EntryCheck {
  bool ok = false;
  Drawing drawing;      // when ok
  std::string message;  // the warning, when not ok
  // The box that gets the focus after the warning: 0 the date, 1..6 a number, -1 none.
  int focus = -1;
};

// The date text, then each number text (1..42; the leading number of the text, halves to the
// even integer), then no number twice.
EntryCheck checkEntry(const QString& dateText, const std::array<QString, 6>& numberTexts);

}  // namespace kp
