#pragma once
// The drawing structure statistics windows, registered with the main window.
namespace kp {

class Drawings;
class WindowRegistry;

void registerStructureWindows(WindowRegistry& registry, Drawings& drawings);

}  // namespace kp
