#pragma once
// "Software Update": the box's loader text in a read-only box, Start and
// Cancel (which becomes Close when the box says it is done). The worker of
// core/swupdate owns the port while it runs and reaches this window only by
// queued calls.

#include "core/link/protocol.h"
#include "core/swupdate/software_update.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class SoftwareUpdateDialog : public QDialog {
    Q_OBJECT
public:
    SoftwareUpdateDialog(CMainFrame& frame, std::vector<std::uint8_t> file,
                         QWidget* parent = nullptr);
    ~SoftwareUpdateDialog() override;

    QPlainTextEdit* textBox() const { return text_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }
    // How sending ended (NotSent until the worker has sent).
    cf::SendResult sendResult() const;

    void startUpdate();
    void cancelUpdate();
    void reject() override;

private:
    class Sink;
    void append(const std::string& windows1252);
    void restorePort();

    CMainFrame& frame_;
    std::vector<std::uint8_t> file_;
    cf::Timing timing_; // the worker's pauses: no repainting off the window's thread
    cf::BoxLink link_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<cf::SoftwareUpdate> update_;
    std::function<void()> savedIdle_;
    bool portOpen_ = false;
    bool closing_ = false;
    cf::SendResult result_ = cf::SendResult::NotSent;
    QPlainTextEdit* text_;
    QProgressBar* progress_;
    QPushButton* start_;
    QPushButton* cancel_;
};

// The "Box Software &Update..." command.
void runSoftwareUpdate(CMainFrame& frame);
