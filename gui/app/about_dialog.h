#pragma once
// The About box (dialog 100): program name, version and what it is for.

#include "core/text/catalogue.h"

#include <QDialog>

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(cf::Lang lang, QWidget* parent = nullptr);
};
