#include "archive/windows/frmstampa.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/data/drawings.h"
#include "platform/data/locale.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/printer.h"
#include "utilities/archive_print_layout.h"

namespace kp {

namespace {

const QDate kPickersStart(2001, 6, 26);

using utilities::PrintRow;

// The laid-out pages on the printer, whose own coordinates start at the page margins.
void printPages(Printer& p, const std::string& title, const std::vector<PrintRow>& rows) {
  utilities::PrintGeometry g;
  const QSizeF paper = p.paperSize();
  const QRectF area = p.printableArea();
  g.pageWidth = paper.width();
  g.pageHeight = paper.height();
  g.leftMargin = area.left();
  g.topMargin = area.top();
  g.bottomMargin = paper.height() - area.bottom();

  // Line heights and Courier's character width from the fonts the printer really has.
  utilities::PrintMetrics m;
  p.setFontName(utilities::PrintTitleFont);
  p.setFontSize(14);
  p.setFontBold(true);
  m.titleLineHeight = p.TextHeight();
  p.setFontName(utilities::PrintBodyFont);
  p.setFontSize(10);
  p.setFontBold(false);
  m.bodyLineHeight = p.TextHeight();
  m.bodyCharWidth = p.TextWidth("0");

  const std::vector<utilities::PrintPage> pages = utilities::layoutArchivePrint(title, rows, g, m);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) p.NewPage();
    for (const utilities::PrintLine& line : pages[i].lines) {
      p.setFontName(QString::fromStdString(line.font.name));
      p.setFontSize(line.font.size);
      p.setFontBold(line.font.bold);
      p.setFontItalic(line.font.italic);
      p.setCurrentY(line.y - g.topMargin);
      for (const utilities::PrintItem& item : line.items) {
        p.setCurrentX(item.x - g.leftMargin);
        p.Print(QString::fromStdString(item.text), false);
      }
    }
  }
}

}  // namespace

FrmStampa::FrmStampa(Drawings& drawings, PrinterDialogs& dialogs, QString title)
    : ChildForm("FrmStampa", "Print archive", 4575, 1665),
      drawings_(drawings),
      dialogs_(dialogs),
      title_(std::move(title)) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"opt0", K::Radio, "Whole archive", 120, 105, 2415, 285},
      {"opt1", K::Radio, "From", 120, 495, 825, 285},
      {"Label1", K::Label, "to", 2460, 510, 285, 255},
      {"Stampa", K::Button, "Print", 975, 840, 1155, 345},
      {"Command1", K::Button, "Cancel", 2325, 840, 1155, 345},
  });
  // The two date pickers, which the control table has no kind for.
  struct Picker {
    const char* name;
    int left, top, width, height;
  };
  QDateEdit* pickers[2];
  const Picker layout[2] = {{"dal", 960, 465, 1440, 330}, {"Al", 2775, 465, 1440, 330}};
  for (int i = 0; i < 2; ++i) {
    auto* d = new QDateEdit(kPickersStart, this);
    d->setObjectName(layout[i].name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(shortDateFormat());
    place(d, layout[i].left, layout[i].top, layout[i].width, layout[i].height);
    styleInput(d);
    d->installEventFilter(this);
    pickers[i] = d;
  }
  dal = pickers[0];
  Al = pickers[1];
  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  opt[0] = c.get<QRadioButton>("opt0");
  opt[1] = c.get<QRadioButton>("opt1");
  opt[0]->setChecked(true);
  Stampa = c.get<QPushButton>("Stampa");
  auto* cancel = c.get<QPushButton>("Command1");
  // Tab follows the pickers where they stand, between "From" and the buttons.
  setTabOrder(opt[1], dal);
  setTabOrder(dal, Al);
  setTabOrder(Al, Stampa);
  setTabOrder(Stampa, cancel);
  connect(Stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

FrmStampa::~FrmStampa() = default;

void FrmStampa::Stampa_Click() {
  std::vector<PrintRow> rows;
  const bool read = runGuarded("The drawings could not be read.", [&] {
    const std::vector<Drawing> drawings =
        opt[0]->isChecked() ? drawings_.all() : drawings_.between(dal->date(), Al->date());
    rows.reserve(drawings.size());
    for (const Drawing& d : drawings) rows.push_back({shortDate(d.date).toStdString(), d.numbers});
  });
  if (!read) return;
  const std::string title = title_.toStdString();
  // On the default printer, as "Print" promises: no printer dialog in between.
  const PrintOutcome outcome =
      printDocument(dialogs_, "Veltrian Lottery Drawings",
                    [&](Printer& p) { printPages(p, title, rows); }, PrinterChoice::Default);
  if (outcome == PrintOutcome::Printed || outcome == PrintOutcome::SavedAsPdf) closeForm();
}

void FrmStampa::Command1_Click() { closeForm(); }

bool FrmStampa::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a picker moves on: from the first date to the second, then to "Print".
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == dal) {
        Al->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (watched == Al) {
        Stampa->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
  }
  return ChildForm::eventFilter(watched, event);
}

}  // namespace kp
