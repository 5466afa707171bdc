#pragma once
// The program's start-up: configuration, the draws database, the settings, the main window.
#include <memory>

#include <QString>

namespace kp {

class Principale;

// Runs the start-up on the files of `folder` (the current folder for the program): reads
// kestrindel.ini, opens kestrindel.res exclusively with the configured password, reads
// setting.dat into impostazioni(), then builds the main window (shown maximised when `show`).
// When the database or the settings cannot be opened it says why in a message box and returns
// nullptr, leaving no connection open and no file created.
std::unique_ptr<Principale> startUp(const QString& folder = QStringLiteral("."), bool show = true);

}  // namespace kp
