/*
 * Shows the 42 numbers in a grid with their skips and hits, and lets the user reorder the rows.
 * The constructor builds the controls; Form_Load then lays out the columns and header and calls
 * calcola. That walks the archive cursor from its last record to its first, feeds the drawings to
 * a SkipHitsAccumulator and writes the results once the walk is over. The sort buttons rearrange
 * the filled grid without reading the archive again.
 */
#include "statistics/skips/ritardi.h"

#include <algorithm>

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "archive/draws.h"
#include "platform/core/progress.h"
#include "platform/flexgrid.h"
#include "statistics/skips/skip_hits.h"
#include "utilities/settings.h"

namespace kp {

namespace {
// The captions are wider than the buttons: they wrap onto two lines, as on the original buttons.
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  // The style draws the button without its caption, then the caption is drawn separately with word
  // wrap inside the contents area.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Left in place, the text would be painted twice, once unwrapped by drawControl.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, opt.palette, isEnabled(), text(),
                   QPalette::ButtonText);
  }
};

// The parent widget owns the new button, so nothing here has to delete it.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* b = new WrappingButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  ChildForm::place(b, left, top, 1095, 615);
  return b;
}
}  // namespace

Ritardi::Ritardi(QWidget* parent)
    : ChildForm("Ritardi", "Skips and Hits of the 42 numbers", 5190, 4995, parent) {
  Griglia = new FlexGrid(this);
  Griglia->setObjectName("Griglia");
  Griglia->setCols(3);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);
  place(Griglia, 120, 120, 3615, 4695);
  // The design height runs past the bottom of the window: keep the grid's lower edge in view,
  // as far from the bottom as its top is from the top.
  Griglia->resize(Griglia->width(), std::min(Griglia->height(), height() - 2 * Griglia->y()));

  Command1 = button(this, "Command1", "Sort by Number", 3960, 360);
  Command2 = button(this, "Command2", "Sort by Skips", 3960, 1080);
  Command3 = button(this, "Command3", "Sort by Hits", 3960, 1800);
  Command4 = button(this, "Command4", "Close", 3960, 2520);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void Ritardi::Form_Load() {
  for (int c = 0; c < 3; ++c) {
    Griglia->setColWidth(c, 1100);
    Griglia->setColAlignment(c, 3);
    Griglia->setFixedAlignment(c, 3);
  }
  Griglia->setTextMatrix(0, 0, "Numbers");
  Griglia->setTextMatrix(0, 1, "Skips");
  Griglia->setTextMatrix(0, 2, "Hits");
  // Leaves just the header row; calcola adds the number rows below it.
  Griglia->setRows(1);
  calcola();
}

void Ritardi::calcola() {
  ApriCursoreEstrazioni(sql::TuttoArchivio);
  // The limit is read anew at each run, so a changed setting takes effect at the next calcola.
  SkipHitsAccumulator tabelle(impostazioni().LimiteFrequenza);
  Progress& barra = progress();

  // An empty archive has no newest drawing to move to, and the bar never gets a maximum of 0.
  if (CursoreEstrazioni->RecordCount() > 0) {
    CursoreEstrazioni->MoveLast();
    barra.setMax(float(CursoreEstrazioni->RecordCount()));
    barra.setValue(0);
    // Counts the drawings newer than the current one, so its value at a number's first sighting is
    // that number's skip.
    int32_t d = 0;
    while (!CursoreEstrazioni->Bof()) {
      LeggiEstrazione();
      // Elements 1 to 6 are passed and element 0 is left out; LeggiEstrazione has to run first for
      // the current record.
      tabelle.addDrawing(d, std::span<const int16_t>(NumeriEstratti + 1, 6));
      ++d;
      // Follows the increment, so the last drawing read brings the bar to its maximum.
      barra.setValue(float(d));
      CursoreEstrazioni->MovePrevious();
    }
  }

  // Row 0 is the header, so number n goes to row n. All three cells are rewritten, which puts the
  // rows back in number order if calcola runs after a sort.
  Griglia->setRows(1 + NumeriTotali);
  for (int n = 1; n <= NumeriTotali; ++n) {
    Griglia->setNumber(n, 0, n);
    Griglia->setNumber(n, 1, tabelle.ritardo(n));
    Griglia->setNumber(n, 2, tabelle.frequenza(n));
  }
  // Runs for an empty archive too; the rows then hold MaiUscito and 0 hits.
  barra.setValue(0);
}

void Ritardi::Command1_Click() {
  // The sort call takes no column, so setCol must come before it.
  Griglia->setCol(0);
  Griglia->sortAscending();
}

void Ritardi::Command2_Click() {
  Griglia->setCol(1);
  Griglia->sortDescending();
}

void Ritardi::Command3_Click() {
  Griglia->setCol(2);
  Griglia->sortDescending();
}

void Ritardi::Command4_Click() { closeForm(); }

}  // namespace kp
