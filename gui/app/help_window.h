#pragma once
// The help window: the HTML help of the active language in a browser window
// of its own. Escape and Ctrl+W close it; it opens over the middle of the
// main window, never over that window's menus.

#include "core/text/catalogue.h"

#include <QRect>
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(cf::Lang lang, QWidget* parent = nullptr);

    // Opens the contents page; false when the help files cannot be found.
    // A window not yet shown is placed over the middle of mainWindow.
    bool showContents(const QWidget* mainWindow = nullptr);

    // Where a window of that size opens: at most three quarters of the
    // screen's available area in each direction, centred over the main
    // window's frame and moved inside the screen where it would stick out.
    static QRect placement(const QRect& mainWindow, const QSize& size, const QRect& screen);

    // The folder holding en/ and de/: next to the program when installed,
    // else the source tree's docs/help.
    static QString helpDirectory();
    // index.html of the language, or an empty text.
    static QString contentsPage(cf::Lang lang);

    QTextBrowser* browser() const { return browser_; }

private:
    cf::Lang lang_;
    QTextBrowser* browser_;
};
