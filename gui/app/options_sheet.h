#pragma once
// The Options sheet: four pages over the program settings, applied only
// when the sheet is closed with OK. "Ask before transfers" is the exception:
// each click is stored at once and Cancel puts the old value back.

#include "core/app/app_settings.h"
#include "core/app/options_rules.h"
#include "core/text/catalogue.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cf {
class Prompter;
}

// Page "General": box model, remote-control window, transfers, sorting.
class CPropSort : public QWidget {
    Q_OBJECT
public:
    CPropSort(cf::Lang lang, QWidget* parent = nullptr);
    QCheckBox* boxModel = nullptr;
    QCheckBox* closeWindow = nullptr;
    QCheckBox* transferAsk = nullptr;
    QCheckBox* backupBeforeUpload = nullptr;
    QLabel* backupFolder = nullptr; // under the check box: where backups go
    QCheckBox* sortMainList = nullptr;
    QCheckBox* dontSortNumbers = nullptr;
};

// Page "Update": the options of the difference marking.
class CPropUpdate : public QWidget {
    Q_OBJECT
public:
    CPropUpdate(cf::Lang lang, QWidget* parent = nullptr);
    QCheckBox* ignoreNames = nullptr;
    QCheckBox* redLines = nullptr;
};

// Page "PID Values": decimal or hexadecimal PIDs.
class CPropPID : public QWidget {
    Q_OBJECT
public:
    CPropPID(cf::Lang lang, QWidget* parent = nullptr);
    QRadioButton* decimal = nullptr;
    QRadioButton* hexadecimal = nullptr;
};

// Page "Autoload": the list file loaded at every start.
class CPropAutoload : public QWidget {
    Q_OBJECT
public:
    CPropAutoload(cf::Lang lang, QWidget* parent = nullptr);
    QLineEdit* path = nullptr;
    QPushButton* browse = nullptr;
};

class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    // Fills the pages from settings; "TransferAsk" is written there while
    // the sheet is open, everything else by accept().
    COptionsSheet(cf::Lang lang, cf::AppSettings& settings, cf::Prompter& prompter,
                  QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    CPropSort* sortPage() const { return sort_; }
    CPropUpdate* updatePage() const { return update_; }
    CPropPID* pidPage() const { return pid_; }
    CPropAutoload* autoloadPage() const { return autoload_; }

    // Refuses an over-long AutoLoad path (the sheet stays open), else
    // stores every value and closes.
    void accept() override;
    void reject() override;

private:
    struct Bound {
        QCheckBox* box;
        cf::OptionCheck check;
    };
    void browseAutoLoad();

    cf::Lang lang_;
    cf::AppSettings& settings_;
    cf::Prompter& prompter_;
    int oldTransferAsk_;
    std::vector<Bound> bound_;
    QTabWidget* tabs_ = nullptr;
    CPropSort* sort_ = nullptr;
    CPropUpdate* update_ = nullptr;
    CPropPID* pid_ = nullptr;
    CPropAutoload* autoload_ = nullptr;
};
