/*
 * Registers the Qt font substitutions and a Japanese Qt translator for the desktop programs.
 */
#include "desktop/japanese_environment.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace pelko {

void install_font_substitutions() {
    QFont::insertSubstitution(kGothicFont, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kMinchoFont, QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"));
}

bool install_japanese_translation(QApplication& app) {
    // Owned by the application, so it lives as long as the texts are used.
    auto* translator = new QTranslator(&app);
    // On failure the translator is deleted at once, rather than staying on as an unused child of
    // the application.
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // The result is that of installing. A loaded translator that Qt refuses still stays owned by
    // the application.
    return QCoreApplication::installTranslator(translator);
}

}  // namespace pelko
