#pragma once
// A ListHost for tests: records every notice in order, answers Save As from
// a flag and hands out the rows a test gives it.

#include "core/ui/list_host.h"

#include <string>
#include <vector>

namespace cf {

class RecordingHost : public ListHost {
public:
    // "replaced", "rows F-L", "select R,R @C", "document", "cancel", "saveAs",
    // "show R", "columns", in order.
    std::vector<std::string> notices;
    bool saveAsResult = false;
    ListRows* rows = nullptr;

    void listReplaced() override { notices.emplace_back("replaced"); }
    void rowsChanged(int first, int last) override {
        notices.push_back("rows " + std::to_string(first) + "-" + std::to_string(last));
    }
    void selectRows(const std::vector<int>& selected, int current) override {
        std::string n = "select";
        for (std::size_t i = 0; i < selected.size(); ++i)
            n += (i == 0 ? " " : ",") + std::to_string(selected[i]);
        notices.push_back(n + " @" + std::to_string(current));
    }
    void documentChanged() override { notices.emplace_back("document"); }
    void cancelGestures() override { notices.emplace_back("cancel"); }
    bool saveAs() override {
        notices.emplace_back("saveAs");
        return saveAsResult;
    }
    ListRows* shownRows() override { return rows; }
    void showRow(int row) override { notices.push_back("show " + std::to_string(row)); }
    void columnsChanged() override { notices.emplace_back("columns"); }
};

} // namespace cf
