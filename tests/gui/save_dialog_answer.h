#pragma once
// Answers a save dialog as it opens: records the file it offers, then picks `path` (in a
// folder that exists), or cancels when `path` is empty.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QTimerEvent>

namespace pelko::test {

class SaveDialogAnswer : public QObject {
public:
    explicit SaveDialogAnswer(QString path) : m_path(std::move(path)), m_timer(startTimer(10)) {}
    ~SaveDialogAnswer() override { killTimer(m_timer); }

    const QStringList& offered() const { return m_offered; }

protected:
    void timerEvent(QTimerEvent*) override {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            m_dialog = nullptr;
            return;
        }
        if (dialog != m_dialog) {
            m_dialog = dialog;
            m_offered << dialog->selectedFiles().value(0);
        }
        if (m_path.isEmpty()) {
            dialog->reject();
            return;
        }
        // selectFile leaves the name box alone while it has the focus: type into it instead.
        if (dialog->selectedFiles().value(0) != m_path) {
            const QFileInfo file(m_path);
            dialog->setDirectory(file.absolutePath());
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(file.fileName());
            }
            if (++m_tries > 100) dialog->reject();
            return;
        }
        // QDialog's accept: the file dialog's own asks before replacing a file.
        static_cast<QDialog*>(dialog)->accept();
    }

private:
    QString m_path;
    QStringList m_offered;
    QFileDialog* m_dialog = nullptr;
    int m_tries = 0;
    int m_timer;
};

}  // namespace pelko::test
