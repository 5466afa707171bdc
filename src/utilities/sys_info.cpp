/*
 * Picks the program to start by trying two registry values in turn. The choice begins as
 * Unavailable and gets its notice at the end unless one of them filled it in.
 */
#include "utilities/sys_info.h"

#include <filesystem>

#include "utilities/registry.h"

namespace kp::utilities {

SysInfoChoice chooseSysInfoCommand(const std::string& registryPath) {
  SysInfoChoice c;
  std::string value;
  // A PATH value that exists ends the search even when empty; the location key is tried only if
  // this lookup fails.
  if (GetKeyValue(registryPath, HKEY_LOCAL_MACHINE, SysInfoKey, SysInfoValue, value)) {
    if (!value.empty()) {
      c.kind = SysInfoChoice::Kind::CommandLine;
      c.text = value;
    }
  } else if (GetKeyValue(registryPath, HKEY_LOCAL_MACHINE, SysInfoLocationKey, SysInfoLocationValue,
                         value) &&
             !value.empty()) {
    const std::filesystem::path program = std::filesystem::path(value) / SysInfoProgram;
    std::error_code ec;
    if (std::filesystem::is_regular_file(program, ec)) {
      c.kind = SysInfoChoice::Kind::Program;
      c.text = program.string();
    }
  }
  if (c.kind == SysInfoChoice::Kind::Unavailable)
    c.notice = Notice{MsgSysInfoUnavailable, MsgIcon::None};
  return c;
}

}  // namespace kp::utilities
