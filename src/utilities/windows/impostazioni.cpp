/*
 * Moves the settings between the shared object in memory, eleven text boxes and the settings file.
 * The constructor builds the boxes and keeps pointers to them, Form_Load fills them from memory,
 * and Salva_Click takes the texts back through checkSettings, writes the file and then replaces
 * the object in memory. A failed check or a failed write ends Salva_Click early, with memory
 * unchanged and the window still open. In this namespace the plain name Impostazioni means the
 * window, so the settings structure is written ::kp::Impostazioni.
 */
#include "utilities/windows/impostazioni.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/settings.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "utilities/settings_form.h"

namespace kp::utilities {

namespace {

constexpr uint32_t kDarkRed = 0x000000C0;
constexpr int kSelectOnFocus = 10;

}  // namespace

// Positions inside a frame count from the frame's own corner: quota0 at 285 lies in FrameOdds,
// which itself starts at 930. The rows are 345 apart, so the fifth box starts at 285 + 4 * 345 =
// 1665 and ends at 1980, within the frame's height of 2145.
Impostazioni::Impostazioni(std::string settingsPath)
    : ChildForm("Impostazioni", "Settings", 5745, 4155), settingsPath_(std::move(settingsPath)) {
  using K = ControlKind;
  const int s = kSelectOnFocus;
  // The span on top; the odds and the minimum stakes side by side, one row per kind of bet.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Label1_0", K::Label,
       "Span of drawings to referer the frequencies computation to (0 = whole archive)", 120, 45,
       4215, 720},
      {"Limite", K::Edit, "", 4440, 240, 1005, 330, nullptr, s},
      {"FrameOdds", K::Frame, "Odds", 120, 930, 2610, 2145},
      {"LabelOdds0", K::Label, "Singles:", 120, 315, 1095, 255, "FrameOdds"},
      {"quota0", K::Edit, "", 1260, 285, 1215, 315, "FrameOdds", s},
      {"LabelOdds1", K::Label, "Doubles:", 120, 660, 1095, 255, "FrameOdds"},
      {"quota1", K::Edit, "", 1260, 630, 1215, 315, "FrameOdds", s},
      {"LabelOdds2", K::Label, "Trebles:", 120, 1005, 1095, 255, "FrameOdds"},
      {"quota2", K::Edit, "", 1260, 975, 1215, 315, "FrameOdds", s},
      {"LabelOdds3", K::Label, "4-folds:", 120, 1350, 1095, 255, "FrameOdds"},
      {"quota3", K::Edit, "", 1260, 1320, 1215, 315, "FrameOdds", s},
      {"LabelOdds4", K::Label, "5-folds:", 120, 1695, 1095, 255, "FrameOdds"},
      {"quota4", K::Edit, "", 1260, 1665, 1215, 315, "FrameOdds", s},
      {"FrameStakes", K::Frame, "Minimum stakes", 2835, 930, 2610, 2145},
      {"LabelStakes0", K::Label, "Singles:", 120, 315, 1095, 255, "FrameStakes"},
      {"puntata0", K::Edit, "", 1260, 285, 1215, 315, "FrameStakes", s},
      {"LabelStakes1", K::Label, "Doubles:", 120, 660, 1095, 255, "FrameStakes"},
      {"puntata1", K::Edit, "", 1260, 630, 1215, 315, "FrameStakes", s},
      {"LabelStakes2", K::Label, "Trebles:", 120, 1005, 1095, 255, "FrameStakes"},
      {"puntata2", K::Edit, "", 1260, 975, 1215, 315, "FrameStakes", s},
      {"LabelStakes3", K::Label, "4-folds:", 120, 1350, 1095, 255, "FrameStakes"},
      {"puntata3", K::Edit, "", 1260, 1320, 1215, 315, "FrameStakes", s},
      {"LabelStakes4", K::Label, "5-folds:", 120, 1695, 1095, 255, "FrameStakes"},
      {"puntata4", K::Edit, "", 1260, 1665, 1215, 315, "FrameStakes", s},
      {"Salva", K::Button, "Ok", 1560, 3195, 1215, 375},
      {"Command1", K::Button, "Cancel", 2970, 3195, 1215, 375},
  });
  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  auto* label = c.get<QLabel>("Label1_0");
  // A QLabel keeps its text on one line unless told to wrap, and this sentence needs the several
  // lines its height allows.
  label->setWordWrap(true);
  // The dark red line under the span's label.
  auto* line = new QFrame(this);
  line->setObjectName("LineSpan");
  // Falls in the gap between the label, which ends at 45 + 720 = 765, and the frames, which start
  // at 930.
  place(line, 120, 810, 5325, 30);
  // The frame has no border style, so its filled background is the line itself; without this the
  // colour set below would not be painted.
  line->setAutoFillBackground(true);
  QPalette p = line->palette();
  p.setColor(QPalette::Window, vbColor(kDarkRed));
  line->setPalette(p);

  Limite = c.get<FocusSelectEdit>("Limite");
  // The names are built from the index and must match the table above: i = 3 finds quota3 and
  // puntata3, the 4-folds. Both arrays hold five pointers, so KindsOfBet may not exceed five.
  for (int i = 0; i < KindsOfBet; ++i) {
    quota[i] = c.get<FocusSelectEdit>(("quota" + std::to_string(i)).c_str());
    puntata[i] = c.get<FocusSelectEdit>(("puntata" + std::to_string(i)).c_str());
  }
  Salva = c.get<QPushButton>("Salva");
  for (FocusSelectEdit* box : {Limite, quota[0], quota[1], quota[2], quota[3], quota[4], puntata[0],
                               puntata[1], puntata[2], puntata[3], puntata[4]}) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box is captured by value, as the loop variable is gone when the signal comes; enterFrom
    // needs it to find the next stop.
    connect(box, &QLineEdit::returnPressed, this, [this, box] { enterFrom(box); });
  }
  connect(Salva, &QPushButton::clicked, this, [this] { Salva_Click(); });
  connect(c.get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
}

