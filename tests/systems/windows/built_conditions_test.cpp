// The current system keeps the conditions it was built or opened with: what the builder does
// afterwards reaches neither the saved file nor the summary until the next Compute or Open.
#include <QLabel>
#include <cstring>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/draws_fixture.h"
#include "systems/windows/register_views.h"
#include "systems/windows/riepilogo.h"
#include "summary_texts.h"
#include "systems_windows.h"

namespace kp::test {
namespace {

using T = TipoCondizione;


class BuiltConditions : public SystemsWindows {
 protected:
  void SetUp() override {
    SystemsWindows::SetUp();
    ASSERT_TRUE(dir_.isValid());
    registerSystemViews(views_, *state, archive_.drawings());
  }
  std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
  static std::vector<char> bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void open(const std::string& file) {
    dialog.answers.push_back(file);
    fileCommands.at("FileOp3_Click")();
  }
  std::vector<char> saved(const char* name) {
    dialog.answers.push_back(path(name));
    fileCommands.at("FileOp2_Click")();
    return bytes(path(name));
  }
  // The summary as it opens now, then closed again.
  SummaryTexts summary() {
    auto* w = qobject_cast<Riepilogo*>(host().open(windows::Riepilogo));
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    const SummaryTexts s = summaryTexts(*w);
    host().close(windows::Riepilogo);
    QApplication::processEvents();
    return s;
  }
  // Sixes over 1..12 with the sums 30 to 40 (and the fixed numbers given), built as a user
  // builds them, "Reduced N-1" as the window opens.
  sistemi* buildSums(std::initializer_list<int> fixed) {
    sistemi* w = openSistemi();
    for (int n = 1; n <= 12; ++n) mark(w, {n});
    for (int n : fixed) pick(w, "LabFisso", {n});
    chooseTab(w, T::Sums);
    type(w, "Lim1", "30");
    type(w, "Lim2", "40");
    press(w, "Command20");
    press(w, "Command17");
    EXPECT_TRUE(texts().empty());
    return w;
  }
  sistemi* builder() { return qobject_cast<sistemi*>(host().find(windows::sistemi)); }

  QTemporaryDir dir_;
  DrawsFixture archive_{sampleDrawings(10)};

 private:
  struct ViewsRegistry : WindowRegistry {
    explicit ViewsRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override {
      host.registerForm(name, std::move(f));
    }
    void registerTool(const QString&, std::function<QWidget*()>) override {}
    MdiWindowHost& host;
  } views_{host()};
};

TEST_F(BuiltConditions, WhatTheBuilderDoesAfterComputeOrOpenChangesNeitherFileNorSummary) {
  struct Case {
    const char* name;
    std::initializer_list<int> fixed;  // picked before Compute
    bool reopened;  // the system comes from its file in a new run, not from the Compute
    std::function<void()> then;
  };
  const Case cases[] = {
      {"the builder opened after an Open", {}, true,
       [this] { openSistemi(); }},
      {"a condition added and not computed", {}, false,
       [this] {
         sistemi* w = builder();
         chooseTab(w, T::Distance);
         press(w, "Command21");
       }},
      {"the built condition removed", {}, false,
       [this] {
         sistemi* w = builder();
         chooseTab(w, T::Sums);
         press(w, "Command15");
       }},
      {"the builder closed and opened again", {}, false,
       [this] {
         press(builder(), "Command18");
         QApplication::processEvents();
         ASSERT_EQ(builder(), nullptr);
         openSistemi();
       }},
      {"one more fixed pick", {5, 7}, false,
       [this] { pick(builder(), "LabFisso", {9}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closeAll();
    buildSums(c.fixed);
    std::vector<char> file = saved("a.kxd");
    if (c.reopened) {
      // A new run: nothing built, nothing being edited; then the file.
      closeAll();
      state->conditions() = systems::Condizioni{};
      sistemi* w = openSistemi();
      mark(w, {30, 31, 32});
      chooseSize(w, 2);
      press(w, "Command17");
      ASSERT_EQ(state->current().NumeroRecordColonne, 3);
      closeAll();
      open(path("a.kxd"));
      ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
    }
    const SummaryTexts before = summary();
    if (c.fixed.size() == 0) {
      // The Sums block holds one condition: 24 + 24 + 13 x 2 + 8 bytes, then 485 records.
      EXPECT_EQ(file.size(), 6872u);
      ASSERT_EQ(before.grid.size(), 31u);
      EXPECT_EQ(before.grid[0], std::vector<QString>{"Sums"});
      EXPECT_EQ(before.grid[1], std::vector<QString>{"30-40"});
      EXPECT_EQ(before.grid[2], std::vector<QString>{""});
      EXPECT_EQ(before.condizionate, "485");
    } else {
      ASSERT_EQ(before.grid.size(), 31u);
      EXPECT_EQ(before.grid[0], (std::vector<QString>{"Fixed", "Sums"}));
      EXPECT_EQ(before.grid[1], (std::vector<QString>{"5", "30-40"}));
      EXPECT_EQ(before.grid[2], (std::vector<QString>{"7", ""}));
    }

    c.then();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(summary(), before);
    EXPECT_EQ(saved("b.kxd"), file);
  }
}

// The next Compute is what takes the edited conditions into the current system.
TEST_F(BuiltConditions, TheNextComputeTakesTheEditedConditions) {
  sistemi* w = buildSums({});
  chooseTab(w, T::Sums);
  press(w, "Command15");
  EXPECT_EQ(summary().grid[0], std::vector<QString>{"Sums"});
  press(w, "Command17");
  EXPECT_EQ(summary().grid[0], std::vector<QString>{});
  // No condition block is set: 24 + 24 + 14 x 2 bytes, then the 924 records.
  EXPECT_EQ(saved("a.kxd").size(), 24u + 24 + 28 + 924 * 14);
}

// An Open replaces the current system's conditions, not those the open builder is editing.
TEST_F(BuiltConditions, AnOpenLeavesTheOpenBuilderAsItWas) {
  buildSums({});
  const std::vector<char> file = saved("a.kxd");
  sistemi* w = builder();
  chooseTab(w, T::Sums);
  press(w, "Command15");
  chooseTab(w, T::Distance);
  press(w, "Command21");
  const systems::Condizioni editing = state->conditions();

  open(path("a.kxd"));
  ASSERT_TRUE(msgs.shown.empty());
  EXPECT_EQ(in<FlexGrid>(w, "GrS")->Rows(), 1);
  EXPECT_FALSE(in<QCheckBox>(w, "ChSomme")->isChecked());
  EXPECT_EQ(in<FlexGrid>(w, "GrD")->Rows(), 2);
  EXPECT_TRUE(in<QCheckBox>(w, "ChDis")->isChecked());
  EXPECT_EQ(std::memcmp(&state->conditions(), &editing, sizeof editing), 0);
  EXPECT_EQ(summary().grid[1], std::vector<QString>{"30-40"});
  EXPECT_EQ(saved("b.kxd"), file);
}

}  // namespace
}  // namespace kp::test
