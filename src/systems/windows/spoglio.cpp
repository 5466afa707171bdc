/*
 * Shows how a drawing of six numbers fares against the current system: the user types the numbers
 * or has the newest archived drawing filled in, and Compute fills a grid with one row per result
 * and five boxes with the totals. The constructor builds the controls from a table and wires the
 * signals, and Form_Load prepares the grid's header. Compute passes the box texts and the system
 * held by the shared state to checkWins, copies the totals, fits the column widths and hands the
 * result to a row source. From then on the grid's cell texts come from that row source.
 */
#include "systems/windows/spoglio.h"

#include <algorithm>
#include <array>
#include <string>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "systems/spoglio.h"
#include "systems/system_state.h"

namespace kp {

namespace {

// The three add up to 5200 twips, inside the 5775 of Griglia. They are also the lower limits that
// fitColumns keeps to.
constexpr int kColumnWidths[3] = {550, 1850, 2800};  // twips
constexpr int kCellMargin = 10;  // pixels: the text's margins and the grid line

// The rows of one Compute, read from its result (which keeps its own copy of the columns) as
// the grid draws them.
class WinsRows : public FlexGridRowSource {
 public:
  explicit WinsRows(systems::WinsResult result) : result_(std::move(result)) {}
  int rowCount() const override { return static_cast<int>(result_.rows()); }
  QString text(int row, int col) const override {
    // Row 0 is the first row of the result, as rowCount leaves the header out. An index outside
    // the result gives an empty text instead of reaching winsRow.
    if (row < 0 || static_cast<size_t>(row) >= result_.rows()) return QString();
    const systems::WinsRow r = systems::winsRow(result_, static_cast<size_t>(row));
    switch (col) {
      case 0: return QString::fromStdString(r.Num);
      case 1: return QString::fromStdString(r.Column);
      case 2: return QString::fromStdString(r.Wins);
      default: return QString();
    }
  }

 private:
  systems::WinsResult result_;
};

}  // namespace

Spoglio::Spoglio(const systems::SystemState& state, Drawings& drawings, QWidget* parent)
    : ChildForm(windows::Spoglio, "Check for Wins", 8115, 3705, parent),
      state_(state),
      drawings_(drawings) {
  using K = ControlKind;
  // Positions and sizes are in twips, and a control that names a frame is placed relative to it:
  // Griglia at 60 lies inside FrameWins, which itself starts at 2040. The names are the keys for
  // the lookups below, so a renamed entry must be renamed there too.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"FrameDrawn", K::Frame, "Drawn numbers", 120, 60, 1830, 1995},
      {"Label1", K::Label, "1°", 120, 270, 450, 240, "FrameDrawn"},
      {"Label2", K::Label, "2°", 690, 270, 450, 240, "FrameDrawn"},
      {"Label3", K::Label, "3°", 1260, 270, 450, 240, "FrameDrawn"},
      {"estr0", K::Edit, "", 120, 510, 450, 315, "FrameDrawn", 10},
      {"estr1", K::Edit, "", 690, 510, 450, 315, "FrameDrawn", 10},
      {"estr2", K::Edit, "", 1260, 510, 450, 315, "FrameDrawn", 10},
      {"Label4", K::Label, "4°", 120, 900, 450, 240, "FrameDrawn"},
      {"Label5", K::Label, "5°", 690, 900, 450, 240, "FrameDrawn"},
      {"Label6", K::Label, "6°", 1260, 900, 450, 240, "FrameDrawn"},
      {"estr3", K::Edit, "", 120, 1140, 450, 315, "FrameDrawn", 10},
      {"estr4", K::Edit, "", 690, 1140, 450, 315, "FrameDrawn", 10},
      {"estr5", K::Edit, "", 1260, 1140, 450, 315, "FrameDrawn", 10},
      {"Command3", K::Button, "Last drawing", 120, 1560, 1590, 330, "FrameDrawn"},
      {"Command1", K::Button, "Compute", 120, 2190, 1830, 420},
      {"Command2", K::Button, "Close", 120, 2700, 1830, 420},
      {"FrameWins", K::Frame, "Wins", 2040, 60, 5895, 3060},
      {"Griglia", K::Grid, "", 60, 270, 5775, 1830, "FrameWins"},
      {"Label7", K::Label, "Singles:", 60, 2220, 900, 255, "FrameWins"},
      {"TEstratti", K::Edit, "", 960, 2190, 900, 315, "FrameWins"},
      {"Label8", K::Label, "Doubles:", 1980, 2220, 900, 255, "FrameWins"},
      {"TAmbi", K::Edit, "", 2880, 2190, 900, 315, "FrameWins"},
      {"Label9", K::Label, "Trebles:", 3900, 2220, 900, 255, "FrameWins"},
      {"TTerni", K::Edit, "", 4800, 2190, 900, 315, "FrameWins"},
      {"Label10", K::Label, "4-folds:", 60, 2640, 900, 255, "FrameWins"},
      {"TQuaterne", K::Edit, "", 960, 2610, 900, 315, "FrameWins"},
      {"Label11", K::Label, "5-folds", 1980, 2640, 900, 255, "FrameWins"},
      {"TCinquine", K::Edit, "", 2880, 2610, 900, 315, "FrameWins"},
  });
  const FormControls& c = *controls_;
  // Boxes count from 0 and their labels from 1, so i = 3 pairs "estr3" with "Label4".
  for (int i = 0; i < 6; ++i) {
    estr[i] = c.get<FocusSelectEdit>(("estr" + std::to_string(i)).c_str());
    // This limits the length only; letters can still be typed.
    estr[i]->setMaxLength(2);
    estr[i]->setAlignment(Qt::AlignCenter);
    c.get<QLabel>(("Label" + std::to_string(i + 1)).c_str())->setAlignment(Qt::AlignCenter);
    // i is captured by value because the signal fires long after the loop has ended.
    connect(estr[i], &QLineEdit::returnPressed, this, [this, i] { estr_Enter(i); });
  }
  TEstratti = c.get<FocusSelectEdit>("TEstratti");
  TAmbi = c.get<FocusSelectEdit>("TAmbi");
  TTerni = c.get<FocusSelectEdit>("TTerni");
  TQuaterne = c.get<FocusSelectEdit>("TQuaterne");
  TCinquine = c.get<FocusSelectEdit>("TCinquine");
  for (FocusSelectEdit* t : {TEstratti, TAmbi, TTerni, TQuaterne, TCinquine}) {
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The totals are output of Compute, though their text can still be selected and copied.
    t->setReadOnly(true);
  }
  Command1 = c.get<QPushButton>("Command1");
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->useCompactFont();
  Griglia->setCols(3);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
  connect(c.get<QPushButton>("Command3"), &QPushButton::clicked, this,
          [this] { Command3_Click(); });
}

