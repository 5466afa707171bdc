#pragma once

#include <string>

namespace uninstall {

// The name of the setting file that the installation writes beside the uninstall program.
inline constexpr const char* kSettingFile = "uninstall.ini";

// The folder where the installation put the removal tool, as the setting file beside this
// program names it (its SystemFolder line), exactly as written: no trailing slash is added.
// On failure returns false with a message that names the setting file.
bool windowsFolder(std::string& folder, std::string& error);

}  // namespace uninstall
