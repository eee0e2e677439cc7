#include "gui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "common/version.h"
#include "gui/free_memory.h"

// Resources of a static library have to be pulled in by name, outside any namespace.
static void init_pelko_resources() { Q_INIT_RESOURCE(pelko); }

namespace pelko {

void prepare_application(QApplication& app) {
    hand_back_large_blocks();
    init_pelko_resources();
    install_font_substitutions();
    install_japanese_translation(app);
    QApplication::setApplicationName(QStringLiteral("Pelko"));
    QApplication::setApplicationVersion(QString::fromLatin1(kPelkoVersion));
    // A Wayland desktop finds the icon through the desktop entry of this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(PELKO_DESKTOP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pelko/icons/pelko.svg")));
    QApplication::setFont(QFont(kGothicFont, 9));
}

}  // namespace pelko
