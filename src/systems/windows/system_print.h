#pragma once
// "Print system": the printer dialog, then the printout of the current system drawn on the
// printer chosen. A machine without a printer prints to a PDF file the user picks; the file
// appears only once it is whole.
#include <functional>

#include <QString>

class QPrinter;
class QWidget;

namespace kp {

namespace systems {
class SystemState;
struct SistemaCorrente;
}  // namespace systems

// Sets `printer` up as the user chooses (a printer, or a PDF file as its output file name);
// false when the user cancels.
using PrinterChoice = std::function<bool(QPrinter& printer, QWidget* parent)>;
// The program's own: the printer dialog when the machine has a printer, otherwise a save dialog
// for a PDF file.
bool choosePrinter(QPrinter& printer, QWidget* parent);

enum class PrintOutcome { Printed, Cancelled, NoSystem, Failed };

// The command. Cancel ends it quietly; no system, or a file that cannot be written, ends it
// with a message; a printout to a file says where it went.
PrintOutcome FileOp4_Click(const systems::SystemState& state, const QString& title,
                           QWidget* parent, const PrinterChoice& choose = choosePrinter);

// Draws the printout on `printer` as it is set up; false (with the reason) when it could not.
bool drawSystemPrint(QPrinter& printer, const systems::SistemaCorrente& system,
                     const QString& title, QString& error);

}  // namespace kp
