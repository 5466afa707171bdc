// Every window, opened as the main window opens it and driven to the widest values its
// computation can produce: no text of a grid cell, text box, label or caption is cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/principale.h"
#include "app_support.h"
#include "platform/core/messages.h"
#include "platform/data/database.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "support/draws_fixture.h"

namespace kp::test {
namespace {

QString plain(QString text) {
  // An access key's ampersand is not drawn; a doubled one is.
  text.replace("&&", QChar(1));
  text.remove('&');
  text.replace(QChar(1), '&');
  return text;
}

// The exact width of the widest line, rounded up: a text is cut (or elided) as soon as its
// fractions of a pixel pass the room.
int widest(const QFontMetricsF& m, const QString& text) {
  qreal w = 0;
  for (const QString& line : text.split(QRegularExpression("[\r\n]")))
    w = std::max(w, m.horizontalAdvance(line));
  return int(std::ceil(w));
}

// What does not fit in `window`: one line per cut text, naming the control.
std::vector<std::string> cutTexts(QWidget* window) {
  std::vector<std::string> cut;
  auto report = [&](const QWidget* w, const QString& what, int need, int room) {
    cut.push_back(w->objectName().toStdString() + " " + what.toStdString() + ": needs " +
                  std::to_string(need) + " px, has " + std::to_string(room));
  };
  for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
    if (!g->isVisibleTo(window)) continue;
    QStyleOptionViewItem item;
    item.initFrom(g);
    const int margins =
        2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, g) + 1) + 1;
    const QFontMetricsF m(g->font());
    for (int c = 0; c < g->Cols(); ++c) {
      const int room = twipsToPixelsX(g->ColWidth(c));
      if (room == 0) continue;  // a hidden column
      int need = 0;
      int at = 0;
      for (int r = 0; r < g->Rows(); ++r) {
        const int w = widest(m, g->TextMatrix(r, c));
        if (w > need) need = w, at = r;
      }
      if (need > 0 && need + margins > room)
        report(g, QString("column %1 (\"%2\")").arg(c).arg(g->TextMatrix(at, c)), need + margins,
               room);
    }
  }
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
    if (!e->isVisibleTo(window) || e->text().isEmpty()) continue;
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;  // checked with its combo box
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                        .marginsRemoved(e->textMargins());
    const int room = r.width() - 2 * 2;  // the box's own margin on either side of the text
    const int need = widest(QFontMetricsF(e->font()), e->text());
    if (need > room) report(e, "\"" + e->text() + "\"", need, room);
  }
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(window) || l->wordWrap() || l->text().isEmpty()) continue;
    const int room = l->contentsRect().width() - 2 * std::max(0, l->margin());
    const int need = widest(QFontMetricsF(l->font()), plain(l->text()));
    if (need > room) report(l, "\"" + l->text() + "\"", need, room);
  }
  for (QGroupBox* f : window->findChildren<QGroupBox*>()) {
    if (!f->isVisibleTo(window) || f->title().isEmpty()) continue;
    // The caption stands 6 pixels in from the frame's left edge and keeps clear of its corner.
    const int room = f->width() - 6 - 6;
    const int need = widest(QFontMetricsF(f->font()), plain(f->title()));
    if (need > room) report(f, "caption \"" + f->title() + "\"", need, room);
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.text = sub->windowTitle();
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, sub->width(),
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const QRect label =
        sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub);
    QFont f = sub->font();
    f.setBold(true);  // the active window's caption, the wider of the two
    const int need = widest(QFontMetricsF(f), sub->windowTitle());
    // The title bar keeps a few pixels on either side of the caption.
    if (need + 4 > label.width()) report(sub, "caption \"" + sub->windowTitle() + "\"", need + 4, label.width());
  }
  return cut;
}

template <class W = QWidget>
W* in(QWidget* window, const char* name) {
  W* w = window->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}
void type(QWidget* window, const char* box, const QString& text) {
  if (auto* e = in<QLineEdit>(window, box)) e->setText(text);
}
void pick(QWidget* window, const char* combo, const QString& text) {
  if (auto* c = in<QComboBox>(window, combo)) c->setCurrentText(text);
}
void press(QWidget* window, const char* button) {
  if (auto* b = in<QPushButton>(window, button)) b->click();
}

class TextsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QDir::setCurrent(folder.path());
    createDatabaseFile("appunti.mpf", "", "CREATE TABLE Appunti (Testo TEXT)");
    createDatabaseFile("coppie.mpf", "", "CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)");
    setMessages(&msgs);
    setShell(&shell);
    saved = impostazioni();
    draws = std::make_unique<DrawsFixture>(sampleDrawings(400));
    w = std::make_unique<Principale>(draws->release());
    w->resize(1280, 1024);
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    impostazioni() = saved;
    setShell(nullptr);
    setMessages(nullptr);
    QDir::setCurrent(savedFolder);
  }

  const QString savedFolder = QDir::currentPath();
  QTemporaryDir folder;
  RecordingMessages msgs;
  RecordingShell shell;
  Impostazioni saved;
  std::unique_ptr<DrawsFixture> draws;
  std::unique_ptr<Principale> w;
};

TEST_F(TextsFit, EveryWindowShowsItsWidestValuesWhole) {
  struct Case {
    const char* window;
    std::function<void(QWidget*)> drive;  // to the widest values, after opening
  };
  const auto none = [](QWidget*) {};
  const Case cases[] = {
      {windows::Archivio, none},
      {windows::Impostazioni, none},
      {windows::vincita,
       [](QWidget* f) {
         // The largest odds a 32-bit float holds make the largest wins.
         for (float& q : impostazioni().Quote) q = FLT_MAX;
         pick(f, "CbQtNum", "10");
         for (const char* box : {"Posta0", "Posta1", "Posta2", "Posta3", "Posta4"})
           type(f, box, "99999999");
         press(f, "Command1");
       }},
      {windows::Progressioni,
       [](QWidget* f) {
         // Odds of one combination of 2 double the investment at every bet: after 50 bets
         // the amounts have 25 digits.
         impostazioni().Quote[1] = 2.0f;
         impostazioni().PuntateMinime[1] = 1;
         type(f, "vincita", "999999999");
         pick(f, "colpi", "50");
         pick(f, "NumGt", "2");
         pick(f, "Sorti", "Double");
         press(f, "Command1");
       }},
      {windows::Appunti, none},
      {windows::frm_helpdesk, none},
      {windows::Ritardi, none},
      {windows::RitAmbi, none},
      {windows::TerniVergini, none},
      {windows::tabellone, none},
      {windows::Sequenza, [](QWidget* f) { type(f, "last", "3000"); }},
      {windows::freqritardi, [](QWidget* f) { type(f, "last", "3000"); }},
      {windows::Ricerca, none},
      {windows::Formazioni, none},
      {windows::Formule, none},
      {windows::paridispari, none},
      {windows::somme, none},
      {windows::Distanza, none},
      {windows::interruzioni, none},
      {windows::consecutivi, none},
      {windows::PARSIM, none},
      {windows::Dettaglio, [](QWidget* f) { type(f, "last", "32767"); }},
      {windows::sistemi, none},
      {windows::ortogonali, none},
      {windows::Garanzie, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* form = w->host().open(c.window);
    ASSERT_NE(form, nullptr) << (msgs.shown.empty() ? "" : msgs.shown.back().text);
    c.drive(form);
    QApplication::processEvents();
    for (const std::string& s : cutTexts(form)) ADD_FAILURE() << c.window << ": " << s;
    w->host().close(c.window);
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace kp::test
