#pragma once
// SortDialog: how to sort a selected block. RenumberQuestionDialog: what to
// do with row numbers left out of order by a column sort.

#include "core/edit/sort.h"
#include "core/text/catalogue.h"
#include "core/ui/prompter.h"

#include <QDialog>

#include <optional>
#include <string_view>

class SortDialog : public QDialog {
    Q_OBJECT
public:
    explicit SortDialog(cf::Lang lang, QWidget* parent = nullptr);
    // The action of the button that closed the dialog; none after Cancel.
    std::optional<cf::SortAction> action() const { return action_; }

private:
    std::optional<cf::SortAction> action_;
};

class RenumberQuestionDialog : public QDialog {
    Q_OBJECT
public:
    RenumberQuestionDialog(cf::Lang lang, std::string_view text, QWidget* parent = nullptr);
    // Yes, No or Cancel (also when the dialog is closed otherwise).
    cf::Answer answer() const { return answer_; }

private:
    cf::Answer answer_ = cf::Answer::Cancel;
};
