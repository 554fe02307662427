/*
 * Lets the user choose which of eleven list columns are shown, as a bit mask with bit c for column
 * c, one check box per column. showMask sets the boxes from a mask, the constructor's or the
 * default one when Default is pressed, and mask() reads them back.
 */
#include "gui/io/configure_list_dialog.h"

#include "core/app/list_config.h"
#include "gui/app/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitle = 61400;
constexpr int kGroup = 61401;
// Column c uses kFirstColumnText + c - 1, so column 11 uses 61412, one below kDefault.
constexpr int kFirstColumnText = 61402; // columns 1..11 in order
constexpr int kDefault = 61413;
constexpr int kOk = 61414;
constexpr int kCancel = 61415;

} // namespace

CConfigureListDialog::CConfigureListDialog(cf::Lang lang, unsigned mask, QWidget* parent)
    : QDialog(parent) {
    auto tr = [lang](int id) { return qtext::fromUtf8(cf::text(lang, id)); };
    setWindowTitle(tr(kTitle));
    setObjectName(QStringLiteral("CConfigureListDialog"));

    auto* group = new QGroupBox(tr(kGroup), this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int c = 1; c <= 11; ++c) {
        auto* box = new QCheckBox(tr(kFirstColumnText + c - 1), group);
        boxes_[static_cast<std::size_t>(c - 1)] = box;
        groupLayout->addWidget(box);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr(kOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr(kCancel), QDialogButtonBox::RejectRole);
    QPushButton* defaults = buttons->addButton(tr(kDefault), QDialogButtonBox::ResetRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this,
            [this] { showMask(cf::ListConfig::defaultMask()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showMask(mask);
}

void CConfigureListDialog::showMask(unsigned mask) {
    // Bit 0 of the given mask has no box and is ignored here.
    for (int c = 1; c <= 11; ++c)
        boxes_[static_cast<std::size_t>(c - 1)]->setChecked((mask & (1u << c)) != 0);
}

unsigned CConfigureListDialog::mask() const {
    // Bit 0 is always set in the result; with only boxes 1 and 3 checked the mask is 1 + 2 + 8 =
    // 11.
    unsigned m = 1;
    for (int c = 1; c <= 11; ++c) {
        if (boxes_[static_cast<std::size_t>(c - 1)]->isChecked())
            m |= 1u << c;
    }
    return m;
}
