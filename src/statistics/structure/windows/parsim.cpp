/*
 * Shows two skip and hit tables side by side, one for parallel and one for symmetric pairs, for
 * the chosen set size. The base form lays both out on load and empties both before each compute.
 */
#include "statistics/structure/windows/parsim.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"

namespace kp {

PARSIM::PARSIM(Drawings& drawings)
    : SetSizeForm(drawings, windows::PARSIM, "Parallelism and Simmetry", 7590, 3030) {
  using K = ControlKind;
  // Each grid names its frame as the parent, so its position counts from the frame's corner: both
  // stand at 240, 360.
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Frame1", K::Frame, "Parallelism", 120, 120, 3615, 2295},
                  {"Griglia", K::Grid, "", 240, 360, 3255, 1815, "Frame1"},
                  {"Frame2", K::Frame, "Simmetry", 3840, 120, 3615, 2295},
                  {"Griglia2", K::Grid, "", 240, 360, 3255, 1815, "Frame2"},
                  {"Label10", K::Label, "Set:", 120, 2565, 975, 255},
                  {"Gruppo", K::Combo, "", 1080, 2520, 1695, 360},
                  {"Command1", K::Button, "Close", 6000, 2520, 1455, 375},
              }),
              "Command1");
  useCaptionColour(controls().widget("Label10"));
  Griglia = controls().get<FlexGrid>("Griglia");
  Griglia2 = controls().get<FlexGrid>("Griglia2");
}

PARSIM::~PARSIM() = default;

void PARSIM::layOutGrids() {
  layOutSkipHitGrid(*Griglia, "Amount", 1100);
  layOutSkipHitGrid(*Griglia2, "Amount", 1100);
}

// One call returns the rows of both grids, so the archive is fetched once per choice.
void PARSIM::compute(int k) {
  const TwoGridRows rows = parallelSymmetricRows(archive(), k, limiteFrequenza(), progress());
  writeRows(*Griglia, rows.Griglia);
  writeRows(*Griglia2, rows.Griglia2);
}

}  // namespace kp
