#include "statistics/skips/windows/sequenza.h"

#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "statistics/skips/skip_sequence.h"
#include "statistics/skips/windows/form_helpers.h"

namespace kp {

namespace {
constexpr uint32_t kHighlight = 0xC0E0FF;
constexpr uint32_t kDarkRed = 0x000000C0;
}  // namespace

Sequenza::Sequenza(Drawings& drawings, QWidget* parent)
    : ChildForm("Sequenza", "Analytical tables", 8100, 6075, parent), drawings_(drawings) {
  useDesignAsClientArea(8100, 6075);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Frame1", K::Frame, "Sequence of skips", 120, 120, 7815, 5895},
      {"Griglia2", K::Grid, "", 120, 360, 7455, 4935, "Frame1"},
      {"Label1", K::Caption, "Drawings span: Last", 120, 5520, 2415, 255, "Frame1"},
      {"last", K::Edit, "50", 2520, 5475, 495, 300, "Frame1", 4},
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

Sequenza::~Sequenza() = default;

void Sequenza::Form_Load() {
  for (int c = 0; c <= NumeriTotali; ++c) {
    Griglia2->setColWidth(c, c == 0 ? 550 : 300);
    Griglia2->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia2->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    Griglia2->setTextMatrix(0, c, c == 0 ? QString() : QString::number(c));
  }
  Griglia2->setRows(1);
  UltimeEstrazioni = skips::kUltimeEstrazioniIniziali;
  Calcola2();
}

void Sequenza::Calcola2() {
  const std::vector<NumeriEstrazione> archive = numbersOf(drawings_.all());
  const auto rows = skips::Calcola2(archive, UltimeEstrazioni, progress());

  Griglia2->setRows(1);
  Griglia2->setRows(1 + int(rows.size()));
  const QColor drawn = vbColor(kHighlight);
  for (int i = 0; i < int(rows.size()); ++i) {
    const skips::SequenceRow& row = rows[size_t(i)];
    Griglia2->setNumber(i + 1, 0, row.distance);
    for (int n = 1; n <= NumeriTotali; ++n) {
      Griglia2->setTextMatrix(i + 1, n, QString::fromStdString(row.cells[size_t(n - 1)]));
      if (row.drawn[size_t(n - 1)]) Griglia2->setCellBackColor(i + 1, n, drawn);
    }
  }
}

void Sequenza::Command1_Click() {
  const skips::SpanReading span = skips::leggiUltimeEstrazioni(last->text().toStdString());
  if (!span.span) {
    messages().show(span.message, MsgIcon::Exclamation, MsgButtons::Ok);
    last->setFocus(Qt::OtherFocusReason);
    return;
  }
  UltimeEstrazioni = *span.span;
  Calcola2();
}

void Sequenza::Command2_Click() { closeForm(); }

}  // namespace kp
