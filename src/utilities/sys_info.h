#pragma once
// Which system information program the About box's "&System Info..." starts, read from the
// registry file; or the message when none is configured.
#include <string>

#include "utilities/notice.h"

namespace kp::utilities {

inline constexpr const char* MsgSysInfoUnavailable = "System info are not currently available";
inline constexpr const char* SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* SysInfoValue = "PATH";
inline constexpr const char* SysInfoLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* SysInfoLocationValue = "MSINFO";
inline constexpr const char* SysInfoProgram = "MSINFO32.EXE";

struct SysInfoChoice {
  enum class Kind {
    CommandLine,  // `text` is a command line (program and arguments) to start detached
    Program,      // `text` is the path of a program to start as it is, with no arguments
    Unavailable,  // show `notice` (no icon)
  };
  Kind kind = Kind::Unavailable;
  std::string text;
  Notice notice;
};

// First the MSINFO PATH value, a command line; else the MSINFO folder of the location key when
// that folder holds MSINFO32.EXE (a regular file); else the message. An empty PATH value is no
// command and gives the message.
SysInfoChoice chooseSysInfoCommand(const std::string& registryPath);

}  // namespace kp::utilities
