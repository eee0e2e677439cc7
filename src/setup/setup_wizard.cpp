/*
 * Runs the setup windows one after another: each window's forward signal creates and shows the
 * next one, and a cancel from any window ends the program with code 0. The wizard owns all three
 * windows, so earlier ones stay alive, hidden, while later ones run.
 */
#include "setup/setup_wizard.h"

#include "setup/copy_window.h"
#include "setup/setei_window.h"
#include "setup/start_window.h"

namespace pelko {

SetupWizard::SetupWizard(Host host, SetupSources sources)
    : m_host(std::move(host)), m_sources(std::move(sources)) {}

SetupWizard::~SetupWizard() = default;

void SetupWizard::start() {
    m_start = std::make_unique<StartWindow>();
    connect(m_start.get(), &StartWindow::proceed, this, &SetupWizard::show_setei);
    connect(m_start.get(), &SetupWindow::cancelled, this, [this] { emit finished(0); });
    m_start->show();
}

void SetupWizard::show_setei() {
    m_setei = std::make_unique<setup::SeteiWindow>(m_host);
    connect(m_setei.get(), &setup::SeteiWindow::installed, this, &SetupWizard::show_copy);
    connect(m_setei.get(), &SetupWindow::cancelled, this, [this] { emit finished(0); });
    m_setei->show();
}

void SetupWizard::show_copy() {
    SetupOutcome outcome;
    // The folder step's failures start the outcome that the copy window continues; report() is
    // valid here because installed() led here.
    outcome.add_folder_report(m_host, m_setei->report());
    m_copy = std::make_unique<CopyWindow>(m_host, m_sources, m_setei->report().record,
                                          std::move(outcome));
    connect(m_copy.get(), &CopyWindow::finished, this,
            [this](bool all_ok) { emit finished(all_ok ? 0 : 1); });
    connect(m_copy.get(), &SetupWindow::cancelled, this, [this] { emit finished(0); });
    m_copy->show();
}

}  // namespace pelko
