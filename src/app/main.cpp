/*
 * Runs start-up and then the event loop, returning the loop's exit code, or 1 when start-up gives
 * no window.
 */
#include <QApplication>

#include "app/principale.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/widgets/common_dialog.h"
#include "platform/widgets/qtmessages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Kestrindel Pro");

  kp::QtMessages startMessages(nullptr, "Kestrindel Pro");
  kp::setMessages(&startMessages);
  std::unique_ptr<kp::Principale> window = kp::startUp();
  if (!window) {
    kp::setMessages(nullptr);
    return 1;
  }

  // Start-up had to report without a parent; from here the window exists to be one.
  kp::QtMessages messages(window.get(), "Kestrindel Pro");
  kp::setMessages(&messages);
  kp::QtCommonDialog dialog(window.get());
  kp::setCommonDialog(&dialog);
  const int code = app.exec();
  // Destroyed while both services are still installed, so code run by its destructor still finds
  // them.
  window.reset();
  kp::setCommonDialog(nullptr);
  kp::setMessages(nullptr);
  return code;
}
