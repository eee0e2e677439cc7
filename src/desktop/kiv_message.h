#pragma once
// The message boxes of Pelko and PelkoSetup: every one carries the title "KIV".

#include <QString>

class QWidget;

namespace pelko {

inline const QString kMessageTitle = QStringLiteral("KIV");

// A Yes/No question with the question icon; true on Yes.
bool ask_kiv(QWidget* parent, const QString& text);

// A completion message with the information icon.
void inform_kiv(QWidget* parent, const QString& text);

// Something went wrong or was refused: the warning icon.
void warn_kiv(QWidget* parent, const QString& text);

}  // namespace pelko
