/*
 * Draws text on a QPrinter in centimetres and runs a whole printout from choosing the destination
 * to reporting the result. printDocument picks a printer or a PDF target, constructs a Printer,
 * hands it to the caller's draw function and calls EndDoc. Within Printer, the font settings and
 * current position are plain state that Print reads and advances, and NewPage resets the position.
 * For a PDF, the pages go to a temporary file first, which is copied to the target after the
 * document has ended. Exceptions from drawing end up as a message and a Failed outcome.
 */
#include "platform/widgets/printer.h"

#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/core/durable_file.h"
#include "platform/core/messages.h"

namespace kp {

namespace {

constexpr double kCmPerInch = 2.54;
// Lines meant to fill a page exactly are not pushed onto the next one by rounding.
constexpr double kFitSlackCm = 1e-6;

std::string text(const QString& s) { return s.toStdString(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Printer

Printer::Printer(QPrinter& device) : device_(device), painter_(std::make_unique<QPainter>()) {
  if (!painter_->begin(&device_)) {
    const QString file = device_.outputFileName();
    throw std::runtime_error(file.isEmpty()
                                 ? "the printer cannot be started"
                                 : "the file \"" + text(QDir::toNativeSeparators(file)) +
                                       "\" cannot be written");
  }
  painter_->setPen(Qt::black);
}

Printer::~Printer() {
  // A painter still active here means EndDoc was not reached, for example because drawing threw.
  // The abort must come before end(), which would otherwise finish the document as a normal one.
  if (painter_->isActive()) {
    device_.abort();
    painter_->end();
  }
}

QFont Printer::currentFont() const {
  QFont f(name_);
  // The nearest installed face when the named one is missing: a fixed pitch for Courier.
  if (name_.contains("Courier", Qt::CaseInsensitive)) {
    f.setFamilies({name_, "Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    f.setStyleHint(QFont::TypeWriter);
  } else {
    f.setStyleHint(QFont::SansSerif);
  }
  f.setPointSizeF(size_);
  f.setBold(bold_);
  f.setItalic(italic_);
  return f;
}

void Printer::setFontName(const QString& name) { name_ = name; }
// A size of zero or less is ignored and the previous one stays.
void Printer::setFontSize(double points) { size_ = points > 0 ? points : size_; }
void Printer::setFontBold(bool on) { bold_ = on; }
void Printer::setFontItalic(bool on) { italic_ = on; }

// Centimetres to device dots: at 600 dots per inch, 2.54 cm becomes 600.
double Printer::toDevice(double cm) const { return cm / kCmPerInch * device_.resolution(); }

QSizeF Printer::paperSize() const {
  const QRectF r = device_.pageLayout().fullRect(QPageLayout::Millimeter);
  return {r.width() / 10, r.height() / 10};
}

QRectF Printer::printableArea() const {
  const QRectF r = device_.pageLayout().paintRect(QPageLayout::Millimeter);
  return {r.left() / 10, r.top() / 10, r.width() / 10, r.height() / 10};
}

double Printer::ScaleWidth() const { return printableArea().width(); }
double Printer::ScaleHeight() const { return printableArea().height(); }

double Printer::TextWidth(const QString& s) const {
  // Measured against the printer and not the screen, so that widths and heights match what the
  // painter draws at the device's resolution.
  const QFontMetricsF fm(currentFont(), &device_);
  return fm.horizontalAdvance(s) / device_.resolution() * kCmPerInch;
}

double Printer::TextHeight() const {
  const QFontMetricsF fm(currentFont(), &device_);
  return fm.height() / device_.resolution() * kCmPerInch;
}

void Printer::Print(const QString& s, bool endLine) {
  const double lineHeight = TextHeight();
  // Breaks before a line that would not fit: with 26.7 cm of height, a 0.5 cm line at 26.2 still
  // goes on this page, one at 26.3 does not. The pageHasText_ test keeps a line taller than the
  // page, or one placed too low on an empty page, from ejecting blank pages.
  if (pageHasText_ && y_ + lineHeight > ScaleHeight() + kFitSlackCm) {
    // NewPage sets both coordinates to 0; restoring x keeps the text in its column at the top of
    // the new page.
    const double x = x_;
    NewPage();
    x_ = x;
  }
  if (!s.isEmpty()) {
    const QFont f = currentFont();
    painter_->setFont(f);
    const QFontMetricsF fm(f, &device_);
    // drawText expects the baseline, so the ascent is added to make y_ the top of the line.
    painter_->drawText(QPointF(toDevice(x_), toDevice(y_) + fm.ascent()), s);
    x_ += TextWidth(s);
  }
  // An empty line counts as content too: it takes up height and lets the next overflow break the
  // page.
  pageHasText_ = true;
  if (endLine) {
    x_ = 0;
    y_ += lineHeight;
  }
}

void Printer::NewPage() {
  if (!device_.newPage()) throw std::runtime_error("the printer refused a new page");
  ++page_;
  x_ = 0;
  y_ = 0;
  pageHasText_ = false;
}

void Printer::EndDoc() {
  // A second call does nothing. Once end() has run, the painter is inactive and the destructor no
  // longer aborts the job.
  if (!painter_->isActive()) return;
  if (!painter_->end()) throw std::runtime_error("the printer did not take the document");
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void PrinterDialogs::useDefaultPrinter(QPrinter& printer) {
  // Without a system default, the first printer listed is taken; with none listed, the printer
  // object keeps its setting.
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  const QString name = standard.isNull() ? QPrinterInfo::availablePrinterNames().value(0)
                                         : standard.printerName();
  if (!name.isEmpty()) printer.setPrinterName(name);
}

bool QtPrinterDialogs::printerAvailable() {
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPrinterDialogs::choosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtPrinterDialogs::choosePdfFile(const QString& suggestedPath) {
  QFileDialog dialog(QApplication::activeWindow(),
                     "No printer is installed: save the printout as a PDF file");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter("PDF files (*.pdf)");
  dialog.setDefaultSuffix("pdf");
  dialog.setDirectory(QFileInfo(suggestedPath).absolutePath());
  dialog.selectFile(QFileInfo(suggestedPath).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

// ---------------------------------------------------------------------------------------------
// A whole printout

PrintOutcome printDocument(PrinterDialogs& dialogs, const QString& documentName,
                           const std::function<void(Printer&)>& draw, PrinterChoice choice) {
  auto fail = [](const std::string& why) {
    messages().show("The printout could not be made: " + why + ".", MsgIcon::Exclamation,
                    MsgButtons::Ok);
    return PrintOutcome::Failed;
  };

  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentName);
  // The margins are given in millimetres: 1.5 cm becomes 15 on each side.
  printer.setPageMargins(QMarginsF(PrintMarginCm * 10, PrintMarginCm * 10, PrintMarginCm * 10,
                                   PrintMarginCm * 10),
                         QPageLayout::Millimeter);
  QString pdfTarget;
  if (dialogs.printerAvailable()) {
    if (choice == PrinterChoice::Default) dialogs.useDefaultPrinter(printer);
    else if (!dialogs.choosePrinter(printer)) return PrintOutcome::Cancelled;
    // The dialog's "print to file" writes a PDF like the one for a machine without a printer.
    pdfTarget = printer.outputFileName();
  } else {
    const std::optional<QString> chosen =
        dialogs.choosePdfFile(QDir::current().absoluteFilePath(documentName + ".pdf"));
    if (!chosen || chosen->isEmpty()) return PrintOutcome::Cancelled;
    pdfTarget = *chosen;
  }

  // The printer writes a PDF into a folder only this process can enter; the finished file then
  // replaces the target through the program's one durable writer, opened first so that a target
  // it cannot replace is told before anything is drawn.
  QTemporaryDir scratch;
  QString partial;
  // Stays empty when the output goes to a real printer, which the code after drawing uses to tell
  // the two cases apart.
  std::optional<DurableFile> file;
  if (!pdfTarget.isEmpty()) {
    const QFileInfo target(pdfTarget);
    if (target.exists() && !target.isFile() && !target.isSymLink())
      return fail("\"" + text(QDir::toNativeSeparators(pdfTarget)) + "\" is not a file");
    file.emplace(pdfTarget.toStdString());
    if (!file->ok())
      return fail("the folder \"" + text(QDir::toNativeSeparators(target.absolutePath())) +
                  "\" cannot be written");
    if (!scratch.isValid()) return fail("no temporary folder can be made");
    partial = scratch.filePath("printout.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Replaces any file name the printer dialog set, so that drawing goes to the temporary file
    // and not to the target.
    printer.setOutputFileName(partial);
  }

  try {
    // Its scope ends with the try block, so on an exception the unfinished document is abandoned
    // before the failure message appears.
    Printer p(printer);
    draw(p);
    p.EndDoc();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  if (!file) return PrintOutcome::Printed;

  QFile made(partial);
  bool copied = made.open(QIODevice::ReadOnly);
  // Copies up to 1 MiB at a time: a file of 2.5 MiB takes three reads. An empty chunk before the
  // end counts as a read failure, which also ends the loop.
  while (copied && file->ok() && !made.atEnd()) {
    const QByteArray chunk = made.read(1 << 20);
    copied = !chunk.isEmpty() && file->write(chunk.constData(), size_t(chunk.size()));
  }
  // The commit is reached only when every chunk was read and written.
  if (!copied || !file->commit()) {
    std::string why = file->error();
    // fail() adds its own full stop, so "disk full." is shown as "(disk full)." and not with two.
    if (!why.empty() && why.back() == '.') why.pop_back();
    return fail("the file \"" + text(QDir::toNativeSeparators(pdfTarget)) +
                "\" cannot be written" + (why.empty() ? "" : " (" + why + ")"));
  }
  messages().show("The printout was saved as a PDF file:\n" +
                      text(QDir::toNativeSeparators(QFileInfo(pdfTarget).absoluteFilePath())),
                  MsgIcon::Information, MsgButtons::Ok);
  return PrintOutcome::SavedAsPdf;
}

}  // namespace kp
