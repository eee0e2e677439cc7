/*
 * Wraps the static QMessageBox calls so that each box carries kMessageTitle.
 */
#include "desktop/kiv_message.h"

#include <QMessageBox>

namespace pelko {

bool ask_kiv(QWidget* parent, const QString& text) {
    // Any answer but Yes, including closing the box, returns false.
    return QMessageBox::question(parent, kMessageTitle, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void inform_kiv(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, kMessageTitle, text);
}

void warn_kiv(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, kMessageTitle, text);
}

}  // namespace pelko
