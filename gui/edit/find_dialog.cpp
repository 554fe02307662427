/*
 * Builds one find dialog for either "Find name..." or "Find frequency...". Every field is created
 * and filled from the remembered values, and the fields of the other mode are then hidden. On
 * "Find", accept() reads the text and frequency fields through cf::readFindDialog and keeps the
 * result in read_, which text() and frequency() return afterwards. matchCase() and satellite()
 * read their widgets directly. A failed read shows its message through the prompter and leaves the
 * dialog open with the faulty field focused.
 */
#include "gui/edit/find_dialog.h"

#include "core/model/text_helpers.h"
#include "gui/app/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kNameTitle = 60808, kFrequencyTitle = 60809, kFindWhat = 60810, kMatchCase = 60811,
              kSatellite = 60812, kFind = 60815, kCancel = 60805;

QString txt(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

} // namespace

FindChannelDialog::FindChannelDialog(cf::Lang lang, cf::FindMode mode,
                                     const cf::FindDialogMemory& memory,
                                     std::vector<cf::SatelliteChoice> satellites,
                                     cf::Prompter& prompter, QWidget* parent)
    : QDialog(parent), lang_(lang), prompter_(prompter), choices_(std::move(satellites)) {
    setObjectName(QStringLiteral("FindChannelDialog"));
    const bool byName = mode == cf::FindMode::Name;
    setWindowTitle(txt(lang, byName ? kNameTitle : kFrequencyTitle));

    auto* findWhat = new QLabel(txt(lang, kFindWhat), this);
    // memory.text is kept in Latin-1, so it is converted to UTF-8 before it becomes a QString.
    text_ = new QLineEdit(qtext::fromUtf8(cf::latin1ToUtf8(memory.text)), this);
    text_->setObjectName(QStringLiteral("findText"));
    text_->setMaxLength(static_cast<int>(cf::kFindTextLimit));
    // The width is fourteen widths of 'W'; with a 10 px 'W' both fields get at least 140 px.
    const int fieldWidth = text_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 14;
    text_->setMinimumWidth(fieldWidth);
    frequency_ = new QLineEdit(QString::number(memory.frequency), this);
    frequency_->setObjectName(QStringLiteral("findFrequency"));
    frequency_->setMaxLength(10);
    matchCase_ = new QCheckBox(txt(lang, kMatchCase), this);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    matchCase_->setChecked(memory.matchCase);
    auto* satelliteLabel = new QLabel(txt(lang, kSatellite), this);
    satellite_ = new QComboBox(this);
    satellite_->setObjectName(QStringLiteral("findSatellite"));
    for (const cf::SatelliteChoice& c : choices_)
        satellite_->addItem(qtext::fromUtf8(c.text), c.satellite);
    // cf::satelliteChoiceFor gives the row of the remembered satellite within choices_.
    satellite_->setCurrentIndex(
        static_cast<int>(cf::satelliteChoiceFor(choices_, memory.satellite)));
    satellite_->setMinimumWidth(fieldWidth);

    auto* fields = new QGridLayout;
    fields->addWidget(findWhat, 0, 0);
    fields->addWidget(text_, 0, 1);
    // The text and frequency fields share one cell, and only one of them is ever visible.
    fields->addWidget(frequency_, 0, 1);
    fields->addWidget(satelliteLabel, 1, 0);
    fields->addWidget(satellite_, 1, 1);
    // The check box spans row 1, where the satellite widgets sit in frequency mode; each mode
    // hides one of them.
    fields->addWidget(matchCase_, 1, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    if (byName) {
        frequency_->hide();
        satelliteLabel->hide();
        satellite_->hide();
        findWhat->setBuddy(text_);
    } else {
        text_->hide();
        matchCase_->hide();
        findWhat->setBuddy(frequency_);
        satelliteLabel->setBuddy(satellite_);
    }

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    auto* find = buttons->addButton(txt(lang, kFind), QDialogButtonBox::AcceptRole);
    find->setObjectName(QStringLiteral("find"));
    find->setDefault(true);
    auto* cancel = buttons->addButton(txt(lang, kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FindChannelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The fixed size follows the layout's size hint, which leaves out the hidden fields, so each
    // mode gets its own compact size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Focus starts in the visible field with its remembered value selected, so typing replaces it.
    QWidget* first = byName ? static_cast<QWidget*>(text_) : frequency_;
    first->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        edit->selectAll();
}

bool FindChannelDialog::matchCase() const {
    return matchCase_->isChecked();
}

int FindChannelDialog::satellite() const {
    const int i = satellite_->currentIndex();
    // An empty list has index -1, and then the method also answers -1.
    return i >= 0 ? satellite_->itemData(i).toInt() : -1;
}

void FindChannelDialog::accept() {
    // Both fields are read in either mode; the hidden one still holds its remembered value.
    read_ =
        cf::readFindDialog(lang_, qtext::toUtf8(text_->text()), qtext::toUtf8(frequency_->text()));
    if (!read_.ok()) {
        prompter_.message(read_.message.id, read_.message.text, cf::Icon::Warning);
        // Any failure other than the text goes to the frequency field.
        QLineEdit* field = read_.failed == cf::FindField::Text ? text_ : frequency_;
        field->setFocus();
        field->selectAll();
        return;
    }
    // Only a successful read closes the dialog as Accepted.
    QDialog::accept();
}
