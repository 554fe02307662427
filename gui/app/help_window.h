#pragma once
// The help window: the HTML help of the active language in a browser window.

#include "core/text/catalogue.h"

#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(cf::Lang lang, QWidget* parent = nullptr);

    // Opens the contents page; false when the help files cannot be found.
    bool showContents();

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
