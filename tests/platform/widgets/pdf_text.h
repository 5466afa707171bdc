#pragma once
// Printouts read back: the text of a PDF file, page by page, as pdftotext lays it out.
#include <string>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kp::test {

// Each page's lines, with runs of blanks made one blank and blank lines left out.
inline std::vector<std::vector<std::string>> pdfPages(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<std::vector<std::string>> pages;
  for (const QString& page : text.split('\f')) {
    std::vector<std::string> lines;
    for (const QString& line : page.split('\n')) {
      const QString simple = line.simplified();
      if (!simple.isEmpty()) lines.push_back(simple.toStdString());
    }
    pages.push_back(lines);
  }
  // The text ends with a form feed: no page after it.
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace kp::test
