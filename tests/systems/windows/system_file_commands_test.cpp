// "Open system" and "Save system" through the common dialog's recorder.
#include "systems/windows/system_file_commands.h"

#include <sys/resource.h>

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "systems/file_sistema.h"
#include "systems/ortogonale.h"
#include "systems/sviluppo.h"
#include "systems_windows.h"

namespace kp::test {
namespace {

namespace fs = std::filesystem;
using T = TipoCondizione;

// Runs the commands by their names in fileCommands: FileOp3_Click opens and FileOp2_Click saves.
// Files live in a temporary directory that is removed with the fixture, and SetUp stops a test if
// it could not be created.
class SystemFiles : public SystemsWindows {
 protected:
  void SetUp() override {
    SystemsWindows::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }
  std::string path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  // Binary mode keeps the content byte for byte. A file that cannot be opened gives an empty
  // vector.
  static std::vector<char> bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The answer is queued before the command runs because the dialog asks for it during the call.
  // nullopt stands for Cancel.
  void open(std::optional<std::string> answer) {
    dialog.answers.push_back(std::move(answer));
    fileCommands.at("FileOp3_Click")();
  }
  void save(std::optional<std::string> answer) {
    dialog.answers.push_back(std::move(answer));
    fileCommands.at("FileOp2_Click")();
  }
  // A conditioned system built the way the window builds it.
  systems::ConditionedResult build(std::vector<int> numbers, int k, int type) {
    // The choice table counts from 1 and keeps its marks between builds, so all 42 entries are
    // cleared first; otherwise a second build would also include the first one's numbers.
    for (int n = 1; n <= 42; ++n) state->conditions().NumeriScelti[n] = 0;
    for (int n : numbers) state->conditions().NumeriScelti[n] = 1;
    systems::ConditionedRequest r;
    r.k = k;
    r.NomeSviluppo = "\"Set\"";
    r.TipoSviluppo = type;
    r.Relazione = systems::RelAnd;
    // Messages from building go to a separate recorder, so msgs holds only what the file commands
    // say.
    RecordingMessages quiet;
    return systems::SviluppaSistema(r, *state, quiet, bar);
  }
  // The numbers travel in the request here, so the condition tables in the state are not written
  // by this helper, which the orthogonal test relies on.
  void buildOrthogonal(int count, int k, int guarantee) {
    systems::OrthogonalRequest r;
    for (int n = 1; n <= count; ++n) r.NumeriSceltiOrtogonali[size_t(n)] = 1;
    r.k = k;
    r.TipoSviluppo = guarantee;
    RecordingMessages quiet;
    ASSERT_EQ(systems::SviluppaOrtogonale(r, *state, quiet, bar).status,
              systems::BuildStatus::Built);
  }
  // Records and their numbers both count from 1, hence the + 1 offsets. The final flag goes last,
  // so a column of four numbers yields five values, and dropped records are included.
  static std::vector<std::vector<int>> records(const systems::SistemaCorrente& s) {
    std::vector<std::vector<int>> out;
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
      std::vector<int> rec(s.ArchivioColonne[r].Numeri + 1,
                           s.ArchivioColonne[r].Numeri + 1 + s.DimensioneColonne);
      rec.push_back(s.ArchivioColonne[r].Finale);
      out.push_back(rec);
    }
    return out;
  }
  // Overwrites the current system with something else.
  void scramble() {
    build({30, 31, 32, 33}, 2, 0);
    // Building may have raised the flag; with it lowered, a later 1 can only come from the open
    // under test.
    observer.enabled = 0;
  }

