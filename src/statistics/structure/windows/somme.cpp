/*
 * Shows how sums fall into intervals of a width the user can change. Choosing a set size runs
 * compute, which walks the archive, keeps the result in tabelle_ and shows it at the default width
 * for that size. Compute or Enter in `Inter` only regroups the kept tables at the typed width, so
 * compute must have filled them first.
 */
#include "statistics/structure/windows/somme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"
#include "platform/widgets/inputs.h"

namespace kp {

somme::somme(Drawings& drawings) : SetSizeForm(drawings, windows::somme, "Sums", 5550, 4380) {
  using K = ControlKind;
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Griglia", K::Grid, "", 120, 240, 3975, 2655},
                  {"Command1", K::WrapButton, "Sort by Sum", 4320, 120, 1095, 615},
                  {"Command2", K::WrapButton, "Sort by Skips", 4320, 840, 1095, 615},
                  {"Command3", K::WrapButton, "Sort by Hits", 4320, 1560, 1095, 615},
                  {"Command4", K::WrapButton, "Close", 4320, 2280, 1095, 615},
                  {"Frame1", K::Frame, "Parameters", 120, 3000, 5295, 1335},
                  {"Label10", K::Label, "Set:", 120, 360, 975, 255, "Frame1"},
                  {"Gruppo", K::Combo, "", 1200, 300, 1695, 360, "Frame1"},
                  {"Label12", K::Label, "Interval (1 - 237):", 120, 840, 2055, 255, "Frame1"},
                  {"Inter", K::Edit, "20", 2160, 795, 735, 360, "Frame1", 4},
                  {"Command5", K::Button, "Compute", 3120, 760, 1095, 375, "Frame1"},
              }),
              "Command4");
  useCaptionColour(controls().widget("Label10"));
  useCaptionColour(controls().widget("Label12"));
  Griglia = controls().get<FlexGrid>("Griglia");
  Inter = controls().get<FocusSelectEdit>("Inter");
  // Three digits are enough for the largest width the label names, 237.
  Inter->setMaxLength(3);
  Inter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connectSort("Command1", *Griglia, 0, true);  // the labels are text: they order as text
  connectSort("Command2", *Griglia, 1, false);
  connectSort("Command3", *Griglia, 2, false);
  connect(controls().get<QPushButton>("Command5"), &QPushButton::clicked, this,
          [this] { Command5_Click(); });
  connect(Inter, &QLineEdit::returnPressed, this, [this] { Command5_Click(); });
  // Enter in `Gruppo` leads on to `Inter`, whose own Enter computes.
  setEnterOrder({Gruppo}, Inter);
}

somme::~somme() = default;

void somme::layOutGrids() { layOutSkipHitGrid(*Griglia, "Sums", 1500); }

// The tables are kept as a member so that a later change of width needs no new walk. Each choice
// of size also replaces a typed width with the default for k.
void somme::compute(int k) {
  tabelle_ = sumsWalk(archive(), k, limiteFrequenza(), progress());
  Visualizza(ampiezzaPredefinita(k));
}

// Writes the width back into `Inter`, so the box and the rows agree. The grid is cut here as well
// because a change of width does not pass through Gruppo_Click.
void somme::Visualizza(int w) {
  Inter->setText(QString::number(w));
  Griglia->setRows(1);
  // The kp:: prefix is needed: inside the class the plain name finds this member, which takes only
  // a width.
  writeRows(*Griglia, kp::Visualizza(tabelle_, w));
  progress().setValue(0);
}

// A text that gives no width leaves the rows as they are and returns the focus to the box.
void somme::Command5_Click() {
  const std::optional<int> w = ampiezzaDaTesto(Inter->text().toStdString());
  if (!w) {
    messages().show("The entered interval is wrong", MsgIcon::Exclamation, MsgButtons::Ok);
    Inter->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The tables are those of the size `Gruppo` shows: the rows come without a walk.
  if (Gruppo->currentIndex() < 0 || Gruppo->currentIndex() > 4) return;
  Visualizza(*w);
}

}  // namespace kp
