/*
 * Shows, for the current system, a table of amounts and the percentage of wins for each. The
 * window handles two kinds of system with one layout: the label and combo of each kind share the
 * same place, and layOut shows the pair that fits. Form_Load prepares that choice and an empty
 * grid, then Command1_Click runs the matching computation on the chosen combo entry and fills the
 * grid. The system is read from the shared state at each of these steps, because it can change
 * while the window is open.
 */
#include "systems/windows/garanzie.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/data/locale.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"
#include "systems/garanzie.h"
#include "systems/system_state.h"

namespace kp {

// Keeps a reference to the state, which must outlive the window. Only the controls are built here;
// what depends on the current system is left to layOut.
Garanzie::Garanzie(const systems::SystemState& state, QWidget* parent)
    : ChildForm(windows::Garanzie, "Computing guarantees", 3330, 4995, parent), state_(state) {
  using K = ControlKind;
  // etic0 and etic1 overlap exactly, as do Sorte and sorort, so one of each pair has to be hidden.
  // The grid names FrameWinning as its parent and is placed relative to it.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"etic0", K::Label, "", 120, 60, 2970, 1035},
      {"etic1", K::Label, systems::kEticOrthogonal, 120, 60, 2970, 1035},
      {"Label10", K::Caption, "Combination bet:", 120, 1140, 2970, 255},
      {"Sorte", K::Combo, "", 120, 1410, 2970, 315},
      {"sorort", K::Combo, "", 120, 1410, 2970, 315},
      {"FrameWinning", K::Frame, "Winning percentages", 120, 1830, 2970, 2040},
      {"Griglia", K::Grid, "", 60, 270, 2850, 1665, "FrameWinning"},
      {"Command1", K::Button, "Compute", 120, 3990, 1425, 420},
      {"Command2", K::Button, "Close", 1665, 3990, 1425, 420},
  });
  const FormControls& c = *controls_;
  for (int i = 0; i < 2; ++i) {
    etic[i] = c.get<QLabel>(i == 0 ? "etic0" : "etic1");
    QFont f = etic[i]->font();
    f.setPointSizeF(8.25);
    etic[i]->setFont(f);
    etic[i]->setWordWrap(true);
    etic[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  Label1_0 = c.get<QLabel>("Label10");
  styleFrame(Label1_0);
  Sorte = c.get<QComboBox>("Sorte");
  sorort = c.get<QComboBox>("sorort");
  // The position of an entry is what Command1_Click passes to the computation, so the order of
  // these lists matters.
  for (const char* e : systems::kSorteEntries) Sorte->addItem(e);
  for (const char* e : systems::kSorortEntries) sorort->addItem(e);
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->useCompactFont();
  Griglia->setCols(2);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  connect(c.get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
}

// Defined here because the header only forward-declares FormControls, and unique_ptr needs the
// complete type to delete it.
Garanzie::~Garanzie() = default;

void Garanzie::layOut() {
  const systems::GuaranteeLayout d = systems::guaranteesLayout(state_.current());
  // Remembered so that Command1_Click can tell whether the visible combo still belongs to the
  // current system.
  laidOutOrthogonal_ = d.orthogonal;
  etic[1]->setVisible(d.orthogonal);
  etic[0]->setVisible(!d.orthogonal);
  sorort->setVisible(d.orthogonal);
  Sorte->setVisible(!d.orthogonal);
  if (d.orthogonal) {
    sorort->setCurrentIndex(d.selection);
  } else {
    Sorte->setCurrentIndex(d.selection);
    etic[0]->setText(QString::fromStdString(d.etic));
  }
  Label1_0->setVisible(true);
}

void Garanzie::Form_Load() {
  layOut();
  for (int c = 0; c < 2; ++c) {
    Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(c, 1200);
  }
  Griglia->setTextMatrix(0, 0, "Amount");
  Griglia->setTextMatrix(0, 1, "% win");
  // Leaves just the heading row until something is computed.
  Griglia->setRows(1);
}

void Garanzie::Command1_Click() {
  const systems::SistemaCorrente& s = state_.current();
  // A system of the other kind came meanwhile: its own combo, preselected, before computing.
  if (s.isOrthogonal() != laidOutOrthogonal_) layOut();
  // Each kind reads its own combo. When the kind has not changed, layOut was not called and the
  // user's choice stands.
  const systems::GuaranteeGrid g =
      s.isOrthogonal() ? systems::ElaboraOrtogonale(sorort->currentIndex(), s, progress())
                       : systems::ElaboraCondizionato(Sorte->currentIndex(), s, progress());
  // Drops the rows of the previous run. This comes after the computation, so the old results stay
  // in the grid until the new ones are ready.
  Griglia->setRows(1);
  for (const systems::GuaranteeRow& row : g.rows)
    Griglia->addRow({QString::fromStdString(row.AmountText), formatAmount(row.percent) + " %"});
}

void Garanzie::Command2_Click() { closeForm(); }

}  // namespace kp
