// Renders the list view with the sample list the way a user sees it: the TV
// list with selected and red rows, the radio list with hexadecimal PIDs, and
// a narrow name column. With CHANFORGE_SHOT_DIR set the pictures are saved
// there as PNG files for a look by eye.

#include "gui/view/row_list_view.h"

#include "core/base/command_ids.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/recording_prompter.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

// Hands the workspace's notices to the view, as the main frame does.
class ViewHost : public cf::ListHost {
public:
    CRowListView* view = nullptr;
    void listReplaced() override { view->showNewRows(); }
    void rowsChanged(int first, int last) override { view->refreshRows(first, last); }
    void selectRows(const std::vector<int>& rows, int current) override {
        view->selectRows(rows, current);
    }
};

// The sample list with red lines on; every seventh used slot is missing from
// the update list, so its row is red.
struct Shot {
    cf::RecordingPrompter prompter;
    ViewHost host;
    cf::MemoryClipboard clipboard;
    cf::Workspace ws{prompter, host, clipboard};
    cf::ChannelStore& store = ws.store();
    std::unique_ptr<CRowListView> view;

    explicit Shot(bool hexPid = false) {
        cf::loadIntoStore(store, cf::makeSampleList());
        store.updateList = store.mainList;
        for (std::size_t slot = 3; slot < store.updateList->channels.size(); slot += 7)
            store.updateList->channels[slot] = cf::ChannelRecord::allOnes();
        cf::ViewOptions options = ws.options();
        options.redLines = true;
        options.hexPid = hexPid;
        ws.setOptions(options);
        view = std::make_unique<CRowListView>(ws);
        host.view = view.get();
        view->resize(1000, 420);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        ws.adoptStore();
    }

    QImage save(const char* name) {
        QApplication::processEvents();
        QImage img = view->grab().toImage();
        const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
        if (!dir.isEmpty()) {
            const QString path = QDir(QString::fromLocal8Bit(dir)).filePath(name);
            if (img.save(path))
                qInfo("wrote %s", qPrintable(path));
        }
        return img;
    }

    // The picture's rectangle of a row between two viewport x positions.
    QRect rowRect(int row, int x0, int x1) const {
        const QPoint origin = view->viewport()->mapTo(view.get(), QPoint(0, 0));
        return QRect(origin.x() + x0, origin.y() + view->rowViewportPosition(row), x1 - x0,
                     view->rowHeight(row));
    }
};

bool hasColour(const QImage& img, QRect r, bool (*pred)(QColor)) {
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pred(img.pixelColor(x, y)))
                return true;
    return false;
}

bool isRed(QColor c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

} // namespace

class RowListViewShotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tvList() {
        Shot s;
        QCOMPARE(s.view->model()->rowCount(), int(s.store.tvSlotCount));
        s.view->selectRow(5);
        s.view->selectionModel()->select(s.view->model()->index(6, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        s.view->selectionModel()->setCurrentIndex(s.view->model()->index(9, 0),
                                                  QItemSelectionModel::NoUpdate);
        s.view->activateWindow();
        (void)QTest::qWaitForWindowActive(s.view.get());
        s.view->setFocus();
        const QImage img = s.save("list_view_tv.png");

        // Compact rows: a little more than the font's height.
        const int fontHeight = s.view->fontMetrics().height();
        QVERIFY(s.view->rowHeight(0) >= fontHeight && s.view->rowHeight(0) <= fontHeight + 6);
        // Row 3 (slot 3) is red, its neighbours are not.
        const int width = s.view->viewport()->width();
        QVERIFY(hasColour(img, s.rowRect(3, 0, width), isRed));
        QVERIFY(!hasColour(img, s.rowRect(2, 0, width), isRed));
        QVERIFY(!hasColour(img, s.rowRect(4, 0, width), isRed));
    }

    void radioListHex() {
        Shot s(true);
        (void)s.ws.run(cf::cmd::Radio);
        QCOMPARE(s.view->model()->rowCount(), int(s.store.radioSlotCount));
        const int vpid = s.view->rows().columns().visible(cf::ColVideoPid);
        for (int row = 0; row < s.view->model()->rowCount(); ++row)
            QVERIFY(s.view->model()->index(row, vpid).data().toString().isEmpty());
        s.save("list_view_radio_hex.png");
    }

    // Names too long for a narrow column are cut inside it: nothing is drawn
    // in the last pixels of the name column nor in the first of the next one.
    void narrowNameColumn() {
        Shot s;
        s.view->setColumnWidth(1, 70);
        const QImage img = s.save("list_view_narrow_name.png");
        const QFontMetrics fm(s.view->font());
        const int nameRight = s.view->columnViewportPosition(2);
        const QColor base = s.view->palette().color(QPalette::Active, QPalette::Base);
        int cut = 0;
        for (int row = 1; row < s.view->rowAt(s.view->viewport()->height() - 1); ++row) {
            const QString name = s.view->model()->index(row, 1).data().toString();
            if (fm.horizontalAdvance(name) + 12 > 70)
                ++cut;
            // Inside the row, away from a focus frame's lines.
            QRect strip = s.rowRect(row, nameRight - 5, nameRight + 5).adjusted(0, 1, 0, -1);
            for (int y = strip.top(); y <= strip.bottom(); ++y)
                for (int x = strip.left(); x <= strip.right(); ++x)
                    QVERIFY2(img.pixelColor(x, y) == base,
                             qPrintable(QString("row %1 x %2: %3").arg(row).arg(x).arg(name)));
        }
        QVERIFY(cut > 0); // the sample holds names that need cutting
    }

    void moveCursorImage() {
        const QPixmap pix = CRowListView::moveCursor().pixmap();
        QCOMPARE(pix.size(), QSize(32, 32));
        QCOMPARE(CRowListView::moveCursor().hotSpot(), QPoint(0, 0));
        const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
        if (!dir.isEmpty())
            pix.scaled(128, 128).save(
                QDir(QString::fromLocal8Bit(dir)).filePath("move_cursor.png"));
    }
};

QTEST_MAIN(RowListViewShotTest)
#include "row_list_view_shot_test.moc"
