/*
 * Shows the summary of the current system. The constructor places and styles the controls, and
 * Form_Load fills them in one pass from the texts that systemSummary computes, so a later change
 * to the system does not reach an open window. For a conditioned system the filters grid is fitted
 * to those texts in rows, widths, heights and finally columns; for an orthogonal one it keeps its
 * first layout.
 */
#include "systems/windows/riepilogo.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "systems/system_state.h"
#include "systems/windows/riepilogo_text.h"

namespace kp {

namespace {

constexpr int kGridRows = 31;
// One column for each kind the summary can list, twelve value kinds and two group kinds, so the
// active ones fit before Form_Load cuts the grid down to them.
constexpr int kGridCols = 14;
constexpr int kCellMargin = 10;  // pixels: the text's margins and the grid line

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Riepilogo::Riepilogo(const systems::SystemState& state, QWidget* parent)
    : ChildForm(windows::Riepilogo, "Riepilogo sistema", 10650, 4305, parent), state_(state) {
  useDesignAsClientArea(10650, 4305);
  using K = ControlKind;
  // The four numbers are left, top, width and height in twips, inside the frame named last or in
  // the form itself when none is named.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"FramePrognostic", K::Frame, "Prognostic", 120, 120, 6975, 1215},
      {"Pronostico", K::Label, "", 180, 300, 6615, 735, "FramePrognostic"},
      {"FrameFilters", K::Frame, "Filters", 120, 1440, 6975, 2775},
      {"Griglia", K::Grid, "", 120, 300, 6735, 2295, "FrameFilters"},
      {"FrameDevelopment", K::Frame, "Development", 7200, 120, 3375, 2775},
      {"Label1", K::Caption, "Numbers:", 120, 360, 1560, 255, "FrameDevelopment"},
      {"Label2", K::Caption, "Developed in:", 120, 720, 1560, 255, "FrameDevelopment"},
      {"Label3", K::Caption, "Kind:", 120, 1080, 1560, 255, "FrameDevelopment"},
      {"Label4", K::Caption, "Initial columns:", 120, 2040, 1560, 255, "FrameDevelopment"},
      {"Label5", K::Caption, "Final columns", 120, 2400, 1560, 255, "FrameDevelopment"},
      {"numeri", K::Label, "", 1710, 360, 1500, 255, "FrameDevelopment"},
      {"labFrSvl", K::Label, "", 1710, 720, 1500, 255, "FrameDevelopment"},
      {"labTpSvl", K::Label, "", 1710, 1080, 1500, 930, "FrameDevelopment"},
      {"condizionate", K::Label, "", 1710, 2040, 1500, 255, "FrameDevelopment"},
      {"ridotte", K::Label, "", 1710, 2400, 1500, 255, "FrameDevelopment"},
      {"Command1", K::Button, "Close", 9000, 3720, 1575, 495},
  });
  const FormControls& c = *controls_;
  // Here the frames' captions and the values are dark blue and the captions dark red.
  for (const char* frame : {"FramePrognostic", "FrameFilters", "FrameDevelopment"})
    styleFrame(c.widget(frame), vbColor(0x00C00000u));
  for (const char* caption : {"Label1", "Label2", "Label3", "Label4", "Label5"})
    styleFrame(c.widget(caption));
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->useCompactFont();
  pronostico = c.get<QLabel>("Pronostico");
  numeri = c.get<QLabel>("numeri");
  labFrSvl = c.get<QLabel>("labFrSvl");
  labTpSvl = c.get<QLabel>("labTpSvl");
  condizionate = c.get<QLabel>("condizionate");
  ridotte = c.get<QLabel>("ridotte");
  // A prognostic can run to 42 numbers and an orthogonal kind carries its guarantee, so these two
  // labels wrap and start at the top left.
  for (QLabel* l : {pronostico, labTpSvl}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  Griglia->setCols(kGridCols);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  // Row 0 is the header, which leaves 30 rows for cells.
  Griglia->setRows(kGridRows);
  connect(c.get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
}

Riepilogo::~Riepilogo() = default;

void Riepilogo::Form_Load() {
  for (int col = 0; col < kGridCols; ++col) {
    Griglia->setColAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
  }
  const systems::SystemSummary s = systems::systemSummary(state_);
  pronostico->setText(q(s.prognostic));
  if (!s.orthogonal) {
    // Fixed numbers can run past the 30 rows the grid was drawn with: it grows to hold them.
    Griglia->setRows(std::max<int>(kGridRows, 1 + static_cast<int>(s.rowLines.size())));
    // Measured with the grid's own font, after the constructor has made it compact; another font
    // would give widths that cut the text.
    const QFontMetrics metrics(Griglia->font());
    for (size_t col = 0; col < s.filters.size(); ++col) {
      const systems::FiltersColumn& f = s.filters[col];
      const int c = static_cast<int>(col);
      Griglia->setTextMatrix(0, c, q(f.header));
      int widest = metrics.horizontalAdvance(q(f.header));
      for (size_t r = 0; r < f.cells.size(); ++r) {
        const QString cell = q(f.cells[r]);
        Griglia->setTextMatrix(static_cast<int>(r) + 1, c, cell);
        // A group cell holds several lines, so its width is that of its longest line and not of
        // the whole text.
        for (const QString& line : cell.split(QChar(systems::kGroupLineBreak)))
          widest = std::max(widest, metrics.horizontalAdvance(line));
      }
      // As wide as designed, or as its longest line where the grid's font needs more.
      Griglia->setColWidth(c, std::max(f.widthTwips, pixelsToTwipsX(widest + kCellMargin)));
    }
    // Read before the loop changes row 1, since each height is a multiple of it: a group of 17
    // numbers has breaks after the 8th and 16th, so 3 lines and three times this height.
    const int standard = Griglia->RowHeight(1);
    for (size_t r = 0; r < s.rowLines.size(); ++r)
      if (s.rowLines[r] > 1)
        Griglia->setRowHeight(static_cast<int>(r) + 1, standard * s.rowLines[r]);
    // Cut last, once the texts and widths are in; five active kinds leave 5 of the 14 columns.
    Griglia->setCols(static_cast<int>(s.filters.size()));
  }
  numeri->setText(q(s.numeri));
  labFrSvl->setText(q(s.labFrSvl));
  labTpSvl->setText(q(s.labTpSvl));
  condizionate->setText(q(s.condizionate));
  ridotte->setText(q(s.ridotte));
}

void Riepilogo::Command1_Click() { closeForm(); }

}  // namespace kp