// Defined here because the header only declares FormControls, and the unique_ptr needs the whole
// type to delete it.
Impostazioni::~Impostazioni() = default;

// Shows the settings held in memory without reading the file again; settingsTexts turns the
// numbers into the texts that checkSettings later reads back.
void Impostazioni::Form_Load() {
  const ::kp::Impostazioni& now = impostazioni();
  const SettingsTexts t = settingsTexts(now.LimiteFrequenza, now.Quote, now.PuntateMinime);
  Limite->setText(QString::fromStdString(t.limite));
  for (int i = 0; i < KindsOfBet; ++i) {
    quota[i]->setText(QString::fromStdString(t.quota[i]));
    puntata[i]->setText(QString::fromStdString(t.puntata[i]));
  }
}

// Enter: the span, the odds top to bottom, the stakes top to bottom, then the "Ok" button.
void Impostazioni::enterFrom(QWidget* box) {
  QWidget* order[] = {Limite,     quota[0],   quota[1],   quota[2],   quota[3],   quota[4],
                      puntata[0], puntata[1], puntata[2], puntata[3], puntata[4], Salva};
  // Stops one short of the end so that order[i + 1] exists: of the 12 entries, i covers 0 to 10.
  // Enter in quota[4], entry 5, leads to puntata[0], entry 6. A widget not in the list leaves the
  // focus where it is.
  for (size_t i = 0; i + 1 < std::size(order); ++i)
    if (order[i] == box) {
      order[i + 1]->setFocus(Qt::OtherFocusReason);
      return;
    }
}

void Impostazioni::Salva_Click() {
  SettingsTexts t;
  t.limite = Limite->text().toStdString();
  for (int i = 0; i < KindsOfBet; ++i) {
    t.quota[i] = quota[i]->text().toStdString();
    t.puntata[i] = puntata[i]->text().toStdString();
  }
  // All the texts are checked together before anything is written, so one bad box keeps the whole
  // set from being saved.
  const Checked<SettingsValues> checked = checkSettings(t);
  if (!checked.ok()) {
    messages().show(checked.notice().text, checked.notice().icon, MsgButtons::Ok);
    return;
  }
  const SettingsValues& v = checked.value();
  ::kp::Impostazioni s;
  // The file and the memory take their span from two separate fields of the checked values; s
  // carries the file's one until the write is done.
  s.LimiteFrequenza = v.spanToWrite;
  for (int i = 0; i < KindsOfBet; ++i) {
    s.Quote[i] = v.Quote[i];
    s.PuntateMinime[i] = v.PuntateMinime[i];
  }
  // The settings in memory change only once the file holds them.
  const bool saved = runGuarded("The settings could not be saved.",
                                [&] { ScriviImpostazioni(s, settingsPath_); });
  // After a failed write the typed texts are still in the boxes, ready for another "Ok".
  if (!saved) return;
  s.LimiteFrequenza = v.LimiteFrequenza;
  // Replaces the whole structure, so a field added to it must also be filled in s above, or the
  // value in memory is lost here. The calculators read these settings at each "Compute" and so use
  // the new odds from their next one.
  impostazioni() = s;
  closeForm();
}

// The typed texts have not left the boxes, so closing is enough to drop them.
void Impostazioni::Command1_Click() { closeForm(); }

}  // namespace kp::utilities
