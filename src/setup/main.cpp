#include <QApplication>
#include <QIcon>
#include <iostream>

#include "common/host/host.h"
#include "common/version_option.h"
#include "setup/program_icon.h"
#include "setup/setup_application.h"
#include "setup/setup_sources.h"
#include "setup/setup_wizard.h"

int main(int argc, char* argv[]) {
    if (pelko::print_version_if_asked(argc, argv, "PelkoSetup", std::cout)) return 0;
    QApplication app(argc, argv);
    pelko::prepare_setup_application(app);
    QApplication::setWindowIcon(QIcon(pelko::program_icon(32)));
    // The windows hand over to each other; the course decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    pelko::SetupWizard wizard(
        pelko::Host::from_environment(),
        pelko::SetupSources::find(QApplication::applicationDirPath().toStdString()));
    QObject::connect(&wizard, &pelko::SetupWizard::finished, &app, &QApplication::exit);
    wizard.start();
    return app.exec();
}
