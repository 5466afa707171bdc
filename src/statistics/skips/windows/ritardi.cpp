/*
 * Shows the skip and the hits of every number in a grid that can be sorted by any of its three
 * columns. Form_Load writes the headers and then calls calcola, which feeds the archive to a
 * SkipHitsAccumulator and copies the totals to the grid. The sort buttons reorder the rows already
 * there without reading the archive again.
 */
#include "statistics/skips/windows/ritardi.h"

#include <algorithm>

#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "statistics/skips/skip_hits.h"

namespace kp {

Ritardi::Ritardi(Drawings& drawings, QWidget* parent)
    : ChildForm("Ritardi", "Skips and Hits of the 42 numbers", 5190, 4995, parent),
      drawings_(drawings) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Griglia", K::Grid, "", 120, 120, 3615, 4695},
      {"Command1", K::WrapButton, "Sort by Number", 3960, 360, 1095, 615},
      {"Command2", K::WrapButton, "Sort by Skips", 3960, 1080, 1095, 615},
      {"Command3", K::WrapButton, "Sort by Hits", 3960, 1800, 1095, 615},
      {"Command4", K::WrapButton, "Close", 3960, 2520, 1095, 615},
  });
  Griglia = controls_->get<FlexGrid>("Griglia");
  Griglia->setCols(3);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);
  // The design height runs past the bottom of the window: keep the grid's lower edge in view,
  // as far from the bottom as its top is from the top.
  Griglia->resize(Griglia->width(), std::min(Griglia->height(), height() - 2 * Griglia->y()));

  // The outer lambda refers to locals by reference and is used just within the constructor. The
  // inner one, which stays connected, copies the member pointer and so remains valid afterwards.
  auto onClick = [&](const char* name, void (Ritardi::*handler)()) {
    connect(controls_->get<QPushButton>(name), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  onClick("Command1", &Ritardi::Command1_Click);
  onClick("Command2", &Ritardi::Command2_Click);
  onClick("Command3", &Ritardi::Command3_Click);
  onClick("Command4", &Ritardi::Command4_Click);
}

Ritardi::~Ritardi() = default;

void Ritardi::Form_Load() {
  for (int c = 0; c < 3; ++c) {
    Griglia->setColWidth(c, 1100);
    Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
  }
  Griglia->setTextMatrix(0, 0, "Numbers");
  Griglia->setTextMatrix(0, 1, "Skips");
  Griglia->setTextMatrix(0, 2, "Hits");
  // Leaves the header alone in the grid while calcola walks the archive.
  Griglia->setRows(1);
  calcola();
}

void Ritardi::calcola() {
  const std::vector<Drawing> archive = drawings_.all();
  // The limit on the hits is read from the settings at each run, not kept from the opening of the
  // window.
  SkipHitsAccumulator tabelle(impostazioni().LimiteFrequenza);
  Progress& barra = progress();

  // An empty archive has no newest drawing to start from, and the bar never gets a maximum of 0.
  if (!archive.empty()) {
    barra.setMax(float(archive.size()));
    barra.setValue(0);
    // `d` is the number of drawings newer than the current one: 0 for the newest, 1 for the one
    // before it. It is raised before the bar is set, so with three drawings the bar shows 1, 2, 3
    // and ends at its maximum.
    int32_t d = 0;
    for (auto it = archive.rbegin(); it != archive.rend(); ++it) {
      tabelle.addDrawing(d, it->numbers);
      ++d;
      barra.setValue(float(d));
    }
  }

  // One header row and 42 number rows. They are written for an empty archive too, and a new run
  // puts them back in number order whatever sort was chosen before.
  Griglia->setRows(1 + NumeriTotali);
  for (int n = 1; n <= NumeriTotali; ++n) {
    Griglia->setNumber(n, 0, n);
    Griglia->setNumber(n, 1, tabelle.ritardo(n));
    Griglia->setNumber(n, 2, tabelle.frequenza(n));
  }
  barra.setValue(0);
}

// The sorts work on the current column, so setCol must come first; the other two handlers do the
// same with columns 1 and 2, highest value first.
void Ritardi::Command1_Click() {
  Griglia->setCol(0);
  Griglia->sortAscending();
}

void Ritardi::Command2_Click() {
  Griglia->setCol(1);
  Griglia->sortDescending();
}

void Ritardi::Command3_Click() {
  Griglia->setCol(2);
  Griglia->sortDescending();
}

void Ritardi::Command4_Click() { closeForm(); }

}  // namespace kp
