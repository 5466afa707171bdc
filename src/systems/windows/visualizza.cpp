#include "systems/windows/visualizza.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QPushButton>

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "systems/system_state.h"

namespace kp {

namespace {

// Rows with fewer columns are padded with empty ones up to this many, the header included.
constexpr int kLeastRows = 19;
constexpr int kCellMargin = 10;  // pixels: the text's margins and the grid line

// The final columns copied out of the store when the window opens, two bytes a number, so that
// the view stays as it was filled while a system file is opened meanwhile; the grid reads its
// cells from here as it draws them.
class FinalColumns : public FlexGridRowSource {
 public:
  FinalColumns(const systems::SistemaCorrente& s, int k) : k_(k) {
    const int32_t N = std::clamp<int32_t>(s.NumeroRecordColonne, 0, CapacitaArchivio);
    int32_t M = 0;
    for (int32_t r = 1; r <= N; ++r) M += s.ArchivioColonne[r].Finale != 0;
    numbers_.reserve(static_cast<size_t>(M) * static_cast<size_t>(k_));
    for (int32_t r = 1; r <= N; ++r) {
      const systems::Colonna& c = s.ArchivioColonne[r];
      if (c.Finale) numbers_.insert(numbers_.end(), c.Numeri + 1, c.Numeri + 1 + k_);
    }
    columns_ = k_ > 0 ? static_cast<int>(numbers_.size() / static_cast<size_t>(k_)) : 0;
  }
  int rowCount() const override { return std::max(columns_, kLeastRows - 1); }
  int count() const { return columns_; }
  QString text(int row, int col) const override {
    if (row < 0 || row >= columns_ || col < 0 || col > k_) return QString();
    if (col == 0) return QString::number(row + 1);
    return QString::number(numbers_[static_cast<size_t>(row) * static_cast<size_t>(k_) +
                                    static_cast<size_t>(col - 1)]);
  }

 private:
  int k_;
  int columns_ = 0;
  std::vector<int16_t> numbers_;
};

}  // namespace

Visualizza::Visualizza(const systems::SystemState& state, QWidget* parent)
    : ChildForm(windows::Visualizza, "Show columns", 3705, 5370, parent), state_(state) {
  useDesignAsClientArea(3705, 5370);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Griglia", K::Grid, "", 120, 120, 3495, 4695},
      {"Command1", K::Button, "Close", 1200, 4920, 1215, 375},
  });
  Griglia = controls_->get<FlexGrid>("Griglia");
  Griglia->useCompactFont();
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);
  connect(controls_->get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
}

Visualizza::~Visualizza() = default;

void Visualizza::Form_Load() {
  const int k = std::clamp<int>(state_.current().DimensioneColonne, 0, systems::MaxDimensione);
  Griglia->setCols(k + 1);
  for (int c = 0; c <= k; ++c) {
    Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(c, 450);
    Griglia->setTextMatrix(0, c, QString::number(c) + QString::fromUtf8("°"));
  }
  Griglia->setTextMatrix(0, 0, "Col.");
  Griglia->setRows(1);
  auto columns = std::make_shared<FinalColumns>(state_.current(), k);
  // The sequence numbers of a large system need more room than the design gives them.
  const QString last = columns->text(columns->count() - 1, 0);
  const int widest = QFontMetrics(Griglia->font()).horizontalAdvance(last);
  Griglia->setColWidth(0, std::max(450, pixelsToTwipsX(widest + kCellMargin)));
  Griglia->setRowSource(std::move(columns));
}

void Visualizza::Command1_Click() { closeForm(); }

}  // namespace kp
