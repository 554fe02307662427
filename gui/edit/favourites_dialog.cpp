#include "gui/edit/favourites_dialog.h"

#include "core/text/catalogue.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/edit/tabbed_list.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The dialog has English texts only, whatever the program's language.
constexpr cf::Lang kLang = cf::Lang::English;
constexpr int kTitle = 60830, kAllChannels = 60831, kFavouriteList = 60832, kListN = 60833,
              kAdd = 60834, kDelete = 60835, kTv = 60836, kRadio = 60837, kOk = 60838,
              kCancel = 60839;

QString txt(int id) {
    return qtext::fromUtf8(cf::text(kLang, id));
}

QTreeWidget* lineList(QWidget* parent, const char* name) {
    QTreeWidget* list = editui::tabbedList(parent, {30});
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumHeight(list->fontMetrics().height() * 16);
    return list;
}

void fill(QTreeWidget* list, const std::vector<cf::FavouriteLine>& lines) {
    list->clear();
    for (const cf::FavouriteLine& line : lines)
        editui::addTabbedLine(list, line.text, line.row);
}

} // namespace

FavouritesDialog::FavouritesDialog(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), lists_(cf::unpackFavourites(frame.store())) {
    setObjectName(QStringLiteral("FavouritesDialog"));
    setWindowTitle(txt(kTitle));

    all_ = lineList(this, "allChannels");
    all_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    favourites_ = lineList(this, "favourites");
    listChoice_ = new QComboBox(this);
    listChoice_->setObjectName(QStringLiteral("favouriteList"));
    for (int k = 1; k <= cf::kFavouriteLists; ++k)
        listChoice_->addItem(qtext::fromUtf8(cf::formatString(cf::text(kLang, kListN).data(), k)));
    add_ = new QPushButton(txt(kAdd), this);
    add_->setObjectName(QStringLiteral("add"));
    add_->setAutoDefault(false);
    add_->setEnabled(false);
    delete_ = new QPushButton(txt(kDelete), this);
    delete_->setObjectName(QStringLiteral("delete"));
    delete_->setAutoDefault(false);
    delete_->setEnabled(false);
    tv_ = new QRadioButton(txt(kTv), this);
    tv_->setObjectName(QStringLiteral("tv"));
    radio_ = new QRadioButton(txt(kRadio), this);
    radio_->setObjectName(QStringLiteral("radio"));
    auto* group = new QButtonGroup(this);
    group->addButton(tv_);
    group->addButton(radio_);
    tv_->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(txt(kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(txt(kCancel));

    auto* allLabel = new QLabel(txt(kAllChannels), this);
    allLabel->setBuddy(all_);
    auto* favouriteLabel = new QLabel(txt(kFavouriteList), this);
    favouriteLabel->setBuddy(listChoice_);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add_);
    middle->addWidget(delete_);
    middle->addStretch(1);
    auto* right = new QHBoxLayout;
    right->addWidget(favouriteLabel);
    right->addWidget(listChoice_, 1);
    auto* grid = new QGridLayout;
    grid->addWidget(allLabel, 0, 0);
    grid->addLayout(right, 0, 2);
    grid->addWidget(all_, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(favourites_, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(tv_);
    bottom->addWidget(radio_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    fillAll();
    fillFavourites();

    // OK and Cancel both only close: nothing is taken over.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(listChoice_, &QComboBox::currentIndexChanged, this, &FavouritesDialog::fillFavourites);
    connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        const bool radio = b == radio_;
        if (radio == radioShown_)
            return;
        radioShown_ = radio;
        fillAll();
        fillFavourites();
    });
    connect(all_, &QTreeWidget::itemSelectionChanged, this,
            [this] { add_->setEnabled(!all_->selectedItems().isEmpty()); });
}

void FavouritesDialog::fillAll() {
    fill(all_, cf::allChannelLines(frame_.store(), radioShown_));
    add_->setEnabled(false);
}

void FavouritesDialog::fillFavourites() {
    fill(favourites_,
         cf::favouriteLines(frame_.store(), lists_, listChoice_->currentIndex(), radioShown_));
}
