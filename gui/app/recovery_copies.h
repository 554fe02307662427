#pragma once
// The window's side of the recovery copy: a timer that has the workspace hand
// its list to the keeper when a copy is due, the status text when a copy
// cannot be written, and the question at start with its Restore, Discard and
// Later buttons. The rules live in core (core/app/recovery*.h).

#include "core/app/recovery.h"
#include "core/app/recovery_keeper.h"

#include <QObject>
#include <QTimer>

#include <string>

class CMainFrame;

class RecoveryCopies : public QObject {
    Q_OBJECT
public:
    RecoveryCopies(CMainFrame& frame, std::string directory, cf::recovery::SessionKind kind);
    ~RecoveryCopies() override;

    // After every change notice: arms the timer for the next copy.
    void schedule();
    // Offers the copies left by editors that ended without saving; true
    // when one was restored.
    bool offerAtStart();

    cf::RecoveryKeeper& keeper() { return keeper_; }

private Q_SLOTS:
    // Queued by name from the writer's thread (see BoxAccess::drain).
    void cannotWrite();

private:
    void timeUp();

    CMainFrame& frame_;
    cf::recovery::SessionKind kind_;
    cf::RecoveryKeeper keeper_;
    QTimer timer_;
};
