/*
 * Runs the course common to the set-size windows. A derived constructor hands its controls to
 * setControls; Form_Load then lays out the grids and starts the first computation. Each choice in
 * `Gruppo` goes through Gruppo_Click, which empties the grids and reaches the derived compute with
 * the size. The derived class sends its rows back through writeRows or writeRow.
 */
#include "statistics/structure/windows/set_size_form.h"

#include <algorithm>

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"

namespace kp {

namespace {
// An index into the items of `Gruppo`, not a size: item 0 is the set of two, so size 6 is item 6 -
// 2 = 4.
constexpr int kSetOfSix = 4;
}  // namespace

SetSizeForm::SetSizeForm(Drawings& drawings, const QString& className, const QString& caption,
                         int widthTwips, int heightTwips)
    : ChildForm(className, caption, widthTwips, heightTwips), drawings_(drawings) {
  useDesignAsClientArea(widthTwips, heightTwips);
}

SetSizeForm::~SetSizeForm() = default;

// The table is stored first because the lookups below go through it. The findChildren loops reach
// only buttons and grids that already exist, so the derived window must have created its controls
// by now.
void SetSizeForm::setControls(std::unique_ptr<FormControls> controls, const char* close) {
  controls_ = std::move(controls);
  Gruppo = controls_->get<QComboBox>("Gruppo");
  Gruppo->addItems({"Set of two", "Set of three", "Set of four", "Set of five", "Set of six"});
  // A choice by mouse, keys or wheel recomputes, the size already shown included.
  connect(Gruppo, &QComboBox::activated, this,
          [this] { runGuarded("The statistics could not be computed.", [this] { Gruppo_Click(); }); });
  connect(controls_->get<QPushButton>(close), &QPushButton::clicked, this, [this] { closeForm(); });
  // Enter on a focused button presses it.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  for (FlexGrid* g : findChildren<FlexGrid*>()) g->useCompactFont();
  setEnterOrder({Gruppo}, controls_->widget(close));
}

// May be called again, as windows with more inputs do after setControls. The old filters are
// removed first, so a widget dropped from the order no longer sends its events here.
void SetSizeForm::setEnterOrder(std::vector<QWidget*> inputs, QWidget* mainButton) {
  for (QWidget* w : enterOrder_) w->removeEventFilter(this);
  enterOrder_ = std::move(inputs);
  mainButton_ = mainButton;
  for (QWidget* w : enterOrder_) w->installEventFilter(this);
}

void SetSizeForm::Form_Load() {
  layOutGrids();
  for (FlexGrid* g : findChildren<FlexGrid*>()) g->setRows(1);
  // setCurrentIndex does not emit `activated`, so the computation has to be started by hand.
  Gruppo->setCurrentIndex(kSetOfSix);
  Gruppo_Click();
}

// The item order decides the size: item 3, "Set of five", calls Calcola5 and so compute(5). With
// nothing chosen the index is -1, and the grids stay at their headers.
void SetSizeForm::Gruppo_Click() {
  for (FlexGrid* g : findChildren<FlexGrid*>()) g->setRows(1);
  switch (Gruppo->currentIndex()) {
    case 0: Calcola2(); break;
    case 1: Calcola3(); break;
    case 2: Calcola4(); break;
    case 3: Calcola5(); break;
    case 4: calcola(); break;
    default: break;
  }
  progress().setValue(0);
}

std::vector<NumeriEstrazione> SetSizeForm::archive() const {
  return numbersOf(drawings_.all());
}

int32_t SetSizeForm::limiteFrequenza() { return impostazioni().LimiteFrequenza; }

void SetSizeForm::layOutSkipHitGrid(FlexGrid& grid, const char* header, int width0) {
  grid.setCols(3);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  for (int c = 0; c < 3; ++c) {
    grid.setColAlignment(c, FlexGrid::AlignCentreTop);
    grid.setFixedAlignment(c, FlexGrid::AlignCentreTop);
    grid.setColWidth(c, c == 0 ? width0 : 1000);
  }
  grid.setTextMatrix(0, 0, header);
  grid.setTextMatrix(0, 1, "Skips");
  grid.setTextMatrix(0, 2, "Hits");
}

void SetSizeForm::writeRows(FlexGrid& grid, const SkipHitRows& rows) {
  for (const SkipHitRow& r : rows)
    writeRow(grid, {QString::fromStdString(r.label), QString::fromStdString(r.skipText),
                    QString::fromStdString(r.hitsText)});
}

// addRow returns the index of the new row, which setRow then makes current.
void SetSizeForm::writeRow(FlexGrid& grid, const std::vector<QString>& texts) {
  grid.setRow(grid.addRow(texts));
}

// The lambda keeps a reference to the grid, so the grid must last as long as the connection.
void SetSizeForm::connectSort(const char* button, FlexGrid& grid, int col, bool ascending) {
  connect(controls_->get<QPushButton>(button), &QPushButton::clicked, this,
          [&grid, col, ascending] {
            grid.setCol(col);
            if (ascending)
              grid.sortAscending();
            else
              grid.sortDescending();
          });
}

bool SetSizeForm::eventFilter(QObject* watched, QEvent* e) {
  // Enter in a combo goes on to the next one, and from the last to the window's main button,
  // without pressing it; the combo itself never sees the key, so an inline completion of its
  // text does not swallow it.
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    auto at = std::find(enterOrder_.begin(), enterOrder_.end(), watched);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at != enterOrder_.end()) {
      // In the order Colonna6, Colonna7, Colonna14, Gruppo, Enter in Colonna6 goes to Colonna7,
      // and Enter in Gruppo, the last, goes to mainButton_.
      QWidget* next = at + 1 != enterOrder_.end() ? *(at + 1) : mainButton_;
      if (next) next->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return ChildForm::eventFilter(watched, e);
}

}  // namespace kp
