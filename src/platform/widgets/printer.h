#pragma once
// The printer the printouts draw on, in centimetres from the top left corner of the printable
// area (inside the page margins): a current position, a font by name, size, bold and italic, text
// printed with or without ending the line, a new page, the end of the document. A line that would
// pass the bottom of the page goes on a new page. Also where a printout goes: the printer dialog,
// or a PDF file the user picks when the machine has no printer.
#include <functional>
#include <memory>
#include <optional>

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace kp {

class Printer {
 public:
  // Starts a document on `device`, already set up (printer or PDF file). Throws
  // std::runtime_error when the device cannot be opened (a file that cannot be written).
  explicit Printer(QPrinter& device);
  ~Printer();  // an unfinished document is abandoned
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  double CurrentX() const { return x_; }
  void setCurrentX(double cm) { x_ = cm; }
  double CurrentY() const { return y_; }
  void setCurrentY(double cm) { y_ = cm; }

  QString FontName() const { return name_; }
  void setFontName(const QString& name);
  double FontSize() const { return size_; }
  void setFontSize(double points);
  bool FontBold() const { return bold_; }
  void setFontBold(bool on);
  bool FontItalic() const { return italic_; }
  void setFontItalic(bool on);

  // The printable area, in centimetres.
  double ScaleWidth() const;
  double ScaleHeight() const;
  // The paper, and where the printable area lies on it, in centimetres.
  QSizeF paperSize() const;
  QRectF printableArea() const;

  // In the current font: the width of `text` and the height of one line.
  double TextWidth(const QString& text) const;
  double TextHeight() const;

  // Prints `text` with its top at CurrentY from CurrentX, and moves CurrentX past it. With
  // `endLine` the line then ends: CurrentX back to 0 and CurrentY one line of the current font
  // lower. Print() alone prints an empty line.
  void Print(const QString& text = {}, bool endLine = true);
  void NewPage();
  int Page() const { return page_; }  // 1 for the first page
  // Ends the document, which sends it to the printer or closes the file. Throws
  // std::runtime_error when the device reports a failure.
  void EndDoc();

 private:
  QFont currentFont() const;
  double toDevice(double cm) const;

  QPrinter& device_;
  std::unique_ptr<QPainter> painter_;
  double x_ = 0, y_ = 0;
  QString name_ = "Verdana";
  double size_ = 10;
  bool bold_ = false, italic_ = false;
  int page_ = 1;
  bool pageHasText_ = false;
};

// The dialogs that choose where a printout goes; tests replace them with a script.
class PrinterDialogs {
 public:
  virtual ~PrinterDialogs() = default;
  // Whether the machine has a printer to print on.
  virtual bool printerAvailable() = 0;
  // The printer dialog on `printer`; false when the user cancels it.
  virtual bool choosePrinter(QPrinter& printer) = 0;
  // Puts `printer` on the system's default printer, asking nothing.
  virtual void useDefaultPrinter(QPrinter& printer);
  // The file to save the printout in, as PDF; nothing when the user cancels.
  virtual std::optional<QString> choosePdfFile(const QString& suggestedPath) = 0;
};

// The dialogs the user sees, over the active window.
class QtPrinterDialogs : public PrinterDialogs {
 public:
  bool printerAvailable() override;
  bool choosePrinter(QPrinter& printer) override;
  std::optional<QString> choosePdfFile(const QString& suggestedPath) override;
};

enum class PrintOutcome { Printed, SavedAsPdf, Cancelled, Failed };

// Whether a printout asks for its printer in the printer dialog or goes to the default printer.
enum class PrinterChoice { Dialog, Default };

// The page margins of every printout, in centimetres.
inline constexpr double PrintMarginCm = 1.5;

// Asks where the printout goes (the printer dialog, or the default printer without a question as
// `choice` says; with no printer, a PDF file to save it in),
// then lets `draw` print on the printer and ends the document. A PDF file is written whole under
// another name and then put in place, so a failure leaves no half-written file, and the user is
// told where it went. A failure (also an exception from `draw`) is reported in a message box.
// `documentName` names the job and the suggested file ("Veltrian drawings" -> "Veltrian
// drawings.pdf" in the current folder).
PrintOutcome printDocument(PrinterDialogs& dialogs, const QString& documentName,
                           const std::function<void(Printer&)>& draw,
                           PrinterChoice choice = PrinterChoice::Dialog);

}  // namespace kp
