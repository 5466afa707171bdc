#pragma once
// The class names of the program's windows: the command table, the registrations and the windows
// that open one another all name a window through these, never through a loose string.
namespace kp::windows {

// Archive and utilities.
inline constexpr char Archivio[] = "Archivio";
inline constexpr char Inserimento[] = "Inserimento";
inline constexpr char FrmStampa[] = "FrmStampa";
inline constexpr char Aggiornamento[] = "Aggiornamento";
inline constexpr char Impostazioni[] = "Impostazioni";
inline constexpr char vincita[] = "vincita";
inline constexpr char Progressioni[] = "Progressioni";
inline constexpr char Appunti[] = "Appunti";
inline constexpr char frmAbout[] = "frmAbout";
inline constexpr char frm_helpdesk[] = "frm_helpdesk";

// Skip and hit statistics.
inline constexpr char Ritardi[] = "Ritardi";
inline constexpr char RitAmbi[] = "RitAmbi";
inline constexpr char TerniVergini[] = "TerniVergini";
inline constexpr char tabellone[] = "tabellone";
inline constexpr char Sequenza[] = "Sequenza";
inline constexpr char freqritardi[] = "freqritardi";
inline constexpr char Ricerca[] = "Ricerca";
inline constexpr char Formazioni[] = "Formazioni";

// Drawing structure statistics.
inline constexpr char Formule[] = "Formule";
inline constexpr char paridispari[] = "paridispari";
inline constexpr char somme[] = "somme";
inline constexpr char Distanza[] = "Distanza";
inline constexpr char interruzioni[] = "interruzioni";
inline constexpr char consecutivi[] = "consecutivi";
inline constexpr char PARSIM[] = "PARSIM";
inline constexpr char Dettaglio[] = "Dettaglio";

// Systems.
inline constexpr char sistemi[] = "sistemi";
inline constexpr char ortogonali[] = "ortogonali";
inline constexpr char Visualizza[] = "Visualizza";
inline constexpr char Riepilogo[] = "Riepilogo";
inline constexpr char Garanzie[] = "Garanzie";
inline constexpr char Spoglio[] = "Spoglio";

}  // namespace kp::windows
