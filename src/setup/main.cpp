/*
 * Starts the setup program: answers --help and --version before Qt is built, then prepares fonts
 * and translation, sets a drawn window icon and runs the SetupWizard on a Host taken from the
 * environment and the sources found beside this program. The wizard's finished signal ends the
 * event loop with its exit code.
 */
#include <QApplication>
#include <QIcon>
#include <iostream>

#include "common/desktop_options.h"
#include "common/host/host.h"
#include "setup/program_icon.h"
#include "setup/setup_application.h"
#include "setup/setup_sources.h"
#include "setup/setup_wizard.h"

namespace {

constexpr const char* kHelp =
    "Usage: PelkoSetup [--help | --version] [QT-OPTION]...\n"
    "Set up Pelko: a wizard that asks for the folders, writes the settings file\n"
    "KIV.INI, creates the folder tree with the year folders and copies the program\n"
    "and its help into the program folder of the installation.\n"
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
    "  windir           Windows folder of the settings file KIV.INI (C:\\WINDOWS)\n"
    "  PELKO_SETUP_SOURCE  folder to copy Pelko from (default: this program's)\n";

}  // namespace

int main(int argc, char* argv[]) {
    // A value means the option was answered and the program ends with it; otherwise Qt gets the
    // arguments, its own options included.
    if (auto exit_code = pelko::answer_help_or_version(argc, argv, {"PelkoSetup", kHelp}, std::cout,
                                                       std::cerr)) {
        return *exit_code;
    }
    QApplication app(argc, argv);
    pelko::prepare_setup_application(app);
    QApplication::setWindowIcon(QIcon(pelko::program_icon(32)));
    // The windows hand over to each other; the course decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    pelko::SetupWizard wizard(
        pelko::Host::from_environment(),
        pelko::SetupSources::find(QApplication::applicationDirPath().toStdString()));
    // QApplication::exit makes app.exec() return the wizard's code, 0 or 1.
    QObject::connect(&wizard, &pelko::SetupWizard::finished, &app, &QApplication::exit);
    // The start window appears once exec runs the event loop.
    wizard.start();
    return app.exec();
}
