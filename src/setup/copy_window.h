#pragma once
// copy: the last window of the setup program, which copies the program and its help file
// into place and ends with a message saying what was installed.

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "setup/setup_outcome.h"
#include "setup/setup_sources.h"
#include "setup/setup_window.h"

class QLabel;
class QPushButton;

namespace pelko {

class CopyWindow : public SetupWindow {
    Q_OBJECT
public:
    // record: the settings as the folder step read them back; outcome: what failed so far.
    CopyWindow(Host host, SetupSources sources, SettingsRecord record, SetupOutcome outcome);

    // OK: copies the files, closes the window and shows the final message.
    void OK_Click();

    // No cancelling while the files are being copied: the buttons are hidden then.
    void reject() override;

signals:
    // The final message was dismissed; all_ok when nothing failed during the whole setup.
    void finished(bool all_ok);

private:
    Host m_host;
    SetupSources m_sources;
    SettingsRecord m_record;
    SetupOutcome m_outcome;
    bool m_copying = false;
    QLabel* m_Label1;
    QPushButton* m_OK;
    QPushButton* m_stop;
};

}  // namespace pelko
