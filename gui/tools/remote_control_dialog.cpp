/*
 * Builds the remote control window from core's button table, scaled from dialog units of the
 * window's font. Button clicks and keyboard keys both end in sendKey, which hands the key number
 * to the owner's keySender. Keys reach handleKey through event() and through the filter on every
 * button. A file-level QPointer records the one modeless window: the constructor sets it, and done
 * and the destructor clear it. Placement is read from the settings on construction and written
 * only in closeEvent.
 */
#include "gui/tools/remote_control_dialog.h"

#include "core/app/setting_declarations.h"
#include "core/text/catalogue.h"
#include "core/tools/remote_keys.h"
#include "core/tools/teletext_texts.h"

#include "gui/app/qt_text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

// A function-local static QPointer that becomes null by itself when its window is deleted.
QPointer<RemoteControlDialog>& modelessWindow() {
    static QPointer<RemoteControlDialog> window;
    return window;
}

// Qt keys not listed here become RemoteKey::Other, and remoteKeyAction decides what happens to
// them.
cf::RemoteKey remoteKeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return cf::RemoteKey::Enter;
    case Qt::Key_Escape:
        return cf::RemoteKey::Escape;
    case Qt::Key_Left:
        return cf::RemoteKey::Left;
    case Qt::Key_Up:
        return cf::RemoteKey::Up;
    case Qt::Key_Right:
        return cf::RemoteKey::Right;
    case Qt::Key_Down:
        return cf::RemoteKey::Down;
    case Qt::Key_F8:
        return cf::RemoteKey::F8;
    default:
        return cf::RemoteKey::Other;
    }
}

} // namespace

RemoteControlDialog::RemoteControlDialog(std::function<void(int)> keySender,
                                         cf::SettingsStore& settings, cf::Lang lang, Mode mode,
                                         QWidget* parent)
    : QDialog(parent), sendKey_(std::move(keySender)), settings_(settings), mode_(mode) {
    setObjectName(QStringLiteral("RemoteControlDialog"));
    setWindowTitle(qtext::fromUtf8(cf::text(lang, cf::kTextRemoteCaption)));
    setModal(mode == Mode::Modal);
    // Dialog units of the layout table, from this window's font.
    const QFontMetrics metrics = fontMetrics();
    // One x unit is a quarter of the average character width; one y unit is an eighth of the line
    // height. With widths of 8 and 16 px, both units are 2 px, so 100 units become 200 px. px
    // rounds half up: 12.5 becomes 13.
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    auto px = [](double units, double unit) { return static_cast<int>(units * unit + 0.5); };
    setFixedSize(px(cf::kRemoteDialogWidth, unitX), px(cf::kRemoteDialogHeight, unitY));
    for (const cf::RemoteButton& b : cf::kRemoteButtons) {
        const QString label = qtext::fromUtf8(b.label);
        // Only the control equal to kRemotePowerControl is drawn by PowerButton; every other
        // control is a plain QPushButton.
        QPushButton* button = b.control == cf::kRemotePowerControl ? new PowerButton(label, this)
                                                                   : new QPushButton(label, this);
        // button() looks buttons up by this "remote<control>" name.
        button->setObjectName(QStringLiteral("remote%1").arg(b.control));
        button->setProperty("control", b.control);
        button->setAutoDefault(false);
        button->setGeometry(px(b.x, unitX), px(b.y, unitY), px(b.width, unitX),
                            px(b.height, unitY));
        button->installEventFilter(this);
        const int key = cf::remoteKeyForControl(b.control);
        connect(button, &QPushButton::clicked, this, [this, key] {
            // A negative key means the control has no key, so clicking it sends nothing.
            if (key >= 0)
                sendKey(key);
        });
    }
    if (mode == Mode::Modeless)
        modelessWindow() = this;
    restorePlacement();
}

RemoteControlDialog::~RemoteControlDialog() {
    if (modelessWindow() == this)
        modelessWindow() = nullptr;
}

