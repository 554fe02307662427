/*
 * Turns the settings byte map into a tabbed sheet and moves values between its controls and the
 * work copy of the settings block, and only when needed. CSettingsFieldPage makes one combo box
 * per field from cf::pageFields, reads the work copy through cf::readPage the first time the page
 * is entered, and writes it back through cf::storePage when the page is left. CSystemReception
 * refills some of its lists with satellite choices before that read. CSystemSatellites keeps its
 * own list of activated numbers and stores it when left. CSettingsProperty enters a page when its
 * tab becomes current and leaves it before another tab or OK takes over, and it refuses the switch
 * while the page's values fail the checks.
 */
#include "gui/settings/settings_property.h"

#include "core/settings/settings_texts.h"
#include "core/text/catalogue.h"

#include "gui/app/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace st = cf::settings_text;

namespace {

QString catText(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

// The Reception and Satellites pages both use this hint, and each shows it only while the store
// has no channel list loaded.
QLabel* makeHint(cf::Lang lang, QWidget* parent) {
    auto* hint = new QLabel(catText(lang, st::kLoadListHint), parent);
    hint->setWordWrap(true);
    hint->setObjectName(QStringLiteral("hint1333"));
    return hint;
}

} // namespace

// ---- field pages ------------------------------------------------------------------

CSettingsFieldPage::CSettingsFieldPage(cf::SettingsPageId id, SettingsSheetContext& context,
                                       QWidget* parent)
    : QWidget(parent), context_(context), id_(id), fields_(cf::pageFields(id)) {
    // The outer layout holds the form first and then the range message, and CSystemReception
    // inserts its hint at index 1, between the two, so this order matters.
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // One combo per field, in the order of fields_, so controls_[i] always belongs to fields_[i];
    // control(), fill() and leave() all rely on that pairing by index.
    for (const cf::SettingsField* f : fields_) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(f->controlId));
        combo->setEditable(f->editable);
        // Typed fields are limited to maxChars, and NoInsert stops Enter from adding the typed
        // text to the combo's item list.
        if (f->editable) {
            combo->lineEdit()->setMaxLength(f->maxChars);
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        combo->setMinimumContentsLength(f->editable ? 6 : 8);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const auto& item : cf::itemTexts(*f, context_.lang))
            combo->addItem(qtext::fromUtf8(item));
        QWidget* field = combo;
        // A field with a unit gets a row of combo, unit label and stretch, but the label's buddy
        // stays the combo, so its mnemonic still focuses the input.
        if (f->unitId != 0) {
            field = new QWidget(this);
            auto* row = new QHBoxLayout(field);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(combo);
            row->addWidget(new QLabel(catText(context_.lang, f->unitId), field));
            row->addStretch();
        }
        auto* label = new QLabel(catText(context_.lang, f->labelId), this);
        label->setBuddy(combo);
        form->addRow(label, field);
        controls_.push_back(combo);
    }
    outer->addLayout(form);
    // Red text that stays hidden until leave() finds a value out of range; it names the values the
    // failing field accepts.
    rangeMessage_ = new QLabel(this);
    rangeMessage_->setObjectName(QStringLiteral("rangeMessage"));
    rangeMessage_->setWordWrap(true);
    QPalette warning = rangeMessage_->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    rangeMessage_->setPalette(warning);
    rangeMessage_->hide();
    outer->addWidget(rangeMessage_);
    outer->addStretch();
}

// A linear search of fields_ for the id, returning the combo at the same index, or nullptr when no
// field on this page has that control id.
QComboBox* CSettingsFieldPage::control(int controlId) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->controlId == controlId)
            return controls_[i];
    return nullptr;
}

// Filling only once keeps what the user typed on this page when they leave it and come back,
// instead of reading the work copy over it again.
void CSettingsFieldPage::enter() {
    if (entered_)
        return;
    entered_ = true;
    fill();
}

void CSettingsFieldPage::fill() {
    // satelliteValues_ is filled only by CSystemReception::fill before it calls this, so on the
    // other pages readPage gets an empty list.
    const auto values = cf::readPage(id_, context_.work, satelliteValues_);
    // Bounded by both sizes, so if readPage returns fewer values than there are controls, the
    // remaining controls keep their items and selection.
    for (std::size_t i = 0; i < controls_.size() && i < values.size(); ++i) {
        if (fields_[i]->editable)
            controls_[i]->setEditText(qtext::fromUtf8(values[i].text));
        else
            controls_[i]->setCurrentIndex(values[i].index);
    }
}

