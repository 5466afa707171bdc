#include "systems/windows/system_print.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "platform/core/messages.h"
#include "systems/system_state.h"
#include "systems/windows/system_print_layout.h"

namespace kp {

namespace {

constexpr const char* kDialogTitle = "Kestrindel Pro";

struct LoadedFont {
  systems::PrintFont spec;
  QFont font;
  double ascent = 0;       // device units
  double lineHeight = 0;   // centimetres
};

LoadedFont load(const systems::PrintFont& spec, QPrinter& printer, double unitsPerCm) {
  LoadedFont f;
  f.spec = spec;
  f.font = QFont(QString::fromStdString(spec.name));
  f.font.setPointSizeF(spec.size);
  f.font.setBold(spec.bold);
  f.font.setItalic(spec.italic);
  const QFontMetricsF metrics(f.font, &printer);
  f.ascent = metrics.ascent();
  f.lineHeight = metrics.lineSpacing() / unitsPerCm;
  return f;
}

void tell(const QString& text, MsgIcon icon) {
  messages().show(text.toStdString(), icon, MsgButtons::Ok);
}

QString couldNotPrint(const QString& path, const QString& why) {
  return QString("The system could not be printed to \"%1\": %2.").arg(path, why);
}

}  // namespace

bool choosePrinter(QPrinter& printer, QWidget* parent) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(kDialogTitle);
    return dialog.exec() == QDialog::Accepted;
  }
  QFileDialog dialog(parent, kDialogTitle, QDir::currentPath(), "PDF files (*.pdf);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("pdf");
  dialog.selectFile("system.pdf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dialog.selectedFiles().first());
  return true;
}

bool drawSystemPrint(QPrinter& printer, const systems::SistemaCorrente& system,
                     const QString& title, QString& error) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = "the printer could not be started";
    return false;
  }
  const double unitsPerCm = printer.resolution() / 2.54;
  // The painter's origin is the top left of the printable area, as the layout's.
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const systems::PrintArea area{page.width() / unitsPerCm, page.height() / unitsPerCm};
  const LoadedFont fonts[] = {load(systems::titleFont(), printer, unitsPerCm),
                              load(systems::headingFont(), printer, unitsPerCm),
                              load(systems::bodyFont(), printer, unitsPerCm)};
  const systems::PrintLineHeights heights{fonts[0].lineHeight, fonts[1].lineHeight,
                                          fonts[2].lineHeight};
  bool ok = true;
  int current = 0;
  const LoadedFont* inUse = nullptr;
  systems::forEachPrintLine(
      system, title.toStdString(), area, heights,
      [&](int pageIndex, const systems::PrintLine& line) {
        if (!ok) return;
        if (pageIndex != current) {
          if (!printer.newPage()) {
            ok = false;
            return;
          }
          current = pageIndex;
        }
        if (line.text.empty()) return;
        if (!inUse || !(inUse->spec == line.font)) {
          for (const LoadedFont& f : fonts)
            if (f.spec == line.font) inUse = &f;
          painter.setFont(inUse->font);
        }
        painter.drawText(QPointF(line.x * unitsPerCm, line.y * unitsPerCm + inUse->ascent),
                         QString::fromStdString(line.text));
      });
  if (!painter.end()) ok = false;
  if (!ok || printer.printerState() == QPrinter::Error) {
    error = "the printer stopped before the end";
    return false;
  }
  return true;
}

PrintOutcome FileOp4_Click(const systems::SystemState& state, const QString& title,
                           QWidget* parent, const PrinterChoice& choose) {
  const systems::SistemaCorrente& s = state.current();
  if (s.DimensioneColonne < systems::MinDimensione ||
      s.DimensioneColonne > systems::MaxDimensione) {
    tell("There is no system to print: build or open a system first.", MsgIcon::Exclamation);
    return PrintOutcome::NoSystem;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!choose || !choose(printer, parent)) return PrintOutcome::Cancelled;

  QString error;
  const QString target = printer.outputFileName();
  if (target.isEmpty()) {
    if (drawSystemPrint(printer, s, title, error)) return PrintOutcome::Printed;
    tell("The system could not be printed: " + error + ".", MsgIcon::Exclamation);
    return PrintOutcome::Failed;
  }

  // The printout goes to a file beside the target first, and takes the target's name only once
  // it is whole: a failure leaves the target as it was and nothing half-written.
  const QFileInfo info(target);
  if (info.isDir()) {
    tell(couldNotPrint(target, "it is a folder"), MsgIcon::Exclamation);
    return PrintOutcome::Failed;
  }
  QTemporaryFile part(info.absolutePath() + "/." + info.fileName() + ".XXXXXX.pdf");
  if (!part.open()) {
    tell(couldNotPrint(target, "its folder cannot be written"), MsgIcon::Exclamation);
    return PrintOutcome::Failed;
  }
  part.close();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(part.fileName());
  if (!drawSystemPrint(printer, s, title, error)) {
    tell(couldNotPrint(target, error), MsgIcon::Exclamation);
    return PrintOutcome::Failed;
  }
  // The file gets the permissions of the one it replaces, or those a new file would get.
  const QByteArray partName = QFile::encodeName(part.fileName());
  struct stat existing;
  if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &existing) == 0) {
    ::chmod(partName.constData(), existing.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(partName.constData(), 0666 & ~mask);
  }
  if (std::rename(partName.constData(),
                  QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
    tell(couldNotPrint(target, QString::fromLocal8Bit(std::strerror(errno)).toLower()),
         MsgIcon::Exclamation);
    return PrintOutcome::Failed;
  }
  part.setAutoRemove(false);
  tell(QString("The system was printed to \"%1\".").arg(target), MsgIcon::Information);
  return PrintOutcome::Printed;
}

}  // namespace kp
