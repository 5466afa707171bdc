#pragma once
// Pages and programs the program starts without waiting for them; their failures are not reported.
#include <QString>

namespace kp {

void openUrl(const QString& url);
// A command line (program and arguments separated by blanks, double quotes group).
void startProgram(const QString& commandLine);

// Tests replace what happens (nullptr restores the real shell).
class ShellService {
 public:
  virtual ~ShellService() = default;
  virtual void openUrl(const QString& url) = 0;
  virtual void startProgram(const QString& commandLine) = 0;
};
void setShell(ShellService* s);

}  // namespace kp
