/*
 * Provides the common window for tables over the newest drawings, while a derived class supplies
 * the rows. Form_Load prepares the headers and runs the first computation; later ones start from
 * Command1_Click once the span box reads correctly. Both store the span in UltimeEstrazioni and
 * then call compute(), which empties the grid and hands the archive to fillRows().
 */
#include "statistics/skips/windows/analytical_table.h"

#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/drawings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "statistics/skips/skip_sequence.h"
#include "statistics/skips/windows/form_helpers.h"

namespace kp {

namespace {
constexpr uint32_t kDarkRed = 0x000000C0;
constexpr int kHeightTwips = 6075;
}  // namespace

// Must not call compute() itself: fillRows() is pure virtual and the derived part does not exist
// yet during this constructor. The first table therefore waits for Form_Load.
AnalyticalTable::AnalyticalTable(Drawings& drawings, const char* className, const char* frameCaption,
                                 int widthTwips, QWidget* parent)
    : ChildForm(className, "Analytical tables", widthTwips, kHeightTwips, parent), drawings_(drawings) {
  useDesignAsClientArea(widthTwips, kHeightTwips);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Frame1", K::Frame, frameCaption, 120, 120, 7815, 5895},
      {"Griglia2", K::Grid, "", 120, 360, 7455, 4935, "Frame1"},
      {"Label1", K::Caption, "Drawings span: Last", 120, 5520, 2415, 255, "Frame1"},
      {"last", K::Edit, "50", 2520, 5475, 660, 300, "Frame1", 4},
      {"Command1", K::Button, "Compute", 4800, 5460, 1335, 375, "Frame1"},
      {"Command2", K::Button, "Close", 6240, 5460, 1335, 375, "Frame1"},
  });
  Griglia2 = controls_->get<FlexGrid>("Griglia2");
  Griglia2->setCols(1 + NumeriTotali);
  Griglia2->setFixedRows(1);
  Griglia2->setFixedCols(1);
  useNarrowColumns(*Griglia2);
  setTextColour(controls_->widget("Label1"), kDarkRed);
  last = controls_->get<FocusSelectEdit>("last");
  last->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  connect(last, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  connect(controls_->get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
  connect(controls_->get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
}

// Defined here because the header only declares FormControls, and destroying the unique_ptr needs
// the complete type.
AnalyticalTable::~AnalyticalTable() = default;

void AnalyticalTable::Form_Load() {
  for (int c = 0; c <= NumeriTotali; ++c) {
    Griglia2->setColWidth(c, c == 0 ? 550 : 300);
    Griglia2->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia2->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    // Column c stands for number c, with column 0 left for the row labels.
    Griglia2->setTextMatrix(0, c, c == 0 ? QString() : QString::number(c));
  }
  Griglia2->setRows(1);
  // The box starts with the literal text "50" set in the constructor; a change to this constant
  // must be made there too, or the box and the first table will disagree.
  UltimeEstrazioni = skips::kUltimeEstrazioniIniziali;
  compute();
}

void AnalyticalTable::compute() {
  // A local list: the span given to fillRows() is valid only during that call and must not be
  // kept.
  const std::vector<NumeriEstrazione> archive = numbersOf(drawings_.all());
  Griglia2->setRows(1);
  fillRows(archive);
}

void AnalyticalTable::Command1_Click() {
  const skips::SpanReading span = skips::leggiUltimeEstrazioni(last->text().toStdString());
  // A refusal leaves both the table shown and UltimeEstrazioni as they were.
  if (!span.span) {
    messages().show(span.message, MsgIcon::Exclamation, MsgButtons::Ok);
    last->setFocus(Qt::OtherFocusReason);
    return;
  }
  UltimeEstrazioni = *span.span;
  compute();
}

void AnalyticalTable::Command2_Click() { closeForm(); }

}  // namespace kp
