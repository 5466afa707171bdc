#pragma once
// "Print system": the printout of the current system, drawn on the program's printer (the
// printer dialog, or a PDF file the user picks when the machine has no printer).
#include <string>

#include <QString>

#include "platform/widgets/printer.h"

namespace kp {

namespace systems {
class SystemState;
struct SistemaCorrente;
}  // namespace systems

// The command. With no system to print it says so and prints nothing (Failed); Cancel ends it
// quietly; a failure, or a PDF file, is reported as the printer reports it.
PrintOutcome FileOp4_Click(const systems::SystemState& state, const QString& title,
                           PrinterDialogs& dialogs);
// The same with the dialogs the user sees.
PrintOutcome FileOp4_Click(const systems::SystemState& state, const QString& title);

// Draws the whole printout on a started printer, page after page.
void printSystem(Printer& printer, const systems::SistemaCorrente& system,
                 const std::string& title);

}  // namespace kp
