/*
 * Helpers for the window tests. They point the home and cache folders at test folders. They build
 * a temporary installation with sample days imported. They compare a GridView cell by cell against
 * the Grid it should show. They answer message boxes from a 10 ms timer.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTimerEvent>
#include <cmath>

#include "common/host/folders.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "gui/application_setup.h"
#include "gui/backtest_window.h"
#include "gui/grid_view.h"
#include "gui/twips.h"
#include "import/import_paths.h"
#include "import/import_run.h"

namespace pelko::test {

void use_home(const QString& home) {
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
}

// The running application must be a QApplication, because the instance is cast to one without a
// check.
void prepare_test_application() {
    prepare_application(*static_cast<QApplication*>(QCoreApplication::instance()));
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool wait_for_run(BacktestWindow& window) {
    // The spy is made before running() is read, so a state change between that check and the wait
    // is still caught.
    QSignalSpy ended(&window, &BacktestWindow::run_state_changed);
    if (!window.running()) return true;
    return ended.wait(60000) && !window.running();
}

// m_dir is declared before m_host, so the temporary folder exists before the host is built on its
// path.
Installation::Installation() : m_host(m_dir.path(), "C:\\WINDOWS") {
    // The races' packs of a backtest go with the installation, not into the user's cache.
    qputenv("XDG_CACHE_HOME",
            QFile::encodeName(QString::fromStdString((m_dir.path() / "cache").string())));
    // The default folder texts are written below the temporary prefix; every later lookup reads
    // them back through load_settings.
    install_folders(m_host, default_folder_texts());
}

std::filesystem::path Installation::archive_folder() const {
    return m_host.to_host(load_settings(m_host).archive_folder());
}

void Installation::put_archive(const std::string& name) const {
    // The sample's file name is kept, and an archive already there is replaced.
    std::filesystem::copy_file(std::filesystem::path(PELKO_SAMPLES) / name, archive_folder() / name,
                               std::filesystem::copy_options::overwrite_existing);
}

void Installation::import_samples(std::initializer_list<const char*> names) const {
    for (const char* name : names) put_archive(name);
    ImportProgress quiet;
    // The import paths come from the installation's own settings, and progress is discarded.
    run_import(m_host, ImportPaths::from_settings(load_settings(m_host)), quiet);
    (void)delete_matching(archive_folder(), "*.*");
}

std::vector<std::string> Installation::race_files() const {
    // When the folder cannot be listed, this yields an empty list rather than an error.
    return list_files(m_host.to_host(load_settings(m_host).den1_folder() + "2000\\")).value_or({});
}

namespace {

// Both overloads give "#rrggbb" or "none", so a missing brush and a missing colour compare equal.
QString colour_text(const QVariant& brush) {
    return brush.isValid() ? brush.value<QBrush>().color().name() : QStringLiteral("none");
}

QString colour_text(std::optional<Colour> colour) {
    return colour ? QColor(colour->r, colour->g, colour->b).name() : QStringLiteral("none");
}

}  // namespace

QString grid_difference(const GridView& view, const Grid& expected) {
    const QString name = view.objectName();
    const QAbstractItemModel* model = view.model();
    if (model->rowCount() != expected.rows() || model->columnCount() != expected.cols()) {
        return name + QStringLiteral(": size");
    }
    // A hidden view is a mismatch only when the Grid says visible, and the reverse.
    if (view.isHidden() == expected.visible()) return name + QStringLiteral(": visibility");
    for (int c = 0; c < expected.cols(); ++c) {
        // The designed twips, widened by the view's one factor and rounded.
        const int twips = expected.col_width(c).value_or(kDefaultColumnTwips);
        const double widened = twips * double(view.logicalDpiX()) / kTwipsPerInch * view.widening();
        // Any difference under one pixel passes, because the view's width is a whole number of
        // pixels.
        if (std::abs(view.columnWidth(c) - widened) >= 1.0) {
            return name + QStringLiteral(": width of column %1: %2, not %3")
                              .arg(c)
                              .arg(view.columnWidth(c))
                              .arg(widened);
        }
    }
    for (int r = 0; r < expected.rows(); ++r) {
        for (int c = 0; c < expected.cols(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QString where = name + QStringLiteral(" (%1, %2): ").arg(r).arg(c);
            const QString text = model->data(index).toString();
            // The first differing cell is reported together with the text the view shows.
            if (text != QString::fromStdString(expected.text(r, c))) return where + text;
            const bool fixed = r < expected.fixed_rows() || c < expected.fixed_cols();
            const auto back = expected.back(r, c);
            const auto fore = expected.fore(r, c);
            // A fixed cell without a colour of its own is drawn like a button.
            if ((back || !fixed) &&
                colour_text(model->data(index, Qt::BackgroundRole)) != colour_text(back)) {
                return where + QStringLiteral("background");
            }
            if ((fore || !fixed) &&
                colour_text(model->data(index, Qt::ForegroundRole)) != colour_text(fore)) {
                return where + QStringLiteral("text colour");
            }
        }
    }
    return {};
}

// The 10 ms timer starts at construction, so boxes opened later in the test are answered from the
// event loop.
MessageBoxAnswers::MessageBoxAnswers(QList<QMessageBox::StandardButton> buttons)
    : m_buttons(std::move(buttons)), m_timer(startTimer(10)) {}

MessageBoxAnswers::~MessageBoxAnswers() { killTimer(m_timer); }

void MessageBoxAnswers::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer) poll();
}

void MessageBoxAnswers::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // The record is made before answering, so seen() lists every box, including unexpected ones.
    Seen seen{box->windowTitle(), box->text(), box->informativeText(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    m_seen << seen;
    const QMessageBox::StandardButton answer =
        m_buttons.isEmpty() ? QMessageBox::NoButton : m_buttons.takeFirst();
    QAbstractButton* button = box->button(answer);
    // A box nobody expected is turned down, so the test goes on and reports it.
    if (button == nullptr) button = box->escapeButton();
    // With no escape button, the first button is pressed. A box with no buttons at all stays open.
    if (button == nullptr) button = box->buttons().value(0);
    if (button != nullptr) button->click();
}

}  // namespace pelko::test
