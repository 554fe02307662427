// The folders of core form layers: a folder includes its own headers, those
// of lower layers and those of other folders of its own layer, and no loop of
// folders forms. CONTRIBUTING.md describes the order; this table is its
// machine-readable form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layer of each folder of core. A folder may include headers of its own layer or a lower one,
// so two folders with the same number may include each other's headers, and only a loop between
// them is a breach. The table is built once on first call, and breaches() only reads it with at()
// after a count() check.
const std::map<std::string, int>& layers() {
    static const std::map<std::string, int> table{
        {"base", 0},    {"ui", 1},   {"text", 1},  {"model", 2},    {"link", 3},
        {"edit", 3},    {"view", 3}, {"tools", 3}, {"settings", 3}, {"swupdate", 3},
        {"compare", 3}, {"io", 3},   {"app", 4},
    };
    return table;
}

// One #include of another folder's header: the including folder, the
// included folder and the file that does it.
struct FolderInclude {
    std::string from;
    std::string to;
    std::string file;
};

// Walks every .h and .cpp file below core, at any depth, and records one FolderInclude per
// matching include line. That includes lines that name the file's own folder, which breaches()
// skips later. The folder is the first part of the path relative to core, so a file lying directly
// in core is recorded under its own file name.
std::vector<FolderInclude> scanCore(const fs::path& core) {
    // Matches both quote and angle includes, with optional spaces before and after the #. For
    // example, "#include "core/model/list_file.h"" gives m[1] == "model".
    static const std::regex includeLine(R"(^\s*#\s*include\s*["<]core/([A-Za-z0-9_]+)/)");
    std::vector<FolderInclude> found;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const std::string folder = fs::relative(path, core).begin()->string();
        std::ifstream in(path);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, includeLine))
                found.push_back({folder, m[1].str(), fs::relative(path, core).string()});
        }
    }
    return found;
}

// Every breach of the rules, one text each; empty when the includes keep them.
std::vector<std::string> breaches(const std::vector<FolderInclude>& includes) {
    std::vector<std::string> out;
    std::map<std::string, std::map<std::string, std::string>> edges; // from -> to -> a file
    for (const FolderInclude& inc : includes) {
        // An include whose two folders are both unknown gives two texts, one for each folder.
        for (const std::string& folder : {inc.from, inc.to}) {
            if (!layers().count(folder))
                out.push_back(inc.file + ": folder '" + folder + "' has no layer yet");
        }
        // Same-folder includes never become edges, so a folder that includes itself cannot form a
        // loop. Folders without a layer stay out of the graph as well.
        if (inc.from == inc.to || !layers().count(inc.from) || !layers().count(inc.to))
            continue;
        // Sideways includes within one layer pass this check. For example, edit (3) including app
        // (4) fails, because 4 > 3.
        if (layers().at(inc.to) > layers().at(inc.from))
            out.push_back(inc.file + " includes core/" + inc.to + ", a higher layer than " +
                          inc.from);
        // emplace keeps the first file seen for a pair of folders, so a loop text names one file
        // per edge.
        edges[inc.from].emplace(inc.to, inc.file);
    }

    // Loops: folders from which a path of includes leads back to themselves
    // (Tarjan's strongly connected components).
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    // Held in a std::function so that the lambda can call itself. index is the order of discovery;
    // low is the smallest index reachable from v through folders still on the stack.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, file] : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        // v is not the root of its component, so that component stays on the stack for an earlier
        // folder to close.
        if (low[v] != index[v])
            return;
        std::set<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        // A single folder is no loop, because self-edges never enter edges.
        if (component.size() < 2)
            return;
        std::string text = "folders include each other in a loop:";
        // Names every edge inside the component, in map order. For example, it reads "edit->view
        // (a) view->edit (b)".
        for (const std::string& from : component) {
            for (const auto& [to, file] : edges[from]) {
                if (component.count(to))
                    text += " " + from + "->" + to + " (" + file + ")";
            }
        }
        out.push_back(text);
    };
    // The start folders are copied out first, because visit adds keys to edges through operator[]
    // for folders that are only ever included.
    std::vector<std::string> folders;
    for (const auto& [from, targets] : edges)
        folders.push_back(from);
    for (const std::string& v : folders) {
        if (!index.count(v))
            visit(v);
    }
    return out;
}

// Each expected text must appear inside the breach at the same position. In "a loop across
// layers", the upward text for model->app comes before the loop, because upward texts are written
// before the loop search runs.
TEST(CoreLayers, TheRulesFindLoopsUpwardIncludesAndUnknownFolders) {
    struct Case {
        const char* what;
        std::vector<FolderInclude> includes;
        std::vector<std::string> expected; // a part of each breach, in order
    };
    const Case cases[] = {
        {"down and sideways without a loop",
         {{"app", "edit", "a"}, {"edit", "view", "b"}, {"view", "model", "c"}, {"io", "io", "d"}},
         {}},
        {"two folders of one layer", {{"edit", "view", "a"}, {"view", "edit", "b"}}, {"loop"}},
        {"a loop of three",
         {{"link", "tools", "a"}, {"tools", "settings", "b"}, {"settings", "link", "c"}},
         {"loop"}},
        {"a loop across layers",
         {{"model", "app", "a"}, {"app", "model", "b"}},
         {"a includes core/app", "loop"}},
        {"upward without a loop", {{"edit", "app", "e.cpp"}}, {"e.cpp includes core/app"}},
        {"a folder without a layer", {{"misc", "base", "m.h"}}, {"'misc' has no layer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> found = breaches(c.includes);
        // Asserting the size first keeps the indexing below within range.
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NE(found[i].find(c.expected[i]), std::string::npos) << found[i];
    }
}

// Runs against the real source tree, whose root must be named by the environment variable.
TEST(CoreLayers, CoreKeepsItsLayers) {
    const char* src = std::getenv("CHANFORGE_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "CHANFORGE_SOURCE_DIR names the source tree";
    const fs::path core = fs::path(src) / "core";

    // Every folder of core has its place in the table, and every place a folder.
    std::set<std::string> onDisk;
    // Only the top-level directories count. A new folder fails this check until it is given a
    // layer, and a removed folder fails until its entry is dropped.
    for (const auto& entry : fs::directory_iterator(core)) {
        if (entry.is_directory())
            onDisk.insert(entry.path().filename().string());
    }
    std::set<std::string> inTable;
    for (const auto& [folder, layer] : layers())
        inTable.insert(folder);
    EXPECT_EQ(onDisk, inTable);

    const std::vector<FolderInclude> includes = scanCore(core);
    // Guards against a scan that finds nothing and so reports no breach.
    ASSERT_TRUE(std::any_of(includes.begin(), includes.end(), [](const FolderInclude& i) {
        return i.from == "app" && i.to == "model";
    })) << "the scan found the includes of core";
    // Each breach becomes a separate failure with its own text.
    for (const std::string& breach : breaches(includes))
        ADD_FAILURE() << breach;
}

} // namespace
