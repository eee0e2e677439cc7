/*
 * Asks the user, with Yes and No buttons and Yes as the default, whether to abandon the unfinished
 * setup.
 */
#include "setup/cancel_confirmation.h"

#include <QMessageBox>

#include "desktop/kiv_message.h"

namespace pelko {

bool confirm_cancel(QWidget* parent) {
    const auto answer = QMessageBox::question(
        parent, kMessageTitle,
        QStringLiteral("セットアップはまだ完了していません．\nセットアップを中止しますか？．"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

}  // namespace pelko
