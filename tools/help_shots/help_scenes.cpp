/*
 * Builds, in temporary installations, the windows that the user guide pictures, and passes each
 * one to a caller's take function. It also turns a widget into a text of its title, menus, tabs
 * and table headers. The constructor imports the sample LZH archives into a fresh installation
 * held by HelpScenesState. When asked, it also imports a generated season into a second
 * installation. make() then opens the main window, its dialogs, the data tabs, two backtest runs
 * and the runner window in a fixed order, settling the event loop before each take. It returns
 * false at once when the samples could not be listed; otherwise it returns the and of every take
 * and backtest run.
 */
#include "help_scenes.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <sstream>

#include "common/host/folders.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "gui/backtest_charts.h"
#include "gui/backtest_window.h"
#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/runner_window.h"
#include "import/import_paths.h"
#include "import/import_run.h"
#include "sample_archives.h"

namespace pelko {

// prefix is declared before host and app because members are built in declaration order. host is
// made from prefix.path(), so the temporary folder must already exist. The folder lives exactly as
// long as the installations.
struct HelpScenesState {
    QTemporaryDir prefix;
    Host host;
    AppState app;
    // The generated season of the モデル tab, when one was asked for.
    QTemporaryDir model_prefix;
    // Stays empty unless the constructor generated and imported a season. make() then runs the
    // model backtest on this installation instead of on app's.
    std::optional<Host> model_host;
    int width;
    int height;
    // Cleared when the sample folder cannot be listed. make() then returns false without opening
    // any window.
    bool samples_listed = true;

