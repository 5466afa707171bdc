#pragma once
// "About Kestrindel Pro": the title and version, and the way to the system information tool. A
// window of its own beside the main window, not one of its child windows.
#include <memory>
#include <string>

#include <QDialog>

class QPushButton;

namespace kp {
class FormControls;
}

namespace kp::utilities {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  // `registryPath`: the registry file that names the system information tool.
  explicit frmAbout(std::string registryPath = "registry.cfg", QWidget* parent = nullptr);
  ~frmAbout() override;

  void cmdOK_Click();
  void cmdSysInfo_Click();
  // Starts the system information tool, or says that there is none.
  void StartSysInfo();

 private:
  std::string registryPath_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp::utilities
