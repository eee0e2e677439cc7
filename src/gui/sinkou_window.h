#pragma once
// The progress window sinkou (進行状況, progress) of an import: the phase (Label1), the archive
// (Label2), the records of the KOL file being converted (ProgressBar1), the archive count
// (Label3) and the archives done (ProgressBar2). Closing it does not stop the run: the next
// update shows it again.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace pelko {

class SinkouWindow : public QDialog {
    Q_OBJECT

public:
    explicit SinkouWindow(QWidget* parent = nullptr);

    QLabel* Label1() const { return m_Label1; }
    QLabel* Label2() const { return m_Label2; }
    QProgressBar* ProgressBar1() const { return m_ProgressBar1; }
    QLabel* Label3() const { return m_Label3; }
    QProgressBar* ProgressBar2() const { return m_ProgressBar2; }

public slots:
    void set_phase(const QString& text);
    void set_archive_name(const QString& text);
    void set_record_progress(int percent);
    void set_archive_count(const QString& text);
    void set_archive_progress(int percent);
    // Shows the window centred on the screen when it is not shown.
    void show_centred();

private:
    QLabel* m_Label1;
    QLabel* m_Label2;
    QProgressBar* m_ProgressBar1;
    QLabel* m_Label3;
    QProgressBar* m_ProgressBar2;
};

}  // namespace pelko
