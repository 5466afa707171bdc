#include "utilities/windows/frmabout.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "platform/core/messages.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/units.h"
#include "utilities/sys_info.h"

namespace kp::utilities {

namespace {

constexpr uint32_t kDarkRed = 0x000000C0;

// Whether the program a command line starts is there to start: a path to an executable file,
// or a name found on the PATH.
bool canStart(const QString& commandLine) {
  const QStringList words = QProcess::splitCommand(commandLine);
  if (words.isEmpty()) return false;
  const QString program = words.front();
  if (program.contains('/')) {
    const QFileInfo f(program);
    return f.isFile() && f.isExecutable();
  }
  return !QStandardPaths::findExecutable(program).isEmpty();
}

// A path as one word of a command line, whatever blanks or quotes it holds.
QString quotedProgram(const QString& path) {
  QString p = path;
  p.replace("\"", "\"\"\"");
  return "\"" + p + "\"";
}

}  // namespace

frmAbout::frmAbout(std::string registryPath, QWidget* parent)
    : QDialog(parent), registryPath_(std::move(registryPath)) {
  setObjectName("frmAbout");
  setWindowTitle("About Kestrindel Pro");
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(9.75);
  setFont(f);
  setGeometry(twipsRect(2340, 1890, 5730, 3555));
  // The outer size is the design's; the client area is that less the frame.
  setFixedSize(twipsToPixelsX(5730 - 120), twipsToPixelsY(3555 - 450));

  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"picIcon", K::Caption, "", 240, 240, 540, 540},
      {"lblTitle", K::Caption, "Kestrindel Pro", 1050, 240, 3885, 480},
      {"lblVersion", K::Label, "Version 1.0.0", 1050, 780, 3885, 285},
      {"cmdOK", K::Button, "OK", 3870, 2175, 1620, 375},
      {"cmdSysInfo", K::Button, "&System Info...", 3870, 2625, 1620, 375},
  });
  const FormControls& c = *controls_;
  auto* icon = c.get<QLabel>("picIcon");
  const QIcon programIcon = QApplication::windowIcon();
  icon->setPixmap(programIcon.pixmap(twipsToPixelsX(540), twipsToPixelsY(540)));
  icon->adjustSize();  // sized to its picture
  auto* title = c.get<QLabel>("lblTitle");
  QFont tf(QStringLiteral("Verdana"));
  tf.setPointSize(12);
  tf.setBold(true);
  title->setFont(tf);
  QPalette tp = title->palette();
  tp.setColor(QPalette::WindowText, vbColor(kDarkRed));
  title->setPalette(tp);

  // The etched separator: a grey line over a white one.
  const QColor colours[2] = {vbColor(0x808080), vbColor(0xFFFFFF)};
  for (int i = 0; i < 2; ++i) {
    auto* line = new QFrame(this);
    line->setObjectName(QString("Line1_%1").arg(i));
    line->setGeometry(twipsToPixelsX(105), twipsToPixelsY(1980) + i, twipsToPixelsX(5310), 1);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, colours[i]);
    line->setPalette(lp);
  }

  auto* ok = c.get<QPushButton>("cmdOK");
  // Enter and Escape both press "OK".
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(c.get<QPushButton>("cmdSysInfo"), &QPushButton::clicked, this,
          [this] { cmdSysInfo_Click(); });
}

frmAbout::~frmAbout() = default;

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
  const SysInfoChoice choice = chooseSysInfoCommand(registryPath_);
  QString command;
  if (choice.kind == SysInfoChoice::Kind::CommandLine)
    command = QString::fromStdString(choice.text);
  else if (choice.kind == SysInfoChoice::Kind::Program)
    command = quotedProgram(QString::fromStdString(choice.text));
  // A tool that is named but not installed is as unavailable as one that is not named.
  if (command.isEmpty() || !canStart(command)) {
    messages().show(MsgSysInfoUnavailable, MsgIcon::None, MsgButtons::Ok);
    return;
  }
  startProgram(command);
}

}  // namespace kp::utilities
