#pragma once
// What the skip windows share beyond the house's child window.
#include <cstdint>
#include <functional>

class QWidget;

namespace kp {

class FlexGrid;

// Enter (either key) pressed in `w` runs `action` instead of what `w` would do with it. For an
// editable combo box the key is taken from its text box too.
void onEnter(QWidget* w, std::function<void()> action);

// Narrow columns (300 twips, two digits) in the grid's compact font, and cell texts clipped at
// the cell's edge rather than given up to an ellipsis.
void useNarrowColumns(FlexGrid& grid);


}  // namespace kp
