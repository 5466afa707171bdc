/*
 * Window with two skip and hit grids side by side, chains of consecutive numbers on the left and
 * consecutive pairs on the right. The constructor creates the controls and keeps pointers to both
 * grids, which layOutGrids and compute then use.
 */
#include "statistics/structure/windows/consecutivi.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"

namespace kp {

consecutivi::consecutivi(Drawings& drawings)
    : SetSizeForm(drawings, windows::consecutivi, "Consecutive numbers and pairs", 7560, 3015) {
  using K = ControlKind;
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Frame1", K::Frame, "Consecutive numbers", 120, 120, 3615, 2295},
                  {"Griglia", K::Grid, "", 240, 360, 3255, 1815, "Frame1"},
                  {"Frame2", K::Frame, "Consecutive pairs", 3840, 120, 3615, 2295},
                  {"Griglia2", K::Grid, "", 240, 360, 3255, 1815, "Frame2"},
                  {"Label10", K::Label, "Set:", 120, 2565, 855, 255},
                  {"Gruppo", K::Combo, "", 1080, 2520, 1695, 360},
                  {"Command1", K::Button, "Close", 6000, 2520, 1455, 375},
              }),
              "Command1");
  useCaptionColour(controls().widget("Label10"));
  // The lookups must follow setControls, which supplies the controls they search by name.
  Griglia = controls().get<FlexGrid>("Griglia");
  Griglia2 = controls().get<FlexGrid>("Griglia2");
}

consecutivi::~consecutivi() = default;

void consecutivi::layOutGrids() {
  layOutSkipHitGrid(*Griglia, "Consec.", 1100);
  layOutSkipHitGrid(*Griglia2, "Consec.", 1100);
}

void consecutivi::compute(int k) {
  const TwoGridRows rows = consecutiveRows(archive(), k, limiteFrequenza(), progress());
  // Both row lists have the same type, so swapping them would still compile but put chains under
  // the pairs heading.
  writeRows(*Griglia, rows.Griglia);
  writeRows(*Griglia2, rows.Griglia2);
}

}  // namespace kp
