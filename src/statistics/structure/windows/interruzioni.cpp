/*
 * Shows the skips and hits of each count of even-odd breaks for the chosen set size. The base form
 * calls layOutGrids on load and compute on each choice in `Gruppo`.
 */
#include "statistics/structure/windows/interruzioni.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"

namespace kp {

interruzioni::interruzioni(Drawings& drawings)
    : SetSizeForm(drawings, windows::interruzioni, "Even - Odd breaks", 3495, 2955) {
  using K = ControlKind;
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Griglia", K::Grid, "", 120, 120, 3255, 1815},
                  {"Label10", K::Label, "Set:", 360, 2085, 975, 255},
                  {"Gruppo", K::Combo, "", 1320, 2040, 1695, 360},
                  {"Command1", K::Button, "Close", 960, 2520, 1455, 375},
              }),
              "Command1");
  useCaptionColour(controls().widget("Label10"));
  Griglia = controls().get<FlexGrid>("Griglia");
}

interruzioni::~interruzioni() = default;

void interruzioni::layOutGrids() { layOutSkipHitGrid(*Griglia, "Breaks", 1100); }

// Only appends rows: Gruppo_Click has cut the grid to its header before this runs, otherwise the
// rows of two sizes would stand together.
void interruzioni::compute(int k) {
  writeRows(*Griglia, breaksRows(archive(), k, limiteFrequenza(), progress()));
}

}  // namespace kp
