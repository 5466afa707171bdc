/*
 * Builds and runs the window shared by the statistics of number sets: a grid of set, skip and hits
 * with three sorts. A derived class passes a Design to the constructor and returns its results
 * from rows(). Form_Load sets up the columns and calls calcola, which asks rows() for the results
 * and writes them group by group. The hidden fourth column links the two ends: calcola stores each
 * row's first place there, and the sort by item uses it to restore that order.
 */
#include "statistics/skips/windows/set_skips_form.h"

#include <algorithm>

#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"

namespace kp {

// The Design is copied, but its texts are plain pointers and Form_Load still reads `item` later,
// so they must live as long as the window, as string literals do.
SetSkipsForm::SetSkipsForm(Drawings& drawings, const Design& design, QWidget* parent)
    : ChildForm(design.className, design.caption, design.widthTwips, design.heightTwips, parent),
      drawings_(drawings),
      design_(design) {
  useDesignAsClientArea(design.widthTwips, design.heightTwips);
  // Kept in a named variable because the control list takes its c_str(); the text must still exist
  // when FormControls reads it.
  const std::string sortByItem = std::string("Sort by ") + design.item;
  // Columns wider than the 3300 twips the grid was drawn for widen the grid and move the
  // buttons by as much.
  const int wider = std::max(0, design.widths[0] + design.widths[1] + design.widths[2] - 3300);
  // Widths of 1500, 1100 and 1100 add up to 3700: `wider` is 400, the grid becomes 4015 wide and
  // the buttons start at 4360. A sum below 3300 gives 0 and never narrows the grid.
  const int buttons = 3960 + wider;
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Griglia", K::Grid, "", 120, 120, 3615 + wider, 4695},
      {"Command1", K::WrapButton, sortByItem.c_str(), buttons, 360, 1095, 615},
      {"Command2", K::WrapButton, "Sort by Skips", buttons, 1080, 1095, 615},
      {"Command3", K::WrapButton, "Sort by Hits", buttons, 1800, 1095, 615},
      {"Command4", K::WrapButton, "Close", buttons, 2520, 1095, 615},
  });
  Griglia = controls_->get<FlexGrid>("Griglia");
  Griglia->setCols(4);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);

  auto onClick = [&](const char* name, void (SetSkipsForm::*handler)()) {
    connect(controls_->get<QPushButton>(name), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  onClick("Command1", &SetSkipsForm::Command1_Click);
  onClick("Command2", &SetSkipsForm::Command2_Click);
  onClick("Command3", &SetSkipsForm::Command3_Click);
  onClick("Command4", &SetSkipsForm::Command4_Click);
}

SetSkipsForm::~SetSkipsForm() = default;

void SetSkipsForm::Form_Load() {
  const char* headers[] = {design_.item, "Skips", "Hits", ""};
  for (int c = 0; c < 4; ++c) {
    Griglia->setTextMatrix(0, c, headers[c]);
    Griglia->setColWidth(c, c < 3 ? design_.widths[c] : 0);  // column 3 keeps each row's first place, hidden
    if (c < 3) {
      Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
      Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    }
  }
  Griglia->setRows(1);
  calcola();
}

void SetSkipsForm::calcola() {
  // The numbers are a temporary that ends with this statement, so rows() must not return anything
  // that still refers to its span.
  const std::vector<skips::SetSkipRow> all = rows(numbersOf(drawings_.all()));
  Progress& bar = progress();
  // In a treble written in rising order the first number is at most 42 - 2 = 40, which makes the
  // bar full at the last group. First numbers of doubles go up to 41, beyond this maximum.
  constexpr int kLastFirstNumber = NumeriTotali - 2;
  if (design_.fillOnTheBar) {
    bar.setValue(0);
    bar.setMax(float(kLastFirstNumber));
  }
  Griglia->setRows(1);
  // The rows of one first number at a time, so that the bar can move as they are written.
  for (size_t from = 0; from < all.size();) {
    // `to` ends one past the last neighbouring row with the same first number. For doubles the
    // first group is 1 with its 41 partners: from 0, to 41, and the grid grows to 42 rows with the
    // header. As `to` moves at least one row on, the outer loop ends.
    size_t to = from;
    while (to < all.size() && all[to].first == all[from].first) ++to;
    if (design_.fillOnTheBar) bar.setValue(float(all[from].first));
    Griglia->setRows(1 + int(to));
    for (size_t i = from; i < to; ++i) {
      const skips::SetSkipRow& row = all[i];
      const int r = int(i) + 1;
      Griglia->setTextMatrix(r, 0, QString::fromStdString(row.set));
      Griglia->setTextMatrix(r, 1, QString::fromStdString(row.skips));  // the never-text or the skip
      Griglia->setNumber(r, 2, row.hitCount);
      Griglia->setNumber(r, 3, r);
    }
    from = to;
  }
  bar.setValue(0);
}

// Sorts by the stored places, not by the set's text, so the order of rows() returns without
// depending on how that text compares.
void SetSkipsForm::Command1_Click() {
  Griglia->setCol(3);
  Griglia->sortAscending();
}

void SetSkipsForm::Command2_Click() {
  Griglia->setCol(1);
  Griglia->sortDescending();
}

void SetSkipsForm::Command3_Click() {
  Griglia->setCol(2);
  Griglia->sortDescending();
}

void SetSkipsForm::Command4_Click() { closeForm(); }

}  // namespace kp
