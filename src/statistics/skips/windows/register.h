#pragma once
// The skip and hit statistics windows, registered with the main window.
namespace kp {

class Drawings;
class WindowRegistry;

void registerSkipsWindows(WindowRegistry& registry, Drawings& drawings);

}  // namespace kp
