// Renders the list view with the sample list the way a user sees it: the TV
// list with selected and red rows, the radio list with hexadecimal PIDs, and
// a narrow name column. With CHANFORGE_SHOT_DIR set the pictures are saved
// there as PNG files for a look by eye. Built without moc: own small runner.

#include "gui/view/row_list_view.h"

#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/recording_prompter.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

int g_failures = 0;

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "  FAIL %s:%d: %s\n", __FILE__, __LINE__, #cond);                 \
            ++g_failures;                                                                          \
        }                                                                                          \
    } while (0)

struct Shot {
    cf::ChannelStore store;
    cf::ViewOptions options;
    cf::RecordingPrompter prompter;
    std::unique_ptr<CRowListView> view;

    Shot() {
        cf::loadIntoStore(store, cf::makeSampleList());
        store.updateList = store.mainList;
        options.redLines = true;
        view = std::make_unique<CRowListView>(store, options, prompter);
        // Every seventh used slot counts as missing from the update list.
        view->setMissingFromUpdate([this](int slot) {
            return !store.mainList->channels[std::size_t(slot)].isFree() && slot % 7 == 3;
        });
        view->resize(1000, 420);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
    }

    QImage save(const char* name) {
        QApplication::processEvents();
        QImage img = view->grab().toImage();
        const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
        if (!dir.isEmpty()) {
            const QString path = QDir(QString::fromLocal8Bit(dir)).filePath(name);
            if (img.save(path))
                std::fprintf(stderr, "  wrote %s\n", qPrintable(path));
        }
        return img;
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

void tvList() {
    Shot s;
    s.view->rebuildList(false, true);
    CHECK(s.view->model()->rowCount() == s.store.tvSlotCount);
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
    CHECK(s.view->rowHeight(0) >= fontHeight && s.view->rowHeight(0) <= fontHeight + 6);
    // Row 3 (slot 3) is red; the header sits above the rows.
    const int headerHeight = s.view->horizontalHeader()->height();
    const QRect row3(0, headerHeight + s.view->rowViewportPosition(3), img.width(),
                     s.view->rowHeight(3));
    CHECK(hasColour(img, row3, isRed));
}

void radioListHex() {
    Shot s;
    s.options.hexPid = true;
    s.view->rebuildList(true, true);
    CHECK(s.view->model()->rowCount() == s.store.radioSlotCount);
    const int vpid = s.view->rows().columns().visible(cf::ColVideoPid);
    for (int row = 0; row < s.view->model()->rowCount(); ++row)
        CHECK(s.view->model()->index(row, vpid).data().toString().isEmpty());
    s.save("list_view_radio_hex.png");
}

void narrowNameColumn() {
    Shot s;
    s.view->rebuildList(false, true);
    s.view->setColumnWidth(1, 70);
    s.save("list_view_narrow_name.png");
    CHECK(s.view->columnWidth(1) == 70);
}

void moveCursorImage() {
    const QPixmap pix = CRowListView::moveCursor().pixmap();
    CHECK(pix.size() == QSize(32, 32));
    CHECK(CRowListView::moveCursor().hotSpot() == QPoint(0, 0));
    const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
    if (!dir.isEmpty())
        pix.scaled(128, 128).save(QDir(QString::fromLocal8Bit(dir)).filePath("move_cursor.png"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tvList();
    radioListHex();
    narrowNameColumn();
    moveCursorImage();
    std::fprintf(stderr, "%s\n", g_failures ? "FAILED" : "passed");
    return g_failures ? 1 : 0;
}
