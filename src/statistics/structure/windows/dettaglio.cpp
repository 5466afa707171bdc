/*
 * Fills a table with one row per listed drawing: its date, then the texts that detailRows makes
 * for it. Form_Load sets up the columns and does a first fill with the default span. After that,
 * the Compute button and Enter in `last` both go through Command2_Click, which turns the typed
 * text into UltimeEstrazioni and calls calcola. calcola takes no argument, so the span must be
 * stored before it runs, and it reads the drawings anew on each call.
 */
#include "statistics/structure/windows/dettaglio.h"

#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/data/locale.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "statistics/structure/drawing_details.h"
#include "statistics/structure/windows/form_look.h"

namespace kp {

namespace {

struct Column {
  const char* header;
  int width;
};
// Headers and widths in grid column order. A list shorter than ColonneDettaglio would still
// compile and leave null headers and zero widths at its end.
constexpr Column kColumns[ColonneDettaglio] = {
    {"Date", 1100},    {"1", 350},      {"2", 350},     {"3", 350},      {"4", 350},
    {"5", 350},        {"6", 350},      {"Sum", 750},   {"E/O", 650},    {"Step 6", 1400},
    {"Step 7", 1300},  {"Step 14", 1000}, {"Dist.", 650}, {"Breaks", 700}, {"Cons.", 650},
    {"2Cons.", 750},   {"Par.", 650},   {"Sim.", 650},
};
constexpr int kDefaultSpan = 50;
constexpr uint32_t kInactiveBorder = 0x8000000Bu;

}  // namespace

Dettaglio::Dettaglio(Drawings& drawings)
    : ChildForm(windows::Dettaglio, "Drawing details", 10245, 3465), drawings_(drawings) {
  useDesignAsClientArea(10245, 3465);
  QPalette p = palette();
  p.setColor(QPalette::Window, vbColor(kInactiveBorder));
  setPalette(p);
  setAutoFillBackground(true);

  using K = ControlKind;
  // The "50" in `last` and kDefaultSpan are separate values: Form_Load never reads the box, so a
  // new default has to go into both.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Griglia", K::Grid, "", 120, 120, 9975, 2655},
      {"Label1", K::Label, "Drawings span: Last", 120, 3060, 2415, 255},
      {"last", K::Edit, "50", 2520, 3015, 780, 300, nullptr, 10},
      {"Command2", K::Button, "Compute", 3420, 3000, 1095, 375},
      {"Command1", K::Button, "Close", 4620, 3000, 1095, 375},
  });
  const FormControls& c = *controls_;
  useCaptionColour(c.widget("Label1"));
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->useCompactFont();
  Griglia->setCols(ColonneDettaglio);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  last = c.get<FocusSelectEdit>("last");
  last->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* compute = c.get<QPushButton>("Command2");
  auto* close = c.get<QPushButton>("Command1");
  // Enter on a focused button presses it.
  for (QPushButton* b : {compute, close}) b->setAutoDefault(true);
  auto guarded = [this] {
    runGuarded("The drawing details could not be listed.", [this] { Command2_Click(); });
  };
  connect(compute, &QPushButton::clicked, this, guarded);
  connect(last, &QLineEdit::returnPressed, this, guarded);
  connect(close, &QPushButton::clicked, this, [this] { closeForm(); });
}

Dettaglio::~Dettaglio() = default;

void Dettaglio::Form_Load() {
  for (int col = 0; col < ColonneDettaglio; ++col) {
    Griglia->setColAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(col, kColumns[col].width);
    Griglia->setTextMatrix(0, col, kColumns[col].header);
  }
  Griglia->setRows(1);
  UltimeEstrazioni = kDefaultSpan;
  calcola();
}

// The rows carry an archiveIndex rather than a date, so `numbers` and `all` must stay in the same
// order, and `all` must live until the last row is written.
void Dettaglio::calcola() {
  const std::vector<Drawing> all = drawings_.all();
  const std::vector<NumeriEstrazione> numbers = numbersOf(all);

  Griglia->setRows(1);
  const std::vector<DetailRow> rows = detailRows(numbers, UltimeEstrazioni);
  // An empty archive lists nothing and leaves the bar alone.
  if (all.empty()) return;
  Progress& barra = progress();
  // The scale is the span asked for, not the number of rows: with a span of 50 and 20 rows, the
  // bar gets to 20 of 50 before it is reset.
  barra.setMax(float(UltimeEstrazioni));
  barra.setValue(0);
  std::array<QColor, ColonneDettaglio> colours;
  // The colours are looked up once, before the rows. Column 0, the date, gets none;
  // detailBackColour must yield a value for every later column, as its result is dereferenced
  // unchecked.
  for (int col = 1; col < ColonneDettaglio; ++col) colours[col] = vbColor(*detailBackColour(col));
  std::vector<QString> texts(ColonneDettaglio);
  int written = 0;
  for (const DetailRow& row : rows) {
    texts[0] = shortDate(all[row.archiveIndex].date);
    for (int col = 1; col < ColonneDettaglio; ++col)
      texts[col] = QString::fromStdString(row.cells[col]);
    const int r = Griglia->addRow(texts);
    Griglia->setRow(r);
    for (int col = 1; col < ColonneDettaglio; ++col) Griglia->setCellBackColor(r, col, colours[col]);
    barra.setValue(float(++written));
  }
  barra.setValue(0);
}

// Text that gives no span leaves UltimeEstrazioni and the listed rows as they were, and puts the
// focus back in the box.
void Dettaglio::Command2_Click() {
  const std::optional<int32_t> span = ultimeEstrazioniDaTesto(last->text().toStdString());
  if (!span) {
    messages().show("Enter a correct number of drawings", MsgIcon::Exclamation, MsgButtons::Ok);
    last->setFocus(Qt::OtherFocusReason);
    return;
  }
  UltimeEstrazioni = *span;
  calcola();
}

}  // namespace kp