bool CSettingsFieldPage::leave() {
    if (!entered_)
        return true; // a page never shown writes nothing
    // Values are gathered in field order; each one sets only text (typed fields) or index (lists),
    // and the other member keeps its default.
    std::vector<cf::FieldValue> values(controls_.size());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (fields_[i]->editable)
            values[i].text = qtext::toUtf8(controls_[i]->currentText());
        else
            values[i].index = controls_[i]->currentIndex();
    }
    // A negative result means the whole page was stored; otherwise it is the index of a field
    // whose value failed, and it indexes fields_ and controls_ below.
    const int failing = cf::storePage(id_, values, context_.work, satelliteValues_);
    if (failing < 0) {
        rangeMessage_->hide();
        return true;
    }
    // The page stays; the user is told which values the field takes.
    rangeMessage_->setText(qtext::fromUtf8(
        cf::typedRangeText(*fields_[static_cast<std::size_t>(failing)], context_.lang)));
    rangeMessage_->show();
    // Focus goes to the failing field so the user can correct it at once; a typed field also gets
    // its text selected so typing replaces it.
    QComboBox* field = controls_[static_cast<std::size_t>(failing)];
    field->setFocus(Qt::OtherFocusReason);
    if (field->lineEdit())
        field->lineEdit()->selectAll();
    return false;
}

CSystemReception::CSystemReception(SettingsSheetContext& c, QWidget* parent)
    : CSettingsFieldPage(cf::SettingsPageId::Reception, c, parent) {
    // The hint goes between the form and the range message, and it is visible only while no
    // channel list is loaded.
    hint_ = makeHint(c.lang, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, hint_);
    hint_->setVisible(!c.store.listLoaded);
}

void CSystemReception::fill() {
    // The choices come from the satellites that are activated in the work copy when this page is
    // first entered, because enter() calls fill() once only.
    const auto activated =
        cf::activatedSatellites(context_.work, cf::pagesSatelliteCount(context_.store));
    const auto choices = cf::receptionChoices(context_.store, activated, context_.lang);
    // satelliteValues_ is kept parallel to the choices, so item i of each refilled list stands for
    // satelliteValues_[i] when readPage and storePage map indexes.
    satelliteValues_.clear();
    for (const auto& c : choices)
        satelliteValues_.push_back(c.value);
    // Each control with an id in this range is cleared and given the same choice list; the texts
    // are read as Latin-1, not UTF-8.
    for (int controlId = 1329; controlId <= 1332; ++controlId) {
        QComboBox* combo = control(controlId);
        combo->clear();
        for (const auto& c : choices)
            combo->addItem(
                QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size())));
    }
    // The base fill runs last so that setCurrentIndex picks from the items just added.
    CSettingsFieldPage::fill();
}

// ---- satellites ---------------------------------------------------------------------

CSystemSatellites::CSystemSatellites(SettingsSheetContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const cf::Lang lang = context.lang;
    all_ = new QListWidget(this);
    all_->setObjectName(QStringLiteral("1282"));
    activated_ = new QListWidget(this);
    activated_->setObjectName(QStringLiteral("1281"));
    add_ = new QPushButton(catText(lang, st::kAddArrow), this);
    add_->setObjectName(QStringLiteral("1295"));
    remove_ = new QPushButton(catText(lang, st::kRemoveArrow), this);
    remove_->setObjectName(QStringLiteral("1296"));
    // Turning autoDefault off keeps Enter in the sheet from pressing add or remove; both buttons
    // stay disabled until one of the lists has a selection.
    add_->setAutoDefault(false);
    remove_->setAutoDefault(false);
    add_->setEnabled(false);
    remove_->setEnabled(false);
    hint_ = makeHint(lang, this);
    hint_->setVisible(!context.store.listLoaded);

    // Activated list in column 0, buttons in column 1, all satellites in column 2; the hint spans
    // all three columns in row 2.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(catText(lang, st::kActivatedSatellites), this), 0, 0);
    grid->addWidget(new QLabel(catText(lang, st::kAllSatellites), this), 0, 2);
    grid->addWidget(activated_, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(all_, 1, 2);
    grid->addWidget(hint_, 2, 0, 1, 3);

    // Selecting in one list enables only its button and clears the other list. That clearing fires
    // the other list's signal with an empty selection, and the early return keeps the button state
    // from being undone.
    connect(activated_, &QListWidget::itemSelectionChanged, this, [this] {
        if (activated_->selectedItems().isEmpty())
            return;
        remove_->setEnabled(true);
        add_->setEnabled(false);
        all_->clearSelection();
    });
    connect(all_, &QListWidget::itemSelectionChanged, this, [this] {
        if (all_->selectedItems().isEmpty())
            return;
        add_->setEnabled(true);
        remove_->setEnabled(false);
        activated_->clearSelection();
    });
    connect(add_, &QPushButton::clicked, this, &CSystemSatellites::addSelected);
    connect(remove_, &QPushButton::clicked, this, &CSystemSatellites::removeSelected);
    // A double click acts like the matching button on the item just selected.
    connect(all_, &QListWidget::itemDoubleClicked, this, &CSystemSatellites::addSelected);
    connect(activated_, &QListWidget::itemDoubleClicked, this, &CSystemSatellites::removeSelected);
}

void CSystemSatellites::enter() {
    if (entered_)
        return;
    entered_ = true;
    // The satellite count and the activated numbers are read from the work copy once; later edits
    // change only numbers_ until leave().
    satelliteCount_ = cf::pagesSatelliteCount(context_.store);
    numbers_ = cf::activatedSatellites(context_.work, satelliteCount_);
    for (int n = 0; n < satelliteCount_; ++n) {
        const std::string t = cf::satelliteText(
            context_.store, n, cf::SatelliteTextUse::AllOrReception, context_.lang);
        auto* item =
            new QListWidgetItem(QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())));
        // Each item keeps its satellite number in Qt::UserRole, so add and remove go by number,
        // not by row or text.
        item->setData(Qt::UserRole, n);
        all_->addItem(item);
    }
    rebuildActivated();
}

