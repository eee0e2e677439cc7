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

private:
    QTranslator m_translator;
};

}  // namespace pelko
