#pragma once
// The Japanese surroundings Pelko and PelkoSetup share on this platform: the window fonts
// under the names the windows ask for, mapped to the IPA fonts, and Qt's own texts in
// Japanese ("はい(Y)", "いいえ(N)").

#include <QString>

class QApplication;

namespace pelko {

// The window fonts under the names the windows ask for.
inline const QString kGothicFont = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMinchoFont = QStringLiteral("ＭＳ 明朝");

// Maps the window fonts, in their full-width and Latin spellings, to the IPA fonts of this
// system (fontconfig knows neither spelling); done before any widget is built, so every
// widget resolves them alike.
void install_font_substitutions();

// Loads qtbase_ja.qm from Qt's translations, so message boxes answer "はい(Y)"/"いいえ(N)";
// without it the buttons read in English. False when it is not installed.
bool install_japanese_translation(QApplication& app);

}  // namespace pelko
