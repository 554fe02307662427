/*
 * Builds the two dialogs of sorting. SortDialog offers four sorts as buttons labelled with a
 * digit. A click, or that digit alone, stores the button's action and accepts; Cancel rejects and
 * stores nothing. RenumberQuestionDialog shows the given question text with a question icon and
 * Yes, No and Cancel buttons. Each button stores its answer first; Cancel then rejects and the
 * other two accept.
 */
#include "gui/edit/sort_dialogs.h"

#include "core/app/shell_texts.h"
#include "gui/app/qt_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString txt(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

constexpr int kCaption = 60800, kName = 60801, kSatellite = 60802, kFrequency = 60803,
              kFreeToEnd = 60804, kCancel = 60805, kYes = 60806, kNo = 60807;

} // namespace

SortDialog::SortDialog(cf::Lang lang, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SortDialog"));
    setWindowTitle(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::SortTitle)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(txt(lang, kCaption), this));
    auto* grid = new QGridLayout;
    struct Choice {
        const char* key;
        int text;
        cf::SortAction action;
    };
    const Choice choices[] = {{"&1", kName, cf::SortAction::ByName},
                              {"&2", kSatellite, cf::SortAction::BySatellite},
                              {"&3", kFrequency, cf::SortAction::ByFrequency},
                              {"&9", kFreeToEnd, cf::SortAction::FreeToEnd}};
    int row = 0;
    for (const Choice& c : choices) {
        auto* button = new QPushButton(QString::fromLatin1(c.key), this);
        // key[1] is the digit after the '&', so the buttons are named "sort1", "sort2", "sort3"
        // and "sort9".
        button->setObjectName(QStringLiteral("sort%1").arg(QLatin1Char(c.key[1])));
        // Each button is five digit widths wide, so all four line up.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("9")) * 5);
        // The first choice, sorting by name, is what Enter picks.
        if (row == 0)
            button->setDefault(true);
        auto* label = new QLabel(txt(lang, c.text), this);
        label->setBuddy(button);
        grid->addWidget(button, row, 0);
        grid->addWidget(label, row, 1);
        const cf::SortAction action = c.action;
        // The action is copied into the lambda so that each button keeps its own choice.
        connect(button, &QPushButton::clicked, this, [this, action] {
            action_ = action;
            accept();
        });
        // The digit alone picks its sort, as the buttons' labels suggest.
        auto* digit = new QShortcut(QKeySequence(QString(QLatin1Char(c.key[1]))), this);
        connect(digit, &QShortcut::activated, button, &QPushButton::click);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* cancel = new QPushButton(txt(lang, kCancel), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

RenumberQuestionDialog::RenumberQuestionDialog(cf::Lang lang, std::string_view text,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RenumberQuestionDialog"));
    setWindowTitle(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::SortTitle)));
    auto* icon = new QLabel(this);
    // The icon takes the size the style gives to message box icons.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(qtext::fromUtf8(text), this);
    label->setWordWrap(true);
    label->setMinimumWidth(360);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(10);
    top->addWidget(label, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    struct Choice {
        int text;
        cf::Answer answer;
        const char* name;
    };
    for (const Choice& c : {Choice{kYes, cf::Answer::Yes, "yes"}, Choice{kNo, cf::Answer::No, "no"},
                            Choice{kCancel, cf::Answer::Cancel, "cancel"}}) {
        auto* button = new QPushButton(txt(lang, c.text), this);
        button->setObjectName(QString::fromLatin1(c.name));
        // Yes is the default button, so Enter answers Yes.
        if (c.answer == cf::Answer::Yes)
            button->setDefault(true);
        const cf::Answer answer = c.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            // The answer is stored before the dialog closes, so answer() reports it after exec().
            answer_ = answer;
            if (answer == cf::Answer::Cancel)
                reject();
            else
                accept();
        });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}
