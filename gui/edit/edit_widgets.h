#pragma once
// Small helpers the channel and transponder dialogs share.

#include "core/edit/edit_texts.h"
#include "core/text/catalogue.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

#include <string>

namespace editui {

inline QString text(cf::Lang lang, cf::EditText which) {
    const std::string_view t = cf::editText(lang, which);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Record names and positions are ISO-8859-1 bytes.
inline QString fromLatin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// OK and Cancel with the catalogue's captions.
inline QDialogButtonBox* okCancel(cf::Lang lang, QWidget* parent) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent);
    box->button(QDialogButtonBox::Ok)->setText(text(lang, cf::EditText::Ok));
    box->button(QDialogButtonBox::Cancel)->setText(text(lang, cf::EditText::Cancel));
    return box;
}

// A button that never becomes the dialog's default, so Enter in a list
// activates the line instead of pressing it.
inline QPushButton* plainButton(cf::Lang lang, cf::EditText which, QWidget* parent) {
    auto* b = new QPushButton(text(lang, which), parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace editui
