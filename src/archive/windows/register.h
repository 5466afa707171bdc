#pragma once
// The archive's windows, registered with the main window.
namespace kp {

class Drawings;
class WindowHost;
class WindowRegistry;

void registerArchiveWindows(WindowRegistry& registry, WindowHost& host, Drawings& drawings);

}  // namespace kp
