/*
 * Brings the program up in a fixed order: configuration, draws database, settings, main window.
 * Each step runs only when the one before it succeeded, and a failure ends in one message box and
 * a null result. The open connection is held by a unique_ptr that passes into Drawings and with it
 * into the window, so an early return after the open destroys it.
 */
#include "app/startup.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "app/principale.h"
#include "platform/data/config.h"
#include "platform/core/messages.h"
#include "platform/data/database.h"
#include "platform/data/drawings.h"
#include "platform/data/settings.h"

namespace kp {

namespace {

constexpr const char* kDrawsFile = "kestrindel.res";

std::string databaseProblem(const DbError& e, const QString& folder) {
  const std::string file = std::string("The draws database \"") + kDrawsFile + "\"";
  switch (e.kind()) {
    case DbError::Kind::Missing:
      return file + " is missing from the folder \"" +
             QDir::toNativeSeparators(QDir(folder).absolutePath()).toStdString() + "\".";
    case DbError::Kind::NotAFile:
      return file + " is not a file.";
    case DbError::Kind::Empty:
      return file + " is empty: it holds no drawings.";
    case DbError::Kind::NotDatabase:
      return file + " is damaged or not a draws database.";
    case DbError::Kind::NotEncrypted:
      return file + " is not encrypted with the configured password: it is not the draws archive.";
    case DbError::Kind::Locked:
      return file + " is in use by another running copy of Kestrindel Pro.";
    case DbError::Kind::WrongPassword:
      return file + " cannot be opened: wrong database password (see kestrindel.ini), or the file is damaged.";
    case DbError::Kind::NoTable:
    case DbError::Kind::Other:
      break;
  }
  // A missing table and the unclassified failures have no sentence of their own; what the
  // exception says is appended instead.
  return file + " cannot be used: " + e.what();
}

void report(const std::string& problem) {
  messages().show(problem + "\nKestrindel Pro cannot start.", MsgIcon::Critical, MsgButtons::Ok,
                  {});
}

}  // namespace

std::unique_ptr<Principale> startUp(const QString& folder, bool show) {
  const QDir dir(folder);
  std::string problem;
  std::optional<Config> cfg = loadStartupConfig(dir.filePath("kestrindel.ini"), problem);
  if (!cfg) {
    report(problem);
    return nullptr;
  }
  // The password below is read back through config(), so the loaded values have to be installed
  // before the database is opened.
  setConfig(*cfg);

  std::unique_ptr<Database> db;
  try {
    db = openDrawsDatabase(dir.filePath(kDrawsFile).toStdString(),
                           config().databasePassword.toStdString());
  } catch (const DbError& e) {
    report(databaseProblem(e, folder));
    return nullptr;
  }

  // The connection is already open here: the return in the handler destroys db, and impostazioni()
  // is not assigned when the read throws.
  try {
    impostazioni() = LeggiImpostazioni(dir.filePath("setting.dat").toStdString());
  } catch (const std::exception& e) {
    report(e.what());
    return nullptr;
  }

  auto window = std::make_unique<Principale>(std::make_unique<Drawings>(std::move(db)));
  if (show) {
    // Without a window manager a maximise request is ignored: fill the screen ourselves.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      window->setGeometry(screen->availableGeometry());
    window->showMaximized();
  }
  return window;
}

}  // namespace kp
