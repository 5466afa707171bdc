#include "archive/windows/register.h"

#include <memory>

#include "archive/windows/archivio.h"
#include "archive/windows/inserimento.h"
#include "platform/widgets/window_names.h"

namespace kp {

void registerArchiveWindows(WindowRegistry& registry, WindowHost& host, Drawings& drawings) {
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
}

}  // namespace kp
