/*
 * Checks what a form works out from its controls' positions: the Tab order and which caption names
 * which box. The form is built from a table in mixed order plus one box added by hand, so the
 * order of listing cannot give the right result. One test walks the real keyboard focus, the other
 * asks Qt's accessibility layer and label buddies.
 */
#include "platform/widgets/form_layout.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"

namespace kp {
namespace {

// Two rows of a caption, a box and a button, a box the window adds itself under them, and a frame
// below with captions above its boxes; the table lists them in no particular order.
class Form : public ChildForm {
 public:
  Form() : ChildForm("Form", "Form", 9000, 6000) {
    using K = ControlKind;
    controls = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
        {"Close", K::Button, "Close", 7000, 570, 1200, 330},
        {"Frame", K::Frame, "Stake", 120, 2900, 6000, 1500},
        {"Second", K::Edit, "", 2000, 700, 1500, 330, "Frame"},
        {"LabelSecond", K::Label, "Double", 2000, 400, 1500, 255, "Frame"},
        {"First", K::Edit, "", 120, 700, 1500, 330, "Frame"},
        {"LabelFirst", K::Label, "Single", 120, 400, 1500, 255, "Frame"},
        {"Grid", K::Grid, "", 120, 1050, 5000, 400, "Frame"},
        {"Compute", K::Button, "Compute", 7000, 120, 1200, 330},
        {"LabelName", K::Label, "Your name:", 120, 150, 1500, 285},
        {"Name", K::Edit, "", 1700, 120, 2000, 330},
        {"LabelKind", K::Caption, "Kind:", 120, 600, 1500, 285},
        {"Kind", K::Combo, "", 1700, 570, 2000, 330},
        {"Value", K::Label, "", 3800, 570, 1000, 330},
    });
    // Added after the table is built, yet the walk below expects it between Close and First, so
    // the order must also take in later boxes.
    auto* text = new QPlainTextEdit(this);
    text->setObjectName("Text");
    // Otherwise Tab would type a tab character here and the walk would never leave the box.
    text->setTabChangesFocus(true);
    place(text, 120, 1100, 5000, 1500);
  }
  std::unique_ptr<FormControls> controls;
};

std::string walk(QWidget* from, int steps) {
  from->setFocus(Qt::TabFocusReason);
  std::string path;
  for (int i = 0; i < steps; ++i) {
    QWidget* now = QApplication::focusWidget();
    // The name is noted before Tab is pressed, so a walk over eight stops needs a ninth step to
    // show the wrap.
    path += now->objectName().toStdString() + " ";
    QTest::keyClick(now, Qt::Key_Tab);
  }
  return path;
}

TEST(FormControls, TabGoesInReadingOrderFrameByFrameAndWraps) {
  Form f;
  f.show();
  // Focus is reported only for an active window, and walk() uses the focused widget straight away.
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  // Name and Compute share the top 120, Kind and Close share 570, and each pair goes left to
  // right. Text at 1100 follows, then the frame at 2900 with its own boxes in the same manner.
  EXPECT_EQ(walk(f.findChild<QWidget*>("Name"), 9),
            "Name Compute Kind Close Text First Second Grid Name ");
}

TEST(FormControls, ABoxIsNamedByTheCaptionBesideOrAboveIt) {
  Form f;
  f.show();
  auto name = [&](const char* control) {
    return QAccessible::queryAccessibleInterface(f.findChild<QWidget*>(control))
        ->text(QAccessible::Name);
  };
  EXPECT_EQ(name("Name"), "Your name:");
  EXPECT_EQ(name("First"), "Single") << "not the frame's caption";
  EXPECT_EQ(name("Second"), "Double");
  EXPECT_EQ(f.findChild<QLabel*>("LabelKind")->buddy(), f.findChild<QComboBox*>("Kind"));
  EXPECT_EQ(f.findChild<QLabel*>("Value")->buddy(), nullptr) << "a value names nothing";
  // No caption belongs to the table, so its name is made from the caption of its frame, "Stake".
  EXPECT_EQ(name("Grid"), "Stake table");
}

}  // namespace
}  // namespace kp
