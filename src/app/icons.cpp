#include "app/icons.h"

#include <QFile>

// The resources live in this static library: bring them in before the first look-up.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace kp {

namespace {
void ensureResources() {
  static const bool done = (initIconResources(), true);
  (void)done;
}
}  // namespace

QString iconPath(const std::string& name) {
  return QStringLiteral(":/icons/") + QString::fromStdString(name) + QStringLiteral(".svg");
}

QIcon commandIcon(const std::string& name) {
  ensureResources();
  const QString path = iconPath(name);
  if (name.empty() || !QFile::exists(path)) return QIcon();
  return QIcon(path);
}

QIcon programIcon() { return commandIcon("kestrindel"); }

}  // namespace kp
