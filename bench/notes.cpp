// The Notes window on a note of 1 MB on one line, as the user meets it: opening the window on
// it (goal: under 0.5 s, with the text box shown and laid out), paging to it from another note,
// typing one character in its middle and pasting it whole into a new note.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include "platform/data/database.h"
#include "utilities/windows/appunti.h"

#include "qt_bench_main.h"

namespace {

std::string longLine() {
  std::string s;
  const std::string words = "lorem ipsum dolor sit amet 1234 ";
  while (s.size() + words.size() <= (1u << 20)) s += words;
  return s;
}

struct NotesFile {
  QTemporaryDir dir;
  std::string path = dir.filePath("appunti.mpf").toStdString();
  explicit NotesFile(const std::vector<std::string>& notes) {
    kp::createDatabaseFile(path, "", "CREATE TABLE Appunti (Testo TEXT)");
    auto db = kp::Database::open(path, "", false);
    for (const std::string& n : notes) db->Execute("INSERT INTO Appunti (Testo) VALUES (?)", {n});
  }
};

// Shown, laid out and painted: what the user waits for.
void settle(QWidget& w) {
  w.show();
  QApplication::processEvents();
  w.repaint();
}

void BM_NotesOpenOnOneLongLine(benchmark::State& state) {
  NotesFile file({longLine()});
  for (auto _ : state) {
    kp::utilities::Appunti w(file.path);
    w.Form_Load();
    settle(w);
  }
}
BENCHMARK(BM_NotesOpenOnOneLongLine)->Unit(benchmark::kMillisecond);

void BM_NotesPageToTheLongLine(benchmark::State& state) {
  NotesFile file({longLine(), "short"});
  kp::utilities::Appunti w(file.path);
  w.Form_Load();
  settle(w);
  auto* back = w.findChild<QPushButton*>("Command4");
  auto* on = w.findChild<QPushButton*>("Command5");
  for (auto _ : state) {
    back->click();
    settle(w);
    state.PauseTiming();
    on->click();
    settle(w);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NotesPageToTheLongLine)->Unit(benchmark::kMillisecond);

void BM_NotesTypeInTheLongLine(benchmark::State& state) {
  NotesFile file({longLine()});
  kp::utilities::Appunti w(file.path);
  w.Form_Load();
  settle(w);
  auto* box = w.findChild<kp::utilities::NoteBox*>("Testo");
  QTextCursor c(box->document()->findBlockByNumber(box->document()->blockCount() / 2));
  box->setTextCursor(c);
  box->ensureCursorVisible();
  settle(w);
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(box, &press);
    settle(w);
  }
}
BENCHMARK(BM_NotesTypeInTheLongLine)->Unit(benchmark::kMillisecond);

void BM_NotesPasteTheLongLine(benchmark::State& state) {
  NotesFile file({});
  kp::utilities::Appunti w(file.path);
  w.Form_Load();
  settle(w);
  auto* box = w.findChild<kp::utilities::NoteBox*>("Testo");
  QApplication::clipboard()->setText(QString::fromStdString(longLine()));
  for (auto _ : state) {
    box->clear();
    box->paste();
    settle(w);
  }
}
BENCHMARK(BM_NotesPasteTheLongLine)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN();
