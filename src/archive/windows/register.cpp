#include "archive/windows/register.h"

#include <memory>

#include "archive/windows/aggiornamento.h"
#include "archive/windows/archivio.h"
#include "archive/windows/frmstampa.h"
#include "archive/windows/inserimento.h"
#include "platform/data/config.h"
#include "platform/widgets/printer.h"
#include "platform/widgets/window_names.h"

namespace kp {

namespace {

// The program's title text, as the main window's caption shows it.
QString programTitle() { return "Kestrindel Pro - " + config().webSite + "/kxd"; }

}  // namespace

void registerArchiveWindows(WindowRegistry& registry, WindowHost& host, Drawings& drawings) {
  static QtPrinterDialogs dialogs;
  registerArchiveWindows(registry, host, drawings, dialogs);
}

void registerArchiveWindows(WindowRegistry& registry, WindowHost& host, Drawings& drawings,
                            PrinterDialogs& printerDialogs) {
  // The archive hands the entry window its request through here; an entry window that is open
  // already keeps the request it opened with.
  auto pending = std::make_shared<EntryRequest>();
  registry.registerForm(windows::Archivio, [&host, &drawings, pending] {
    return new Archivio(
        drawings,
        [&host, pending](const EntryRequest& request) {
          *pending = request;
          host.open(windows::Inserimento);
        },
        [&host] { host.open(windows::FrmStampa); });
  });
  registry.registerForm(windows::Inserimento,
                        [&drawings, pending] { return new Inserimento(drawings, *pending); });
  registry.registerForm(windows::FrmStampa, [&drawings, &printerDialogs] {
    return new FrmStampa(drawings, printerDialogs, programTitle());
  });
  registry.registerForm(windows::Aggiornamento,
                        [&drawings] { return new Aggiornamento(drawings); });
}

}  // namespace kp
