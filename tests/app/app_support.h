#pragma once
// Doubles shared by the main window tests.
#include <map>
#include <vector>

#include <QString>

#include "platform/widgets/childform.h"
#include "platform/widgets/shell.h"

namespace kp::test {

// A child window that counts how often its load step runs, by class name.
class CountingForm : public ChildForm {
 public:
  explicit CountingForm(const QString& className)
      : ChildForm(className, className + " window", 3000, 2000) {}
  void Form_Load() override { ++loads()[objectName()]; }
  static std::map<QString, int>& loads() {
    static std::map<QString, int> counts;
    return counts;
  }
};

struct RecordingShell : ShellService {
  void openUrl(const QString& url) override { urls.push_back(url); }
  void startProgram(const QString& commandLine) override { programs.push_back(commandLine); }
  std::vector<QString> urls;
  std::vector<QString> programs;
};

}  // namespace kp::test
