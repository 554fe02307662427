// The program's file dialogs as a user drives them: a name typed without a
// suffix takes the suffix of the file type chosen in the dialog.

#include "core/text/catalogue.h"
#include "gui/app/file_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each private slot runs as one Qt Test case, and suffixOfFilter_data feeds its rows to
// suffixOfFilter.
class FileDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void suffixOfFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("csv") << QStringLiteral("CSV Files (*.csv)") << QStringLiteral("csv");
        QTest::newRow("first pattern")
            << QStringLiteral("Lists (*.cxf *.dvb)") << QStringLiteral("cxf");
        QTest::newRow("all files") << QStringLiteral("All Files (*.*)") << QStringLiteral("txt");
        QTest::newRow("no pattern") << QStringLiteral("Anything") << QStringLiteral("txt");
    }
    // The suffix comes from the first pattern of the filter. A *.* pattern or no pattern falls
    // back to the given default.
    void suffixOfFilter() {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QCOMPARE(filedialogs::suffixOfFilter(filter, QStringLiteral("txt")), suffix);
    }

    // The export's dialog: CSV chosen in the type box, "name" typed, Enter.
    void typedNameTakesTheChosenTypesSuffix() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The filter text comes from the catalogue in each language, so both translations must
        // list CSV as their last type.
        for (const cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            filedialogs::Request request;
            request.directory = dir.path();
            request.filterText = QString::fromUtf8(cf::text(lang, 61423).data());
            request.defaultSuffix = QStringLiteral("txt");
            QFileDialog dialog;
            // Only the non-native dialog has child widgets named fileTypeCombo and fileNameEdit
            // for findChild to reach.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setDirectory(dir.path());
            filedialogs::prepare(dialog, request, QFileDialog::AcceptSave);
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(types && name);
            // A zero-delay timer queues the keystrokes until exec() runs its event loop, and
            // Return then accepts the dialog so that exec() returns.
            QTimer::singleShot(0, &dialog, [&] {
                types->setFocus();
                QTest::keyClick(types, Qt::Key_End); // the last type: CSV
                name->setFocus();
                QTest::keyClicks(name, QStringLiteral("name"));
                QTest::keyClick(name, Qt::Key_Return);
            });
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            QVERIFY(dialog.selectedNameFilter().contains(QStringLiteral("*.csv")));
            QCOMPARE(dialog.selectedFiles().value(0), dir.filePath(QStringLiteral("name.csv")));
        }
    }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
