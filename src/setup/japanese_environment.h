#pragma once
// The setup program's Japanese surroundings on this platform: Qt's own texts in Japanese
// ("はい(Y)", "いいえ(N)") and the Windows font names mapped to the IPA fonts.

#include <QTranslator>

class QApplication;

namespace pelko {

class JapaneseEnvironment {
public:
    // Call before any widget is built.
    explicit JapaneseEnvironment(QApplication& app);

    // False when Qt's Japanese translation is not installed; the buttons then read in English.
    bool translated() const { return m_translated; }

private:
    QTranslator m_translator;
    bool m_translated = false;
};

}  // namespace pelko
