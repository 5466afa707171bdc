/*
 * Edits the conditions of a system and starts its computation. The constructor creates the
 * controls from one table and connects them; Form_Load then clears the working conditions and
 * shows the first tab. Marks, picks and conditions live in state_.conditions(), and the click
 * handlers change them there and repaint labels and grids to match. Row r of a grid stands for
 * condition r of its kind, so both must change together. Command17_Click gathers the choices and
 * the On boxes into a request for SviluppaSistema and shows the three counts that come back.
 */
#include "systems/windows/sistemi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/number_picker.h"
#include "platform/widgets/tabstrip.h"
#include "platform/widgets/units.h"
#include "systems/sviluppo.h"
#include "systems/system_state.h"
#include "systems/windows/condition_editing.h"

namespace kp {

using systems::TipoCondizione;
using T = TipoCondizione;

namespace {

// Back colours (0x00BBGGRR).
constexpr uint32_t kUnmarked = 0x0080FFFF;        // prognostic number not marked: light yellow
constexpr uint32_t kMarked = 0x008080FF;          // marked: salmon
constexpr uint32_t kNotPicked = 0x00E0E0E0;       // number picker: grey
constexpr uint32_t kPicked = 0x0080C0FF;          // number picked: light orange
constexpr uint32_t kPresenceFree = 0x00C0FFFF;    // presence not picked: pale yellow
constexpr uint32_t kPresencePicked = 0x00C0C0FF;  // presence picked: pink
// With blue in the high byte and red in the low one, 0x000000C0 is a dark red and 0x00C00000 below
// a dark blue.
constexpr uint32_t kCaptionRed = 0x000000C0;
constexpr uint32_t kValueBlue = 0x00C00000;

// Tabs are numbered from 1 to this count; the table in kinds(), the FrCond frames and the items of
// TabCond all have to agree with it.
constexpr int kTabs = systems::KindsOfCondition;
// Where the condition frames stand in the "Conditions" frame, under the rows of tabs.
constexpr int kFrameLeft = 360, kFrameTop = 1320, kFrameWidth = 5175, kFrameHeight = 3075;

const char* const kInfo =
    "For further info about this kind of filtering refer to the online help provided with "
    "Kestrindel Pro";

// The controls of each kind, by tab (index = TipoCondizione).
struct KindControls {
  // Names of the controls, looked up in controls_. The first three are null for Fixed, which has
  // neither grid nor Add and Remove buttons. The combos are listed in the order in which their
  // texts go to addCondition, and the list is empty for the kinds that are filled by clicking
  // labels.
  const char* add;
  const char* grid;
  const char* remove;
  const char* on;
  std::vector<const char*> combos;
};
// The rows must stand in the order of TipoCondizione, because controlsOf uses the enum value as
// the index with no search and no check. A row out of place would tie one tab's buttons to another
// tab's condition table.
const std::array<KindControls, kTabs>& kinds() {
  static const std::array<KindControls, kTabs> k = {{
      {nullptr, nullptr, nullptr, "ChFissi", {}},
      {"Command20", "GrS", "Command15", "ChSomme", {"Lim1", "Lim2"}},
      {"Command16", "GPD", "Command10", "ChPD", {"PD"}},
      {"Command21", "GrD", "Command14", "ChDis", {"Dst"}},
      {"Command19", "GrI", "Command11", "ChInt", {"Itz"}},
      {"Command12",
       "Gr1",
       "Command4",
       "ChF6",
       {"FP60", "FP61", "FP62", "FP63", "FP64", "FP65", "FP66"}},
      {"Command3", "Gr2", "Command5", "ChF7", {"FP0", "FP1", "FP2", "FP3", "FP4", "FP5"}},
      {"Command9", "Gr3", "Command7", "ChF14", {"FP140", "FP141", "FP142"}},
      {"Command8", "GrCons", "Command13", "ChCons", {"CbCons"}},
      {"Command23", "GrSim", "Command22", "ChSim", {"CbSim"}},
      {"Command24", "GrPar", "Command25", "ChPar", {"CbPar"}},
      {"Command27", "GrNCons", "Command26", "ChNCons", {"CbNCons"}},
      {"Command29", "GrAnd", "Command28", "ChAnd", {}},
      {"Command32", "GrOr", "Command33", "ChOr", {}},
  }};
  return k;
}
const KindControls& controlsOf(TipoCondizione kind) { return kinds()[size_t(kind)]; }
// Tabs count from 1 and kinds from 0, so tab 2 is kind 1, Sums. Callers must pass a tab from 1 to
// kTabs.
TipoCondizione kindOfTab(int tab) { return static_cast<TipoCondizione>(tab - 1); }

// The grids' columns: header and width in twips.
struct GridColumn {
  const char* header;
  int width;
};
// The number of entries sets the grid's column count in layOutGrids, so it has to match the number
// of texts that Add_Click receives for a row of this kind. Fixed has no grid and gets the empty
// list.
std::vector<GridColumn> gridColumns(TipoCondizione kind) {
  switch (kind) {
    case T::Sums:
      return {{"From", 700}, {"To", 700}};
    case T::EvenOdd:
      return {{"E", 380}, {"O", 380}};
    case T::Distance:
      return {{"Distance", 1100}};
    case T::Breaks:
      return {{"Breaks", 1200}};
    case T::FormulasS6:
      return {{"1-6", 550},   {"7-12", 550},  {"13-18", 550}, {"19-24", 550},
              {"25-30", 550}, {"31-36", 550}, {"37-42", 550}};
    case T::FormulasS7:
      return {{"1-7", 550},   {"8-14", 550},  {"15-21", 550},
              {"22-28", 550}, {"29-35", 550}, {"36-42", 550}};
    case T::FormulasS14:
      return {{"1-14", 550}, {"15-28", 550}, {"29-42", 550}};
    case T::ConsecutivePairs:
      return {{"Cons.", 1200}};
    case T::Simmetries:
      return {{"Simmetries", 1200}};
    case T::Parallelism:
      return {{"Parallelism", 1200}};
    case T::ConsecutiveNum:
      return {{"Cons.", 1200}};
    case T::AndGroups:
    case T::OrGroups:
      return {{"Numbers", 2650}, {"Presences", 1650}};
    default:
      return {};
  }
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Starts from a new font, so nothing of the widget's former font is kept. The size goes through
// setPointSizeF because sizes such as 8.25 are not whole numbers.
void setFontOf(QWidget* w, const char* family, double points, bool bold = false) {
  QFont f(QString::fromLatin1(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  w->setFont(f);
}

// The picture of the remove buttons: a small red cross.
QIcon removeIcon() {
  // A new QPixmap has undefined contents, so it is filled with transparency before the two
  // diagonals are drawn from 4 to 12, which leaves a margin of about 4 pixels on each side.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(0xC0, 0x00, 0x00));
  pen.setWidthF(2.6);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.drawLine(QPointF(4, 4), QPointF(12, 12));
  p.drawLine(QPointF(12, 4), QPointF(4, 12));
  return QIcon(pm);
}

// Keeps the grayed state apart from the other two, so the build receives the box as it stands and
// not just a yes or no.
systems::OnBox boxState(const QCheckBox* b) {
  switch (b->checkState()) {
    case Qt::Checked:
      return systems::OnBox::Checked;
    case Qt::PartiallyChecked:
      return systems::OnBox::Grayed;
    default:
      return systems::OnBox::Unchecked;
  }
}

}  // namespace

// Only builds and dresses the window; state_ is stored but not read until Form_Load and the click
// handlers use it.
sistemi::sistemi(systems::SystemState& state)
    : ChildForm("sistemi", "Conditioned and Reduced Systems", 9690, 5880), state_(state) {
  useDesignAsClientArea(9690, 5880);
  using K = ControlKind;
  // Each entry gives a name, a kind, a text, then left, top, width and height in twips, and last
  // the name of its parent. The names matter beyond the lookup: the styling below goes by the
  // prefixes "Label", "LabInfo" and "FrCond", and numbered names such as "FrCond3" and
  // "FrameActive3" are put together from the tab number.
  controls_ = std::make_unique<FormControls>(
      this,
      std::initializer_list<ControlSpec>{
          {"FramePrognostic", K::Frame, "Prognostic", 120, 120, 3495, 2895},
          {"Command1", K::Button, "Select All", 240, 2520, 1455, 255, "FramePrognostic"},
          {"Command2", K::Button, "Deselect All", 1800, 2520, 1455, 255, "FramePrognostic"},

          {"FrameDevelopment", K::Frame, "Development", 120, 3120, 3495, 1815},
          {"LabelDevelop", K::Caption, "Develop in:", 120, 360, 1275, 255, "FrameDevelopment"},
          {"FormSviluppo", K::Combo, "", 1440, 320, 1695, 315, "FrameDevelopment"},
          {"LabelType", K::Caption, "Type:", 120, 760, 1275, 255, "FrameDevelopment"},
          {"TipoSviluppo", K::Combo, "", 1440, 720, 1695, 315, "FrameDevelopment"},
          {"Command17", K::Button, "Compute", 840, 1320, 1695, 375, "FrameDevelopment"},

          {"FrameConditions", K::Frame, "Conditions", 3720, 120, 5895, 4935},
          {"TabCond", K::TabStrip,
           "Fixed|Sums|Even - Odd|Distance|Breaks|Formulas S.6|Formulas S.7|Formulas S.14|"
           "Consecutive Pairs|Simmetries|Parallelism|Consecutive Num.|AND Groups|OR Groups",
           240, 360, 5415, 4095, "FrameConditions"},
          {"LabelRelation", K::Caption, "Relation among conditions:", 120, 4560, 2700, 255,
           "FrameConditions"},
          // Wide enough for its longest item in the fonts at hand.
          {"Relazione", K::Combo, "", 2850, 4500, 2985, 315, "FrameConditions"},

          // 1 Fixed
          {"FrCond1", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo1", K::Label, kInfo, 0, 0, 5175, 480, "FrCond1"},
          {"ChFissi", K::Check, "On", 3720, 840, 1095, 315, "FrCond1"},
          {"Command6", K::Button, "Reset", 3720, 2520, 1095, 375, "FrCond1"},

          // 2 Sums
          {"FrCond2", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo2", K::Label, kInfo, 0, 0, 5175, 480, "FrCond2"},
          {"LabelLim1", K::Caption, "Interval: From", 0, 660, 1380, 255, "FrCond2"},
          {"Lim1", K::Combo, "", 1440, 600, 960, 315, "FrCond2"},
          {"LabelLim2", K::Caption, "to", 0, 1080, 1380, 255, "FrCond2"},
          {"Lim2", K::Combo, "", 1440, 1020, 960, 315, "FrCond2"},
          {"Command20", K::Button, "Add", 0, 1800, 1215, 375, "FrCond2"},
          {"ChSomme", K::Check, "On", 0, 2520, 1215, 315, "FrCond2"},
          {"FrameActive2", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond2"},
          {"GrS", K::Grid, "", 120, 300, 2415, 1755, "FrameActive2"},
          {"Command15", K::Button, "", 2040, 2100, 495, 300, "FrameActive2"},

          // 3 Even - Odd
          {"FrCond3", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo3", K::Label, kInfo, 0, 0, 5175, 480, "FrCond3"},
          {"LabelPD", K::Caption, "Even - Odd:", 0, 600, 2400, 510, "FrCond3"},
          {"PD", K::Combo, "", 0, 1140, 1215, 315, "FrCond3"},
          {"Command16", K::Button, "Add", 0, 1800, 1215, 375, "FrCond3"},
          {"ChPD", K::Check, "On", 0, 2520, 1215, 315, "FrCond3"},
          {"FrameActive3", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond3"},
          {"GPD", K::Grid, "", 120, 300, 2415, 1755, "FrameActive3"},
          {"Command10", K::Button, "", 2040, 2100, 495, 300, "FrameActive3"},

          // 4 Distance
          {"FrCond4", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo4", K::Label, kInfo, 0, 0, 5175, 480, "FrCond4"},
          {"LabelDst", K::Caption, "Distance:", 0, 600, 2400, 510, "FrCond4"},
          {"Dst", K::Combo, "", 0, 1140, 1215, 315, "FrCond4"},
          {"Command21", K::Button, "Add", 0, 1800, 1215, 375, "FrCond4"},
          {"ChDis", K::Check, "On", 0, 2520, 1215, 315, "FrCond4"},
          {"FrameActive4", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond4"},
          {"GrD", K::Grid, "", 120, 300, 2415, 1755, "FrameActive4"},
          {"Command14", K::Button, "", 2040, 2100, 495, 300, "FrameActive4"},

          // 5 Breaks
          {"FrCond5", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo5", K::Label, kInfo, 0, 0, 5175, 480, "FrCond5"},
          {"LabelItz", K::Caption, "Breaks:", 0, 600, 2400, 510, "FrCond5"},
          {"Itz", K::Combo, "", 0, 1140, 1215, 315, "FrCond5"},
          {"Command19", K::Button, "Add", 0, 1800, 1215, 375, "FrCond5"},
          {"ChInt", K::Check, "On", 0, 2520, 1215, 315, "FrCond5"},
          {"FrameActive5", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond5"},
          {"GrI", K::Grid, "", 120, 300, 2415, 1755, "FrameActive5"},
          {"Command11", K::Button, "", 2040, 2100, 495, 300, "FrameActive5"},

          // 6 Formulas S.6
          {"FrCond6", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo6", K::Label, kInfo, 0, 0, 5175, 480, "FrCond6"},
          {"LabelFP60", K::Caption, "1-6", 0, 600, 675, 255, "FrCond6"},
          {"LabelFP61", K::Caption, "7-12", 720, 600, 675, 255, "FrCond6"},
          {"LabelFP62", K::Caption, "13-18", 1440, 600, 675, 255, "FrCond6"},
          {"LabelFP63", K::Caption, "19-24", 2160, 600, 675, 255, "FrCond6"},
          {"LabelFP64", K::Caption, "25-30", 2880, 600, 675, 255, "FrCond6"},
          {"LabelFP65", K::Caption, "31-36", 3600, 600, 675, 255, "FrCond6"},
          {"LabelFP66", K::Caption, "37-42", 4320, 600, 675, 255, "FrCond6"},
          {"FP60", K::Combo, "", 0, 870, 675, 315, "FrCond6"},
          {"FP61", K::Combo, "", 720, 870, 675, 315, "FrCond6"},
          {"FP62", K::Combo, "", 1440, 870, 675, 315, "FrCond6"},
          {"FP63", K::Combo, "", 2160, 870, 675, 315, "FrCond6"},
          {"FP64", K::Combo, "", 2880, 870, 675, 315, "FrCond6"},
          {"FP65", K::Combo, "", 3600, 870, 675, 315, "FrCond6"},
          {"FP66", K::Combo, "", 4320, 870, 675, 315, "FrCond6"},
          {"FrameActive6", K::Frame, "Active conditions", 0, 1320, 4335, 1695, "FrCond6"},
          {"Gr1", K::Grid, "", 120, 300, 4095, 1035, "FrameActive6"},
          {"Command4", K::Button, "", 3720, 1365, 495, 285, "FrameActive6"},
          {"Command12", K::Button, "Add", 4440, 1440, 735, 375, "FrCond6"},
          {"ChF6", K::Check, "On", 4440, 2520, 735, 315, "FrCond6"},

          // 7 Formulas S.7
          {"FrCond7", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo7", K::Label, kInfo, 0, 0, 5175, 480, "FrCond7"},
          {"LabelFP0", K::Caption, "1-7", 0, 600, 675, 255, "FrCond7"},
          {"LabelFP1", K::Caption, "8-14", 720, 600, 675, 255, "FrCond7"},
          {"LabelFP2", K::Caption, "15-21", 1440, 600, 675, 255, "FrCond7"},
          {"LabelFP3", K::Caption, "22-28", 2160, 600, 675, 255, "FrCond7"},
          {"LabelFP4", K::Caption, "29-35", 2880, 600, 675, 255, "FrCond7"},
          {"LabelFP5", K::Caption, "36-42", 3600, 600, 675, 255, "FrCond7"},
          {"FP0", K::Combo, "", 0, 870, 675, 315, "FrCond7"},
          {"FP1", K::Combo, "", 720, 870, 675, 315, "FrCond7"},
          {"FP2", K::Combo, "", 1440, 870, 675, 315, "FrCond7"},
          {"FP3", K::Combo, "", 2160, 870, 675, 315, "FrCond7"},
          {"FP4", K::Combo, "", 2880, 870, 675, 315, "FrCond7"},
          {"FP5", K::Combo, "", 3600, 870, 675, 315, "FrCond7"},
          {"FrameActive7", K::Frame, "Active conditions", 0, 1320, 4335, 1695, "FrCond7"},
          {"Gr2", K::Grid, "", 120, 300, 4095, 1035, "FrameActive7"},
          {"Command5", K::Button, "", 3720, 1365, 495, 285, "FrameActive7"},
          {"Command3", K::Button, "Add", 4440, 1440, 735, 375, "FrCond7"},
          {"ChF7", K::Check, "On", 4440, 2520, 735, 315, "FrCond7"},

          // 8 Formulas S.14
          {"FrCond8", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo8", K::Label, kInfo, 0, 0, 5175, 480, "FrCond8"},
          {"LabelFP140", K::Caption, "1-14", 0, 600, 675, 255, "FrCond8"},
          {"LabelFP141", K::Caption, "15-28", 720, 600, 675, 255, "FrCond8"},
          {"LabelFP142", K::Caption, "29-42", 1440, 600, 675, 255, "FrCond8"},
          {"FP140", K::Combo, "", 0, 870, 675, 315, "FrCond8"},
          {"FP141", K::Combo, "", 720, 870, 675, 315, "FrCond8"},
          {"FP142", K::Combo, "", 1440, 870, 675, 315, "FrCond8"},
          {"FrameActive8", K::Frame, "Active conditions", 0, 1320, 4335, 1695, "FrCond8"},
          {"Gr3", K::Grid, "", 120, 300, 4095, 1035, "FrameActive8"},
          {"Command7", K::Button, "", 3720, 1365, 495, 285, "FrameActive8"},
          {"Command9", K::Button, "Add", 4440, 1440, 735, 375, "FrCond8"},
          {"ChF14", K::Check, "On", 4440, 2520, 735, 315, "FrCond8"},

          // 9 Consecutive Pairs
          {"FrCond9", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo9", K::Label, kInfo, 0, 0, 5175, 480, "FrCond9"},
          {"LabelCbCons", K::Caption, "Pairs of consecutive numbers:", 0, 600, 2400, 510,
           "FrCond9"},
          {"CbCons", K::Combo, "", 0, 1140, 1215, 315, "FrCond9"},
          {"Command8", K::Button, "Add", 0, 1800, 1215, 375, "FrCond9"},
          {"ChCons", K::Check, "On", 0, 2520, 1215, 315, "FrCond9"},
          {"FrameActive9", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond9"},
          {"GrCons", K::Grid, "", 120, 300, 2415, 1755, "FrameActive9"},
          {"Command13", K::Button, "", 2040, 2100, 495, 300, "FrameActive9"},

          // 10 Simmetries
          {"FrCond10", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo10", K::Label, kInfo, 0, 0, 5175, 480, "FrCond10"},
          {"LabelCbSim", K::Caption, "Simmetries:", 0, 600, 2400, 510, "FrCond10"},
          {"CbSim", K::Combo, "", 0, 1140, 1215, 315, "FrCond10"},
          {"Command23", K::Button, "Add", 0, 1800, 1215, 375, "FrCond10"},
          {"ChSim", K::Check, "On", 0, 2520, 1215, 315, "FrCond10"},
          {"FrameActive10", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond10"},
          {"GrSim", K::Grid, "", 120, 300, 2415, 1755, "FrameActive10"},
          {"Command22", K::Button, "", 2040, 2100, 495, 300, "FrameActive10"},

          // 11 Parallelism
          {"FrCond11", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo11", K::Label, kInfo, 0, 0, 5175, 480, "FrCond11"},
          {"LabelCbPar", K::Caption, "Parallelism:", 0, 600, 2400, 510, "FrCond11"},
          {"CbPar", K::Combo, "", 0, 1140, 1215, 315, "FrCond11"},
          {"Command24", K::Button, "Add", 0, 1800, 1215, 375, "FrCond11"},
          {"ChPar", K::Check, "On", 0, 2520, 1215, 315, "FrCond11"},
          {"FrameActive11", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond11"},
          {"GrPar", K::Grid, "", 120, 300, 2415, 1755, "FrameActive11"},
          {"Command25", K::Button, "", 2040, 2100, 495, 300, "FrameActive11"},

          // 12 Consecutive Num.
          {"FrCond12", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"LabInfo12", K::Label, kInfo, 0, 0, 5175, 480, "FrCond12"},
          {"LabelCbNCons", K::Caption, "Consecutive numbers:", 0, 600, 2400, 510, "FrCond12"},
          {"CbNCons", K::Combo, "", 0, 1140, 1215, 315, "FrCond12"},
          {"Command27", K::Button, "Add", 0, 1800, 1215, 375, "FrCond12"},
          {"ChNCons", K::Check, "On", 0, 2520, 1215, 315, "FrCond12"},
          {"FrameActive12", K::Frame, "Active conditions", 2520, 540, 2655, 2475, "FrCond12"},
          {"GrNCons", K::Grid, "", 120, 300, 2415, 1755, "FrameActive12"},
          {"Command26", K::Button, "", 2040, 2100, 495, 300, "FrameActive12"},

          // 13 AND Groups
          {"FrCond13", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"FrameNumbersAnd", K::Frame, "Numbers", 0, 0, 5175, 810, "FrCond13"},
          {"FramePresencesAnd", K::Frame, "Presences", 0, 870, 3495, 600, "FrCond13"},
          {"Command30", K::Button, "Reset", 3600, 930, 735, 330, "FrCond13"},
          {"Command29", K::Button, "Add", 4440, 930, 735, 330, "FrCond13"},
          {"ChAnd", K::Check, "On", 3600, 1290, 1215, 255, "FrCond13"},
          {"FrameActive13", K::Frame, "Active conditions", 0, 1530, 5175, 1485, "FrCond13"},
          {"GrAnd", K::Grid, "", 120, 300, 4575, 1095, "FrameActive13"},
          {"Command28", K::Button, "", 4755, 300, 300, 300, "FrameActive13"},

          // 14 OR Groups
          {"FrCond14", K::Panel, "", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight,
           "FrameConditions"},
          {"FrameNumbersOr", K::Frame, "Numbers", 0, 0, 5175, 810, "FrCond14"},
          {"FramePresencesOr", K::Frame, "Presences", 0, 870, 3495, 600, "FrCond14"},
          {"Command31", K::Button, "Reset", 3600, 930, 735, 330, "FrCond14"},
          {"Command32", K::Button, "Add", 4440, 930, 735, 330, "FrCond14"},
          {"ChOr", K::Check, "On", 3600, 1290, 1215, 255, "FrCond14"},
          {"FrameActive14", K::Frame, "Active conditions", 0, 1530, 5175, 1485, "FrCond14"},
          {"GrOr", K::Grid, "", 120, 300, 4575, 1095, "FrameActive14"},
          {"Command33", K::Button, "", 4755, 300, 300, 300, "FrameActive14"},

          {"FrameSummary", K::Frame, "Columns summary", 120, 5040, 6255, 735},
          {"LabelTotal", K::Caption, "Total:", 120, 360, 675, 255, "FrameSummary"},
          {"LabTotali", K::Label, "", 810, 360, 900, 255, "FrameSummary"},
          {"LabelConditioned", K::Caption, "Conditioned:", 1800, 360, 1365, 255, "FrameSummary"},
          {"LabCondizionate", K::Label, "", 3225, 360, 900, 255, "FrameSummary"},
          {"LabelReduced", K::Caption, "Reduced:", 4215, 360, 975, 255, "FrameSummary"},
          {"LabRidotte", K::Label, "", 5235, 360, 900, 255, "FrameSummary"},

          {"Command18", K::Button, "Close", 8400, 5280, 1095, 495},
      });
  const FormControls& c = *controls_;
  TabCond = c.get<TabStrip>("TabCond");
  // Has to come before placeConditionFrames, since the font decides how many rows the tabs take
  // and so where their panel begins.
  setFontOf(TabCond, "Verdana", 8.25);
  FormSviluppo = c.get<QComboBox>("FormSviluppo");
  TipoSviluppo = c.get<QComboBox>("TipoSviluppo");
  Relazione = c.get<QComboBox>("Relazione");
  // The set size is the index plus 2, as FormSviluppo_Click and Form_Activate compute it, so the
  // order and the first item are fixed: index 0 is a set of two, index 4 a set of six.
  FormSviluppo->addItems(
      {"Set of two", "Set of three", "Set of four", "Set of five", "Set of six"});
  // Command17_Click sends the bare index of this list and of the next one to the build, so their
  // items cannot be reordered on their own.
  TipoSviluppo->addItems({"Complete", "Reduced N-1", "Reduced N-2", "Reduced N-3", "Reduced N-4"});
  Relazione->addItems({"All satisfied (AND)", "At least one satisfied (OR)",
                       "Only one satisfied (XOR)", "None satisfied (NOT)"});
  LabTotali = c.get<QLabel>("LabTotali");
  LabCondizionate = c.get<QLabel>("LabCondizionate");
  LabRidotte = c.get<QLabel>("LabRidotte");
  Command17 = c.get<QPushButton>("Command17");
  // Slot t holds the frame of tab t, so the arrays and loops here run from 1.
  for (int t = 1; t <= kTabs; ++t)
    FrCond[size_t(t)] = c.widget(("FrCond" + std::to_string(t)).c_str());

  // Captions in the window's red, those beside the tabs' value combos in MS Sans Serif; the
  // information lines in Verdana 9; "On" boxes bold.
  for (QLabel* l : findChildren<QLabel*>()) {
    // LabTotali, LabCondizionate and LabRidotte begin with "Lab" but with neither tested prefix,
    // so the count labels keep their own look. The picker labels are not there yet and are styled
    // when they are created.
    if (l->objectName().startsWith("Label")) {
      setTextColour(l, kCaptionRed);
      if (l->parentWidget() && l->parentWidget()->objectName().startsWith("FrCond"))
        setFontOf(l, "MS Sans Serif", 9.75);
      if (l->objectName().startsWith("LabelFP")) l->setAlignment(Qt::AlignCenter);
      if (l->objectName() == "LabelLim2") l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setWordWrap(true);
    } else if (l->objectName().startsWith("LabInfo")) {
      setFontOf(l, "Verdana", 9);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
  }
  // Undoes the wrapping that the loop has just set on every caption, so it must stay after the
  // loop.
  c.get<QLabel>("LabelLim1")->setWordWrap(false);
  for (int t = 1; t <= kTabs; ++t) {
    // The box's own font is copied and only its weight changed, so family and size stay as they
    // were.
    QCheckBox* on = c.get<QCheckBox>(controlsOf(kindOfTab(t)).on);
    setTextColour(on, kCaptionRed);
    QFont f = on->font();
    f.setBold(true);
    on->setFont(f);
  }
  // Starts at tab 2 because Fixed has no frame of active conditions and a null remove button.
  for (int t = 2; t <= kTabs; ++t) {
    QWidget* active = c.widget(("FrameActive" + std::to_string(t)).c_str());
    setFontOf(active, "Verdana", 8.25);
    setTextColour(active, kValueBlue);
    styleFrame(active, vbColor(kValueBlue));
    auto* remove = c.get<QPushButton>(controlsOf(kindOfTab(t)).remove);
    remove->setIcon(removeIcon());
    remove->setToolTip("Remove selected condition");
  }

  // The value combos take typed text; the three choice combos only their items.
  for (int t = 2; t <= 12; ++t) {
    for (const char* name : controlsOf(kindOfTab(t)).combos) {
      auto* box = c.get<QComboBox>(name);
      // Must come before lineEdit(), which is null for a combo that is not editable. NoInsert
      // keeps typed values out of the drop-down list, and the event filter lets Enter move the
      // focus from field to field.
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->lineEdit()->installEventFilter(this);
    }
  }
  for (QComboBox* box : {FormSviluppo, TipoSviluppo, Relazione}) box->setEditable(false);
  // Its list is there from the start, whatever the set size.
  c.get<QComboBox>("Dst")->addItems([] {
    QStringList l;
    for (const std::string& v : systems::valueList(T::Distance, 6)) l << q(v);
    return l;
  }());

  // The indexed labels: the prognostic and the pickers.
  auto pickerLabel = [this](QWidget* parent, const QString& name, int value, QRect twips,
                            uint32_t back, bool enabled, double points, auto onPick) {
    // One recipe for all number and presence labels: the picker carries its value, and onPick
    // receives it on a click. The rectangle is in twips and is turned into a position by place.
    auto* l = new NumberPicker(value, parent);
    l->setObjectName(name);
    connect(l, &NumberPicker::clicked, this, onPick);
    l->setFrameShape(QFrame::Box);
    setFontOf(l, "Verdana", points, true);
    setTextColour(l, kValueBlue);
    setBackColour(l, vbColor(back));
    // A number that cannot be picked reads grey, as any disabled caption.
    QPalette pal = l->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    l->setPalette(pal);
    // The labels for fixed and group numbers start disabled, as no number of the prognostic is
    // marked yet; Prev_Click and Command1_Click enable them.
    l->setEnabled(enabled);
    place(l, twips.x(), twips.y(), twips.width(), twips.height());
    return l;
  };
  for (int n = 1; n <= NumeriTotali; ++n) {
    // Seven numbers to a row: 10 gives column 2 and row 1, so it stands at 120 + 960 = 1080 across
    // and 360 + 360 = 720 down.
    const int col = (n - 1) % 7, row = (n - 1) / 7;
    Prev[size_t(n)] =
        pickerLabel(c.widget("FramePrognostic"), QString("Prev%1").arg(n), n,
                    QRect(120 + 480 * col, 360 + 360 * row, 375, 255), kUnmarked, true, 9.75,
                    [this](int v) { Prev_Click(v); });
    LabFisso[size_t(n)] =
        pickerLabel(FrCond[1], QString("LabFisso%1").arg(n), n,
                    QRect(120 + 480 * col, 840 + 360 * row, 375, 255), kNotPicked, false, 9.75,
                    [this](int v) { LabFisso_Click(v); });
    // The group pickers are smaller and take 21 numbers to a row, so the 42 fill two rows and 22
    // starts the second.
    const int gcol = (n - 1) % 21, grow = (n - 1) / 21;
    const QRect small(120 + 240 * gcol, 240 + 240 * grow, 210, 210);
    // AND and OR share one handler and differ only in the kind that the lambda passes.
    NAnd[size_t(n)] = pickerLabel(c.widget("FrameNumbersAnd"), QString("NAnd%1").arg(n), n, small,
                                  kNotPicked, false, 6.75,
                                  [this](int v) { GroupNumber_Click(T::AndGroups, v); });
    NOr[size_t(n)] = pickerLabel(c.widget("FrameNumbersOr"), QString("NOr%1").arg(n), n, small,
                                 kNotPicked, false, 6.75,
                                 [this](int v) { GroupNumber_Click(T::OrGroups, v); });
  }
  // Presences run from 0 to 6, one more label than the largest set size. They start enabled,
  // unlike the numbers, as they do not depend on the marks of the prognostic.
  for (int p = 0; p <= 6; ++p) {
    const QRect at(120 + 480 * p, 240, 375, 255);
    QAnd[size_t(p)] = pickerLabel(c.widget("FramePresencesAnd"), QString("QAnd%1").arg(p), p, at,
                                  kPresenceFree, true, 9.75,
                                  [this](int v) { Presence_Click(T::AndGroups, v); });
    QOr[size_t(p)] = pickerLabel(c.widget("FramePresencesOr"), QString("QOr%1").arg(p), p, at,
                                 kPresenceFree, true, 9.75,
                                 [this](int v) { Presence_Click(T::OrGroups, v); });
  }
  // Called once the tab strip has its font and the frames are known, because it measures the
  // strip's panel and moves the FrCond frames.
  placeConditionFrames();

  // Handlers are connected with the form as context, so Qt drops the connection when the form goes
  // away. The local references are used only while the constructor runs.
  auto onClick = [&](const char* name, auto handler) {
    connect(c.get<QPushButton>(name), &QPushButton::clicked, this, handler);
  };
  onClick("Command1", [this] { Command1_Click(); });
  onClick("Command2", [this] { Command2_Click(); });
  onClick("Command17", [this] { Command17_Click(); });
  onClick("Command18", [this] { Command18_Click(); });
  onClick("Command6", [this] { Command6_Click(); });
  onClick("Command30", [this] { GroupReset_Click(T::AndGroups); });
  onClick("Command31", [this] { GroupReset_Click(T::OrGroups); });
  for (int t = 1; t <= kTabs; ++t) {
    const TipoCondizione kind = kindOfTab(t);
    const KindControls& k = controlsOf(kind);
    // The clicked signal comes from the user's clicks and not from setChecked, so the handlers can
    // tick or untick a box without running On_Click. The kind is captured by value, as the loop
    // variable is gone by the time of the click.
    connect(c.get<QCheckBox>(k.on), &QCheckBox::clicked, this, [this, kind] { On_Click(kind); });
    // Null names mark buttons that a kind does not have; Fixed skips both connections and is reset
    // through Command6 instead.
    if (k.add) onClick(k.add, [this, kind] { Add_Click(kind); });
    if (k.remove) onClick(k.remove, [this, kind] { Remove_Click(kind); });
  }
  // The activated signal fires on a choice by the user only. A setCurrentIndex from code does not
  // send it, which is why Form_Load calls FormSviluppo_Click itself.
  connect(FormSviluppo, &QComboBox::activated, this, [this] { FormSviluppo_Click(); });
  connect(TabCond, &TabStrip::tabClicked, this, [this] { TabCond_Click(); });
}

sistemi::~sistemi() = default;

// Null for Fixed, the one kind without a grid. Remove_Click tests for it, and the other callers
// keep Fixed out beforehand.
FlexGrid* sistemi::grid(TipoCondizione kind) const {
  const char* name = controlsOf(kind).grid;
  return name ? controls_->get<FlexGrid>(name) : nullptr;
}

QCheckBox* sistemi::onBox(TipoCondizione kind) const {
  return controls_->get<QCheckBox>(controlsOf(kind).on);
}

// The frames stand under the tabs: where the design puts them, or lower when the tabs need more
// rows in the fonts at hand.
void sistemi::placeConditionFrames() {
  // The panel rectangle is relative to the tab strip; adding the strip's position brings it into
  // the coordinates of the "Conditions" frame, where the FrCond frames are placed too.
  const QRect panel = TabCond->panelRect().translated(TabCond->pos());
  const int designTop = twipsToPixelsY(kFrameTop);
  // The lower of the two positions wins. If the design top is at 88 pixels and the tabs take an
  // extra row that puts the panel at 100, the frames start a little below 100; otherwise they stay
  // at 88.
  const int top = std::max(designTop, panel.top() + twipsToPixelsY(60));
  const int bottom = panel.bottom() - twipsToPixelsY(60);
  for (int t = 1; t <= kTabs; ++t) {
    QWidget* f = FrCond[size_t(t)];
    f->move(f->x(), top);
    // A frame can only shrink here, to end above the panel's lower edge, and the inner limit of 1
    // keeps its height positive when little room is left.
    f->resize(f->width(), std::min(f->height(), std::max(1, bottom - top)));
  }
}

// Gives each grid its columns and headers and leaves it without conditions. It starts at tab 2
// because grid() returns null for Fixed.
void sistemi::layOutGrids() {
  for (int t = 2; t <= kTabs; ++t) {
    const TipoCondizione kind = kindOfTab(t);
    FlexGrid* g = grid(kind);
    const std::vector<GridColumn> cols = gridColumns(kind);
    g->setCols(int(cols.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setForeColor(vbColor(kValueBlue));
    g->setForeColorFixed(vbColor(kCaptionRed));
    for (int col = 0; col < int(cols.size()); ++col) {
      g->setColAlignment(col, FlexGrid::AlignCentreTop);
      g->setFixedAlignment(col, FlexGrid::AlignCentreTop);
      g->setColWidth(col, cols[size_t(col)].width);
      g->setTextMatrix(0, col, cols[size_t(col)].header);
    }
    // Group texts contain line breaks, so these grids wrap and their rows can grow tall. Scrolling
    // by pixel lets a user read through a row higher than the small visible area.
    if (systems::isGroupKind(kind)) {
      g->setWordWrap(true);
      g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    // Only the header row is left, and On_Click relies on that: one row or fewer means that there
    // is no condition to activate.
    g->setRows(1);
  }
}

// Brings state and window to the same starting point: no marks and no conditions, the first tab in
// front, a set of six, "Reduced N-1" and all conditions satisfied. Conditions left in
// state_.conditions() from earlier work are dropped.
void sistemi::Form_Load() {
  // The cast gives null when the form is not hosted in an MDI subwindow, and then it is left where
  // it is.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->move(twipsToPixelsX(45), twipsToPixelsY(330));
  // The pickers have just been created unpicked and the grids are about to be emptied, so the
  // stored conditions must be cleared as well; otherwise the build would use conditions that the
  // window does not show.
  systems::AzzeraCondizioni(state_.conditions());
  layOutGrids();
  for (int t = 2; t <= kTabs; ++t) FrCond[size_t(t)]->hide();
  FrCond[1]->show();
  TabCond->setSelectedItem(1);
  FormSviluppo->setCurrentIndex(4);
  // Sets both the size and its quoted name for the index chosen above, 4 + 2 = 6. The messages and
  // the request need the name as well as the number.
  FormSviluppo_Click();
  TipoSviluppo->setCurrentIndex(1);
  Relazione->setCurrentIndex(0);
  DimensioneSviluppo = 6;
}

// Takes the size again from the combo whenever the window becomes active. The name is left alone,
// as it changes only together with the choice.
void sistemi::Form_Activate() { DimensioneSviluppo = FormSviluppo->currentIndex() + 2; }

// Changes only the two members. The value lists follow at the next click on a tab, when
// fillValueList reads the new size, and conditions already added stay as they are.
void sistemi::FormSviluppo_Click() {
  DimensioneSviluppo = FormSviluppo->currentIndex() + 2;
  // The quotes are part of the stored text, as in "Set of six" with its marks, ready to be put
  // into a message by the functions that receive it.
  NomeSviluppo = "\"" + FormSviluppo->currentText().toStdString() + "\"";
}

void sistemi::setPickerColour(QLabel* label, uint32_t colour) { setBackColour(label, vbColor(colour)); }

// Toggles one number of the prognostic. Marking it opens its fixed and group pickers; unmarking it
// closes them and takes back picks made on it, so that no pick refers to a number outside the
// prognostic.
void sistemi::Prev_Click(int n) {
  if (n < 1 || n > NumeriTotali) return;
  systems::Condizioni& c = state_.conditions();
  const size_t i = size_t(n);
  if (c.NumeriScelti[n] != 1) {
    setPickerColour(Prev[i], kMarked);
    for (QLabel* l : {LabFisso[i], NAnd[i], NOr[i]}) l->setEnabled(true);
    c.NumeriScelti[n] = 1;
    return;
  }
  setPickerColour(Prev[i], kUnmarked);
  c.NumeriScelti[n] = 0;
  for (QLabel* l : {LabFisso[i], NAnd[i], NOr[i]}) {
    l->setEnabled(false);
    setPickerColour(l, kNotPicked);
  }
  // The flag is cleared first, because the count is then taken afresh from the flags that are
  // left.
  if (c.SceltaFissi[n] == 1) {
    c.SceltaFissi[n] = 0;
    c.NumeriFissi.count = static_cast<int16_t>(systems::fixedPicks(c));
  }
  // The group counters are kept by hand and go down only if the number was really picked; without
  // the test, unmarking an unpicked number would make the counter too low.
  if (c.SceltaAnd[n] == 1) {
    c.SceltaAnd[n] = 0;
    --c.NumeroSceltaAnd;
  }
  if (c.SceltaOr[n] == 1) {
    c.SceltaOr[n] = 0;
    --c.NumeroSceltaOr;
  }
}

// Picks already made are left alone: the loop only marks the numbers and enables their pickers, so
// pressing it twice changes nothing more.
void sistemi::Command1_Click() {
  systems::Condizioni& c = state_.conditions();
  for (int n = 1; n <= NumeriTotali; ++n) {
    const size_t i = size_t(n);
    setPickerColour(Prev[i], kMarked);
    c.NumeriScelti[n] = 1;
    for (QLabel* l : {LabFisso[i], NAnd[i], NOr[i]}) l->setEnabled(true);
  }
}

// Clears the marks together with what depends on them: fixed numbers, and the numbers and
// presences picked for a group not yet added. Groups and other conditions already in the grids are
// not touched here.
void sistemi::Command2_Click() {
  systems::Condizioni& c = state_.conditions();
  for (int n = 1; n <= NumeriTotali; ++n) {
    const size_t i = size_t(n);
    setPickerColour(Prev[i], kUnmarked);
    c.NumeriScelti[n] = 0;
    for (QLabel* l : {LabFisso[i], NAnd[i], NOr[i]}) {
      l->setEnabled(false);
      setPickerColour(l, kNotPicked);
    }
    c.SceltaFissi[n] = 0;
    c.SceltaAnd[n] = 0;
    c.SceltaOr[n] = 0;
  }
  for (int p = 0; p <= 6; ++p) {
    setPickerColour(QAnd[size_t(p)], kPresenceFree);
    setPickerColour(QOr[size_t(p)], kPresenceFree);
    c.SceltaPresenzeAnd[p] = 0;
    c.SceltaPresenzeOr[p] = 0;
  }
  // The flags were cleared directly, so their counters have to be zeroed too; a leftover count
  // would speak of picks that no longer exist.
  c.NumeriFissi.count = 0;
  c.NumeroSceltaAnd = 0;
  c.NumeroSceltaPresenzeAnd = 0;
  c.NumeroSceltaOr = 0;
  c.NumeroSceltaPresenzeOr = 0;
}

// Reads the combos in the order of the kinds() table, so for Sums the first text is the lower end
// and the second the upper. currentText also returns typed text, which need not be in the list,
// and addCondition is given it as it is.
std::vector<std::string> sistemi::valueTexts(TipoCondizione kind) const {
  std::vector<std::string> texts;
  for (const char* name : controlsOf(kind).combos)
    texts.push_back(controls_->get<QComboBox>(name)->currentText().toStdString());
  return texts;
}

// Puts the same list, computed for the set size in force, into each combo of the kind and replaces
// what was typed there. Kinds without combos pass through with nothing to fill.
void sistemi::fillValueList(TipoCondizione kind) {
  const std::vector<std::string> items = systems::valueList(kind, DimensioneSviluppo);
  QStringList list;
  for (const std::string& v : items) list << q(v);
  const auto& combos = controlsOf(kind).combos;
  for (size_t i = 0; i < combos.size(); ++i) {
    auto* box = controls_->get<QComboBox>(combos[i]);
    box->clear();
    box->addItems(list);
    // The upper end of a Sums interval starts at the largest sum.
    const bool upper = kind == T::Sums && i == 1;
    // An empty list gets -1, no selection. With 20 values the upper Sums combo gets index 19 and
    // the others 0, so the proposed interval covers the whole range.
    box->setCurrentIndex(list.isEmpty() ? -1 : upper ? int(list.size()) - 1 : 0);
  }
}

// The lists are filled on every click, not once at loading, so they follow a set size changed
// since the tab was last shown. All frames are hidden before the chosen one appears, which leaves
// exactly one visible.
void sistemi::TabCond_Click() {
  const int t = TabCond->SelectedItem();
  if (t < 1 || t > kTabs) return;
  fillValueList(kindOfTab(t));
  for (int i = 1; i <= kTabs; ++i) FrCond[size_t(i)]->hide();
  FrCond[size_t(t)]->show();
}

// Runs after the box has already changed, so a tick that cannot stand is taken back. A kind counts
// as empty when Fixed has no picked number or when the grid of another kind holds its header
// alone.
void sistemi::On_Click(TipoCondizione kind) {
  QCheckBox* box = onBox(kind);
  if (box->checkState() != Qt::Checked) return;  // unticking is always accepted
  const bool none =
      kind == T::Fixed ? systems::fixedPicks(state_.conditions()) == 0 : grid(kind)->Rows() <= 1;
  if (!none) return;
  messages().show(kind == T::Fixed
                      ? "To activate conditioning you must enter at least a fixed number"
                      : "To activate conditioning you must enter at least a valid condition",
                  MsgIcon::Information, MsgButtons::Ok);
  // Comes after the message has been closed, and does not lead back here, since setChecked sends
  // no click.
  box->setChecked(false);
}

// A group row is as many times taller than the others as its line breaks double it.
void sistemi::fitGroupRow(FlexGrid* g, int row) const {
  // Column 0 holds the group's numbers, where the breaks are. Each break doubles the height of the
  // header row: one break gives 2 times that height, two give 4, three give 8.
  const int breaks = int(g->TextMatrix(row, 0).count(u'\r'));
  g->setRowHeight(row, breaks > 0 ? g->RowHeight(0) << breaks : 0);
}

// Stores the condition first and shows it only if that worked. The editing function checks the
// input and fills row with one text per grid column, so the grid displays what was accepted and
// not what was typed. A group comes from the picked labels, other kinds from the texts of their
// combos.
void sistemi::Add_Click(TipoCondizione kind) {
  if (!systems::hasGrid(kind)) return;
  systems::Condizioni& c = state_.conditions();
  std::vector<std::string> row;
  const systems::EditResult r =
      systems::isGroupKind(kind)
          ? systems::addGroup(c, kind, row)
          : systems::addCondition(c, kind, valueTexts(kind), DimensioneSviluppo, row);
  if (!r.ok) {
    // A refusal may come without a message; then nothing is shown, and tables and grid both stay
    // as they were.
    if (!r.message.empty()) messages().show(r.message, r.icon, MsgButtons::Ok);
    return;
  }
  FlexGrid* g = grid(kind);
  std::vector<QString> texts;
  for (const std::string& t : row) texts.push_back(q(t));
  // Appended at the end, which keeps the grid's order equal to that of the stored conditions;
  // Remove_Click depends on it. The index returned is used to fit the row's height and to select
  // it.
  const int added = g->addRow(texts);
  if (systems::isGroupKind(kind)) fitGroupRow(g, added);
  g->setCol(0);
  g->setRow(added);
  // A newly added condition switches its kind on, even if the user had unticked the box before.
  onBox(kind)->setChecked(true);
}

// Deletes the selected condition from the table and from the grid. The grid's row number goes
// straight to removeCondition, which works because row 0 is the header and conditions count from
// 1.
void sistemi::Remove_Click(TipoCondizione kind) {
  FlexGrid* g = grid(kind);
  if (!g) return;
  const int r = g->RowSel();
  // Turns away the header row and a selection past the end, so pressing the button on an empty
  // grid does nothing.
  if (r < 1 || r >= g->Rows()) return;
  systems::Condizioni& c = state_.conditions();
  systems::removeCondition(c, kind, r);
  // Moves the texts up one row at a time from the top, so each row is copied before it is
  // overwritten. Removing row 2 of 4 copies 3 into 2 and 4 into 3, and the last row, now a
  // duplicate, is then cut off.
  for (int i = r + 1; i < g->Rows(); ++i)
    for (int col = 0; col < g->Cols(); ++col) g->setTextMatrix(i - 1, col, g->TextMatrix(i, col));
  g->setRows(g->Rows() - 1);
  // Heights follow the texts that moved up.
  if (systems::isGroupKind(kind))
    for (int i = r; i < g->Rows(); ++i) fitGroupRow(g, i);
  // Without conditions the kind may not stay on, the same rule that On_Click applies to a tick by
  // the user.
  if (systems::conditionCount(c, kind) == 0) onBox(kind)->setChecked(false);
}

// Works only for numbers marked in the prognostic, as the others have a disabled label. pickFixed
// takes the set size and its name and may refuse; then the message is shown and the colour stays.
void sistemi::LabFisso_Click(int n) {
  if (n < 1 || n > NumeriTotali || !LabFisso[size_t(n)]->isEnabled()) return;
  systems::Condizioni& c = state_.conditions();
  const systems::EditResult r = systems::pickFixed(c, n, DimensioneSviluppo, NomeSviluppo);
  if (!r.ok) {
    messages().show(r.message, r.icon, MsgButtons::Ok);
    return;
  }
  // The click may have picked the number or dropped it, so the flag is read back to choose the
  // colour. The first pick ticks the On box, and dropping the last one unticks it.
  const bool picked = c.SceltaFissi[n] == 1;
  setPickerColour(LabFisso[size_t(n)], picked ? kPicked : kNotPicked);
  if (picked)
    onBox(T::Fixed)->setChecked(true);
  else if (systems::fixedPicks(c) == 0)
    onBox(T::Fixed)->setChecked(false);
}

// Takes back all fixed numbers at once, in the labels, in the stored picks and in the On box. The
// marks of the prognostic remain, so the pickers stay enabled.
void sistemi::Command6_Click() {
  for (int n = 1; n <= NumeriTotali; ++n) setPickerColour(LabFisso[size_t(n)], kNotPicked);
  systems::resetFixed(state_.conditions());
  onBox(T::Fixed)->setChecked(false);
}

// Picks or drops a number for the group being put together; it becomes a condition only when
// Add_Click stores it. A refusal is silent here, unlike in Presence_Click, and leaves the label as
// it was.
void sistemi::GroupNumber_Click(TipoCondizione kind, int n) {
  if (n < 1 || n > NumeriTotali) return;
  QLabel* l = (kind == T::OrGroups ? NOr : NAnd)[size_t(n)];
  if (!l->isEnabled()) return;
  systems::Condizioni& c = state_.conditions();
  if (!systems::pickGroupNumber(c, kind, n).ok) return;
  const int16_t* flags = kind == T::OrGroups ? c.SceltaOr : c.SceltaAnd;
  setPickerColour(l, flags[n] == 1 ? kPicked : kNotPicked);
}

// Presences are checked against the set size, so the size and its name go along for a possible
// message. The test on p protects the label array and the flags, which are read at that index
// after a successful pick.
void sistemi::Presence_Click(TipoCondizione kind, int p) {
  if (p < 0 || p > 6) return;
  systems::Condizioni& c = state_.conditions();
  const systems::EditResult r = systems::pickPresence(c, kind, p, DimensioneSviluppo, NomeSviluppo);
  if (!r.ok) {
    if (!r.message.empty()) messages().show(r.message, r.icon, MsgButtons::Ok);
    return;
  }
  // Kinds other than OrGroups are taken as AND, in the choice of the flags and of the labels
  // alike.
  const int16_t* flags = kind == T::OrGroups ? c.SceltaPresenzeOr : c.SceltaPresenzeAnd;
  setPickerColour((kind == T::OrGroups ? QOr : QAnd)[size_t(p)],
                  flags[p] == 1 ? kPresencePicked : kPresenceFree);
}

// Empties the pickers of one kind, numbers and presences, without touching the other kind or the
// groups already in the grid. Labels stay enabled or disabled, as that depends on the prognostic
// alone.
void sistemi::GroupReset_Click(TipoCondizione kind) {
  const bool orGroup = kind == T::OrGroups;
  for (int n = 1; n <= NumeriTotali; ++n)
    setPickerColour((orGroup ? NOr : NAnd)[size_t(n)], kNotPicked);
  for (int p = 0; p <= 6; ++p) setPickerColour((orGroup ? QOr : QAnd)[size_t(p)], kPresenceFree);
  systems::resetGroupPickers(state_.conditions(), kind);
}

// Takes a snapshot of all boxes, tab t at index t - 1, which is the value of its TipoCondizione.
systems::OnBoxes sistemi::onBoxes() const {
  systems::OnBoxes on{};
  for (int t = 1; t <= kTabs; ++t) on[size_t(t - 1)] = boxState(onBox(kindOfTab(t)));
  return on;
}

// Collects the request from the window and runs the build. The conditions are not copied into it:
// SviluppaSistema gets state_ itself and finds them there.
void sistemi::Command17_Click() {
  // A message box shown by the build runs the event loop: a second Compute must wait.
  if (computing_) return;
  computing_ = true;
  // Emptied before the build, so counts of an earlier system are not left standing if this one
  // fails; they are filled again only when SviluppaSistema returns.
  LabTotali->clear();
  LabCondizionate->clear();
  LabRidotte->clear();
  systems::ConditionedRequest request;
  request.k = DimensioneSviluppo;
  request.NomeSviluppo = NomeSviluppo;
  request.TipoSviluppo = TipoSviluppo->currentIndex();
  request.Relazione = Relazione->currentIndex();
  request.On = onBoxes();
  // The lambda captures by reference, which requires runGuarded to call it before returning, while
  // request is still alive.
  runGuarded("The system could not be built.", [&] {
    const systems::ConditionedResult r =
        systems::SviluppaSistema(request, state_, messages(), progress());
    LabTotali->setText(q(r.LabTotali));
    LabCondizionate->setText(q(r.LabCondizionate));
    LabRidotte->setText(q(r.LabRidotte));
  });
  // Lowered once runGuarded has returned, on success and after a failure it has handled; while it
  // is up, neither a second Compute nor Close goes through.
  computing_ = false;
}

// A click on Close can arrive while a message of the build is open. It is ignored then, as the
// form must not go while Command17_Click is still working on its members.
void sistemi::Command18_Click() {
  if (!computing_) closeForm();
}

// Sees the key presses of the line edits inside the value combos, where the constructor installed
// it. On the Sums tab, Enter goes from Lim1 to Lim2 and from there to Command20, which gets the
// focus but is not pressed.
bool sistemi::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      // Enter in a value combo goes on to the next one of its tab, from the last to "Add".
      for (int t = 2; t <= 12; ++t) {
        const KindControls& k = controlsOf(kindOfTab(t));
        for (size_t i = 0; i < k.combos.size(); ++i) {
          auto* box = controls_->get<QComboBox>(k.combos[i]);
          // The watched object is the combo's inner line edit, not the combo, so the search
          // compares line edits.
          if (box->lineEdit() != watched) continue;
          QWidget* next = i + 1 < k.combos.size()
                              ? static_cast<QWidget*>(controls_->get<QComboBox>(k.combos[i + 1]))
                              : controls_->get<QPushButton>(k.add);
          next->setFocus(Qt::OtherFocusReason);
          // Consumes the key, so the line edit and its combo do not act on Enter as well.
          // Everything else goes on to the base class.
          return true;
        }
      }
    }
  }
  return ChildForm::eventFilter(watched, event);
}

}  // namespace kp
