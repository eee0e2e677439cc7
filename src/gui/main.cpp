// Pelko: the desktop program.

#include <QApplication>
#include <iostream>

#include "common/version_option.h"
#include "gui/application_setup.h"
#include "gui/main_fm.h"
#include "shell/app_state.h"

int main(int argc, char* argv[]) {
    if (pelko::print_version_if_asked(argc, argv, "Pelko", std::cout)) return 0;
    QApplication app(argc, argv);
    pelko::prepare_application(app);
    pelko::AppState state{pelko::Host::from_environment(), {}, "2000"};
    pelko::MainFm main_fm(state);
    main_fm.remember_state();
    main_fm.start_up();
    main_fm.show_as_remembered();
    return QApplication::exec();
}
