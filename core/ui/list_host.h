#pragma once
// The one change notice from core to a front end. Core operations that change
// the store, the rows or the document state report here; the front end reacts
// (the GUI repaints rows, rebuilds the view, refreshes the title and the
// command states). Every member has a do-nothing default, so the CLI and the
// tests pass a plain ListHost.

#include <vector>

namespace cf {

class ListRows;

class ListHost {
public:
    virtual ~ListHost() = default;

    // The shown list was replaced as a whole (file, box, import): rebuild the
    // rows of the shown sub-list with renumbering, clear the selection and
    // scroll to the top.
    virtual void listReplaced() {}

    // Rows first..last (inclusive, rows of the shown sub-list) changed in
    // place: refill and repaint them.
    virtual void rowsChanged(int first, int last) {
        (void)first;
        (void)last;
    }

    // Select exactly the given rows of the shown sub-list, make `current` the
    // focused row and scroll it into view (-1: leave the focus where it is).
    virtual void selectRows(const std::vector<int>& rows, int current) {
        (void)rows;
        (void)current;
    }

    // The document's path, title or modified mark changed, the shown list
    // switched, or a flag the command states depend on changed: refresh the
    // window title and the command states.
    virtual void documentChanged() {}

    // Ends any gesture on the rows in progress (a row drag, the move/swap
    // target mode) before an operation changes the list under it.
    virtual void cancelGestures() {}

    // Save As for the save question: asks for a name and saves. false when
    // failed or cancelled; a host without a file dialog cannot save a list
    // that has no file name yet.
    virtual bool saveAs() { return false; }

    // The rows the front end shows, for the rules that work on their number
    // labels (the renumber question); nullptr when it shows none.
    virtual ListRows* shownRows() { return nullptr; }

    // Scroll `row` into view and give it the focus; the selection stays.
    virtual void showRow(int row) { (void)row; }

    // The visible columns changed; the rows were refilled with them.
    virtual void columnsChanged() {}
};

// A host that ignores every notice, for callers that show nothing.
inline ListHost& quietHost() {
    static ListHost host;
    return host;
}

} // namespace cf
