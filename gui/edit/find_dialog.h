#pragma once
// FindChannelDialog: what "Find name..." and "Find frequency..." search
// for. One dialog in two modes; the fields of the other mode stay hidden but
// hold their remembered values, so the dialog reads the same in both.

#include "core/edit/find.h"
#include "core/ui/prompter.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

class FindChannelDialog : public QDialog {
    Q_OBJECT
public:
    FindChannelDialog(cf::Lang lang, cf::FindMode mode, const cf::FindDialogMemory& memory,
                      std::vector<cf::SatelliteChoice> satellites, cf::Prompter& prompter,
                      QWidget* parent = nullptr);

    // What was read on "Find" (valid after the dialog was accepted).
    const std::string& text() const { return read_.text; } // ISO-8859-1
    bool matchCase() const;
    unsigned frequency() const { return read_.frequency; }
    int satellite() const; // -1 for all satellites

    QLineEdit* textField() const { return text_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QLineEdit* frequencyField() const { return frequency_; }
    QComboBox* satelliteList() const { return satellite_; }

public Q_SLOTS:
    void accept() override;

private:
    cf::Lang lang_;
    cf::Prompter& prompter_;
    std::vector<cf::SatelliteChoice> choices_;
    cf::FindDialogRead read_;
    QLineEdit* text_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QLineEdit* frequency_ = nullptr;
    QComboBox* satellite_ = nullptr;
};
