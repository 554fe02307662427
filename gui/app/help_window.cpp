/*
 * Shows the HTML help in a top-level browser window with back, forward and home buttons and keys
 * that close it. helpDirectory searches a fixed list of folders for the language pages, and
 * contentsPage picks the page of a language. showContents loads that page with the shared
 * stylesheet and places the window before showing it. placement is a pure static function of the
 * main window's frame, the wanted size and the screen.
 */
#include "gui/app/help_window.h"

#include "core/app/shell_texts.h"
#include "gui/app/icons.h"
#include "gui/app/qt_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

// Qt::Window makes this a window of its own even when a parent is given.
HelpWindow::HelpWindow(cf::Lang lang, QWidget* parent)
    : QWidget(parent, Qt::Window), lang_(lang), browser_(new QTextBrowser(this)) {
    setWindowTitle(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::HelpTitle)));
    setWindowIcon(icons::application());
    auto* bar = new QToolBar(this);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString());
    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString());
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString());
    // Back and forward start disabled; the connections below then keep them in step with the
    // browser's backwardAvailable and forwardAvailable signals.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // External links open through the desktop instead of inside the help browser.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);
    resize(720, 600);

    // The keys that close a document window on this desktop.
    auto* closeAction = new QAction(this);
    closeAction->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // WindowShortcut limits Escape and Ctrl+W to this window, so pressing them in the main window
    // does not close the help.
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);
}

QRect HelpWindow::placement(const QRect& mainWindow, const QSize& size, const QRect& screen) {
    QSize bounded = size;
    // This step only ever shrinks the window. A 720x600 request on a 1280x800 screen is capped at
    // 960x600 and stays 720x600; on an 800x600 screen it becomes 600x450.
    if (screen.isValid())
        bounded = bounded.boundedTo(screen.size() * 3 / 4);
    QRect r(QPoint(0, 0), bounded);
    r.moveCenter(mainWindow.center());
    // Without a valid screen, the centred rectangle is returned at the requested size without
    // clamping.
    if (!screen.isValid())
        return r;
    // Left and top are checked last, so if the rectangle were larger than the screen, its top-left
    // corner would be the part kept on screen.
    if (r.right() > screen.right())
        r.moveRight(screen.right());
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    return r;
}

QString HelpWindow::helpDirectory() {
    const QString appDir = QCoreApplication::applicationDirPath();
    // Candidates are tried in this order: the installed share folder, docs/help beside the
    // program, the source tree named by the environment variable, then the one compiled in. The
    // first folder holding either language's index wins.
    QStringList candidates{appDir + QStringLiteral("/../share/chanforge/help"),
                           appDir + QStringLiteral("/docs/help")};
    const QByteArray env = qgetenv("CHANFORGE_SOURCE_DIR");
    if (!env.isEmpty())
        candidates << QFile::decodeName(env) + QStringLiteral("/docs/help");
#ifdef CHANFORGE_SOURCE_DIR
    candidates << QStringLiteral(CHANFORGE_SOURCE_DIR "/docs/help");
#endif
    for (const QString& c : candidates) {
        // A folder with only one language is accepted; contentsPage then returns empty for the
        // other language.
        if (QFileInfo::exists(c + QStringLiteral("/en/index.html")) ||
            QFileInfo::exists(c + QStringLiteral("/de/index.html")))
            return QDir(c).absolutePath();
    }
    return {};
}

QString HelpWindow::contentsPage(cf::Lang lang) {
    const QString dir = helpDirectory();
    if (dir.isEmpty())
        return {};
    const QString page = dir + (lang == cf::Lang::German ? QStringLiteral("/de/index.html")
                                                         : QStringLiteral("/en/index.html"));
    // Also empty when the folder exists but lacks this language's page, for example German
    // requested where only en/ is present.
    return QFileInfo::exists(page) ? page : QString();
}

bool HelpWindow::showContents(const QWidget* mainWindow) {
    const QString page = contentsPage(lang_);
    if (page.isEmpty())
        return false;
    // The pages share one stylesheet; the rich-text browser does not follow
    // <link rel="stylesheet">, so it becomes the document's default sheet.
    QFile css(helpDirectory() + QStringLiteral("/help.css"));
    // A missing stylesheet is not an error; the pages then show with the browser's default styles.
    if (css.open(QIODevice::ReadOnly))
        browser_->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    browser_->setSource(QUrl::fromLocalFile(page));
    // Only a window that is not open yet is placed: one the user has moved stays.
    if (mainWindow != nullptr && !isVisible()) {
        const QScreen* screen = mainWindow->screen();
        setGeometry(placement(mainWindow->frameGeometry(), size(),
                              screen ? screen->availableGeometry() : QRect()));
    }
    // raise and activateWindow bring an already open window to the front when help is asked for
    // again.
    show();
    raise();
    activateWindow();
    return true;
}
