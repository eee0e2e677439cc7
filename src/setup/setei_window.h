#pragma once
// setei (設定, settings): the folder window, where the ten installation folders are chosen.
// Its OK writes the settings file and creates the folder tree.

#include <array>
#include <vector>

#include "common/host/host.h"
#include "common/settings/folder_install.h"
#include "setup/setup_window.h"

class QLineEdit;

// PelkoSetup's setei; Pelko's settings dialog of the same name is pelko::gui::SeteiWindow.
namespace pelko::setup {

class SeteiWindow : public SetupWindow {
    Q_OBJECT
public:
    explicit SeteiWindow(Host host);

    // What the folder step did; valid after installed().
    const FolderInstallReport& report() const { return m_report; }

    // OK: the folders are checked, saved and created, or refused with a message.
    void Command1_Click();

signals:
    // The settings file was written (or tried) and the folders created: copying comes next.
    void installed();

private:
    // The folders as typed, made ready for the record and shown normalised; what keeps a row
    // from being saved, in row order.
    std::vector<Error> read_boxes(FolderTexts& paths);

    Host m_host;
    std::array<QLineEdit*, kFolderCount> m_boxes{};
    FolderInstallReport m_report;
};

}  // namespace pelko::setup
