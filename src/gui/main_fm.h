#pragma once
// The main window main_fm: the multiple-document frame "Pelko" that hosts the prediction
// window, with the toolbar Toolbar1 and the menu bar. Its start-up reads the settings, opens
// the year 2000 and offers to import waiting archives; every command opens a window or
// starts a run.

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include "gui/backtest_window.h"
#include "gui/frm_about.h"
#include "gui/help_window.h"
#include "gui/kensyou_window.h"
#include "gui/model_fit_dialog.h"
#include "gui/setei_window.h"
#include "import/import_run.h"
#include "shell/app_state.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace pelko {

class ImportController;

class MainFm : public QMainWindow {
    Q_OBJECT

public:
    // `extraction`: how the imports extract their archives.
    explicit MainFm(AppState& app, ArchiveExtraction extraction = {}, QWidget* parent = nullptr);
    ~MainFm() override;

    // From now on the window geometry, the prediction window's year, race, points and odds
    // threshold and the backtest window's options are remembered for the next start, and
    // start_up puts them back. Called before start_up.
    void remember_state();

    // MDIForm_Load: settings, the prediction window on the start year with its race list
    // (a remembered race selected, not run), and the offer to import when a file waits in the
    // archive folder (a run started here ends before this returns).
    void start_up();

    // Shows the frame maximised; where no window manager maximises it, it takes the screen.
    void show_maximised();
    // Shows the frame as it was left, or maximised when nothing was remembered.
    void show_as_remembered();

    KensyouWindow* kensyou() const { return m_kensyou; }
    BacktestWindow* backtest() const { return m_backtest; }
    gui::SeteiWindow* setei() const { return m_setei; }
    FrmAbout* frmAbout() const { return m_frmAbout; }
    HelpWindow* help_window() const { return m_help; }
    // The モデル作成 dialog while it is open.
    ModelFitDialog* model_fit() const { return m_model_fit; }
    // The picture of the prediction window that the last print captured.
    const QPixmap& Picture1() const { return m_Picture1; }
    ImportController* import_controller() const { return m_import; }
    QMdiArea* mdi_area() const { return m_mdi; }
    QToolBar* Toolbar1() const { return m_toolbar; }
    // The toolbar button or menu item of that key or name ("yosou", "mente", "setei2" ...).
    QAction* toolbar_action(const QString& key) const;
    QAction* menu_action(const QString& name) const;

public slots:
    // Toolbar1_ButtonClick: every command whose key matches, in the toolbar's order.
    void Toolbar1_ButtonClick(const QString& key);
    void open_prediction_window();
    // The backtest window; an open one comes forward.
    void open_backtest_window();
    // A race double-clicked in the backtest window, opened in the prediction window as the
    // backtest predicted it.
    void open_backtested_race(const QString& year, const QString& race_file);
    void start_import();
    // "ファイルを選んで組み込み...": archives or a folder chosen in a file dialog go into the
    // archive folder, then the import runs.
    void import_chosen_archives();
    // Archives or folders from anywhere (the file dialog, a drop): copied in, then imported.
    void import_archives(const QStringList& paths);
    // "モデル作成...": the dialog that fits the current model file, window-modal; the 勝率 tab
    // shows a model it wrote at once.
    void show_model_fit();
    // The toolbar's settings: an open dialog comes forward with its boxes as they stand.
    void show_settings();
    // The menu's settings: the dialog is closed and opened again, so it reloads the file.
    void reopen_settings();
    // Captures the prediction window, whichever window is active, into Picture1 and prints it
    // on the default printer, or into a PDF file the user picks where no printer is installed.
    void print_prediction_window();
    // The version dialog, shown without blocking; an open one comes forward.
    void show_version();
    // 使い方 (F1): the user guide in a help window of Pelko; an open one comes forward.
    void show_help();
    // Ends the program at once: no question, nothing saved.
    void end_program();

protected:
    // The settings and version dialogs are windows of their own; they go with the frame.
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the window are imported as if chosen in the file dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build_toolbar();
    void build_menu();
    void ensure_prediction_window();
    void show_start_year();
    void busy_changed();

    AppState& m_app;
    QMdiArea* m_mdi;
    QToolBar* m_toolbar = nullptr;
    ImportController* m_import;
    QPointer<KensyouWindow> m_kensyou;
    QPointer<QMdiSubWindow> m_kensyou_sub;
    QPointer<BacktestWindow> m_backtest;
    QPointer<QMdiSubWindow> m_backtest_sub;
    QPointer<gui::SeteiWindow> m_setei;
    QPointer<FrmAbout> m_frmAbout;
    QPointer<HelpWindow> m_help;
    QPointer<ModelFitDialog> m_model_fit;
    QPixmap m_Picture1;
    bool m_remember = false;
    bool m_geometry_restored = false;
};

}  // namespace pelko
