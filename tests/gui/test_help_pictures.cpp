// The user guide's pictures show the windows as they are: the windows are built again as
// pelko-help-shots builds them, and what each shows (title, menus, tabs, headers) must be
// the text saved beside its picture. A difference names the picture to make again.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "gui_fixture.h"
#include "help_scenes.h"
#include "support/window_tests.h"

using namespace pelko;

class HelpPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::use_home(m_home.path());
        test::prepare_test_application();
    }

    void each_picture_shows_the_window_as_it_is() {
        const QDir images(QStringLiteral(PELKO_HELP_IMAGES));
        HelpScenes scenes(PELKO_SAMPLES, 1400, 1000);
        QStringList stale;
        int pictures = 0;
        const bool made = scenes.make([&](const QString& name, QWidget* widget, const QRect&) {
            ++pictures;
            QFile saved(images.filePath(name.chopped(4) + QStringLiteral(".txt")));
            const QString shown = widget ? describe_widget(*widget) : QString();
            if (!saved.open(QIODevice::ReadOnly) || QString::fromUtf8(saved.readAll()) != shown) {
                stale << name + QStringLiteral(" shows:\n") + shown;
            }
            return true;
        });
        QVERIFY(made);
        QVERIFY(pictures > 0);
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("make these pictures again with pelko-help-shots "
                                           "docs/help/images samples:\n") +
                            stale.join(QLatin1Char('\n'))));
    }

private:
    QTemporaryDir m_home;
};

PELKO_WINDOW_TEST(HelpPicturesTest)
#include "test_help_pictures.moc"
