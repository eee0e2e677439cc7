/*
 * Gives the setup program its Japanese font substitutions, a 10-point gothic default font and Qt's
 * Japanese texts, in that order.
 */
#include "setup/setup_application.h"

#include <QApplication>
#include <QFont>

#include "desktop/japanese_environment.h"

namespace pelko {

void prepare_setup_application(QApplication& app) {
    install_font_substitutions();
    QApplication::setFont(QFont(kGothicFont, 10));
    install_japanese_translation(app);
}

}  // namespace pelko
