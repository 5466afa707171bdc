/*
 * Checks the About box: its labels and icon, the ways to close it, and the program its System Info
 * button starts. The box is created through the tool registration, not as a child window, so the
 * tests hold and delete it themselves. Registry values come from a text file that a case writes
 * before the click, and started programs are read back from the recording shell that the fixture
 * installs.
 */
#include "utilities/windows/frmabout.h"

#include <fstream>

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "app/app_support.h"
#include "utilities/sys_info.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

class AboutBox : public UtilitiesWindows {
 protected:
  void SetUp() override {
    UtilitiesWindows::SetUp();
    setShell(&shell);
    // The main window gives the program its icon; the About box shows it.
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(icon));
  }
  // The shell is a member of this fixture and was handed over by address, so it is withdrawn
  // before the member is destroyed. The window icon belongs to the whole application and would
  // otherwise carry over into later tests.
  void TearDown() override {
    setShell(nullptr);
    QApplication::setWindowIcon(QIcon());
    UtilitiesWindows::TearDown();
  }
  // The About box as the main window opens it: through its registration, as a tool window.
  QWidget* openAbout() {
    auto it = registry_.tools.find("frmAbout");
    EXPECT_NE(it, registry_.tools.end());
    QWidget* w = it->second();
    // Closing the box also deletes it, which is why the tests hold it in a QPointer: that becomes
    // null when the widget goes.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->activateWindow();
    // Lets the showing and activation take effect before a test sends keys.
    QApplication::processEvents();
    return w;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // window looks for it. An earlier file is overwritten.
  void writeRegistry(const std::string& text) { std::ofstream(files.registry) << text; }

  RecordingShell shell;
};

TEST_F(AboutBox, ShowsTheTitleAndTheVersion) {
  QPointer<QWidget> w = openAbout();
  EXPECT_EQ(w->objectName(), "frmAbout");
  EXPECT_EQ(w->windowTitle(), "About Kestrindel Pro");
  EXPECT_FALSE(qobject_cast<ChildForm*>(w.data())) << "not a child window";
  auto* title = in<QLabel>(w, "lblTitle");
  EXPECT_EQ(title->text(), "Kestrindel Pro");
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->font().pointSize(), 12);
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
  auto* version = in<QLabel>(w, "lblVersion");
  EXPECT_EQ(version->text(), "Version 1.0.0");
  EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
  EXPECT_FALSE(in<QLabel>(w, "picIcon")->pixmap().isNull());
  EXPECT_EQ(in<QPushButton>(w, "cmdOK")->text(), "OK");
  EXPECT_EQ(in<QPushButton>(w, "cmdSysInfo")->text(), "&System Info...");
  delete w;
}

TEST_F(AboutBox, OkEnterAndEscapeCloseIt) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> act;
  };
  const Case cases[] = {
      {"OK", [](QWidget* w) { in<QPushButton>(w, "cmdOK")->click(); }},
      {"Escape", [](QWidget* w) { sendKey(w, Qt::Key_Escape); }},
      {"Enter", [](QWidget* w) { sendKey(w, Qt::Key_Return, "\r"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<QWidget> w = openAbout();
    c.act(w);
    // A widget deleted on close is only queued for deletion; this carries the deletion out without
    // a running event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // Does nothing if closing already deleted the box, as the pointer is then null.
    delete w.data();
  }
  // Enter must land on OK: had it pressed System Info, a program could have been recorded here.
  EXPECT_TRUE(shell.programs.empty());
}

struct SysInfoCase {
  const char* name;
  std::string registry;  // "%DIR%" stands for the test's folder
  bool makeTool;         // put an executable MSINFO32.EXE in "%DIR%/msinfo folder"
  std::string started;   // empty: the message instead
  friend void PrintTo(const SysInfoCase& c, std::ostream* os) { *os << c.name; }
};

class SysInfo : public AboutBox, public ::testing::WithParamInterface<SysInfoCase> {};

TEST_P(SysInfo, StartsTheConfiguredToolOrSaysThereIsNone) {
  const SysInfoCase& c = GetParam();
  const std::string folder = dir.path().toStdString();
  // Puts the test's folder in place of each five-character mark. The search restarts from the
  // front after a replacement, so it ends only if the folder's own path does not contain the mark.
  auto expand = [&](std::string s) {
    for (size_t at; (at = s.find("%DIR%")) != std::string::npos;) s.replace(at, 5, folder);
    return s;
  };
  // An empty text means no registry file at all, which is a different case from a file without
  // either value.
  if (!c.registry.empty()) writeRegistry(expand(c.registry));
  if (c.makeTool) {
    std::filesystem::create_directory(folder + "/msinfo folder");
    const std::string tool = folder + "/msinfo folder/MSINFO32.EXE";
    std::ofstream(tool) << "#!/bin/sh\n";
    // Gives the owner the right to execute, which a newly written file lacks.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  }
  QPointer<QWidget> w = openAbout();
  in<QPushButton>(w, "cmdSysInfo")->click();
  if (c.started.empty()) {
    EXPECT_TRUE(shell.programs.empty());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "System info are not currently available");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
  } else {
    EXPECT_TRUE(msgs.shown.empty());
    ASSERT_EQ(shell.programs.size(), 1u);
    EXPECT_EQ(shell.programs[0].toStdString(), expand(c.started));
  }
  EXPECT_TRUE(w->isVisible()) << "the About box stays open";
  delete w;
}

// The start of one line in the registry file: key, value name and equals sign. The cases append
// the data and the line break.
const std::string kPath = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=";
const std::string kLocation =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO=";

// A PATH value is a command line and is started unchanged; a Location value is a folder, to which
// the tool's name is added, with quotes because the folder's name has a blank. PATH wins when both
// lead to a program. A command whose program cannot be found, or a folder without the tool, ends
// in the message.
INSTANTIATE_TEST_SUITE_P(
    About, SysInfo,
    ::testing::Values(
        SysInfoCase{"PathValueIsStartedAsItIs", kPath + "sh -c true\n", false, "sh -c true"},
        SysInfoCase{"PathValueWithAFullPath", kPath + "/bin/sh -c true\n", false,
                    "/bin/sh -c true"},
        SysInfoCase{"LocationFolderWithTheTool", kLocation + "%DIR%/msinfo folder\n", true,
                    "\"%DIR%/msinfo folder/MSINFO32.EXE\""},
        SysInfoCase{"PathWinsOverLocation", kPath + "sh\n" + kLocation + "%DIR%/msinfo folder\n",
                    true, "sh"},
        SysInfoCase{"NoRegistryFile", "", false, ""},
        SysInfoCase{"NeitherValue", "# nothing here\n", false, ""},
        SysInfoCase{"PathNamesAToolThatIsNotInstalled", kPath + "no-such-tool-kp --all\n", false,
                    ""},
        SysInfoCase{"LocationFolderWithoutTheTool", kLocation + "%DIR%\n", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kp::test
