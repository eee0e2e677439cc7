#pragma once
// What the program sets up before it builds its first window: the resources, the Japanese
// fonts and the Japanese texts of Qt's standard buttons.

#include <QString>

class QApplication;

namespace pelko {

// The window fonts under the names the windows ask for.
inline const QString kGothicFont = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMinchoFont = QStringLiteral("ＭＳ 明朝");

// Maps the window fonts, in their full-width and Latin spellings, to the IPA fonts of this
// system; done before any widget is built, so every widget resolves them alike.
void install_font_substitutions();

// Loads qtbase_ja.qm from Qt's translations, so message boxes answer "はい(Y)"/"いいえ(N)".
// False when it is not installed.
bool install_japanese_translation(QApplication& app);

// Everything above, the resources and the program's name and icon.
void prepare_application(QApplication& app);

}  // namespace pelko
