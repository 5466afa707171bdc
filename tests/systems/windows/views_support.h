/*
 * Fills a SystemState with a known system and opens the views registered over it. The system comes
 * from the conditioned or the orthogonal engine, or from bytes laid out by hand and passed to the
 * file reader. A test fills the state first and opens a view afterwards, then compares the grid's
 * texts with the store. Messages and progress of the views go to the fixture's recorders, while
 * those of the engine builds go to local ones.
 */
#pragma once
// The views of the current system in a small host of their own: a current system filled through
// the engine (its builders, or its file reader for columns chosen by hand), a draws archive, and
// recorded message boxes and progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/window_names.h"
#include "support/draws_fixture.h"
#include "systems/build_support.h"
#include "systems/file_sistema.h"
#include "systems/ortogonale.h"
#include "systems/sviluppo.h"
#include "systems/system_state.h"
#include "systems/windows/register_views.h"
#include "support/user_input.h"

namespace kp::test {

using namespace kp::systems;
using namespace kp::systems::testing;

// A column chosen by hand: its numbers and whether it is final.
struct HandColumn {
  // byHand takes the column size from the first column, so the columns of one call must have the
  // same length.
  std::vector<int> numbers;
  bool final = true;
};

// Every cell of a grid, row by row.
inline std::vector<std::vector<QString>> gridTexts(const FlexGrid& g) {
  std::vector<std::vector<QString>> out;
  for (int r = 0; r < g.Rows(); ++r) {
    std::vector<QString> row;
    for (int c = 0; c < g.Cols(); ++c) row.push_back(g.TextMatrix(r, c));
    out.push_back(row);
  }
  return out;
}


class SystemViews : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the default locale before a view is created, so that texts formatted with it do not
    // depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setMessages(&msgs);
    setProgress(&bar);
    archive = std::make_unique<DrawsFixture>(sampleDrawings(10));
    registerSystemViews(registry_, *state, archive->drawings());
    area_.resize(1100, 800);
    area_.show();
    area_.activateWindow();
    // Lets the show and activation events run before the test body begins.
    QApplication::processEvents();
  }
  void TearDown() override {
    area_.closeAllSubWindows();
    QApplication::processEvents();
    setProgress(nullptr);
    setMessages(nullptr);
    QLocale::setDefault(savedLocale_);
  }

  // ---- filling the current system

  void conditioned(std::initializer_list<int> prognostic, int k, int type, OnBoxes on = {}) {
    markPrognostic(state->conditions(), prognostic);
    // Local recorders keep the build's own messages and progress out of msgs and bar, which then
    // hold what the views report.
    RecordingMessages quiet;
    MemoryProgress quietBar;
    const ConditionedResult r =
        SviluppaSistema(request(k, type, RelAnd, on), *state, quiet, quietBar);
    ASSERT_TRUE(builtSystem(r.status)) << r.message;
    // Clears the marks once the system is built. Without this a second call in the same test, say
    // 10 to 15 after 1 to 5, would start with the earlier numbers still marked.
    for (int n = 1; n <= 42; ++n) state->conditions().NumeriScelti[n] = 0;
  }
  void orthogonal(std::initializer_list<int> prognostic, int k, int guarantee) {
    // The request is new on each call, so unlike conditioned nothing has to be cleared afterwards.
    OrthogonalRequest c;
    for (int n : prognostic) c.NumeriSceltiOrtogonali[n] = 1;
    c.k = k;
    c.TipoSviluppo = guarantee;
    RecordingMessages quiet;
    MemoryProgress quietBar;
    const OrthogonalResult r = SviluppaOrtogonale(c, *state, quiet, quietBar);
    ASSERT_TRUE(builtSystem(r.status)) << r.message;
  }
  // A conditioned system of the columns given, with no condition, read through the file reader.
  void byHand(SystemKind kind, const std::vector<int>& prognostic,
              const std::vector<HandColumn>& columns) {
    std::vector<uint8_t> b;
    auto i16 = [&](int v) {
      // Low byte first: -1 becomes ff ff, and 300 becomes 2c 01.
      const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
      b.push_back(static_cast<uint8_t>(u & 0xff));
      b.push_back(static_cast<uint8_t>(u >> 8));
    };
    auto i32 = [&](int32_t v) {
      const auto u = static_cast<uint32_t>(v);
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xff));
    };
    // Needs at least one column, because front() of an empty vector is undefined.
    const int k = static_cast<int>(columns.front().numbers.size());
    int32_t finals = 0;
    for (const HandColumn& c : columns) finals += c.final;
    const int32_t n = static_cast<int32_t>(columns.size());
    // Order and width of these fields must match what the reader expects, as one wrong width
    // shifts everything behind it. For 21 pairs without prognostic numbers that makes 24 bytes of
    // header, 28 of zeros and 21 x 6 of columns, 178 in all.
    i32(n);
    i16(k);
    i16(fileValue(kind));
    i16(static_cast<int>(prognostic.size()));
    i32(n);
    i32(n);
    i32(kind == SystemKind::Complete ? 0 : finals);
    i16(0);
    for (int p : prognostic) i16(p);
    for (int block = 0; block < 14; ++block) i16(0);
    for (const HandColumn& c : columns) {
      for (int v : c.numbers) i16(v);
      // Final columns carry -1 and dropped ones 0, the same values the store keeps in Finale.
      i16(c.final ? -1 : 0);
    }
    ASSERT_TRUE(openSystemBytes(b.data(), b.size(), *state).ok);
  }
  // Saves the current system to a file and opens it again after `meanwhile` replaced it.
  template <class Meanwhile>
  void saveAndReopen(Meanwhile meanwhile) {
    const std::string path = dir_.filePath("system.kxd").toStdString();
    ASSERT_TRUE(saveSystem(path, *state).ok);
    // Replacing the system between save and open shows that the reopened one comes from the file
    // and is not simply still in memory.
    meanwhile();
    ASSERT_TRUE(openSystem(path, *state).ok);
  }

  // ---- the windows

  template <class W>
  W* open(const char* name) {
    auto* w = dynamic_cast<W*>(host_.open(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void close(const char* name) {
    host_.close(name);
    // Runs the pending events, so that the next open makes a new view instead of bringing the old
    // one to the front.
    QApplication::processEvents();
  }
  WindowRegistry& registryFor() { return registry_; }
  template <class W = QWidget>
  static W* in(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Declared before area_, so the state and the archive outlive the views that read them.
  std::unique_ptr<SystemState> state = std::make_unique<SystemState>();
  std::unique_ptr<DrawsFixture> archive;
  RecordingMessages msgs;
  MemoryProgress bar;

 private:
  // Default-constructed with the fixture, before SetUp changes the default locale; it therefore
  // holds the value TearDown has to restore.
  QLocale savedLocale_;
  QTemporaryDir dir_;
  QMdiArea area_;

 protected:
  MdiWindowHost host_{&area_};

 private:
  struct HostRegistry : WindowRegistry {
    explicit HostRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override {
      host.registerForm(name, std::move(f));
    }
    void registerTool(const QString&, std::function<QWidget*()>) override {}
    MdiWindowHost& host;
  } registry_{host_};
};

}  // namespace kp::test
