#pragma once
// "Software Update": the box's loader text in a read-only box, Start and
// Cancel (which becomes Close when the box says it is done). The update is a
// job of the box session; it reaches this window only by posted calls, and
// Cancel or Close calls it off, after which it ends the update the same way
// the command line does and the window closes.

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
    // How sending ended (NotSent until the update job has sent).
    cf::SendResult sendResult() const { return result_.sent; }
    // The update job runs (from Start until it has ended).
    bool updating() const { return updating_; }

    void startUpdate();
    void cancelUpdate();
    void reject() override;

private:
    class Sink;
    void append(const std::string& windows1252);

    CMainFrame& frame_;
    std::shared_ptr<const std::vector<std::uint8_t>> file_;
    std::shared_ptr<Sink> sink_;
    cf::UpdateResult result_; // as the job left it, once it has ended
    bool updating_ = false;
    bool closing_ = false;
    QPlainTextEdit* text_;
    QProgressBar* progress_;
    QPushButton* start_;
    QPushButton* cancel_;
};

// The "Box Software &Update..." command.
void runSoftwareUpdate(CMainFrame& frame);