Spoglio::~Spoglio() = default;

void Spoglio::Form_Load() {
  for (int col = 0; col < 3; ++col) {
    Griglia->setColAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(col, kColumnWidths[col]);
  }
  Griglia->setTextMatrix(0, 0, "Num.");
  Griglia->setTextMatrix(0, 1, "Column");
  Griglia->setTextMatrix(0, 2, "Wins");
  // Only the header row remains until the first Compute.
  Griglia->setRows(1);
}

// Enter walks through the boxes: 0 to 4 pass the focus to the next one, and 5 passes it to
// Compute, which also keeps i + 1 within the six boxes.
void Spoglio::estr_Enter(int i) {
  if (i < 5)
    estr[i + 1]->setFocus(Qt::OtherFocusReason);
  else
    Command1->setFocus(Qt::OtherFocusReason);
}

void Spoglio::Command3_Click() {
  runGuarded("The last drawing could not be read.", [this] {
    const std::vector<Drawing> archive = drawings_.all();
    // back() needs a non-empty archive, so this test must come first; the boxes then keep what
    // they held.
    if (archive.empty()) {
      messages().show("The archive holds no drawing.", MsgIcon::Information, MsgButtons::Ok);
      return;
    }
    // Taking the last element as the newest relies on all() returning the drawings oldest first.
    // Only the boxes are filled here; the wins wait for Compute.
    const Drawing& newest = archive.back();
    for (int i = 0; i < 6; ++i) estr[i]->setText(QString::number(newest.numbers[i]));
  });
}

void Spoglio::Command1_Click() {
  // Whatever is typed is read, never refused: a number no column holds simply matches nothing.
  std::array<std::string, 6> boxes;
  for (int i = 0; i < 6; ++i) boxes[i] = estr[i]->text().toStdString();
  // The grid goes back to its header before the check begins, so the previous rows are not left
  // beside the new numbers.
  Griglia->setRows(1);
  systems::WinsResult result =
      systems::checkWins(systems::readDrawnNumbers(boxes), state_.current(), progress());
  TEstratti->setText(QString::fromStdString(result.TEstratti));
  TAmbi->setText(QString::fromStdString(result.TAmbi));
  TTerni->setText(QString::fromStdString(result.TTerni));
  TQuaterne->setText(QString::fromStdString(result.TQuaterne));
  TCinquine->setText(QString::fromStdString(result.TCinquine));
  // This must precede the next line, which moves the result away and leaves its hits and row count
  // unfit to read.
  fitColumns(result);
  Griglia->setRowSource(std::make_shared<WinsRows>(std::move(result)));
}

// Each column as wide as designed, or as the longest text it can hold for this result where
// the grid's font needs more: the last sequence number, a column of two-digit numbers, the wins
// of the column with the most hits.
void Spoglio::fitColumns(const systems::WinsResult& result) {
  const QFontMetrics metrics(Griglia->font());
  // max_element on an empty range returns end(), which must not be dereferenced, so a result
  // without hits counts as 0.
  const uint8_t mostHits =
      result.hits.empty() ? 0 : *std::max_element(result.hits.begin(), result.hits.end());
  QStringList widestColumn;
  // With k = 6 this gives "42.42.42.42.42.42", the pattern of a six-number column.
  for (int i = 0; i < result.k; ++i) widestColumn << "42";
  const QString widest[3] = {QString::number(result.rows()), widestColumn.join('.'),
                             QString::fromStdString(systems::winsText(mostHits))};
  // Both sides of the comparison are in twips. At 15 twips to the pixel, a 40-pixel number plus
  // the margin of 10 needs 750, which beats the 550 designed for the first column. Starting from
  // the designed width each time lets a column shrink again after a wider result.
  for (int col = 0; col < 3; ++col)
    Griglia->setColWidth(col, std::max(kColumnWidths[col],
                                       pixelsToTwipsX(metrics.horizontalAdvance(widest[col]) +
                                                      kCellMargin)));
}

void Spoglio::Command2_Click() { closeForm(); }

}  // namespace kp
