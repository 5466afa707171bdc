#include "platform/widgets/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace kp {

namespace {

class RealShell : public ShellService {
 public:
  void openUrl(const QString& url) override { QDesktopServices::openUrl(QUrl(url)); }
  void startProgram(const QString& commandLine) override {
    // No shell in between: the line is split into a program and its arguments, nothing more.
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty()) return;
    QString program = args.takeFirst();
    QProcess::startDetached(program, args);
  }
};

ShellService*& installed() {
  static ShellService* s = nullptr;
  return s;
}

ShellService& shell() {
  static RealShell real;
  ShellService* s = installed();
  return s ? *s : real;
}

}  // namespace

void openUrl(const QString& url) { shell().openUrl(url); }
void startProgram(const QString& commandLine) { shell().startProgram(commandLine); }
void setShell(ShellService* s) { installed() = s; }

}  // namespace kp
