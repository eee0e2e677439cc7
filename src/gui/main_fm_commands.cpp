// The toolbar and the menu bar of main_fm, and the dispatch of the toolbar's keys.

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "gui/archive_file_dialog.h"
#include "gui/folder_menu.h"
#include "gui/main_fm.h"

namespace pelko {

namespace {

// One toolbar button: key is its object name, the stem of its icon file and the word
// Toolbar1_ButtonClick dispatches on; an empty tooltip leaves the action's own text as its tip.
struct ToolbarButton {
    const char* key;
    QString caption;
    QString tooltip;
};

}  // namespace

// A fixed toolbar showing text under 32-pixel icons; each action is parented to the toolbar
// itself, which toolbar_action depends on.
void MainFm::build_toolbar() {
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    // The buttons appear in the order of this array.
    const ToolbarButton buttons[] = {
        {"yosou", QStringLiteral("予想"),
         QStringLiteral("勝ち馬予想をします．過去のレースの検証もできます．")},
        {"mente", QStringLiteral("データ組み込み"),
         QStringLiteral("KOLデータをKIV用に変換します．")},
        {"settei", QStringLiteral("設定"), {}},
        {"insatu2", QStringLiteral("印刷"), {}},
        {"end", QStringLiteral("終了"), {}},
    };
    for (const ToolbarButton& button : buttons) {
        const QString key = QString::fromLatin1(button.key);
        // E.g. key "mente" loads ":/pelko/icons/mente.svg".
        auto* action = new QAction(QIcon(QStringLiteral(":/pelko/icons/%1.svg").arg(key)),
                                   button.caption, m_toolbar);
        action->setObjectName(key);
        if (!button.tooltip.isEmpty()) action->setToolTip(button.tooltip);
        // The key is captured by value, so every button reaches its slot through
        // Toolbar1_ButtonClick, the same path a call by key takes.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        // Only the print button gets a shortcut, Ctrl+P.
        if (key == QLatin1String("insatu2"))
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        m_toolbar->addAction(action);
    }
}

void MainFm::build_menu() {
    QMenuBar* bar = menuBar();
    // Makes an action named `name`, parented to the bar or a menu, that calls `slot` on this
    // window; the name is what menu_action finds it by.
    const auto item = [this](QObject* parent, const char* name, const QString& caption,
                             void (MainFm::*slot)()) {
        auto* action = new QAction(caption, parent);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    bar->addAction(
        item(bar, "yosou1", QStringLiteral("予想(&Y)"), &MainFm::open_prediction_window));
    bar->addAction(
        item(bar, "kensyou1", QStringLiteral("検証(&K)"), &MainFm::open_backtest_window));

    QMenu* dat1 = bar->addMenu(QStringLiteral("データ(&D)"));
    dat1->setObjectName(QStringLiteral("dat1"));
    dat1->addAction(item(dat1, "mente", QStringLiteral("データ組み込み"), &MainFm::start_import));
    dat1->addAction(item(dat1, "choose_archives", QStringLiteral("ファイルを選んで組み込み..."),
                         &MainFm::import_chosen_archives));
    dat1->addAction(
        item(dat1, "model_fit", QStringLiteral("モデル作成..."), &MainFm::show_model_fit));
    add_folder_menu(dat1, m_app, this);

    QMenu* setei1 = bar->addMenu(QStringLiteral("設定(&S)"));
    setei1->setObjectName(QStringLiteral("setei1"));
    setei1->addAction(
        item(setei1, "setei2", QStringLiteral("各種設定(&K)"), &MainFm::reopen_settings));
    // The separator is an action too and is named so it can be found like the items.
    setei1->addSeparator()->setObjectName(QStringLiteral("sen"));
    setei1->addAction(
        item(setei1, "ver", QStringLiteral("バージョン情報(&V)"), &MainFm::show_version));

    // 終了 sits directly on the bar, not in a menu, with Ctrl+Q.
    QAction* end = item(bar, "syuuryou", QStringLiteral("終了(&X)"), &MainFm::end_program);
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    bar->addAction(end);

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("help_menu"));
    QAction* guide = item(help, "guide", QStringLiteral("使い方(&H)"), &MainFm::show_help);
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(guide);
    // Version info appears under both 設定 and ヘルプ with different names, "ver" and "help_ver", so
    // each can be found on its own though both call show_version.
    help->addAction(
        item(help, "help_ver", QStringLiteral("バージョン情報(&V)"), &MainFm::show_version));
}

// Only direct children of the toolbar are searched; an unknown key gives nullptr.
QAction* MainFm::toolbar_action(const QString& key) const {
    return m_toolbar->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

// Searches the bar's descendants recursively, so items inside its menus are found too; nullptr
// when no object has the name.
QAction* MainFm::menu_action(const QString& name) const {
    return menuBar()->findChild<QAction*>(name);
}

// A key matching none of the five does nothing; 設定 here calls show_settings, while the menu's 各種設定
// calls reopen_settings.
void MainFm::Toolbar1_ButtonClick(const QString& key) {
    // Keys are compared exactly, in the toolbar's order, and every match acts.
    if (key == QLatin1String("yosou")) open_prediction_window();
    if (key == QLatin1String("mente")) start_import();
    if (key == QLatin1String("settei")) show_settings();
    if (key == QLatin1String("insatu2")) print_prediction_window();
    if (key == QLatin1String("end")) end_program();
}

}  // namespace pelko
