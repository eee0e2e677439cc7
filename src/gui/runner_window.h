#pragma once
// The runner details window "馬情報" (horse information): a view of RunnerDetails. The
// horse's record and last five indexes, its jockey's record, and every race of the store it
// ran in; a double-click on a race asks for that race to be opened.

#include <QWidget>

#include "display/runner_details.h"

class QLabel;
class QTableWidget;

namespace pelko {

class RunnerWindow : public QWidget {
    Q_OBJECT

public:
    explicit RunnerWindow(QWidget* parent = nullptr);

    void show_details(const RunnerDetails& details);

    QLabel* horse_label() const { return m_horse; }
    QTableWidget* horse_record() const { return m_horse_record; }
    QTableWidget* jockey_record() const { return m_jockey_record; }
    QTableWidget* races() const { return m_races; }
    // Under the races: what could not be read, so that the list may lack races; hidden when
    // everything was read.
    QLabel* unread_label() const { return m_unread; }

signals:
    // The race file ("200001080511.dat") of the race double-clicked.
    void race_requested(const QString& race_file);

private:
    QLabel* m_horse;
    QLabel* m_jockey;
    QTableWidget* m_horse_record;
    QTableWidget* m_jockey_record;
    QTableWidget* m_races;
    QLabel* m_unread;
};

}  // namespace pelko
