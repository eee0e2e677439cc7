// Pelko: the desktop program.

#include <QApplication>
#include <iostream>

#include "common/desktop_options.h"
#include "gui/application_setup.h"
#include "gui/main_fm.h"
#include "shell/app_state.h"

namespace {

// The help text that --help prints. It also documents the prefix, cache and settings variables the
// program reads.
constexpr const char* kHelp =
    "Usage: Pelko [--help | --version] [QT-OPTION]...\n"
    "Predict Japanese horse races by principal component analysis: the desktop\n"
    "program. It opens the main window on the installation of its prefix, made by\n"
    "PelkoSetup or pelko-cli setup; the settings file KIV.INI names its folders.\n"
    "\n"
    "Options:\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "Qt's own options (-platform NAME, -style NAME, -reverse, ...) are left to Qt.\n"
    "\n"
    "Environment:\n"
    "  PELKO_PREFIX     folder that holds the drives (C:\\ is <prefix>/drive_c/);\n"
    "                   the default is ${XDG_DATA_HOME:-$HOME/.local/share}/pelko\n"
    "  XDG_DATA_HOME    base of the default prefix (default $HOME/.local/share)\n"
    "  XDG_CACHE_HOME   base of the backtest's race packs, pelko/race-records\n"
    "                   (default $HOME/.cache); they may be deleted at any time\n"
    "  windir           Windows folder of the settings file KIV.INI (C:\\WINDOWS)\n"
    "  QT_QPA_PLATFORM  Qt's window system (offscreen: no display needed)\n";

}  // namespace

int main(int argc, char* argv[]) {
    // The options are checked before any QApplication exists, so --help and --version need no
    // window system. A value here is the exit code of that answer.
    if (auto exit_code =
            pelko::answer_help_or_version(argc, argv, {"Pelko", kHelp}, std::cout, std::cerr)) {
        return *exit_code;
    }
    QApplication app(argc, argv);
    pelko::prepare_application(app);
    // The state starts from the process environment's host, with "2000" as its current year.
    pelko::AppState state{pelko::Host::from_environment(), {}, "2000"};
    pelko::MainFm main_fm(state);
    // Called before start_up, which puts back what this enables remembering.
    main_fm.remember_state();
    main_fm.start_up();
    // The frame appears only after start_up has returned, including any import it waited for.
    main_fm.show_as_remembered();
    // The event loop runs until end_program or the last window closes.
    return QApplication::exec();
}
