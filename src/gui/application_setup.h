#pragma once
// What the program sets up before it builds its first window: the resources, the Japanese
// fonts and the Japanese texts of Qt's standard buttons (desktop/japanese_environment.h).

#include "desktop/japanese_environment.h"

class QApplication;

namespace pelko {

// The Japanese surroundings, the resources and the program's name and icon.
void prepare_application(QApplication& app);

}  // namespace pelko
