#include "platform/data/config.h"

#include <filesystem>

#include <QFile>
#include <QFileInfo>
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
  bool ok = false;
  int timeout = ini.value("RequestTimeoutMs").toString().trimmed().toInt(&ok);
  if (ok && timeout > 0) c.requestTimeoutMs = timeout;
  return c;
}

std::optional<Config> loadStartupConfig(const QString& path, std::string& problem) {
  namespace fs = std::filesystem;
  const std::string name = "The settings file \"" + QFileInfo(path).fileName().toStdString() + "\"";
  std::error_code ec;
  const fs::file_status st = fs::status(path.toStdString(), ec);
  if (!fs::exists(st)) {
    problem = name + " is missing: it holds the database password.";
    return std::nullopt;
  }
  if (!fs::is_regular_file(st)) {
    problem = name + " is not a file.";
    return std::nullopt;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    problem = name + " cannot be read: " + f.errorString().toStdString() + ".";
    return std::nullopt;
  }
  // A settings file is short text; anything else was not written for this program.
  constexpr qint64 kLargest = 64 * 1024;
  // A byte-order mark, as some editors write one, is no part of the text (nor of its size).
  constexpr char kMark[] = "\xEF\xBB\xBF";
  QByteArray bytes = f.read(kLargest + 1 + 3);
  if (bytes.startsWith(kMark)) bytes.remove(0, 3);
  if (bytes.size() > kLargest || bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes) {
    problem = name + " is not a text file of settings.";
    return std::nullopt;
  }
  Config c = loadConfig(path);
  if (c.databasePassword.isEmpty()) {
    problem = name + " has no DatabasePassword setting.";
    return std::nullopt;
  }
  return c;
}

const Config& config() { return current(); }

void setConfig(const Config& c) { current() = c; }

}  // namespace kp