  QTemporaryDir dir_;
};

TEST_F(SystemFiles, TheDialogAsksWithTheProgramsTitleFiltersAndExtension) {
  open(std::nullopt);
  build({1, 2, 3, 4}, 3, 0);
  save(std::nullopt);
  ASSERT_EQ(dialog.shown.size(), 2u);
  for (const auto& shown : dialog.shown) {
    EXPECT_EQ(shown.request.title, "Kestrindel Pro");
    EXPECT_EQ(shown.request.defaultExtension, "kxd");
    const std::vector<FileFilter> filters = {{"File Kestrindel Pro (*.kxd)", "*.kxd"},
                                             {"Tutti i file (*.*)", "*.*"}};
    EXPECT_EQ(shown.request.filters, filters);
  }
  EXPECT_EQ(dialog.shown[0].kind, RecordingCommonDialog::Kind::Open);
  // Only saving can replace a file, so only the Save dialog asks about overwriting.
  EXPECT_FALSE(dialog.shown[0].request.overwritePrompt);
  EXPECT_EQ(dialog.shown[1].kind, RecordingCommonDialog::Kind::Save);
  EXPECT_TRUE(dialog.shown[1].request.overwritePrompt);
}

TEST_F(SystemFiles, CancelBeforeAnySystemExistsChangesNothing) {
  open(std::nullopt);
  save(std::nullopt);
  EXPECT_EQ(observer.enabled, 0);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->current().NumeroRecordColonne, 0);
  EXPECT_EQ(state->current().DimensioneColonne, 0);
  // A cancelled save must not leave even an empty file behind.
  EXPECT_TRUE(fs::is_empty(dir_.path().toStdString()));
}

TEST_F(SystemFiles, AReducedSystemReopensWithItsDroppedRecords) {
  const auto built = build({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, 2);
  ASSERT_GT(built.ColonneFinali, 0);
  // The reduction has to keep some columns and drop others, or the test would say nothing about
  // dropped records.
  ASSERT_LT(built.ColonneFinali, built.ColonneCondizionate);
  const auto saved = records(state->current());
  save(path("reduced"));  // typed without its extension
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  ASSERT_TRUE(fs::exists(path("reduced.kxd")));
  // Each record adds 5 x 2 = 10 bytes, dropped ones included; 210 records, all the sets of four
  // from ten numbers, would make 72 + 2,100 = 2,172 bytes.
  EXPECT_EQ(bytes(path("reduced.kxd")).size(), 24 + 20 + 28 + saved.size() * 5 * 2);

  // The current system is replaced before opening, so the matching records below must have come
  // from the file.
  scramble();
  open(path("reduced.kxd"));
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(observer.enabled, 1);
  const systems::SistemaCorrente& s = state->current();
  EXPECT_EQ(records(s), saved);
  EXPECT_EQ(s.TipoSistema, systems::SystemKind::ReducedN2);
  EXPECT_EQ(s.ColonneFinali, built.ColonneFinali);
  int dropped = 0;
  // Counting the flags again checks the reopened store against the figures the build reported, not
  // just against the totals read from the file.
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) dropped += s.ArchivioColonne[r].Finale == 0;
  EXPECT_EQ(dropped, built.ColonneCondizionate - built.ColonneFinali);
}

TEST_F(SystemFiles, AnOrthogonalFileLeavesTheConditionTablesAndTheWindowAsTheyWere) {
  buildOrthogonal(9, 4, 1);
  save(path("ortho.kxd"));
  const auto saved = records(state->current());

  // The conditions are entered after the save, so opening the file has something newer it could
  // wrongly overwrite.
  sistemi* w = openSistemi();
  chooseTab(w, T::Sums);
  type(w, "Lim1", "40");
  press(w, "Command20");
  chooseTab(w, T::Breaks);
  press(w, "Command19");
  in<QCheckBox>(w, "ChInt")->click();  // listed, not taking part
  // A copy by value: the state changes in place, and a reference would compare the tables with
  // themselves.
  const systems::Condizioni before = state->conditions();

  open(path("ortho.kxd"));
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(state->current().isOrthogonal());
  EXPECT_EQ(state->current().GaranziaOrtogonale, 1);
  EXPECT_EQ(records(state->current()), saved);
  const systems::Condizioni& after = state->conditions();
  EXPECT_EQ(after.CondSomme.count, before.CondSomme.count);
  EXPECT_EQ(after.CondSomme.rows[1][0], 40);
  EXPECT_EQ(after.CondSomme.active, before.CondSomme.active);
  EXPECT_EQ(after.CondInterruzioni.count, 1);
  // One heading row plus the single sums row just added.
  EXPECT_EQ(in<FlexGrid>(w, "GrS")->Rows(), 2);
  EXPECT_TRUE(in<QCheckBox>(w, "ChSomme")->isChecked());
  EXPECT_FALSE(in<QCheckBox>(w, "ChInt")->isChecked());
}

