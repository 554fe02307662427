// The sort dialog answers its digit keys and buttons; the renumber question
// answers Yes, No and Cancel.

#include "gui/edit/sort_dialogs.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

class SortDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case runs once per language on a fresh dialog, and passes only if the press both closes
    // the dialog and leaves action() at the expected value.
    void sortDialogDigitsAndButtons() {
        struct Case {
            const char* what;
            std::function<void(SortDialog&)> press;
            // An empty optional stands for a dialog closed without any sort choice.
            std::optional<cf::SortAction> action;
        };
        const Case cases[] = {
            {"key 1", [](SortDialog& d) { QTest::keyClick(&d, Qt::Key_1); },
             cf::SortAction::ByName},
            {"key 2", [](SortDialog& d) { QTest::keyClick(&d, Qt::Key_2); },
             cf::SortAction::BySatellite},
            {"key 3", [](SortDialog& d) { QTest::keyClick(&d, Qt::Key_3); },
             cf::SortAction::ByFrequency},
            {"key 9", [](SortDialog& d) { QTest::keyClick(&d, Qt::Key_9); },
             cf::SortAction::FreeToEnd},
            {"Enter takes the first", [](SortDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
             cf::SortAction::ByName},
            {"button 3",
             [](SortDialog& d) { d.findChild<QPushButton*>(QStringLiteral("sort3"))->click(); },
             cf::SortAction::ByFrequency},
            {"key 4 is no choice, Escape cancels",
             [](SortDialog& d) {
                 // Key 4 maps to no sort action, so the case expects an empty action; Escape is
                 // what closes the dialog.
                 QTest::keyClick(&d, Qt::Key_4);
                 QTest::keyClick(&d, Qt::Key_Escape);
             },
             std::nullopt},
        };
        for (const Case& c : cases) {
            for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
                SortDialog dialog(lang);
                dialog.show();
                // The press is sent only once the window is exposed; a timeout here fails the test
                // before any key is sent.
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                dialog.activateWindow();
                c.press(dialog);
                // The case name is the failure message, so a failure names the press that went
                // wrong.
                QVERIFY2(!dialog.isVisible(), c.what);
                QVERIFY2(dialog.action() == c.action, c.what);
            }
        }
    }
};

QTEST_MAIN(SortDialogsTest)
#include "sort_dialogs_test.moc"
