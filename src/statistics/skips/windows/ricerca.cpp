/*
 * Lets the user enter up to 15 numbers and a kind of bet, and shows the date, the drawn numbers
 * and the skip of the drawing found. The constructor builds the controls and wires them; Form_Load
 * then selects the first kind. Compute passes the raw texts to skips::analizzaRitardo, which
 * checks them and searches, so the form itself only shows the result or moves the focus to the
 * faulty input. Enter leads through the boxes to the list of bets and on to Compute.
 */
#include "statistics/skips/windows/ricerca.h"

#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/drawings.h"
#include "platform/data/locale.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/units.h"
#include "platform/widgets/inputs.h"
#include "statistics/skips/skips_analysis.h"
#include "statistics/skips/windows/form_helpers.h"

namespace kp {

namespace {
// The red part is the low byte: C0 there, with green and blue at 0, gives the dark red.
constexpr uint32_t kDarkRed = 0x000000C0;
}  // namespace

Ricerca::Ricerca(Drawings& drawings, QWidget* parent)
    : ChildForm("Ricerca", "Skips analysis", 7575, 3585, parent), drawings_(drawings) {
  useDesignAsClientArea(7575, 3585);
  using K = ControlKind;
  // The number boxes stand 480 twips apart, from 120 for N0 to 120 + 14 * 480 = 6840 for N14. The
  // loop below finds them by these names, so a renamed or added box must be matched there, in
  // skips::kCaselleRicerca and in the size of the array N.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Frame1", K::Frame, "Input", 120, 120, 7335, 1455},
      {"N0", K::Edit, "", 120, 360, 375, 360, "Frame1", 2},
      {"N1", K::Edit, "", 600, 360, 375, 360, "Frame1", 2},
      {"N2", K::Edit, "", 1080, 360, 375, 360, "Frame1", 2},
      {"N3", K::Edit, "", 1560, 360, 375, 360, "Frame1", 2},
      {"N4", K::Edit, "", 2040, 360, 375, 360, "Frame1", 2},
      {"N5", K::Edit, "", 2520, 360, 375, 360, "Frame1", 2},
      {"N6", K::Edit, "", 3000, 360, 375, 360, "Frame1", 2},
      {"N7", K::Edit, "", 3480, 360, 375, 360, "Frame1", 2},
      {"N8", K::Edit, "", 3960, 360, 375, 360, "Frame1", 2},
      {"N9", K::Edit, "", 4440, 360, 375, 360, "Frame1", 2},
      {"N10", K::Edit, "", 4920, 360, 375, 360, "Frame1", 2},
      {"N11", K::Edit, "", 5400, 360, 375, 360, "Frame1", 2},
      {"N12", K::Edit, "", 5880, 360, 375, 360, "Frame1", 2},
      {"N13", K::Edit, "", 6360, 360, 375, 360, "Frame1", 2},
      {"N14", K::Edit, "", 6840, 360, 375, 360, "Frame1", 2},
      {"Label1", K::Caption, "Combination bet:", 120, 960, 1695, 255, "Frame1"},
      {"Sorti", K::Combo, "", 1920, 920, 1455, 360, "Frame1"},
      {"Command1", K::Button, "Compute", 4920, 960, 1095, 375, "Frame1"},
      {"Command3", K::Button, "Reset", 6120, 960, 1095, 375, "Frame1"},
      {"Frame2", K::Frame, "Output", 120, 1800, 7335, 1215},
      {"Label2", K::Caption, "Date", 840, 360, 1215, 255, "Frame2"},
      {"Label3", K::Caption, "Drawn numbers", 3120, 360, 1815, 255, "Frame2"},
      {"Label4", K::Caption, "Skips", 6240, 360, 735, 255, "Frame2"},
      {"DataLab", K::Label, "", 120, 720, 1935, 375, "Frame2"},
      {"Estratti", K::Label, "", 2160, 720, 3255, 375, "Frame2"},
      {"RitardoLab", K::Label, "", 6000, 720, 855, 375, "Frame2"},
      {"Command2", K::Button, "Close", 3240, 3120, 1095, 375},
  });
  const FormControls& c = *controls_;
  for (int i = 0; i < skips::kCaselleRicerca; ++i) {
    N[i] = c.get<FocusSelectEdit>(("N" + std::to_string(i)).c_str());
    // Two characters are enough for the highest number, 42.
    N[i]->setMaxLength(2);
    N[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
    setTextColour(c.widget(name), kDarkRed);
  Sorti = c.get<QComboBox>("Sorti");
  // The list takes typed text too. NoInsert keeps Enter from adding that text to the items, and
  // without a completer Qt does not finish it into one, so Command1_Click sees exactly what was
  // typed.
  Sorti->setEditable(true);
  Sorti->setInsertPolicy(QComboBox::NoInsert);
  Sorti->setCompleter(nullptr);
  // The order of the items matters: Command1_Click passes an item's index to the analysis as the
  // kind of bet.
  for (const char* kind : skips::kVociSorti) Sorti->addItem(kind);
  DataLab = c.get<QLabel>("DataLab");
  Estratti = c.get<QLabel>("Estratti");
  RitardoLab = c.get<QLabel>("RitardoLab");
  for (QLabel* l : {DataLab, Estratti, RitardoLab}) {
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSizeF(12);
    f.setBold(true);
    l->setFont(f);
  }
  Command1 = c.get<QPushButton>("Command1");
  auto* Command3 = c.get<QPushButton>("Command3");
  auto* Command2 = c.get<QPushButton>("Command2");
  // Enter on a focused button presses it, as the last Enter of the inputs leads the user there.
  for (QPushButton* b : {Command1, Command3, Command2}) b->setAutoDefault(true);

  // `i` is captured by value, so each box keeps its own index after the loop has ended.
  for (int i = 0; i < skips::kCaselleRicerca; ++i)
    connect(N[i], &QLineEdit::returnPressed, this, [this, i] { N_Enter(i); });
  onEnter(Sorti, [this] { Command1->setFocus(Qt::OtherFocusReason); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

Ricerca::~Ricerca() = default;

void Ricerca::Form_Load() {
  Sorti->setCurrentIndex(0);
  Sorti->setEditText(Sorti->itemText(0));
}

// Enter in N13 moves to N14; in N14 the test 14 + 1 < 15 fails and the focus goes to the list of
// bets, whose own Enter leads to Compute.
void Ricerca::N_Enter(int i) {
  if (i + 1 < skips::kCaselleRicerca)
    N[i + 1]->setFocus(Qt::OtherFocusReason);
  else
    Sorti->setFocus(Qt::OtherFocusReason);
}

// Empty boxes are passed on as empty strings, so a position in `boxes` is also the index in N that
// result.focusBox refers to. A typed kind that matches no item gives -1 from findText, and the
// analysis gets that value as it is.
void Ricerca::Command1_Click() {
  std::vector<std::string> boxes;
  for (FocusSelectEdit* box : N) boxes.push_back(box->text().toStdString());
  // A typed kind counts only when it is one of the list's items.
  const int kind = Sorti->findText(Sorti->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // result.drawing is a position in `numbers` but is used below to index `archive`; both must
  // therefore come from this one reading and keep the same order.
  const std::vector<Drawing> archive = drawings_.all();
  const std::vector<NumeriEstrazione> numbers = numbersOf(archive);

  const skips::SkipsAnalysis result = skips::analizzaRitardo(boxes, kind, numbers);
  // The message comes first and the focus moves after it is closed. Returning here leaves the
  // three output labels with the previous result; a negative focusBox means that no box is to be
  // focused.
  if (!result.analysed) {
    messages().show(result.message, MsgIcon::Exclamation, MsgButtons::Ok);
    if (result.focusBox >= 0) N[result.focusBox]->setFocus(Qt::OtherFocusReason);
    if (result.focusSorti) Sorti->setFocus(Qt::OtherFocusReason);
    return;
  }
  // With a drawing found, its date is formatted here from the archive; otherwise the label takes
  // the text that the analysis supplies in its place.
  DataLab->setText(result.drawing ? shortDate(archive[*result.drawing].date)
                                  : QString::fromStdString(result.DataLab));
  Estratti->setText(QString::fromStdString(result.Estratti));
  RitardoLab->setText(QString::fromStdString(result.RitardoLab));
}

void Ricerca::Command3_Click() {
  for (FocusSelectEdit* box : N) box->clear();
  Sorti->setCurrentIndex(0);
  Sorti->setEditText(Sorti->itemText(0));  // also over a text typed into it
  DataLab->clear();
  Estratti->clear();
  RitardoLab->clear();
}

void Ricerca::Command2_Click() { closeForm(); }

}  // namespace kp
