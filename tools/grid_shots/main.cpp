// Paints the 22 grids of the prediction window for each race named, as the window shows
// them after a plain run, into OUT_DIR/<race>.MSFlexGrid<n>.png. The installation at PREFIX
// must already hold the races; scripts/golden.sh compares the pictures of two builds.

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "gui/application_setup.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "shell/app_state.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: pelko-grid-shots PREFIX OUT_DIR RACE_FILE...\n");
        return 2;
    }
    pelko::prepare_application(app);
    pelko::AppState state{pelko::Host(argv[1], "C:\\WINDOWS"), {}, "2000"};
    state.reload_settings();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    pelko::KensyouWindow window(state);
    window.load();
    window.resize(1400, 1000);
    window.show();
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        const std::string race = argv[i];
        if (!window.open_race(race)) {
            std::fprintf(stderr, "%s: not stored\n", race.c_str());
            ok = false;
            continue;
        }
        QCoreApplication::processEvents();
        for (int n = 1; n <= pelko::kGridCount; ++n) {
            const QString path = out.filePath(
                QStringLiteral("%1.MSFlexGrid%2.png").arg(QString::fromStdString(race)).arg(n));
            if (!window.grid_view(n)->grab().save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                ok = false;
            }
        }
    }
    return ok ? 0 : 1;
}
