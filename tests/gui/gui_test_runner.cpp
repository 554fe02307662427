// main() of a GUI test program: runs the registered Qt Test class named by
// the first argument, or every class in turn when none is named.
//   gui_<dir>_tests --list          the class names, one a line
//   gui_<dir>_tests Class [args]    one class; args go to Qt Test

#include "gui_test_registry.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace cf::test {

namespace {

struct Entry {
    GuiTestFactory make;
    GuiTestMain main;
};

std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> classes;
    return classes;
}

// Two classes of one name: one of them would never run.
bool& nameTwice() {
    static bool twice = false;
    return twice;
}

int runEntry(const Entry& e, int argc, char** argv) {
    return e.main != nullptr ? e.main(argc, argv) : runGuiTest(e.make, argc, argv);
}

} // namespace

bool registerGuiTest(const char* name, GuiTestFactory make, GuiTestMain main) {
    const bool added = registry().emplace(name, Entry{make, main}).second;
    if (!added) {
        std::fprintf(stderr, "GUI test class %s is registered twice\n", name);
        nameTwice() = true;
    }
    return added;
}

int runGuiTest(GuiTestFactory make, int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> test = make();
    return QTest::qExec(test.get(), argc, argv);
}

} // namespace cf::test

int main(int argc, char** argv) {
    const auto& classes = cf::test::registry();
    if (cf::test::nameTwice())
        return 2;
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& [name, entry] : classes)
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        // Every class, each with a fresh application object.
        int failed = 0;
        for (const auto& [name, entry] : classes)
            failed += cf::test::runEntry(entry, argc, argv) != 0 ? 1 : 0;
        return failed;
    }
    const auto it = classes.find(argv[1]);
    if (it == classes.end()) {
        std::fprintf(stderr, "%s: no test class %s (--list names them)\n", argv[0], argv[1]);
        return 2;
    }
    // The class name is ours, not Qt Test's: argv without it.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return cf::test::runEntry(it->second, argc - 1, args.data());
}
