/*
 * Lets the user pick numbers on a board, choose a set size and a guarantee, and build an
 * orthogonal system from them. Clicks go through mark, which changes a number's flag and its
 * colour together, and the combo handlers keep DimensioneSviluppo in line with the chosen set.
 * Command17_Click gathers flags, size and guarantee in a request, passes it with the shared state
 * to SviluppaOrtogonale and shows the two column counts it returns. The computing_ flag blocks a
 * second build and the Close button while one is running.
 */
#include "systems/windows/ortogonali.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/number_picker.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "systems/ortogonale.h"
#include "systems/system_state.h"

namespace kp {

namespace {

// The colour bytes run blue, green, red from high to low: 0x80FFFF is blue 80, green FF, red FF,
// and 0x8080FF is blue 80, green 80, red FF.
constexpr uint32_t kUnmarked = 0x0080FFFF;  // light yellow
constexpr uint32_t kMarked = 0x008080FF;    // salmon
constexpr uint32_t kCaptionRed = 0x000000C0;
constexpr uint32_t kValueBlue = 0x00C00000;

}  // namespace

ortogonali::ortogonali(systems::SystemState& state)
    : ChildForm("ortogonali", "Orthogonal system", 8145, 3090), state_(state) {
  useDesignAsClientArea(8145, 3090);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(
      this,
      std::initializer_list<ControlSpec>{
          {"FramePrognostic", K::Frame, "Prognostic", 120, 120, 3495, 2895},
          {"Command1", K::Button, "Select All", 240, 2520, 1455, 255, "FramePrognostic"},
          {"Command2", K::Button, "Deselect All", 1800, 2520, 1455, 255, "FramePrognostic"},

          {"FrameDevelopment", K::Frame, "Development", 3720, 120, 4335, 1815},
          {"LabelDevelop", K::Caption, "Develop in:", 120, 400, 1275, 255, "FrameDevelopment"},
          {"FormSviluppo", K::Combo, "", 1440, 360, 2775, 315, "FrameDevelopment"},
          {"LabelGuarantee", K::Caption, "Guarantee:", 120, 800, 1275, 255, "FrameDevelopment"},
          {"TipoSviluppo", K::Combo, "", 1440, 760, 2775, 315, "FrameDevelopment"},
          {"Command17", K::Button, "Compute", 1320, 1320, 1695, 375, "FrameDevelopment"},

          {"FrameSummary", K::Frame, "Columns summary", 3720, 2160, 3375, 735},
          {"LabelInitial", K::Caption, "Initial:", 120, 360, 855, 255, "FrameSummary"},
          {"LabIniziali", K::Label, "", 1000, 360, 900, 255, "FrameSummary"},
          {"LabelFinal", K::Caption, "Final:", 1980, 360, 615, 255, "FrameSummary"},
          {"LabFinali", K::Label, "", 2620, 360, 700, 255, "FrameSummary"},

          {"Command18", K::Button, "Close", 7200, 2280, 855, 615},
      });
  const FormControls& c = *controls_;
  FormSviluppo = c.get<QComboBox>("FormSviluppo");
  TipoSviluppo = c.get<QComboBox>("TipoSviluppo");
  // Entry order matters: the index plus 3 is the set size, from 0 for three to 3 for six.
  FormSviluppo->addItems({"Set of three", "Set of four", "Set of five", "Set of six"});
  TipoSviluppo->addItems({"Double with 2 drawn", "Treble with 3 drawn", "4-fold with 4 drawn"});
  LabIniziali = c.get<QLabel>("LabIniziali");
  LabFinali = c.get<QLabel>("LabFinali");
  for (const char* name : {"LabelDevelop", "LabelGuarantee", "LabelInitial", "LabelFinal"})
    setTextColour(c.get<QLabel>(name), kCaptionRed);

  QWidget* frame = c.widget("FramePrognostic");
  for (int n = 1; n <= NumeriTotali; ++n) {
    auto* l = new NumberPicker(n, frame);
    l->setObjectName(QString("Prev%1").arg(n));
    connect(l, &NumberPicker::clicked, this, [this](int v) { Prev_Click(v); });
    l->setFrameShape(QFrame::Box);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    setTextColour(l, kValueBlue);
    setBackColour(l, vbColor(kUnmarked));
    // Seven numbers to a row. Number 9 gets col 1 and row 1, so it is placed at 600, 720 inside
    // the frame.
    const int col = (n - 1) % 7, row = (n - 1) / 7;
    place(l, 120 + 480 * col, 360 + 360 * row, 375, 255);
    // Stored under the number itself, so index 0 is not filled.
    Prev[size_t(n)] = l;
  }

  // The inner lambda copies `this` and the handler, because it runs long after this constructor
  // and its locals are gone.
  auto onClick = [&](const char* name, void (ortogonali::*handler)()) {
    connect(c.get<QPushButton>(name), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  onClick("Command1", &ortogonali::Command1_Click);
  onClick("Command2", &ortogonali::Command2_Click);
  onClick("Command17", &ortogonali::Command17_Click);
  onClick("Command18", &ortogonali::Command18_Click);
  // activated fires on a user's choice, not on setCurrentIndex, so Form_Load has to set the size
  // itself.
  connect(FormSviluppo, &QComboBox::activated, this, [this] { FormSviluppo_Click(); });
}

ortogonali::~ortogonali() = default;

void ortogonali::Form_Load() {
  // Clears the flags only; the labels received the unmarked colour in the constructor.
  NumeriSceltiOrtogonali.fill(0);
  FormSviluppo->setCurrentIndex(0);
  TipoSviluppo->setCurrentIndex(0);
  // Matches index 0 of the combo set above.
  DimensioneSviluppo = 3;
}

// Takes the size from the combo again, so that the two agree whenever the window becomes active.
void ortogonali::Form_Activate() { DimensioneSviluppo = FormSviluppo->currentIndex() + 3; }

void ortogonali::FormSviluppo_Click() { DimensioneSviluppo = FormSviluppo->currentIndex() + 3; }

// Flag and colour are changed together here; writing the flag alone would leave the board showing
// the wrong picks. n must be 1..NumeriTotali, since it indexes both arrays directly.
void ortogonali::mark(int n, bool marked) {
  NumeriSceltiOrtogonali[size_t(n)] = marked ? 1 : 0;
  setTextColour(Prev[size_t(n)], kValueBlue);
  setBackColour(Prev[size_t(n)], vbColor(marked ? kMarked : kUnmarked));
}

void ortogonali::Prev_Click(int n) {
  // The range check guards the array accesses, and the comparison with 0 makes the click a toggle.
  if (n >= 1 && n <= NumeriTotali) mark(n, NumeriSceltiOrtogonali[size_t(n)] == 0);
}

void ortogonali::Command1_Click() {
  for (int n = 1; n <= NumeriTotali; ++n) mark(n, true);
}

void ortogonali::Command2_Click() {
  for (int n = 1; n <= NumeriTotali; ++n) mark(n, false);
}

void ortogonali::Command17_Click() {
  // A message box shown by the build runs the event loop: a second Compute must wait.
  if (computing_) return;
  computing_ = true;
  // Emptied before the build, so the counts of an earlier system are not left standing if this one
  // fails.
  LabIniziali->clear();
  LabFinali->clear();
  systems::OrthogonalRequest request;
  request.NumeriSceltiOrtogonali = NumeriSceltiOrtogonali;
  request.k = DimensioneSviluppo;
  // Passed as the combo's index, unlike k, which is the real set size.
  request.TipoSviluppo = TipoSviluppo->currentIndex();
  runGuarded("The system could not be built.", [&] {
    const systems::OrthogonalResult r =
        systems::SviluppaOrtogonale(request, state_, messages(), progress());
    LabIniziali->setText(QString::fromStdString(r.LabIniziali));
    LabFinali->setText(QString::fromStdString(r.LabFinali));
  });
  // Cleared only after runGuarded returns, so both Compute and Close stay blocked until then.
  computing_ = false;
}

void ortogonali::Command18_Click() {
  // Closing in the middle of a build is ignored, because the build still writes to this window's
  // labels when it ends.
  if (!computing_) closeForm();
}

}  // namespace kp
