// The user guide's screenshots, made from the sample season in a temporary installation,
// each with a text beside it of what it shows ("main_race.png", "main_race.txt"):
//   pelko-help-shots OUT_DIR SAMPLES_DIR [WIDTH HEIGHT [MODEL_DAYS]]
// (a screen of 1400 × 1000 by default; the モデル tab on 60 generated race days unless
// MODEL_DAYS says otherwise, 0 showing it on the samples)

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QWidget>
#include <cstdio>

#include "gui/application_setup.h"
#include "help_scenes.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3 && argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: pelko-help-shots OUT_DIR SAMPLES_DIR [WIDTH HEIGHT [MODEL_DAYS]]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const int width = argc >= 5 ? std::atoi(argv[3]) : 1400;
    const int height = argc >= 5 ? std::atoi(argv[4]) : 1000;
    const int model_days = argc == 6 ? std::atoi(argv[5]) : 60;
    pelko::prepare_application(app);

    pelko::HelpScenes scenes(argv[2], width, height, model_days);
    const bool ok = scenes.make([&out](const QString& name, QWidget* widget, const QRect& part) {
        const QString picture = out.filePath(name);
        if (!widget || !widget->grab(part.isEmpty() ? QRect(QPoint(0, 0), QSize(-1, -1)) : part)
                            .save(picture)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
            return false;
        }
        QFile text(out.filePath(name.chopped(4) + QStringLiteral(".txt")));
        if (!text.open(QIODevice::WriteOnly) ||
            text.write(pelko::describe_widget(*widget).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(text.fileName()));
            return false;
        }
        std::printf("%s\n", qPrintable(picture));
        return true;
    });
    return ok ? 0 : 1;
}
