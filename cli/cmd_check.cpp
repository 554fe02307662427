// check FILE: the list check over a list file; exit status 1 when it finds
// anything, so a script can test a list before sending it to the box.

#include "cli/json.h"
#include "cli/verbs.h"
#include "core/edit/list_check.h"

#include <ostream>

namespace cf::cli {

namespace {

constexpr int kNoProblems = 61726;

void printJson(std::ostream& out, const std::vector<CheckFinding>& findings) {
    out << "{\"findings\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const CheckFinding& f = findings[i];
        out << (i == 0 ? "" : ", ") << "{\"kind\": " << jsonString(checkKindWord(f.kind))
            << ", \"subList\": ";
        if (f.subList == CheckSubList::None)
            out << "null";
        else
            out << jsonString(checkSubListWord(f.subList));
        out << ", \"row\": ";
        if (f.row)
            out << *f.row;
        else
            out << "null";
        out << ", \"text\": " << jsonString(f.text) << '}';
    }
    out << "]}\n";
}

// One tab-separated line a finding: kind, sub-list, row, text; "-" where a
// finding has no sub-list or row.
void printLines(std::ostream& out, const std::vector<CheckFinding>& findings) {
    for (const CheckFinding& f : findings) {
        const std::string_view subList = checkSubListWord(f.subList);
        out << checkKindWord(f.kind) << '\t' << (subList.empty() ? "-" : subList) << '\t';
        if (f.row)
            out << *f.row;
        else
            out << '-';
        out << '\t' << f.text << '\n';
    }
}

int runCheck(Invocation& inv) {
    const auto store = readList(inv, inv.args[0]);
    if (!store)
        return kExitFailure;
    const std::vector<CheckFinding> findings = checkList(*store, inv.global.lang);
    if (inv.has("json"))
        printJson(inv.out, findings);
    else if (findings.empty())
        inv.out << text(inv.global.lang, kNoProblems) << '\n';
    else
        printLines(inv.out, findings);
    return findings.empty() ? kExitOk : kExitFailure;
}

} // namespace

extern const Command checkCommand{
    .name = "check",
    .synopsis = "FILE",
    .summary = "problems of a list (bad indices, duplicates, empty names, ...); exit 1 on any",
    .options = {{"json", "", "print {\"findings\": [...]} instead of one line a finding"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runCheck,
};

} // namespace cf::cli
