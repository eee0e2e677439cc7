#pragma once
// The file dialog of "ファイルを選んで組み込み...": several archives at once, or a folder,
// chosen by selecting it and pressing 開く (a double-click still opens the folder).

#include <QFileDialog>
#include <QStringList>

namespace pelko {

class ArchiveFileDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit ArchiveFileDialog(QWidget* parent = nullptr);

    // The files, or the one folder, the user chose.
    QStringList chosen() const { return m_chosen; }

    void accept() override;

    // Where the dialog opens: the folder of the last choice, else the downloads folder,
    // else the home folder.
    static QString start_folder();

private:
    QStringList m_chosen;
};

// Shows the dialog; the paths chosen, or none when it was cancelled. The folder they were
// chosen in is remembered for the next time.
QStringList choose_archives(QWidget* parent);

}  // namespace pelko
