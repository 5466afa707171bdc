/*
 * Registers the windows of the area with a window host, opens each by name and compares its object
 * name and caption. The registry used here also notes the names it receives, so a window beyond
 * the expected list shows up in the count. Everything runs in a temporary current folder, which
 * has to be set before the windows open and is left again at the end.
 */
#include "statistics/skips/windows/register.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/data/database.h"
#include "platform/widgets/window_names.h"
#include "skips_windows.h"

namespace kp::test {
namespace {

class Registry : public SkipsWindows {
 protected:
  // Passes windows on to the host and keeps their names in the order of registration; tools are
  // ignored.
  struct HostRegistry : WindowRegistry {
    explicit HostRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override {
      host.registerForm(name, std::move(f));
      names.push_back(name);
    }
    void registerTool(const QString&, std::function<QWidget*()>) override {}
    MdiWindowHost& host;
    std::vector<QString> names;
  };
};

TEST_F(Registry, EveryWindowOfTheAreaOpensUnderItsNameFromTheCurrentFolder) {
  // The combinations window finds its pairs database in the current folder.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  createDatabaseFile(folder.filePath("coppie.mpf").toStdString(), "",
                     "CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)");
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));

  DrawsFixture archive(sampleDrawings(30));
  HostRegistry registry(host_);
  registerSkipsWindows(registry, archive.drawings());
  const std::pair<const char*, const char*> expected[] = {
      {"Ritardi", "Skips and Hits of the 42 numbers"},
      {"RitAmbi", "Skips and Hits of doubles"},
      {"TerniVergini", "Skip and Hits of trebles"},
      {"tabellone", "Analytical Tables"},
      {"Sequenza", "Analytical tables"},
      {"freqritardi", "Analytical tables"},
      {"Ricerca", "Skips analysis"},
      {"Formazioni", "Combinations skipped for doubles"},
  };
  EXPECT_EQ(registry.names.size(), std::size(expected));
  for (const auto& [name, caption] : expected) {
    QWidget* w = host_.open(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->objectName(), name);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(host_.open(name), w) << "one instance of " << name;
  }
  // front() is evaluated only when the expectation fails, and then the list has an element.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  area_.closeAllSubWindows();
  // Deferred deletions are carried out here by hand, while the archive and the registry still
  // exist; both go when the test returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QDir::setCurrent(saved);
}

}  // namespace
}  // namespace kp::test
