/*
 * Shows the skips and hits of each even/odd composition for the chosen set size. The base form
 * lays the grid out on load and calls compute on each choice in `Gruppo`.
 */
#include "statistics/structure/windows/paridispari.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"

namespace kp {

paridispari::paridispari(Drawings& drawings)
    : SetSizeForm(drawings, windows::paridispari, "Even - Odd numbers", 3600, 3330) {
  using K = ControlKind;
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Griglia", K::Grid, "", 120, 120, 3375, 2055},
                  {"Label10", K::Label, "Set:", 360, 2400, 855, 255},
                  {"Gruppo", K::Combo, "", 1320, 2350, 1695, 360},
                  {"Command1", K::Button, "Close", 1080, 2880, 1335, 375},
              }),
              "Command1");
  useCaptionColour(controls().widget("Label10"));
  Griglia = controls().get<FlexGrid>("Griglia");
}

paridispari::~paridispari() = default;

void paridispari::layOutGrids() { layOutSkipHitGrid(*Griglia, "Even / Odd", 1300); }

// The rows go below whatever the grid holds, so this counts on Gruppo_Click having cut it to the
// header row first.
void paridispari::compute(int k) {
  writeRows(*Griglia, evenOddRows(archive(), k, limiteFrequenza(), progress()));
}

}  // namespace kp
