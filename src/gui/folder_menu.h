#pragma once
// The submenu "フォルダを開く" (open folder) of the data menu: one entry per folder of the
// settings that a user may want to look into, each opened in the desktop's file manager.

#include <QString>

#include "shell/app_state.h"

class QMenu;
class QWidget;

namespace pelko {

// Where a Windows-style settings path (UTF-8, as a box shows it) lives on this machine; empty
// when it cannot be written in code page 932.
QString host_location(const Host& host, const QString& windows_path);

// Adds the submenu to `menu`. Each entry reads its folder from the settings when chosen, so
// a saved change is followed; a folder that does not exist is said so in a message.
QMenu* add_folder_menu(QMenu* menu, AppState& app, QWidget* window);

}  // namespace pelko
