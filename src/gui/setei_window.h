#pragma once
// The settings dialog setei (設定, settings): the ten folders of the settings record on the
// tab "フォルダ" (folders), Command7 "システムに記憶" (save) and Command4 "デフォルトへ戻す"
// (restore defaults). It shows the headless SettingsDialogModel.

#include <QDialog>
#include <array>

#include "shell/app_state.h"
#include "shell/settings_dialog_model.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

// Pelko's setei; PelkoSetup's folder window of the same name is pelko::setup::SeteiWindow.
namespace pelko::gui {

class SeteiWindow : public QDialog {
    Q_OBJECT

public:
    explicit SeteiWindow(AppState& app, QWidget* parent = nullptr);

    // Form_Load: the boxes from the settings file (the first-run defaults on an empty one),
    // the window centred on the screen.
    void load();

    // The box of row `row` (0 to 9, top to bottom).
    QLineEdit* box(std::size_t row) const { return m_boxes[row]; }
    QPushButton* Command7() const { return m_Command7; }
    QPushButton* Command4() const { return m_Command4; }

private:
    void save();
    void restore_defaults();
    void show_boxes();

    SettingsDialogModel m_model;
    QTabWidget* m_SSTab1;
    std::array<QLineEdit*, kFolderCount> m_boxes{};
    QPushButton* m_Command7;
    QPushButton* m_Command4;
};

}  // namespace pelko::gui
