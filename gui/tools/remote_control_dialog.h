#pragma once
// The remote control window: the box's hand-held remote as buttons, each
// press sent as a key to the box. The window's owner keeps the port open
// for it (a tool of the box session) and hands each key to the box; at most
// one modeless window exists. The button table, keyboard keys, placement
// text and power symbol are core's.

#include "core/ui/prompter.h"
#include "core/ui/settings_store.h"

#include <QDialog>
#include <QPushButton>

#include <functional>

class RemoteControlDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Modal = 0, Modeless = 2 };

    // keySender hands one key number to the box (it returns at once).
    RemoteControlDialog(std::function<void(int)> keySender, cf::SettingsStore& settings,
                        cf::Lang lang, Mode mode, QWidget* parent = nullptr);
    ~RemoteControlDialog() override;

    Mode mode() const { return mode_; }
    QPushButton* button(int control) const;
    void sendKey(int key);

    // The one modeless window, or nullptr.
    static RemoteControlDialog* modeless();
    // Ends the modeless window; nothing when there is none.
    static void endModeless();

    // Ends the window (Cancel, F8, the close box); it is no longer the
    // modeless one from here on.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void restorePlacement();

    std::function<void(int)> sendKey_;
    cf::SettingsStore& settings_;
    Mode mode_;
};

// The owner-drawn power button: a red face with a small black power symbol.
class PowerButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
