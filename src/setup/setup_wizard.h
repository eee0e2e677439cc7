#pragma once
// The setup program's course: start window, folder window, copy window, final message.
// There is no way back to an earlier window.

#include <QObject>
#include <memory>

#include "common/host/host.h"
#include "setup/setup_sources.h"

namespace pelko {

class CopyWindow;
class StartWindow;
namespace setup {
class SeteiWindow;
}

class SetupWizard : public QObject {
    Q_OBJECT
public:
    SetupWizard(Host host, SetupSources sources);
    ~SetupWizard() override;

    // Shows the start window.
    void start();

    StartWindow* start_window() const { return m_start.get(); }
    setup::SeteiWindow* setei_window() const { return m_setei.get(); }
    CopyWindow* copy_window() const { return m_copy.get(); }

signals:
    // The program should end now with this exit code: 0 after a complete installation or
    // a cancel, 1 when something could not be installed.
    void finished(int exit_code);

private:
    void show_setei();
    void show_copy();

    Host m_host;
    SetupSources m_sources;
    std::unique_ptr<StartWindow> m_start;
    std::unique_ptr<setup::SeteiWindow> m_setei;
    std::unique_ptr<CopyWindow> m_copy;
};

}  // namespace pelko
