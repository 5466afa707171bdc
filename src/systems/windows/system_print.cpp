/*
 * Prints the current system by drawing each line as the layout produces it, without collecting
 * pages first. The command checks that there is a system, then gives printDocument a callback to
 * draw it. That callback measures a line in each of the three fonts, passes the heights and
 * printable area to the layout, and draws every line at the position it gets back.
 */
#include "systems/windows/system_print.h"

#include "platform/core/messages.h"
#include "systems/system_state.h"
#include "systems/windows/system_print_layout.h"

namespace kp {

namespace {

constexpr const char* kDocumentName = "Kestrindel system";

void useFont(Printer& p, const systems::PrintFont& f) {
  p.setFontName(QString::fromStdString(f.name));
  p.setFontSize(f.size);
  p.setFontBold(f.bold);
  p.setFontItalic(f.italic);
}

// Leaves the printer set to the measured font.
double lineHeight(Printer& p, const systems::PrintFont& f) {
  useFont(p, f);
  return p.TextHeight();
}

}  // namespace

// The layout places every line with the printer's own metrics, so the printer never has to
// break a page of its own accord.
void printSystem(Printer& p, const systems::SistemaCorrente& system, const std::string& title) {
  const systems::PrintLineHeights heights{lineHeight(p, systems::titleFont()),
                                          lineHeight(p, systems::headingFont()),
                                          lineHeight(p, systems::bodyFont())};
  const systems::PrintArea area{p.ScaleWidth(), p.ScaleHeight()};
  // Layout pages count from 0, so the first page needs no NewPage; lines on pages 0, 0, 1 cause
  // one call, before the third.
  int current = 0;
  // Starts with an empty name and size 0, which no layout font matches, so the first line sets its
  // font whatever the measuring left selected.
  systems::PrintFont inUse;
  systems::forEachPrintLine(system, title, area, heights,
                            [&](int page, const systems::PrintLine& line) {
                              if (page != current) {
                                p.NewPage();
                                current = page;
                              }
                              if (!(line.font == inUse)) {
                                useFont(p, line.font);
                                inUse = line.font;
                              }
                              p.setCurrentY(line.y);
                              p.setCurrentX(line.x);
                              p.Print(QString::fromStdString(line.text));
                            });
}

PrintOutcome FileOp4_Click(const systems::SystemState& state, const QString& title,
                           PrinterDialogs& dialogs) {
  const systems::SistemaCorrente& s = state.current();
  if (s.DimensioneColonne < systems::MinDimensione ||
      s.DimensioneColonne > systems::MaxDimensione) {
    messages().show("There is no system to print: build or open a system first.",
                    MsgIcon::Exclamation, MsgButtons::Ok);
    return PrintOutcome::Failed;
  }
  const std::string text = title.toStdString();
  return printDocument(dialogs, kDocumentName, [&](Printer& p) { printSystem(p, s, text); });
}

PrintOutcome FileOp4_Click(const systems::SystemState& state, const QString& title) {
  // Static, so one dialogs object serves every call.
  static QtPrinterDialogs dialogs;
  return FileOp4_Click(state, title, dialogs);
}

}  // namespace kp
