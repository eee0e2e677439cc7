#pragma once
// What the setup program sets up before it builds its first window: the Japanese fonts and
// texts it shares with Pelko (desktop/japanese_environment.h) and its own font size.

class QApplication;

namespace pelko {

void prepare_setup_application(QApplication& app);

}  // namespace pelko
