#include "setup/japanese_environment.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>

namespace pelko {

JapaneseEnvironment::JapaneseEnvironment(QApplication& app) {
    // fontconfig knows neither spelling of the Windows fonts.
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));

    // Without Qt's Japanese translation the buttons read in English.
    if (m_translator.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&m_translator);
    }
}

}  // namespace pelko
