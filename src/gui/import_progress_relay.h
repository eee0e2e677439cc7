#pragma once
// Carries an import run's progress from its thread to the window thread: each report becomes
// a signal, which Qt queues to receivers on the window thread.

#include <QObject>
#include <atomic>

#include "import/import_progress.h"

namespace pelko {

class ImportProgressRelay : public QObject, public ImportProgress {
    Q_OBJECT

public:
    using QObject::QObject;

    void phase(std::string_view label1) override;
    void archive_name(std::string_view label2) override;
    void record_progress(int progress_bar1) override;
    void archive_count(std::string_view label3) override;
    void archive_progress(int progress_bar2) override;

signals:
    void phase_changed(const QString& text);
    void archive_name_changed(const QString& text);
    void record_progress_changed(int percent);
    void archive_count_changed(const QString& text);
    void archive_progress_changed(int percent);

private:
    // Records come by the thousand; only a new percentage is worth a repaint.
    std::atomic<int> m_last_record_progress{-1};
};

}  // namespace pelko
