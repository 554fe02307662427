#pragma once
// Every Qt Test class of one GUI test program registers itself here, so that
// many classes share one program (tests/gui/gui_test_runner.cpp) instead of
// one program each. The build includes this header before every GUI test
// file, and QTEST_MAIN(Class) at the end of a test file registers the class
// instead of defining main(). ctest runs each class as a test of its own:
//   gui_<dir>_tests Class [Qt Test options and functions]

#include <QtTest/QtTest>

#include <memory>

namespace cf::test {

using GuiTestFactory = std::unique_ptr<QObject> (*)();
// A program of its own for a class whose test starts the program again in
// another role (see CHANFORGE_GUI_TEST_MAIN); argv[0] is the program.
using GuiTestMain = int (*)(int argc, char** argv);

bool registerGuiTest(const char* name, GuiTestFactory make, GuiTestMain main = nullptr);

// Runs one class as QTEST_MAIN would: an application object, then the tests.
int runGuiTest(GuiTestFactory make, int argc, char** argv);

template <class T> std::unique_ptr<QObject> makeGuiTest() {
    return std::make_unique<T>();
}

} // namespace cf::test

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                     \
    namespace {                                                                                    \
    [[maybe_unused]] const bool registered##TestObject =                                           \
        ::cf::test::registerGuiTest(#TestObject, &::cf::test::makeGuiTest<TestObject>);            \
    }

// For a class that needs its own main(): `main` is called with the class name
// taken out of the arguments, and usually ends in runGuiTest().
#define CHANFORGE_GUI_TEST_MAIN(TestObject, main)                                                  \
    namespace {                                                                                    \
    [[maybe_unused]] const bool registered##TestObject =                                           \
        ::cf::test::registerGuiTest(#TestObject, &::cf::test::makeGuiTest<TestObject>, main);      \
    }
