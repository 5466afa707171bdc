#pragma once
// The archive's windows, registered with the main window.
namespace kp {

class Drawings;
class PrinterDialogs;
class WindowHost;
class WindowRegistry;

void registerArchiveWindows(WindowRegistry& registry, WindowHost& host, Drawings& drawings);
// The same, with the dialogs that choose where the archive printout goes (tests script them).
void registerArchiveWindows(WindowRegistry& registry, WindowHost& host, Drawings& drawings,
                            PrinterDialogs& printerDialogs);

}  // namespace kp
