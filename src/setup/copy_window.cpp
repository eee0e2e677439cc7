/*
 * Shows the copy window of the setup. When the user clicks OK, the window runs each step of
 * copy_list and records every failure in the outcome it carries. It then shows the final message
 * and emits finished. Cancelling works through reject until the copy begins, and m_copying blocks
 * it from then until the copy ends.
 */
#include "setup/copy_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "setup/copy_step.h"

namespace pelko {

CopyWindow::CopyWindow(Host host, SetupSources sources, SettingsRecord record, SetupOutcome outcome)
    : SetupWindow(QStringLiteral("copy"), QStringLiteral("ファイルコピー")),
      m_host(std::move(host)),
      m_sources(std::move(sources)),
      m_record(record),
      m_outcome(std::move(outcome)) {
    // The label doubles as the progress text during the copy.
    m_Label1 = new QLabel(QStringLiteral("コピーを開始します．\nよろしいですか？"), this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setMinimumWidth(320);

    m_OK = make_button(QStringLiteral("OK"), QStringLiteral("OK"));
    m_OK->setDefault(true);
    m_stop = make_button(QStringLiteral("stop"), QStringLiteral("中止"));
    // The window keeps its size while the buttons are hidden during the copy.
    for (QPushButton* button : {m_OK, m_stop}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    connect(m_OK, &QPushButton::clicked, this, &CopyWindow::OK_Click);
    connect(m_stop, &QPushButton::clicked, this, &CopyWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_OK);
    buttons->addWidget(m_stop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(20);
    layout->addWidget(m_Label1);
    layout->addLayout(buttons);
}

void CopyWindow::OK_Click() {
    // m_copying is set before the buttons are hidden, so a close or Escape during the copy is
    // ignored by reject.
    m_copying = true;
    m_OK->hide();
    m_stop->hide();
    // Hidden buttons are painted before the copy starts holding the event loop.
    QApplication::processEvents();

    // A pictures folder that cannot be listed leaves the pictures out unsaid, as before;
    // how the setup reports it is for its failure messages to decide.
    const CopyList list = copy_list(m_sources, m_record);
    for (const CopyStep& step : list.steps) {
        // A failed step is recorded and the remaining steps still run, so one missing file does
        // not stop the others.
        if (const std::string reason = run_copy_step(m_host, step); !reason.empty()) {
            m_outcome.add_failed_copy(step, reason);
        }
        // The label is set after the step's copy, and processEvents paints it before the next
        // step.
        m_Label1->setText(QString::fromStdString(step.name) +
                          QStringLiteral("をコピーしています．．．"));
        QApplication::processEvents();
    }
    // The window hides before the final message, and reject works again once m_copying is false.
    hide();
    m_copying = false;

    // The icon is a warning when anything failed during the setup, otherwise information.
    QMessageBox message(m_outcome.ok() ? QMessageBox::Information : QMessageBox::Warning,
                        QStringLiteral("終了"), QString::fromStdString(m_outcome.final_message()),
                        QMessageBox::Ok);
    message.exec();
    // Emitted only after the message box is dismissed.
    emit finished(m_outcome.ok());
}

void CopyWindow::reject() {
    // While copying, this ignores the close and leaves the window open.
    if (!m_copying) SetupWindow::reject();
}

}  // namespace pelko
