/*
 * Joins the first blocchi counts with dashes; with no blocks the text is empty.
 */
#include "statistics/structure/properties.h"

namespace kp {

std::string FormulaPasso::testo() const {
  std::string s;
  for (int b = 0; b < blocchi; ++b) {
    if (b > 0) s += '-';
    s += std::to_string(conteggi[b]);
  }
  return s;
}

}  // namespace kp
