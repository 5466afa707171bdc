#pragma once
// The program's pictures: drawn icons kept in the program's resources, sharp at any size.
#include <QIcon>
#include <QString>
#include <string>

namespace kp {

// The resource path of an icon by name ("archive" gives ":/icons/archive.svg").
QString iconPath(const std::string& name);
// A toolbar picture by name; a null icon for a name the resources do not hold.
QIcon commandIcon(const std::string& name);
// The program's own icon, shared by the main window and every child window.
QIcon programIcon();

}  // namespace kp
