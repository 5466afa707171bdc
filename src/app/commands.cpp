/*
 * Holds the program's commands as one table, each row giving a command's place in the menus, its
 * toolbar button, its texts and what it starts. The table is built on the first call of
 * commandTable() and kept to the end, and the lookups by control name or toolbar key return
 * pointers into it. Two further lists name the commands that work on a system, once by control and
 * once by button; they are the same six that the table starts disabled, so the three places must
 * change together. withMnemonics() stands apart from the table and picks an access key for each
 * caption it is given.
 */
#include "app/commands.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/widgets/window_names.h"

namespace kp {

namespace {

using K = CommandKind;

// Sets only the menu, the name and the kind; the other fields keep the defaults of Command. The
// name is not a command's, and commandByControl() passes over it.
Command sep(const char* menu, const char* control) {
  Command c;
  c.menu = menu;
  c.control = control;
  c.kind = K::Separator;
  return c;
}

// A button of 0 means the command has no toolbar button, and such rows leave the tooltip and icon
// empty. The meaning of target depends on the kind: a window name for OpenWindow and OpenTool, a
// handler name for SystemFile, empty for the rest.
Command cmd(const char* menu, const char* control, const char* caption, int button,
            const char* tooltip, CommandKind kind, const char* target, bool enabled,
            const char* icon) {
  Command c;
  c.menu = menu;
  c.control = control;
  c.caption = caption;
  c.button = button;
  c.tooltip = tooltip;
  c.kind = kind;
  c.target = target;
  c.enabledAtStart = enabled;
  c.icon = icon;
  return c;
}

std::vector<Command> makeTable() {
  const bool on = true, off = false;
  // The rows stand in the order of topMenus(). Each button number from 1 to 37 is used once,
  // except 3, 7, 23 and 30, which the placeholder and separator tests below claim; a new button
  // must not reuse a number, since commandByKey() returns the first match. Menu4 is both a menu
  // and its own only command.
  std::vector<Command> t = {
      cmd("Menu1", "Opz1", "Drawings", 1, "Drawings", K::OpenWindow, windows::Archivio, on,
          "archive"),
      cmd("Menu1", "OpAgg", "Update drawings online", 2, "Update drawings online", K::OpenWindow,
          windows::Aggiornamento, on, "update-online"),
      sep("Menu1", "line"),
      cmd("Menu1", "FileOp3", "Open system", 4, "Open system", K::SystemFile, "FileOp3_Click", on,
          "open-system"),
      cmd("Menu1", "FileOp2", "Save system", 5, "Save system", K::SystemFile, "FileOp2_Click", off,
          "save-system"),
      cmd("Menu1", "FileOp4", "Print system", 6, "Print system", K::SystemFile, "FileOp4_Click",
          off, "print-system"),
      sep("Menu1", "line4"),
      cmd("Menu1", "FileOp5", "Settings", 0, "", K::OpenWindow, windows::Impostazioni, on, ""),
      sep("Menu1", "line3"),
      cmd("Menu1", "Opz2", "Exit", 37, "Exit", K::Exit, "", on, "exit"),

      cmd("Menu2", "Opz3", "Skips and Hits of the 42 numbers", 8,
          "Skips and Hits of the 42 numbers", K::OpenWindow, windows::Ritardi, on, "skips-numbers"),
      cmd("Menu2", "Opz3bis", "Skips - Position Table", 9, "Skips - Position Table", K::OpenWindow,
          windows::tabellone, on, "position-table"),
      cmd("Menu2", "seqrit", "Sequence of skips", 10, "Sequence of skips", K::OpenWindow,
          windows::Sequenza, on, "skip-sequence"),
      cmd("Menu2", "freqrit", "Frequency of skips", 11, "Frequency of skips", K::OpenWindow,
          windows::freqritardi, on, "skip-frequency"),
      cmd("Menu2", "Opz4", "Skips and Hits of doubles", 12, "Skips and Hits of doubles",
          K::OpenWindow, windows::RitAmbi, on, "skips-doubles"),
      cmd("Menu2", "StatVergini", "Skips and Hits of trebles", 0, "", K::OpenWindow,
          windows::TerniVergini, on, ""),
      cmd("Menu2", "Opz5", "Combinations skipped for doubles", 13,
          "Combination skipped for doubles", K::OpenWindow, windows::Formazioni, on,
          "skipped-combinations"),
      cmd("Menu2", "Opz6", "Skips analysis", 14, "Skips Analysis", K::OpenWindow, windows::Ricerca,
          on, "skips-analysis"),
      sep("Menu2", "line5"),
      cmd("Menu2", "Opz7", "Formulas", 15, "Formulas", K::OpenWindow, windows::Formule, on,
          "formulas"),
      cmd("Menu2", "Opz8bis", "Even - Odd numbers", 16, "Even - Odd numbers", K::OpenWindow,
          windows::paridispari, on, "even-odd"),
      cmd("Menu2", "Opz9bis", "Sums", 17, "Sums", K::OpenWindow, windows::somme, on, "sums"),
      cmd("Menu2", "StatOp1", "Minimum distance", 18, "Minimum distance", K::OpenWindow,
          windows::Distanza, on, "minimum-distance"),
      cmd("Menu2", "StatOp2", "Even - Odd breaks", 19, "Even - Odd breaks", K::OpenWindow,
          windows::interruzioni, on, "even-odd-breaks"),
      cmd("Menu2", "StatCons", "Consecutive numbers and pairs", 20, "Consecutive numbers and pairs",
          K::OpenWindow, windows::consecutivi, on, "consecutive"),
      cmd("Menu2", "StatPar", "Parallelism and Simmetry", 21, "Parallelism and Simmetry",
          K::OpenWindow, windows::PARSIM, on, "parallel-symmetry"),
      cmd("Menu2", "StatOp3", "Drawings details", 22, "Drawings details", K::OpenWindow,
          windows::Dettaglio, on, "drawing-details"),

      cmd("Menu1bis", "SisOp1", "Conditioned and Reduced", 24, "Conditioned and Reduced systems",
          K::OpenWindow, windows::sistemi, on, "conditioned-system"),
      cmd("Menu1bis", "SisOp5", "Orthogonal", 25, "Orthogonal systems", K::OpenWindow,
          windows::ortogonali, on, "orthogonal-system"),
      cmd("Menu1bis", "SisOp4", "Show columns", 26, "Show columns", K::OpenWindow,
          windows::Visualizza, off, "show-columns"),
      cmd("Menu1bis", "SisOpn", "Summary", 27, "Summary", K::OpenWindow, windows::Riepilogo, off,
          "summary"),
      cmd("Menu1bis", "SisOp3", "Computing guarantees", 28, "Computing guarantees", K::OpenWindow,
          windows::Garanzie, off, "guarantees"),
      cmd("Menu1bis", "SisOp2", "Check for wins", 29, "Check for wins", K::OpenWindow,
          windows::Spoglio, off, "check-wins"),

      cmd("MenuUtil", "Util1", "Potential win", 31, "Potential win", K::OpenWindow,
          windows::vincita, on, "potential-win"),
      cmd("MenuUtil", "Util2", "Stakes progression", 32, "Stakes progression", K::OpenWindow,
          windows::Progressioni, on, "stakes-progression"),
      sep("MenuUtil", "Utilline"),
      cmd("MenuUtil", "Util3", "Calculator", 33, "Calculator", K::Calculator, "", on, "calculator"),
      cmd("MenuUtil", "Util4", "Notes", 34, "Notes", K::OpenWindow, windows::Appunti, on, "notes"),

      cmd("MenuVisualizza", "sovrapponi", "Cascade", 0, "", K::Cascade, "", on, ""),
      cmd("MenuVisualizza", "affianca", "Tile", 0, "", K::Tile, "", on, ""),
      cmd("MenuVisualizza", "disponi", "Arrange icons", 0, "", K::ArrangeIcons, "", on, ""),

      cmd("Menu3", "Opz8", "Software and Veltrian Lottery guide", 35, "Help", K::HelpViewer, "", on,
          "help"),
      cmd("Menu3", "Opbrelk", "Kestrindel Pro web site", 0, "", K::WebSite, "", on, ""),
      sep("Menu3", "ll"),
      cmd("Menu3", "OpHelp2", "About...", 0, "", K::OpenTool, windows::frmAbout, on, ""),

      cmd("Menu4", "Menu4", "Play online!", 36, "Play online!", K::PlayOnline, "", on,
          "play-online"),
  };
  // The help desk has no menu item and no button: only a keyboard shortcut reaches it.
  Command desk =
      cmd("", "HelpDesk", "Help Desk", 0, "", K::OpenWindow, windows::frm_helpdesk, on, "");
  // Set here because cmd() has no parameter for a shortcut. With an empty menu and button 0 the
  // row matches no top menu and no toolbar key, but commandByControl("HelpDesk") still finds it.
  desk.shortcut = "Ctrl+F1";
  t.push_back(desk);
  return t;
}

}  // namespace

// The first text of each pair is the name that Command::menu refers to, the second the caption. A
// command whose menu is not listed here belongs to no top menu.
const std::vector<TopMenu>& topMenus() {
  static const std::vector<TopMenu> menus = {
      {"Menu1", "File"},         {"Menu2", "Statistics"},      {"Menu1bis", "Systems"},
      {"MenuUtil", "Utilities"}, {"MenuVisualizza", "Window"}, {"Menu3", "Help"},
      {"Menu4", "Play online!"},
  };
  return menus;
}

// The vector is const and is never rebuilt, so pointers into it stay valid until the program ends.
const std::vector<Command>& commandTable() {
  static const std::vector<Command> table = makeTable();
  return table;
}

// Button 8 has the key "c8". commandByKey() compares against this same function, so the format is
// decided here alone.
std::string toolbarKey(int button) { return "c" + std::to_string(button); }

// These numbers take a place in the toolbar but have no row in the table, so commandByKey("c3")
// gives null. The same goes for the separators below.
bool isToolbarPlaceholder(int button) { return button == 3 || button == 7; }
bool isToolbarSeparator(int button) { return button == 23 || button == 30; }

// The match is exact, including case, and an unknown name gives null. Separators are left out
// because they carry names of their own, such as "line".
const Command* commandByControl(const std::string& control) {
  const auto& t = commandTable();
  auto it = std::find_if(t.begin(), t.end(), [&](const Command& c) {
    return c.kind != CommandKind::Separator && c.control == control;
  });
  return it == t.end() ? nullptr : &*it;
}

// The test for a button above 0 matters: without it the key "c0" would find a command that has no
// button. Null when no row has the key.
const Command* commandByKey(const std::string& key) {
  const auto& t = commandTable();
  auto it = std::find_if(t.begin(), t.end(), [&](const Command& c) {
    return c.button > 0 && toolbarKey(c.button) == key;
  });
  return it == t.end() ? nullptr : &*it;
}

// Captions are served in order and a key is used once per call, so earlier captions get first
// choice and reordering them can move the marks. For "File", "Statistics", "Systems" the result is
// "&File", "&Statistics", "S&ystems": the third finds s taken and goes on to y. A caption with no
// free letter comes back without a mark.
std::vector<std::string> withMnemonics(const std::vector<std::string>& captions) {
  std::set<char> taken;
  std::vector<std::string> out;
  out.reserve(captions.size());
  // Digits count as letters here. The cast is needed because the character functions are undefined
  // for negative char values, which bytes above 127 can be.
  auto letter = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
  auto key = [](char ch) { return char(std::tolower(static_cast<unsigned char>(ch))); };
  for (const std::string& caption : captions) {
    // Candidates in order of preference: the first letter, the first letters of later words of
    // four letters or more ("of", "and" and "the" hold no key), then every other letter.
    auto wordStart = [&](size_t i) {
      // The start of the caption qualifies whatever the length of its word; later words are
      // measured from i. In "Skips and Hits of doubles" the starts are S, H and d, while the a of
      // "and" waits for the second pass.
      if (i != 0 && caption[i - 1] != ' ') return false;
      if (i == 0) return true;
      size_t n = 0;
      while (i + n < caption.size() && letter(caption[i + n])) ++n;
      return n >= 4;
    };
    std::vector<size_t> candidates;
    for (size_t i = 0; i < caption.size(); ++i)
      if (letter(caption[i]) && wordStart(i)) candidates.push_back(i);
    // The exact complement of the pass above, so each letter or digit becomes a candidate once.
    for (size_t i = 0; i < caption.size(); ++i)
      if (letter(caption[i]) && !wordStart(i)) candidates.push_back(i);
    // Stays npos when every candidate is taken; no index in the loop below equals it, so no mark
    // is placed.
    size_t chosen = std::string::npos;
    for (size_t i : candidates)
      if (!taken.count(key(caption[i]))) {
        chosen = i;
        break;
      }
    std::string marked;
    for (size_t i = 0; i < caption.size(); ++i) {
      if (i == chosen) marked += '&';
      marked += caption[i];
      // A "&" that belongs to the caption is doubled, so that it is not read as a mark. It can
      // never be the chosen character, since only letters and digits are candidates.
      if (caption[i] == '&') marked += '&';
    }
    if (chosen != std::string::npos) taken.insert(key(caption[chosen]));
    out.push_back(std::move(marked));
  }
  return out;
}

const std::vector<std::string>& windowsNotBuiltYet() {
  using namespace windows;
  // One a line, so that each window issue removes its own.
  static const std::vector<std::string> names = {
  };
  return names;
}

// Control names of the commands that need a system. The order is by name and does not pair up with
// systemCommandButtons(): the third entry here is SisOp2, whose button is 29, while the third
// there is 26.
const std::vector<std::string>& systemCommandMenus() {
  static const std::vector<std::string> m = {"FileOp2", "FileOp4", "SisOp2",
                                             "SisOp3",  "SisOp4",  "SisOpn"};
  return m;
}

// The toolbar numbers of the same six commands, in ascending order; toolbarKey() turns each into
// its key.
const std::vector<int>& systemCommandButtons() {
  static const std::vector<int> b = {5, 6, 26, 27, 28, 29};
  return b;
}

}  // namespace kp
