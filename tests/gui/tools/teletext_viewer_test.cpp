// The teletext viewer against the demo's box stand-in: the first page, digit
// entry, stepping, subpages in the bar, page numbers in the page as links,
// the page files written byte for byte, a mosaic page opened from a file, and
// printing to PDF.

#include "../app/frame_fixture.h"
#include "../menu_mnemonics.h"

#include "boxsim/box_simulator.h"
#include "core/base/command_ids.h"
#include "core/tools/teletext_render.h"
#include "gui/link/box_access.h"
#include "gui/link/demo_box.h"
#include "gui/tools/teletext_viewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::string rowText(const cf::TeletextPageRecord& r, int row) {
    std::string s;
    for (int c = 0; c < cf::kPageColumns; ++c)
        s += static_cast<char>(r[cf::pageCellOffset(row, c)] & 0x7F);
    return s;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

template <class Bytes> QByteArray asBytes(const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// A page with coloured text, double height, contiguous and separated mosaics.
cf::TeletextPageRecord showcasePage() {
    cf::TeletextPageRecord page{};
    page.fill(0x20);
    page[0] = 1;
    auto put = [&page](int row, const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size() && i < 40; ++i)
            page[cf::pageCellOffset(row, static_cast<int>(i))] =
                static_cast<std::uint8_t>(bytes[i]);
    };
    put(0, "        P888 TELETEXT \x03Mon 01 Jan 12:00");
    put(2, "\x0d\x06 Chanforge page 888");
    for (int r = 5; r < 13; ++r) {
        std::string line;
        for (int c = 1; c <= 7; ++c) {
            line += static_cast<char>(0x10 + c); // mosaic colour
            line += std::string(4, r % 2 ? '\x7f' : '\x2c');
        }
        put(r, line);
    }
    put(14, "\x1a\x12\x7f\x7f\x7f\x14\x6b\x6b\x6b\x19\x15\x7f\x3f\x6f separated");
    put(16, "\x01Red \x02Green \x03Yellow \x04"
            "Blue \x05Magenta \x06"
            "Cyan");
    put(18, "\x04\x1d\x07 White on blue  \x1c\x03 back to black");
    put(23, "\x01 100 \x02 150 \x04 200 \x05 300  Index");
    return page;
}

} // namespace

class TeletextViewerTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    std::unique_ptr<CMainFrame> makeFrame(cf::Lang lang = cf::Lang::English) {
        FrameOptions options;
        options.boxType = 1;
        options.demo = true;
        options.lang = lang;
        auto frame = frames_.make(options, "ttx.ini");
        frame->firstActivation();
        return frame;
    }

    // Opens the viewer with F7's command, runs body once it shows its first
    // page, then closes it with Esc and waits until its port is closed.
    // False when the viewer never ran.
    static bool withViewer(CMainFrame& frame, const std::function<void(TeletextViewer&)>& body) {
        frame.router().dispatch(cf::cmd::Teletext);
        TeletextViewer* viewer = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    viewer = frame.findChild<TeletextViewer*>();
                    return viewer && viewer->running() && viewer->pendingCalls() == 0;
                },
                10000))
            return false;
        body(*viewer);
        QTest::keyClick(viewer, Qt::Key_Escape);
        return QTest::qWaitFor([&frame] { return boxaccess::BoxAccess::of(frame).idle(); }, 10000);
    }

    // What the viewer shows once the calls it queued have run.
    static const cf::TeletextView& settled(TeletextViewer& v) {
        if (!QTest::qWaitFor([&v] { return v.pendingCalls() == 0; }, 10000))
            qWarning("the viewer's calls did not run");
        return v.view();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        fixture::setBoxTiming(0.2);
    }
    void init() { fixture::resetHooks(); }

    void keysMouseAndSubpagesNavigate() {
        auto frame = makeFrame();
        QVERIFY(demobox::running());
        const bool ran = withViewer(*frame, [](TeletextViewer& v) {
            QCOMPARE(settled(v).currentPage, 100);
            QVERIFY(rowText(settled(v).display, 0).find("STAND-IN 100") != std::string::npos);
            // The shown image is the renderer's page: header cell 8 holds '1'.
            QCOMPARE(v.shownImage().size(), QSize(640, 500));

            for (auto key : {Qt::Key_1, Qt::Key_5})
                QTest::keyClick(&v, key);
            QCOMPARE(settled(v).digitCount, 2);
            QTest::keyClick(&v, Qt::Key_0);
            QCOMPARE(settled(v).currentPage, 150);
            QCOMPARE(settled(v).currentSubpage, 1);
            // Enter reloads the rotating page: its subpages fill the bar.
            QTest::keyClick(&v, Qt::Key_Return);
            QTest::keyClick(&v, Qt::Key_Return);
            QCOMPARE(settled(v).cachedSubpages, 3);
            QCOMPARE(settled(v).bar[2].subpage, 3);
            QTest::keyClick(&v, Qt::Key_Minus);
            QCOMPARE(settled(v).currentSubpage, 2);

            QTest::keyClick(&v, Qt::Key_Up);
            QCOMPARE(settled(v).currentPage, 151);
            QTest::keyClick(&v, Qt::Key_Backspace);
            QCOMPARE(settled(v).currentPage, 150);
            QTest::keyClick(&v, Qt::Key_Home);
            QCOMPARE(settled(v).currentPage, 100);

            // Row 23 of the stand-in's page 100 names page 101 at columns 8-10.
            QCOMPARE(rowText(settled(v).display, 23).substr(8, 3), std::string("101"));
            v.originalWindowSize();
            const QPoint inPage(9 * 16 + 5, v.height() - 500 + 20 + 23 * 20 + 10);
            QTest::mouseClick(&v, Qt::LeftButton, {}, inPage);
            QCOMPARE(settled(v).currentPage, 101);
            // The same place without a number: the left button is next page.
            QTest::mouseClick(&v, Qt::LeftButton, {}, inPage - QPoint(0, 40));
            QCOMPARE(settled(v).currentPage, 102);

            QTest::keyClick(&v, Qt::Key_Question);
            QVERIFY(settled(v).revealOn);
            QVERIFY(v.renderer().reveal());

            // Near the screen's right edge the text window still opens on screen.
            const QRect available = v.screen()->availableGeometry();
            v.move(available.right() - v.frameGeometry().width() - 20, available.top());
            QTest::keyClick(&v, Qt::Key_F4);
            QVERIFY(v.textWindow());
            QVERIFY(v.textWindow()->plainText().contains(QLatin1String("Row 05 of page 102")));
            QVERIFY(available.contains(v.textWindow()->geometry()));
            QTest::keyClick(&v, Qt::Key_F4);
            QVERIFY(!v.textWindow());
        });
        QVERIFY(ran);
        QCOMPARE(fixture::historyIds(), std::vector<int>{});
    }

    void textWindowPlacement_data() {
        QTest::addColumn<QRect>("viewer");
        QTest::addColumn<QRect>("expected");
        // A 400 x 300 window on a 1400 x 1000 screen whose top 30 pixels are a panel.
        QTest::newRow("right of the viewer")
            << QRect(100, 100, 650, 540) << QRect(758, 100, 400, 300);
        QTest::newRow("left when the right side is short")
            << QRect(700, 100, 650, 540) << QRect(292, 100, 400, 300);
        QTest::newRow("inside the right edge when neither side fits")
            << QRect(200, 100, 1000, 540) << QRect(1000, 100, 400, 300);
        QTest::newRow("below the panel") << QRect(100, 0, 650, 540) << QRect(758, 30, 400, 300);
        QTest::newRow("above the bottom edge")
            << QRect(100, 900, 650, 540) << QRect(758, 700, 400, 300);
    }
    void textWindowPlacement() {
        QFETCH(QRect, viewer);
        QFETCH(QRect, expected);
        const QRect available(0, 30, 1400, 970);
        QCOMPARE(TeletextTextWindow::placement(viewer, QSize(400, 300), available), expected);
    }

    void pageKeysWhileAutomaticReloadsArriveNeverHang() {
        // Automatic page load on: the poll hands reloads to the viewer while
        // Page Up is pressed again and again, so a page key meets a reload
        // that is waiting and a fetch that is running. Once that hung the
        // program for good; now every key must be served. A watchdog, not a
        // sleep, bounds the test: a hang ends the run with a message.
        auto frame = makeFrame();
        frame->settings().ttxControl = 3; // Control Box and automatic page load
        std::mutex m;
        std::condition_variable cv;
        bool finished = false;
        std::thread watchdog([&] {
            std::unique_lock lk(m);
            if (!cv.wait_for(lk, std::chrono::seconds(60), [&] { return finished; })) {
                std::fprintf(stderr, "the viewer hung: page keys during automatic reloads\n");
                std::_Exit(3);
            }
        });
        const bool ran = withViewer(*frame, [&](TeletextViewer& v) {
            QVERIFY(settled(v).pollerRunning);
            QVERIFY(demobox::running()->waitForLine("504 2", std::chrono::seconds(5)));
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(&v, Qt::Key_PageUp);
                QTest::qWait(15); // a key repeat's pace: polls and reloads fall between
            }
            QCOMPARE(settled(v).currentPage, 112);
            QVERIFY(settled(v).pollerRunning);
        });
        {
            std::lock_guard lk(m);
            finished = true;
        }
        cv.notify_all();
        watchdog.join();
        QVERIFY(ran);
        QVERIFY(fixture::history().empty());
        // The options the viewer ended with are stored.
        QCOMPARE(frame->settings().ttxControl, 3);
    }

    void pageFilesAreWrittenByteForByte() {
        auto frame = makeFrame();
        const QDir dir(frames_.dirPath());
        const bool ran = withViewer(*frame, [&](TeletextViewer& v) {
            const cf::TeletextPageRecord& page = settled(v).display;
            const QString ttx = dir.filePath(QStringLiteral("p.ttx"));
            const QString txt = dir.filePath(QStringLiteral("p.txt"));
            const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
            const QString png = dir.filePath(QStringLiteral("p.png"));
            // Through the menu, as the user does it.
            filedialogs::setNextFileName(ttx);
            v.action(61903)->trigger();
            QCOMPARE(fileBytes(ttx), asBytes(page));

            QVERIFY(v.exportText(txt));
            const QByteArray text = fileBytes(txt);
            QCOMPARE(text.size(), 24 * 42);
            QCOMPARE(text.mid(40, 2), QByteArray("\r\n"));
            QVERIFY(text.startsWith(QByteArray(8, ' ') + "STAND-IN 100"));
            QCOMPARE(text, asBytes(cf::pageTextFileBytes(v.renderer().pageText(page))));

            QVERIFY(v.exportBitmap(bmp));
            const QByteArray bitmap = fileBytes(bmp);
            QCOMPARE(bitmap.size(), qsizetype(cf::kBitmapFileBytes));
            QVERIFY(bitmap.startsWith("BM"));
            // The file's image is the window's image without the bar.
            const QImage fromBmp = QImage::fromData(bitmap, "BMP");
            const QImage shown = v.shownImage().copy(0, 20, 640, 480);
            QCOMPARE(fromBmp.convertToFormat(QImage::Format_RGB32),
                     shown.convertToFormat(QImage::Format_RGB32));

            QVERIFY(v.exportPng(png));
            QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32),
                     shown.convertToFormat(QImage::Format_RGB32));
            QCOMPARE(QDir(QString::fromStdString(frame->settings().directory(cf::Dir::Ttx))), dir);
        });
        QVERIFY(ran);
        QVERIFY(fixture::history().empty());
    }

    void openedMosaicPageIsPaintedInItsColours() {
        auto frame = makeFrame();
        cf::TeletextPageRecord page{};
        page.fill(0x20);
        page[0] = 1;
        // Row 2: red contiguous mosaic full block at column 1, then a yellow
        // separated full block at column 4.
        const char row[] = "\x11\x7f\x1a\x13\x7f";
        for (int i = 0; i < 5; ++i)
            page[cf::pageCellOffset(2, i)] = static_cast<std::uint8_t>(row[i]);
        const QString path = QDir(frames_.dirPath()).filePath(QStringLiteral("m.ttx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(asBytes(page));
        f.close();

        const bool ran = withViewer(*frame, [&](TeletextViewer& v) {
            filedialogs::setNextFileName(path);
            v.action(61902)->trigger();
            QCOMPARE(settled(v).display, page);
            const QImage& image = v.shownImage();
            const int top = 20 + 2 * 20;
            // Cell edges: the control cell before stays black, the mosaic is
            // red right from its first pixel (nibble order of the 4-bit image).
            QCOMPARE(image.pixelIndex(15, top + 5), 0);
            QCOMPARE(image.pixelIndex(16, top + 5), 1);
            QCOMPARE(image.pixelIndex(31, top + 19), 1);
            QCOMPARE(image.pixel(20, top + 5), qRgb(255, 0, 0));
            // Separated: the gaps show the background.
            QCOMPARE(image.pixelIndex(4 * 16 + 0, top + 5), 0);
            QCOMPARE(image.pixelIndex(4 * 16 + 4, top + 5), 3);
        });
        QVERIFY(ran);
    }

    void printsToPdf() {
        auto frame = makeFrame();
        const bool ran = withViewer(*frame, [&](TeletextViewer& v) {
            for (bool colour : {true, false}) {
                const QString pdf =
                    QDir(frames_.dirPath())
                        .filePath(colour ? QStringLiteral("c.pdf") : QStringLiteral("bw.pdf"));
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                QVERIFY(v.printPage(printer, colour));
                const QByteArray bytes = fileBytes(pdf);
                QVERIFY(bytes.startsWith("%PDF"));
                QVERIFY(bytes.size() > 2000);
                QVERIFY(!v.renderer().printImage());
            }
        });
        QVERIFY(ran);
        QVERIFY(fixture::history().empty());
    }

    // German menus fit the window's original width and every menu level has
    // mnemonics of its own in both languages; a coloured mosaic page
    // is shot in both languages when CHANFORGE_SHOT_DIR names a folder.
    void menusFitAndShots() {
        const QString path = QDir(frames_.dirPath()).filePath(QStringLiteral("shot.ttx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(asBytes(showcasePage()));
        f.close();
        for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            auto frame = makeFrame(lang);
            const bool ran = withViewer(*frame, [&](TeletextViewer& v) {
                v.originalWindowSize();
                auto* bar = v.findChild<QMenuBar*>();
                QVERIFY(bar);
                QVERIFY(bar->sizeHint().width() <= 640);
                const QStringList clashes = menucheck::clashes(*bar);
                QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
                QVERIFY(v.openPage(path));
                const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
                if (!dir.isEmpty())
                    v.grab().save(QDir(QString::fromLocal8Bit(dir))
                                      .filePath(lang == cf::Lang::German
                                                    ? QStringLiteral("teletext_viewer_de.png")
                                                    : QStringLiteral("teletext_viewer_en.png")));
            });
            QVERIFY(ran);
        }
    }
};

QTEST_MAIN(TeletextViewerTest)
#include "teletext_viewer_test.moc"
