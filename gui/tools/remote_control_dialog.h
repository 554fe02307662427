#pragma once
// The remote control window: the box's hand-held remote as buttons, each
// press sent as a key to the box. Modeless it keeps the port open while it
// exists (at most one); modal it runs with the port for its own loop. The
// button table, keyboard keys, placement text and power symbol are core's.

#include "core/link/protocol.h"
#include "core/ui/prompter.h"
#include "core/ui/settings_store.h"

#include <QDialog>
#include <QPushButton>

class RemoteControlDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Modal = 0, Modeless = 2 };

    RemoteControlDialog(cf::BoxLink& link, cf::SettingsStore& settings, cf::Lang lang, Mode mode,
                        QWidget* parent = nullptr);
    ~RemoteControlDialog() override;

    Mode mode() const { return mode_; }
    QPushButton* button(int control) const;
    void sendKey(int key);

    // The one modeless window, or nullptr.
    static RemoteControlDialog* modeless();
    // Ends the modeless window and closes its port (another box command
    // needs the port); nothing when there is none.
    static void endModeless();

    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void restorePlacement();

    cf::BoxLink& link_;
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
