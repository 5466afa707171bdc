#pragma once
// kestrindel.ini: the settings the windows leave to us, read once from the current folder.
#include <optional>
#include <string>

#include <QString>

namespace kp {

struct Config {
  QString webSite = "http://www.kestrindel.example";  // host of the maker's web site, no slash
  QString databasePassword;                            // key of kestrindel.res
  QString calculatorCommand = "gnome-calculator";
  QString helpCommand = "xdg-open kxd.chm";
  int requestTimeoutMs = 15000;
};

// Reads `path` (defaults where a key is missing or unusable). The file is not written by the
// program. Keys in [General]; a value holding double quotes is itself quoted, with \" inside:
// CalculatorCommand="\"/opt/my calc/calc\" --basic"
Config loadConfig(const QString& path = "kestrindel.ini");
// The same for start-up, which cannot go on without the file and its password: a missing file,
// one that is not a plain text file, or one without a DatabasePassword gives a message naming the
// file and the fault instead. Nothing is read from a file that is not a regular file.
std::optional<Config> loadStartupConfig(const QString& path, std::string& problem);
const Config& config();
void setConfig(const Config& c);

}  // namespace kp
