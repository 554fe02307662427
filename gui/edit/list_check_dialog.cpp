/*
 * Runs the list check once while the dialog is built and shows one tree line per finding. Each
 * line stores its index into findings_ as user data, so a selection or an activation maps back to
 * its finding. Selection enables "Show" only for findings with a row. Activating a line or
 * pressing "Show" calls showFinding. That method first switches the main window to the main list
 * and to the finding's sub-list through frame commands, then selects the row. The dialog stays
 * open afterwards.
 */
#include "gui/edit/list_check_dialog.h"

#include "core/base/command_ids.h"
#include "core/ui/prompter.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTitle = 61721, kKind = 61722, kList = 61723, kNumber = 61724, kDescription = 61725,
              kNoProblems = 61726, kProblemsFound = 61727, kShow = 61728, kClose = 61729;
constexpr int kTvWord = 60637, kRadioWord = 60638;

QString catalogue(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

QPushButton* button(cf::Lang lang, int id, const char* name, QWidget* parent) {
    auto* b = new QPushButton(catalogue(lang, id), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in the list shows the finding; no button takes it as well.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ListCheckDialog::ListCheckDialog(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame) {
    setObjectName(QStringLiteral("ListCheckDialog"));
    const cf::Lang lang = frame.language();
    setWindowTitle(catalogue(lang, kTitle));
    {
        cf::WaitCursor wait(frame.prompter());
        // The braces end the wait cursor as soon as the check is done, before the widgets are
        // built.
        findings_ = cf::checkList(frame.store(), lang);
    }

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    // With three findings, the count 3 is formatted into the "problems found" text.
    summary_->setText(findings_.empty()
                          ? catalogue(lang, kNoProblems)
                          : qtext::fromUtf8(cf::formatString(cf::text(lang, kProblemsFound).data(),
                                                             static_cast<int>(findings_.size()))));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("findings"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({catalogue(lang, kKind), catalogue(lang, kList),
                            catalogue(lang, kNumber), catalogue(lang, kDescription)});
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const cf::CheckFinding& f = findings_[i];
        auto* item = new QTreeWidgetItem;
        item->setText(0, qtext::fromUtf8(cf::checkKindName(lang, f.kind)));
        // Findings without a sub-list leave the list column empty.
        if (f.subList != cf::CheckSubList::None)
            item->setText(
                1, catalogue(lang, f.subList == cf::CheckSubList::Radio ? kRadioWord : kTvWord));
        if (f.row)
            item->setText(2, QString::number(*f.row + 1));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, qtext::fromUtf8(f.text));
        item->setToolTip(3, item->text(3));
        // The finding's index is stored on the item because selectedFinding and activation read it
        // back from the item.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        list_->addTopLevelItem(item);
    }
    // Only the first three columns are sized to their contents; the description column takes the
    // remaining width.
    for (int column = 0; column < 3; ++column)
        list_->resizeColumnToContents(column);
    list_->header()->setStretchLastSection(true);
    const int line = list_->fontMetrics().height();
    // The minimum size is room for about 130 average characters across and 16 text lines.
    list_->setMinimumSize(list_->fontMetrics().averageCharWidth() * 130, line * 16);
    // With no findings the list is disabled, and focus goes to "Close" instead.
    list_->setEnabled(!findings_.empty());

    show_ = button(lang, kShow, "show", this);
    show_->setEnabled(false);
    auto* close = button(lang, kClose, "close", this);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const int i = selectedFinding();
        // The button needs a row, but showFinding still checks the sub-list and returns false when
        // there is none.
        show_->setEnabled(i >= 0 && findings_[static_cast<std::size_t>(i)].row.has_value());
    });
    // Activation by double click or Enter does not depend on the button's state, so showFinding
    // does its own checks.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        (void)showFinding(item->data(0, Qt::UserRole).toInt());
    });
    connect(show_, &QPushButton::clicked, this, [this] { (void)showFinding(selectedFinding()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(show_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    if (findings_.empty())
        close->setFocus();
    else
        list_->setFocus();
}

int ListCheckDialog::selectedFinding() const {
    const QList<QTreeWidgetItem*> items = list_->selectedItems();
    // -1 when nothing is selected, which showFinding rejects.
    return items.isEmpty() ? -1 : items.front()->data(0, Qt::UserRole).toInt();
}

bool ListCheckDialog::showFinding(int index) {
    // Out-of-range indices, including -1, return false without touching the main window.
    if (index < 0 || static_cast<std::size_t>(index) >= findings_.size())
        return false;
    const cf::CheckFinding& f = findings_[static_cast<std::size_t>(index)];
    if (f.subList == cf::CheckSubList::None || !f.row)
        return false;
    const bool radio = f.subList == cf::CheckSubList::Radio;
    cf::ChannelStore& store = frame_.store();
    // The list switches ask about unsorted numbers as their menu items do.
    if (!store.mainShown())
        frame_.runCommand(cf::cmd::MainList);
    // The switch runs only when the main list is shown, so a refused switch to the main list skips
    // this step.
    if (store.mainShown() && store.radioShown != radio)
        frame_.runCommand(radio ? cf::cmd::Radio : cf::cmd::Tv);
    // The state is checked again after the commands, because the user may have refused a switch.
    if (!store.mainShown() || store.radioShown != radio)
        return false;
    // The finding's row becomes the only selected row and also the current one.
    frame_.host().selectRows({*f.row}, *f.row);
    return true;
}
