// Screenshots of the weekly workflow for the user guide, made from the sample season in a
// temporary installation: the prediction window as a start-up leaves it, the data menu's
// folder entries, and the runner details of a horse.

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "common/host/folders.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "gui/application_setup.h"
#include "gui/file_frame.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/runner_window.h"
#include "import/import_folders.h"
#include "import/import_run.h"

namespace {

bool save(QWidget* widget, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelko-help-shots OUT_DIR SAMPLES_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::filesystem::path samples = argv[2];
    pelko::prepare_application(app);

    QTemporaryDir prefix;
    const pelko::Host host(prefix.path().toStdString(), "C:\\WINDOWS");
    pelko::install_folders(host, pelko::default_folder_texts());
    const pelko::SettingsRecord settings = pelko::load_settings(host);
    const auto archives = host.to_host(settings.archive_folder());
    const auto samples_listed = pelko::list_files(samples, "*.lzh");
    if (!samples_listed) {
        std::fprintf(stderr, "cannot list the samples in %s\n", samples.c_str());
        return 1;
    }
    for (const auto& name : *samples_listed) {
        // A sample that cannot be copied only leaves its days out of the pictures.
        static_cast<void>(pelko::copy_file_over(samples / name, archives / name));
    }
    pelko::ImportProgress quiet;
    pelko::run_import(host, pelko::ImportFolders::from_settings(settings), quiet);
    (void)pelko::delete_matching(archives, "*.*");

    pelko::AppState state{host, {}, "2000"};
    pelko::MainFm main_fm(state);
    main_fm.start_up();
    main_fm.resize(1280, 880);
    main_fm.show();
    QCoreApplication::processEvents();
    bool ok = save(&main_fm, out, QStringLiteral("weekly_start.png"));

    pelko::KensyouWindow* kensyou = main_fm.kensyou();
    kensyou->file_frame()->List1()->setCurrentRow(0);
    kensyou->file_frame()->Command5()->click();
    kensyou->show_runner_details(1);
    QCoreApplication::processEvents();
    ok = save(kensyou->runner_window(), out, QStringLiteral("runner.png")) && ok;
    return ok ? 0 : 1;
}
