#include "platform/data/config.h"

#include <QSettings>
#include <QStringList>

namespace kp {

namespace {

Config& current() {
  static Config c;
  return c;
}

// An unquoted comma makes the ini reader split a value into a list; the setting is the whole line.
QString text(const QSettings& ini, const QString& key, const QString& fallback) {
  QVariant v = ini.value(key);
  if (!v.isValid()) return fallback;
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ");
  return v.toString();
}

}  // namespace

Config loadConfig(const QString& path) {
  Config c;
  QSettings ini(path, QSettings::IniFormat);  // keys of [General] need no group
  c.webSite = text(ini, "WebSite", c.webSite);
  while (c.webSite.endsWith('/')) c.webSite.chop(1);  // the paths bring their own slash
  c.databasePassword = text(ini, "DatabasePassword", c.databasePassword);
  c.calculatorCommand = text(ini, "CalculatorCommand", c.calculatorCommand);
  c.helpCommand = text(ini, "HelpCommand", c.helpCommand);
  c.sysInfoCommand = text(ini, "SysInfoCommand", c.sysInfoCommand);
  bool ok = false;
  int timeout = ini.value("RequestTimeoutMs").toString().trimmed().toInt(&ok);
  if (ok && timeout > 0) c.requestTimeoutMs = timeout;
  return c;
}

const Config& config() { return current(); }

void setConfig(const Config& c) { current() = c; }

}  // namespace kp
