/*
 * Checks what registration leaves in the host: windows that open as ChildForm under their own
 * names, and the about box kept apart as a tool.
 */
#include "utilities/windows/register.h"

#include "utilities_windows.h"

namespace kp::test {
namespace {

using Registered = UtilitiesWindows;

TEST_F(Registered, FiveChildWindowsAndTheAboutBoxAsAToolWindow) {
  for (const char* name : {"Impostazioni", "vincita", "Progressioni", "frm_helpdesk"}) {
    QWidget* w = host_.open(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->objectName(), name);
    EXPECT_TRUE(qobject_cast<ChildForm*>(w)) << name;
  }
  EXPECT_TRUE(host_.knows("Appunti"));
  EXPECT_FALSE(host_.knows("frmAbout"));
  ASSERT_EQ(registry_.tools.size(), 1u);
  ASSERT_EQ(registry_.tools.count("frmAbout"), 1u);
  // The count check comes first because indexing a missing name would insert an empty function.
  // The test deletes the widget itself.
  QWidget* about = registry_.tools["frmAbout"]();
  EXPECT_EQ(about->objectName(), "frmAbout");
  EXPECT_FALSE(qobject_cast<ChildForm*>(about));
  delete about;
  EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
}  // namespace kp::test