RemoteControlDialog* RemoteControlDialog::modeless() {
    return modelessWindow().data();
}

void RemoteControlDialog::endModeless() {
    if (RemoteControlDialog* w = modelessWindow().data())
        w->reject();
}

// Clearing the record before QDialog::done makes modeless() return nullptr at once, so a new F8
// opens a fresh window.
void RemoteControlDialog::done(int result) {
    if (modelessWindow() == this)
        modelessWindow() = nullptr;
    QDialog::done(result);
}

QPushButton* RemoteControlDialog::button(int control) const {
    return findChild<QPushButton*>(QStringLiteral("remote%1").arg(control));
}

void RemoteControlDialog::sendKey(int key) {
    if (sendKey_)
        sendKey_(key);
}

void RemoteControlDialog::restorePlacement() {
    const std::optional<cf::WindowRect> stored =
        cf::parseRemotePlacement(cf::readSetting(settings_, cf::setting::RemoteWindow));
    // Only the stored position is used; the size stays fixed. Nothing moves if there is no stored
    // text, or if the window is minimised or maximised.
    if (!stored || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    cf::WindowRect r = *stored;
    if (const QScreen* s = screen()) {
        const QRect a = s->availableGeometry();
        // The screen area is passed as left, top, left + width and top + height, the same edge
        // form closeEvent writes.
        r = cf::clampToScreen(r, {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
    }
    move(r.left, r.top);
}

void RemoteControlDialog::closeEvent(QCloseEvent* event) {
    // Only the close box stores where the window was; F8 does not.
    // The whole window, frame included, as move() places it.
    const QRect g = frameGeometry();
    // Maximised is stored as 3, minimised as 2, and any other state as 1.
    const int showState = isMaximized() ? 3 : isMinimized() ? 2 : 1;
    cf::writeSetting(settings_, cf::setting::RemoteWindow,
                     cf::formatRemotePlacement(showState, {g.left(), g.top(), g.left() + g.width(),
                                                           g.top() + g.height()}));
    QDialog::closeEvent(event);
}

bool RemoteControlDialog::handleKey(QKeyEvent* event) {
    // The keypad modifier counts as an extended key for remoteKeyAction.
    const bool extended = event->modifiers() & Qt::KeypadModifier;
    const cf::RemoteKeyAction action = cf::remoteKeyAction(remoteKeyOf(event->key()), extended);
    switch (action.kind) {
    case cf::RemoteKeyAction::Kind::Send:
        sendKey(action.key);
        return true;
    case cf::RemoteKeyAction::Kind::Close:
        reject();
        return true;
    case cf::RemoteKeyAction::Kind::PassOn:
        break;
    }
    return false;
}

bool RemoteControlDialog::event(QEvent* event) {
    // Handled before QDialog::event, so Escape follows remoteKeyAction rather than QDialog's own
    // Escape handling.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::event(event);
}

bool RemoteControlDialog::eventFilter(QObject* watched, QEvent* event) {
    // The buttons hold the focus: their keys are the window's first.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void RemoteControlDialog::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void PowerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect item = rect();
    painter.setPen(Qt::black);
    painter.setBrush(palette().button());
    painter.drawRect(item.adjusted(0, 0, -1, -1));
    // The inset depends on whether the button has focus and is not pressed down.
    const int inset = cf::powerFaceInset(hasFocus() && !isDown());
    const QRect face = item.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(face, QColor(255, 0, 0));
    // The centre rounds toward the right and bottom: a face spanning 4 to 27 gives (4 + 27 + 1) /
    // 2 = 16.
    const int cx = (face.left() + face.right() + 1) / 2;
    const int cy = (face.top() + face.bottom() + 1) / 2;
    painter.setPen(Qt::black);
    for (const cf::PixelOffset& p : cf::kPowerSymbol)
        painter.drawPoint(cx + p.dx, cy + p.dy);
}
