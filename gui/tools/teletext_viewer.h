#pragma once
// The teletext viewer window: shows the session's display record rendered by
// the core renderer, stretched to the client area, and turns keys, mouse
// clicks and menu commands into session calls. The session lives on the box
// session's worker: each call is queued there as a job of the viewer's tool,
// and what the session shows comes back as a copy (showView). The window
// never waits for the box. The page files, the export and print commands
// live here too; every rule behind them is in core.

#include "core/text/catalogue.h"
#include "core/tools/teletext_render.h"
#include "core/tools/teletext_session.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <array>
#include <functional>
#include <string>

class QAction;
class QActionGroup;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;

class TeletextTextWindow;

// The 4-bit image as an 8-bit indexed QImage with its 16 palette colours,
// top row first.
QImage teletextQImage(const cf::TeletextBitmap& bitmap);

class TeletextViewer : public QDialog {
    Q_OBJECT

public:
    // Queues a call of the session (on the box's worker, in order); done
    // runs on this window's thread once it has run.
    using SessionCall = std::function<void(cf::TeletextSession&)>;
    using Queue = std::function<void(SessionCall call, std::function<void()> done)>;

    // directory: the teletext directory; file dialogs start there and a
    // successful file command stores the chosen file's folder in it.
    TeletextViewer(Queue queue, cf::Prompter& prompter, cf::Lang lang, int characterSet,
                   std::string& directory, QWidget* parent = nullptr);
    ~TeletextViewer() override;

    // Sizes and shows the window (modal), and queues the session's
    // initialisation; when that fails (no teletext) the window closes.
    void start();
    // What the session shows now (from the box's worker).
    void showView(const cf::TeletextView& view);
    // Session calls queued and not yet run (tests wait for none).
    int pendingCalls() const { return pending_; }

    // Character set radio group (0..9, 255); false for other values.
    bool selectCharacterSet(int value, bool render);
    int characterSet() const { return renderer_.characterSet(); }

    // "&Original window size": a client area of 640 x 500, centred.
    void originalWindowSize();

    // The file commands with the path already chosen; true when written.
    bool savePage(const QString& path);
    bool openPage(const QString& path);
    bool exportText(const QString& path);
    bool exportBitmap(const QString& path);
    bool exportPng(const QString& path);
    // Prints the page on printer (colour or black and white) without a dialog.
    bool printPage(QPrinter& printer, bool colour);

    // Shows or hides the text window (F4).
    void toggleTextWindow();
    TeletextTextWindow* textWindow() const { return textWindow_; }

    const cf::TeletextRenderer& renderer() const { return renderer_; }
    const cf::TeletextView& view() const { return view_; }
    // Shown, past the initialisation.
    bool running() const { return running_; }
    const QImage& shownImage() const { return image_; }
    QAction* action(int textId) const;

    // Keys the viewer handles; the text window hands its keys on here.
    bool handleKey(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void updateMenuState();
    void render();
    QRect pageArea() const;
    void fileCommand(int command);
    void printCommand(bool colour);
    void showHelp();
    QString chooseFile(bool save, int filterId, const char* suffix);
    void rememberDirectory(const QString& path);
    QString text(int id) const;

    // Queues call on the session (nothing once the window is closing).
    void session(SessionCall call, std::function<void()> done = {});

    Queue queue_;
    cf::TeletextView view_;
    int pending_ = 0;
    cf::Prompter& prompter_;
    cf::Lang lang_;
    std::string& directory_;
    cf::TeletextRenderer renderer_;
    QImage image_;
    QMenuBar* menuBar_ = nullptr;
    QActionGroup* charsetGroup_ = nullptr;
    std::array<QAction*, 11> charsetActions_{};
    QPointer<TeletextTextWindow> textWindow_;
    bool initialising_ = false;
    bool running_ = false;
};

// The page as plain text in a fixed-pitch font, beside the viewer (F4).
class TeletextTextWindow : public QWidget {
    Q_OBJECT

public:
    TeletextTextWindow(TeletextViewer& viewer, const QString& title);
    void setPageText(const cf::PageText& text);
    QString plainText() const;
    // Where a window of this size goes beside the viewer: right of it, else
    // left of it, else overlapping it, always inside the available screen.
    static QRect placement(const QRect& viewer, const QSize& size, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TeletextViewer& viewer_;
    QPlainTextEdit* edit_;
};
