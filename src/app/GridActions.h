#pragma once
// What a person does to a grid of a dialog, as the session's `grid` command names it: pick a
// row, edit a cell of the current row, begin a new row, delete the current row, select or
// unselect rows by their row headers ("3", "1,4", "2-5", "all"); with no action, the grid is
// shown as text (its visible columns and its rows).
#include <ostream>
#include <string>
#include <vector>

namespace ui {
class Control;
}

namespace app {

class GridActions {
public:
    // `words`: the action and its arguments ("row 3", "set Prefix str", "new", "select 1-3"), or
    // nothing. A control that is no grid, an unknown action or a wrong argument raises 5.
    static void Run(ui::Control& control, const std::vector<std::string>& words, std::ostream& out);
};

}  // namespace app