    HelpScenesState(int w, int h)
        : host(prefix.path().toStdString(), "C:\\WINDOWS"),
          app{host, {}, "2000"},
          width(w),
          height(h) {}
};

namespace {

// A fresh installation at `host` with the archives of `archives` imported.
void import_into(const Host& host, const std::filesystem::path& archives) {
    // The archive folder is read from the freshly installed settings, so the copies land where
    // run_import reads. A listing failure yields an empty list and imports nothing, and copy
    // failures are ignored.
    install_folders(host, default_folder_texts());
    const SettingsRecord settings = load_settings(host);
    const auto folder = host.to_host(settings.archive_folder());
    for (const auto& name : list_files(archives, "*.lzh").value_or({}))
        static_cast<void>(copy_file_over(archives / name, folder / name));
    ImportProgress quiet;
    run_import(host, ImportPaths::from_settings(settings), quiet);
    (void)delete_matching(folder, "*.*");
}

}  // namespace

HelpScenes::HelpScenes(const std::filesystem::path& samples, int width, int height, int model_days)
    : m_state(std::make_unique<HelpScenesState>(width, height)) {
    // Only a positive model_days generates a season. 0 or less leaves model_host empty, and the
    // モデル tab then runs on the samples.
    if (model_days > 0) {
        // A season with an edge the public does not see, so that combined has something
        // to find beside the market.
        QTemporaryDir generated;
        sample::SampleOptions options;
        options.out = generated.path().toStdString();
        options.days = model_days;
        options.edge = 1.0;
        std::ostringstream log;
        // A non-empty string is the error. The season is then skipped and make() falls back to the
        // samples without failing.
        if (const std::string error = sample::write_sample_archives(options, log); !error.empty()) {
            std::fprintf(stderr, "cannot generate the season: %s\n", error.c_str());
        } else {
            // `generated` is removed at the end of this block, so import_into must copy its
            // archives into model_prefix's installation before then.
            m_state->model_host.emplace(m_state->model_prefix.path().toStdString(), "C:\\WINDOWS");
            import_into(*m_state->model_host, options.out);
        }
    }
    const Host& host = m_state->host;
    install_folders(host, default_folder_texts());
    const SettingsRecord settings = load_settings(host);
    // This is the same import as import_into, except that a listing failure here is reported and
    // stops make().
    const auto archives = host.to_host(settings.archive_folder());
    const auto listed = list_files(samples, "*.lzh");
    if (!listed) {
        std::fprintf(stderr, "cannot list the samples in %s\n", samples.c_str());
        m_state->samples_listed = false;
        return;
    }
    for (const auto& name : *listed) {
        // A sample that cannot be copied only leaves its days out of the pictures.
        static_cast<void>(copy_file_over(samples / name, archives / name));
    }
    ImportProgress quiet;
    run_import(host, ImportPaths::from_settings(settings), quiet);
    (void)delete_matching(archives, "*.*");
}

// Defined here, where HelpScenesState is complete, because the unique_ptr's deleter needs the full
// type.
HelpScenes::~HelpScenes() = default;

namespace {

// Where the contents of `page` lie in `tabs`: inside a scroll area, its page; inside a tab
// control of its own, that control's tab bar and current page.
QRect used_rect(const QWidget* page, const QWidget* tabs) {
    // A scroll area is measured by the widget it holds, not by its own size.
    if (const auto* area = qobject_cast<const QScrollArea*>(page)) page = area->widget();
    // A nested tab control counts as its tab bar plus, recursively, its current page. Both are
    // mapped into the outer control's coordinates.
    if (const auto* inner = page->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect bar = inner->tabBar()->geometry().translated(inner->mapTo(tabs, QPoint(0, 0)));
        return used_rect(inner->currentWidget(), tabs).united(bar);
    }
    // A page first shown just now may not be laid out yet: each child at its full size.
    QRect used;
    for (const QWidget* child :
         page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isHidden()) continue;
        // Hidden children are skipped. A child at (10,20) sized 50×0 with a size hint of 120×24
        // counts as a 120×24 box at (10,20).
        used = used.united(QRect(child->pos(), child->size().expandedTo(child->sizeHint())));
    }
    return used.translated(page->mapTo(tabs, QPoint(0, 0)));
}

// The part of a tab control that its current page's contents take, with the tab bar.
QRect used_part(QTabWidget* tabs) {
    const QRect used = used_rect(tabs->currentWidget(), tabs);
    const int margin = 8;
    // The rectangle starts at the control's top-left and is clipped to it. A used part whose
    // right() is 399 gives a width of 407, unless the control is narrower.
    return QRect(0, 0, std::min(tabs->width(), used.right() + margin),
                 std::min(tabs->height(), used.bottom() + margin));
}

void settle() {
    // Processes pending events three times, so events posted while earlier ones were handled also
    // run before a take.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs the backtest window's run and waits for its end (two minutes at most).
bool run_backtest_window(BacktestWindow& window) {
    QEventLoop loop;
    // The loop quits on the first run_state_changed(false) or after 120000 ms, whichever comes
    // first.
    QObject::connect(&window, &BacktestWindow::run_state_changed, &loop, [&loop](bool running) {
        if (!running) loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    window.start_run();
    // If start_run has already finished or never started, running() is false and the loop is not
    // entered.
    if (window.running()) loop.exec();
    // The run counts as a success only if it has ended and left a report. A timeout or a run
    // without a report returns false.
    return !window.running() && window.view_model().report().has_value();
}

}  // namespace

bool HelpScenes::make(const Take& take) {
    if (!m_state->samples_listed) return false;
    MainFm main_fm(m_state->app);
    main_fm.start_up();
    main_fm.resize(m_state->width, m_state->height);
    main_fm.show();
    settle();
    // take is called before ok is read, so every later picture is still attempted after a failure.
    bool ok = take(QStringLiteral("main_start.png"), &main_fm, {});

    main_fm.show_version();
    settle();
    ok = take(QStringLiteral("about.png"), main_fm.frmAbout(), {}) && ok;
    main_fm.frmAbout()->close();
    main_fm.reopen_settings();
    settle();
    ok = take(QStringLiteral("settings.png"), main_fm.setei(), {}) && ok;
    main_fm.setei()->close();

    KensyouWindow* kensyou = main_fm.kensyou();
    QListWidget* races = kensyou->file_frame()->List1();
    // Chooses the first race whose text contains the given name, or the list's first item when
    // none matches.
    const auto found = races->findItems(QStringLiteral("8日中山11Ｒ"), Qt::MatchContains);
    races->setCurrentItem(found.isEmpty() ? races->item(0) : found.front());
    settle();
    // The weekly start: the race chosen, not yet predicted.
    ok = take(QStringLiteral("weekly_start.png"), &main_fm, {}) && ok;
    kensyou->file_frame()->Command5()->click();
    QTabWidget* tabs = kensyou->data_frame()->SSTab2();
    // Index 5 is the tab whose own picture is verify.png in the loop below, so main_race.png shows
    // that tab.
    tabs->setCurrentIndex(5);
    settle();
    ok = take(QStringLiteral("main_race.png"), &main_fm, {}) && ok;
    const char* tab_pictures[] = {"tab_index_input.png", "tab_rates.png",    "tab_index_calc.png",
                                  "tab_deviation.png",   "tab_analysis.png", "verify.png"};
    // The six names match tab indices 0 to 5 in order. Each picture is cropped by used_part to the
    // current page's contents plus the tab bar.
    for (int i = 0; i < 6; ++i) {
        tabs->setCurrentIndex(i);
        settle();
        ok = take(QString::fromLatin1(tab_pictures[i]), tabs, used_part(tabs)) && ok;
    }

    main_fm.open_backtest_window();
    settle();
    BacktestWindow* backtest = main_fm.backtest();
    // A failed or timed-out run clears ok, but the pictures are still taken.
    ok = run_backtest_window(*backtest) && ok;
    settle();
    ok = take(QStringLiteral("backtest.png"), backtest, {}) && ok;
    // Chart 1 gives backtest_sweep.png. Chart 0 is restored afterwards.
    backtest->charts()->setCurrentIndex(1);
    settle();
    ok = take(QStringLiteral("backtest_sweep.png"), backtest, {}) && ok;
    backtest->charts()->setCurrentIndex(0);

    // The モデル tab after a run with the models evaluated: on the generated season when
    // there is one, in a window of its own on its installation.
    std::optional<AppState> model_app;
    if (m_state->model_host) {
        // A separate AppState on the generated installation, whose settings are reloaded before
        // the window is built on it.
        model_app.emplace(AppState{*m_state->model_host, {}, "2000"});
        model_app->reload_settings();
    }
    {
        // This window is scoped so that it is destroyed once its picture is taken. Its height is
        // 4/5 of the screen: 800 for 1000.
        BacktestWindow models(model_app ? *model_app : m_state->app);
        models.resize(m_state->width, m_state->height * 4 / 5);
        models.show();
        models.model_evaluation_box()->setChecked(true);
        ok = run_backtest_window(models) && ok;
        // The picture shows the last tab of the window.
        models.tabs()->setCurrentIndex(models.tabs()->count() - 1);
        settle();
        ok = take(QStringLiteral("backtest_model.png"), &models, {}) && ok;
    }
    main_fm.open_prediction_window();
    // The tab loop left the data tabs on index 5, so they are reset to the first tab.
    tabs->setCurrentIndex(0);
    settle();

    kensyou->show_runner_details(1);
    settle();
    ok = take(QStringLiteral("runner.png"), kensyou->runner_window(), {}) && ok;
    return ok;
}

namespace {

QString strip_mnemonic(QString text) {
    // Removes a "(&X)" mnemonic with its letter, then any other ampersand. "ファイル(&F)" becomes
    // "ファイル" and "&Open" becomes "Open".
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    return text;
}

template <typename T>
QList<T*> shown_children(const QWidget& root) {
    QList<T*> shown;
    for (T* child : root.findChildren<T*>()) {
        // isVisibleTo(&root) keeps only children that show whenever root shows, so widgets on
        // hidden pages are left out.
        if (child->isVisibleTo(&root)) shown << child;
    }
    return shown;
}

QString grid_headers(const GridView& view) {
    const Grid& grid = view.grid();
    QStringList texts;
    // Only the fixed rows are read as headers. Empty cells are skipped so they add no separators.
    for (int r = 0; r < grid.fixed_rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (!grid.text(r, c).empty()) texts << QString::fromStdString(grid.text(r, c));
        }
    }
    return texts.join(QStringLiteral(" | "));
}

QString table_headers(const QTableView& view) {
    const QAbstractItemModel* model = view.model();
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c) {
        texts << model->headerData(c, Qt::Horizontal).toString();
    }
    return texts.join(QStringLiteral(" | "));
}

}  // namespace

QString describe_widget(const QWidget& widget) {
    QStringList lines;
    lines << QStringLiteral("window: ") + widget.windowTitle();
    // Menus and MDI child windows are listed only when the widget is a main window.
    if (const auto* main = qobject_cast<const QMainWindow*>(&widget)) {
        for (QAction* action : main->menuBar()->actions()) {
            QStringList items;
            if (QMenu* menu = action->menu()) {
                for (QAction* item : menu->actions()) {
                    if (!item->isSeparator()) items << strip_mnemonic(item->text());
                }
            }
            lines << QStringLiteral("menu ") + strip_mnemonic(action->text()) +
                         QStringLiteral(": ") + items.join(QStringLiteral(" | "));
        }
        for (QMdiSubWindow* sub : shown_children<QMdiSubWindow>(widget)) {
            lines << QStringLiteral("child window: ") + sub->windowTitle();
        }
    }
    for (QTabWidget* tabs : shown_children<QTabWidget>(widget)) {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString caption = strip_mnemonic(tabs->tabText(i));
            // The current tab's caption is bracketed, for example "a | [b] | c".
            captions << (i == tabs->currentIndex() ? QStringLiteral("[%1]").arg(caption) : caption);
        }
        lines << QStringLiteral("tabs: ") + captions.join(QStringLiteral(" | "));
    }
    for (QTableView* table : shown_children<QTableView>(widget)) {
        // A GridView is listed by its object name with its fixed-row texts. Any other table is
        // listed only while its horizontal header is shown.
        if (const auto* grid = qobject_cast<const GridView*>(table)) {
            lines << grid->objectName() + QStringLiteral(": ") + grid_headers(*grid);
        } else if (!table->horizontalHeader()->isHidden()) {
            lines << QStringLiteral("table: ") + table_headers(*table);
        }
    }
    // Every line ends with a newline, the last one included.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace pelko
