#pragma once
// The settings window, the calculators, the notes, the About box and the help desk, registered
// with the main window.
#include <string>

namespace kp {
class WindowRegistry;
}

namespace kp::utilities {

// The files these windows read and write (the current folder's, unless a test says otherwise).
struct UtilitiesFiles {
  std::string settings = "setting.dat";
  std::string notes = "appunti.mpf";
  std::string registry = "registry.cfg";
};

void registerUtilitiesWindows(WindowRegistry& registry, const UtilitiesFiles& files = {});

}  // namespace kp::utilities
