#pragma once
// Pelko started without settings: the offer of the default installation (the folders and
// settings file that `pelko-cli setup` makes), so that an installed package needs no setup
// program first. PelkoSetup stays the way to choose other folders.

#include <QString>

class QWidget;

namespace pelko {

class Host;

inline const QString kNoSettingsQuestion =
    QStringLiteral("設定ファイルがありません．標準のフォルダで設定しますか？");

// When the settings file is missing or empty, asks whether to set up the default folders and,
// on Yes, installs them, saying what could not be made. Does nothing otherwise.
void offer_default_installation(QWidget* parent, const Host& host);

}  // namespace pelko
