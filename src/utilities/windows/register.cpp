/*
 * Hands the registry one factory per window; each lambda builds a new window when it is called, so
 * none is created here. The windows:: names are the keys, distinct from the classes of the same
 * name.
 */
#include "utilities/windows/register.h"

#include "platform/widgets/childform.h"
#include "platform/widgets/window_names.h"
#include "utilities/windows/appunti.h"
#include "utilities/windows/frm_helpdesk.h"
#include "utilities/windows/frmabout.h"
#include "utilities/windows/impostazioni.h"
#include "utilities/windows/progressioni.h"
#include "utilities/windows/vincita.h"

namespace kp::utilities {

// The file names are captured by value: files may be the temporary default argument, gone before a
// factory that uses them is called.
void registerUtilitiesWindows(WindowRegistry& registry, const UtilitiesFiles& files) {
  registry.registerForm(windows::Impostazioni,
                        [settings = files.settings] { return new Impostazioni(settings); });
  registry.registerForm(windows::vincita, [] { return new vincita(); });
  registry.registerForm(windows::Progressioni, [] { return new Progressioni(); });
  registry.registerForm(windows::Appunti, [notes = files.notes] { return new Appunti(notes); });
  registry.registerForm(windows::frm_helpdesk, [] { return new frm_helpdesk(); });
  // The About box is a window of its own, not a child of the main window.
  registry.registerTool(windows::frmAbout,
                        [path = files.registry] { return new frmAbout(path); });
}

}  // namespace kp::utilities