void CSystemSatellites::rebuildActivated() {
    // The list is rebuilt from numbers_ with the Activated text use, which drops any selection in
    // it.
    activated_->clear();
    for (int n : numbers_) {
        const std::string t =
            cf::satelliteText(context_.store, n, cf::SatelliteTextUse::Activated, context_.lang);
        auto* item =
            new QListWidgetItem(QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())));
        item->setData(Qt::UserRole, n);
        activated_->addItem(item);
    }
}

void CSystemSatellites::addSelected() {
    const auto selected = all_->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item counts; the list is rebuilt only when activateSatellite reports
    // a change, so adding one that is already active does nothing.
    if (cf::activateSatellite(numbers_, selected.front()->data(Qt::UserRole).toInt()))
        rebuildActivated();
}

void CSystemSatellites::removeSelected() {
    const auto selected = activated_->selectedItems();
    if (selected.isEmpty())
        return;
    if (cf::deactivateSatellite(numbers_, selected.front()->data(Qt::UserRole).toInt())) {
        rebuildActivated();
        // The rebuild empties the selection, and the empty-selection signal returns early without
        // touching the buttons, so remove is turned off here.
        remove_->setEnabled(false);
    }
}

bool CSystemSatellites::leave() {
    // This page has no checks, so it always returns true; a page never entered writes nothing.
    if (entered_)
        cf::storeActivated(context_.work, numbers_, satelliteCount_);
    return true;
}

// ---- the sheet ----------------------------------------------------------------------

CSettingsProperty::CSettingsProperty(SettingsSheetContext context, int startPage, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(catText(context_.lang, st::kSheetCaption));
    tabs_ = new QTabWidget(this);
    tabs_->setUsesScrollButtons(false);
    // Tab i is titled by page id i in the loop below, so the order of these addTab calls has to
    // follow the order of cf::SettingsPageId.
    tabs_->addTab(new CSystemGeneral(context_), QString());
    tabs_->addTab(new CSystemOSD_EPG(context_), QString());
    tabs_->addTab(new CSystemReception(context_), QString());
    tabs_->addTab(new CSystemSatellites(context_), QString());
    tabs_->addTab(new CSystemOutput(context_), QString());
    tabs_->addTab(new CSystemOther(context_), QString());
    for (int i = 0; i < cf::kSettingsPageCount; ++i)
        tabs_->setTabText(
            i, catText(context_.lang, cf::pageTitleId(static_cast<cf::SettingsPageId>(i))));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(catText(context_.lang, st::kOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(catText(context_.lang, st::kCancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsProperty::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSettingsProperty::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);

    // A start page outside 0 to kSettingsPageCount - 1 falls back to the first page. The first
    // page is entered before currentChanged is connected, so setting the index here never calls
    // tabChanged.
    current_ = (startPage >= 0 && startPage < cf::kSettingsPageCount) ? startPage : 0;
    tabs_->setCurrentIndex(current_);
    enterPage(current_);
    connect(tabs_, &QTabWidget::currentChanged, this, &CSettingsProperty::tabChanged);
}

void CSettingsProperty::enterPage(int index) {
    // Only field pages and the satellites page have enter(); any other widget is left alone.
    QWidget* page = tabs_->widget(index);
    if (auto* fields = qobject_cast<CSettingsFieldPage*>(page))
        fields->enter();
    else if (auto* sats = qobject_cast<CSystemSatellites*>(page))
        sats->enter();
}

bool CSettingsProperty::leavePage(int index) {
    QWidget* page = tabs_->widget(index);
    if (auto* fields = qobject_cast<CSettingsFieldPage*>(page))
        return fields->leave();
    if (auto* sats = qobject_cast<CSystemSatellites*>(page))
        return sats->leave();
    return true;
}

void CSettingsProperty::tabChanged(int index) {
    if (index == current_)
        return;
    // The page that is being left runs its checks before the new one is entered; on failure the
    // tab switch is undone.
    if (!leavePage(current_)) {
        // The checks failed: back to the page, whose field is selected.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(current_);
        if (auto* fields = qobject_cast<CSettingsFieldPage*>(tabs_->widget(current_)))
            (void)fields->leave(); // selects the failing field again now that it is visible
        return;
    }
    // current_ moves only after a successful leave, so it always names a page whose values are
    // either stored or still being edited.
    current_ = index;
    enterPage(current_);
}

void CSettingsProperty::accept() {
    // OK checks and stores only the current page; every other page was stored when it was left,
    // and a failure keeps the sheet open.
    if (!leavePage(current_))
        return;
    closingPage_ = current_;
    QDialog::accept();
}

void CSettingsProperty::reject() {
    // Cancel does not leave the current page, so nothing of it is stored; the page is remembered
    // either way so the sheet can reopen there.
    closingPage_ = current_;
    QDialog::reject();
}
