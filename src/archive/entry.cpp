/*
 * Turns the texts of a typed drawing into a Drawing, or into the first warning that applies with
 * the box to return to. It touches no widget and shows no message; the caller does both from the
 * result.
 */
#include "archive/entry.h"

#include "platform/core/numbers.h"
#include "platform/data/locale.h"

namespace kp {

EntryCheck checkEntry(const QString& dateText, const std::array<QString, 6>& numberTexts) {
  EntryCheck r;
  std::optional<QDate> d = readDate(dateText);
  if (!d) {
    r.message = "The date is not correct!";
    r.focus = 0;
    return r;
  }
  r.drawing.date = *d;
  for (int i = 0; i < 6; ++i) {
    const double v = leadingNumber(numberTexts[i].toStdString());
    // Tested before the conversion, so 0.6 is refused rather than rounded up to 1, and each stored
    // number is a valid index into count below.
    if (v < 1 || v > NumeriTotali) {
      r.message = "The drawn number #" + std::to_string(i + 1) + " is wrong!";
      r.focus = i + 1;
      return r;
    }
    r.drawing.numbers[i] = toInt16(v);
  }
  int count[NumeriTotali + 1] = {};
  for (int16_t n : r.drawing.numbers) ++count[n];
  for (int n = 1; n <= NumeriTotali; ++n) {
    if (count[n] > 1) {
      r.message = "The number " + std::to_string(n) + " was entered " + std::to_string(count[n]) +
                  " times!";
      return r;
    }
  }
  r.ok = true;
  return r;
}

}  // namespace kp
