#pragma once
// The one table of the main window's commands, from which both the menus and the toolbar are
// built. Plain data: the window turns each row into a menu item and, when it has one, a button.
#include <string>
#include <vector>

namespace kp {

enum class CommandKind {
  Separator,     // a menu separator (has a control name, no action)
  OpenWindow,    // opens the one instance of the child window `target`
  OpenTool,      // opens `target` as a separate tool window (not a child window)
  SystemFile,    // the system file command `target` (open, save, print)
  Exit,          // ends the program at once
  Calculator,    // starts the calculator
  HelpViewer,    // starts the help viewer on the help file
  WebSite,       // opens the product's home page
  PlayOnline,    // opens the play-online page
  Cascade,
  Tile,
  ArrangeIcons,
};

struct TopMenu {
  std::string control;  // "Menu1"
  std::string caption;  // "File"
};

struct Command {
  std::string menu;      // control name of its top-level menu; empty: reached by shortcut only
  std::string control;   // control name of the menu item ("Opz1"), or of the separator
  std::string caption;   // menu caption
  int button = 0;        // toolbar button 1..37 ("c" + number is its key); 0: none
  std::string tooltip;   // toolbar tooltip
  CommandKind kind = CommandKind::Separator;
  std::string target;    // window class name, or system file command name
  bool enabledAtStart = true;
  std::string shortcut;  // key sequence text for commands with no menu item
  std::string icon;      // the toolbar button's picture, by name (see app/icons.h)
};

// Top-level menus, left to right; "Menu4" is an item of the menu bar itself.
const std::vector<TopMenu>& topMenus();
// Every command in menu order (the help desk last, with no menu).
const std::vector<Command>& commandTable();

// Toolbar `Toolbar1`: 37 buttons keyed "c1".."c37".
inline constexpr int kToolbarButtons = 37;
std::string toolbarKey(int button);
// Buttons 3 and 7 are empty placeholders, 23 and 30 separators: no tooltip, no action.
bool isToolbarPlaceholder(int button);
bool isToolbarSeparator(int button);

// The row of a menu control name or of a toolbar key ("c8"); nullptr when none (exact match).
const Command* commandByControl(const std::string& control);
const Command* commandByKey(const std::string& key);

// The captions of one menu (or of the menu bar) with a mnemonic each, in menu order: the '&'
// goes before the first letter of the caption, else before the first letter of a later word of
// four letters or more, else before any letter, whichever no earlier caption of the same list
// has taken (letters compare without case). A caption
// with every letter taken gets none. A '&' the caption holds itself is doubled.
std::vector<std::string> withMnemonics(const std::vector<std::string>& captions);

// The windows that commands name but no area registers yet; a test holds the two lists together.
const std::vector<std::string>& windowsNotBuiltYet();

// The six commands a system enables, in the order they are enabled: menus, then buttons.
const std::vector<std::string>& systemCommandMenus();
const std::vector<int>& systemCommandButtons();

}  // namespace kp