TEST_F(SystemFiles, AFailedOpenNamesTheFileAndTheReasonAndChangesNothing) {
  build({1, 2, 3, 4, 5}, 3, 0);
  const auto before = records(state->current());
  // Cleared after the build, so a failed open that still notifies the observer is noticed.
  observer.enabled = 0;
  {
    // The inner scope closes the stream, so the text is on disk before the file is opened as a
    // system.
    std::ofstream junk(path("junk.kxd"), std::ios::binary);
    junk << "not a system";
  }
  for (const std::string& file : {path("junk.kxd"), path("missing.kxd")}) {
    open(file);
    ASSERT_EQ(msgs.shown.size(), 1u) << file;
    const std::string& text = msgs.shown[0].text;
    EXPECT_NE(text.find(file), std::string::npos) << text;
    // Either reason is accepted for either file; the test requires that one is given, not which.
    EXPECT_TRUE(text.find("The file is not a system file") != std::string::npos ||
                text.find("The file could not be opened") != std::string::npos)
        << text;
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    msgs.shown.clear();
  }
  EXPECT_EQ(records(state->current()), before);
  EXPECT_EQ(observer.enabled, 0);
}

// The disk fills up halfway through the new file: the user is told, and the old file is whole.
TEST_F(SystemFiles, AFailedSaveIsReportedAndTheOldFileStaysWhole) {
  build({1, 2, 3, 4, 5, 6, 7, 8}, 3, 0);
  save(path("keep.kxd"));
  ASSERT_TRUE(msgs.shown.empty());
  // These bytes are the reference the failed save is measured against.
  const auto old = bytes(path("keep.kxd"));

  std::vector<int> twenty;
  for (int n = 1; n <= 20; ++n) twenty.push_back(2 * n);
  // At 7 values of 2 bytes a record this comes to 542,640 bytes, well above the 204,800 allowed
  // below, so writing fails partway and not at the start.
  build(twenty, 6, 0);  // 38,760 columns, about half a megabyte
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Crossing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it makes
  // the write fail with an error the save can report.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
  // privileges.
  small.rlim_cur = 200 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  save(path("keep.kxd"));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  // The limit and handler are already back by now, since a failing ASSERT returns at once and
  // would leave later tests running under them.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("could not be saved"), std::string::npos) << msgs.shown[0].text;
  EXPECT_NE(msgs.shown[0].text.find(path("keep.kxd")), std::string::npos) << msgs.shown[0].text;
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
  EXPECT_EQ(bytes(path("keep.kxd")), old);
}

TEST_F(SystemFiles, SavingWhereNoFileCanBeIsReported) {
  build({1, 2, 3, 4, 5}, 3, 0);
  // A directory with the target's name blocks the first save; the second has no parent folder to
  // write into.
  fs::create_directories(path("taken.kxd"));
  for (const std::string& file : {path("taken.kxd"), path("no/such/folder.kxd")}) {
    save(file);
    ASSERT_EQ(msgs.shown.size(), 1u) << file;
    EXPECT_NE(msgs.shown[0].text.find(file), std::string::npos) << msgs.shown[0].text;
    msgs.shown.clear();
  }
  EXPECT_TRUE(fs::is_directory(path("taken.kxd")));
}

}  // namespace
}  // namespace kp::test
