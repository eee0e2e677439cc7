// Pelko: the desktop program.

#include <QApplication>

#include "gui/application_setup.h"
#include "gui/main_fm.h"
#include "shell/app_state.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelko::prepare_application(app);
    pelko::AppState state{pelko::Host::from_environment(), {}, "2000"};
    pelko::MainFm main_fm(state);
    main_fm.remember_state();
    main_fm.start_up();
    main_fm.show_as_remembered();
    return QApplication::exec();
}
