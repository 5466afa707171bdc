#include "statistics/skips/windows/ritambi.h"

#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "statistics/skips/doubles_trebles.h"
#include "statistics/skips/windows/form_helpers.h"

namespace kp {

RitAmbi::RitAmbi(Drawings& drawings, QWidget* parent)
    : ChildForm("RitAmbi", "Skips and Hits of doubles", 5160, 5040, parent), drawings_(drawings) {
  useDesignAsClientArea(5160, 5040);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Griglia", K::Grid, "", 120, 120, 3615, 4695},
      {"Command1", K::WrapButton, "Sort by Double", 3960, 360, 1095, 615},
      {"Command2", K::WrapButton, "Sort by Skips", 3960, 1080, 1095, 615},
      {"Command3", K::WrapButton, "Sort by Hits", 3960, 1800, 1095, 615},
      {"Command4", K::WrapButton, "Close", 3960, 2520, 1095, 615},
  });
  Griglia = controls_->get<FlexGrid>("Griglia");
  Griglia->setCols(4);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);

  auto onClick = [&](const char* name, void (RitAmbi::*handler)()) {
    connect(controls_->get<QPushButton>(name), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  onClick("Command1", &RitAmbi::Command1_Click);
  onClick("Command2", &RitAmbi::Command2_Click);
  onClick("Command3", &RitAmbi::Command3_Click);
  onClick("Command4", &RitAmbi::Command4_Click);
}

RitAmbi::~RitAmbi() = default;

void RitAmbi::Form_Load() {
  const char* headers[] = {"Double", "Skips", "Hits", ""};
  for (int c = 0; c < 4; ++c) {
    Griglia->setTextMatrix(0, c, headers[c]);
    Griglia->setColWidth(c, c < 3 ? 1100 : 0);  // column 3 keeps each row's first place, hidden
    if (c < 3) {
      Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
      Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    }
  }
  Griglia->setRows(1);
  calcola();
}

void RitAmbi::calcola() {
  const std::vector<NumeriEstrazione> archive = numbersOf(drawings_.all());
  const auto rows = skips::RitardiAmbi(archive, impostazioni().LimiteFrequenza, progress());

  Griglia->setRows(1);
  Griglia->setRows(1 + int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const skips::SetSkipRow& row = rows[size_t(i)];
    Griglia->setTextMatrix(i + 1, 0, QString::fromStdString(row.set));
    Griglia->setNumber(i + 1, 1, row.skip);
    Griglia->setNumber(i + 1, 2, row.hitCount);
    Griglia->setNumber(i + 1, 3, i + 1);
  }
}

void RitAmbi::Command1_Click() {
  Griglia->setCol(3);
  Griglia->sortAscending();
}

void RitAmbi::Command2_Click() {
  Griglia->setCol(1);
  Griglia->sortDescending();
}

void RitAmbi::Command3_Click() {
  Griglia->setCol(2);
  Griglia->sortDescending();
}

void RitAmbi::Command4_Click() { closeForm(); }

}  // namespace kp
