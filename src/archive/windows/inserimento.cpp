/*
 * Takes a date and six numbers and stores them either as a new drawing or in place of an existing
 * one. The request given to the constructor decides which: Form_Load fills the boxes from it in
 * edit mode, and Command1_Click looks at the same mode again when saving. Enter leads from the
 * date through the six boxes to Save, so a drawing can be typed without the mouse. Nothing reaches
 * the store until checkEntry has accepted the texts.
 */
#include "archive/windows/inserimento.h"

#include <QLabel>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/drawings.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"

namespace kp {

Inserimento::Inserimento(Drawings& drawings, const EntryRequest& request)
    : ChildForm("Inserimento", "Enter a drawing", 3675, 2145), drawings_(drawings), request_(request) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Label10", K::Label, "Date:", 120, 150, 720, 285},
      {"DataEs", K::Edit, "", 840, 105, 1560, 330, nullptr, 10},
      {"Label11", K::Label, "1°", 120, 510, 495, 255},
      {"Label12", K::Label, "2°", 690, 510, 495, 255},
      {"Label13", K::Label, "3°", 1260, 510, 495, 255},
      {"Label14", K::Label, "4°", 1830, 510, 495, 255},
      {"Label15", K::Label, "5°", 2400, 510, 495, 255},
      {"Label16", K::Label, "6°", 2970, 510, 495, 255},
      {"ES0", K::Edit, "", 120, 765, 495, 330, nullptr, 2},
      {"ES1", K::Edit, "", 690, 765, 495, 330, nullptr, 2},
      {"ES2", K::Edit, "", 1260, 765, 495, 330, nullptr, 2},
      {"ES3", K::Edit, "", 1830, 765, 495, 330, nullptr, 2},
      {"ES4", K::Edit, "", 2400, 765, 495, 330, nullptr, 2},
      {"ES5", K::Edit, "", 2970, 765, 495, 330, nullptr, 2},
      {"Command1", K::Button, "Save", 480, 1245, 1200, 375},
      {"Command2", K::Button, "Cancel", 1890, 1245, 1200, 375},
  });
  const FormControls& c = *controls_;
  DataEs = c.get<FocusSelectEdit>("DataEs");
  for (int i = 0; i < 6; ++i) {
    // Builds the names Label11 to Label16 for i = 0 to 5; Label10, the caption of the date, keeps
    // its alignment.
    c.get<QLabel>(("Label1" + std::to_string(i + 1)).c_str())->setAlignment(Qt::AlignCenter);
    ES[i] = c.get<FocusSelectEdit>(("ES" + std::to_string(i)).c_str());
    ES[i]->setMaxLength(2);
    ES[i]->setAlignment(Qt::AlignCenter);
  }
  Command1 = c.get<QPushButton>("Command1");
  auto* Command2 = c.get<QPushButton>("Command2");
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(true);

  connect(DataEs, &QLineEdit::returnPressed, this, [this] { DataEs_Enter(); });
  // The index is captured by value, so each box reports its own position long after this loop has
  // ended.
  for (int i = 0; i < 6; ++i)
    connect(ES[i], &QLineEdit::returnPressed, this, [this, i] { ES_Enter(i); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

Inserimento::~Inserimento() = default;

void Inserimento::Form_Load() {
  // For a new drawing the boxes stay empty and the title stays "Enter a drawing".
  if (request_.ModoInserimento != ModoModifica) return;
  setWindowTitle("Edit drawing");
  DataEs->setText(request_.dateText);
  for (int i = 0; i < 6; ++i) ES[i]->setText(request_.numberTexts[i]);
}

void Inserimento::DataEs_Enter() { ES[0]->setFocus(Qt::OtherFocusReason); }

void Inserimento::ES_Enter(int i) {
  // Boxes 0 to 4 pass the focus to the next one; box 5 passes it to Save, where one more Enter
  // presses the button.
  if (i < 5)
    ES[i + 1]->setFocus(Qt::OtherFocusReason);
  else
    Command1->setFocus(Qt::OtherFocusReason);
}

void Inserimento::Command1_Click() {
  std::array<QString, 6> texts;
  for (int i = 0; i < 6; ++i) texts[i] = ES[i]->text();
  const EntryCheck check = checkEntry(DataEs->text(), texts);
  if (!check.ok) {
    messages().show(check.message, MsgIcon::Exclamation, MsgButtons::Ok);
    // A focus of 0 means the date box and 1 to 6 a number box, so 3 leads to ES[2]; a negative
    // value moves nothing.
    if (check.focus == 0) DataEs->setFocus(Qt::OtherFocusReason);
    if (check.focus >= 1) ES[check.focus - 1]->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The delete of the old drawing and the insert of the new one stand or fall together.
  const bool saved = runGuarded("The drawing could not be saved.", [&] {
    // The old drawing is named by the date the request carried, not by the one now in the box, so
    // an edit can change the date too.
    if (request_.ModoInserimento == ModoModifica)
      drawings_.replace(request_.DataOriginale, check.drawing);
    else
      drawings_.insert(check.drawing);
  });
  // A failed save leaves the window open with the typed texts still in it.
  if (saved) closeForm();
}

void Inserimento::Command2_Click() { closeForm(); }

}  // namespace kp
