/*
 * Shows a three-column table of distances with their skips and hits for the chosen set size. The
 * base form drives it: it calls layOutGrids once per load and compute on each choice in `Gruppo`,
 * with the grid already cut to its header.
 */
#include "statistics/structure/windows/distanza.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"

namespace kp {

Distanza::Distanza(Drawings& drawings)
    : SetSizeForm(drawings, windows::Distanza, "Minimum distance", 4980, 3060) {
  using K = ControlKind;
  // This has to come first in the body, since controls() dereferences the table that setControls
  // stores.
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Griglia", K::Grid, "", 120, 120, 3375, 1935},
                  {"Command2", K::WrapButton, "Sort by Distance", 3720, 120, 1095, 615},
                  {"Command3", K::WrapButton, "Sort by Skips", 3720, 840, 1095, 615},
                  {"Command4", K::WrapButton, "Sort by Hits", 3720, 1560, 1095, 615},
                  {"Command5", K::WrapButton, "Close", 3720, 2280, 1095, 615},
                  {"Label10", K::Label, "Set:", 360, 2325, 615, 255},
                  {"Gruppo", K::Combo, "", 960, 2280, 1695, 360},
              }),
              "Command5");
  useCaptionColour(controls().widget("Label10"));
  Griglia = controls().get<FlexGrid>("Griglia");
  // Distances sort upwards, skips and hits downwards, so the largest counts come to the top.
  connectSort("Command2", *Griglia, 0, true);
  connectSort("Command3", *Griglia, 1, false);
  connectSort("Command4", *Griglia, 2, false);
}

Distanza::~Distanza() = default;

void Distanza::layOutGrids() { layOutSkipHitGrid(*Griglia, "Distance", 1100); }

void Distanza::compute(int k) {
  writeRows(*Griglia, minDistanceRows(archive(), k, limiteFrequenza(), progress()));
}

}  // namespace kp
