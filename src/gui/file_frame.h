#pragma once
// The frame "ファイル選択" (file selection) of the prediction window: the readable race list
// List1, the hidden list of race files File1 beside it, the hidden copy Label1 of the chosen
// file name, and the race OK button Command5.

#include <QGroupBox>

class QLabel;
class QListWidget;
class QPushButton;

namespace pelko {

class FileFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit FileFrame(QWidget* parent = nullptr);

    QPushButton* Command5() const { return m_Command5; }
    QListWidget* List1() const { return m_List1; }
    QListWidget* File1() const { return m_File1; }
    QLabel* Label1() const { return m_Label1; }

private:
    QPushButton* m_Command5;
    QListWidget* m_List1;
    QListWidget* m_File1;
    QLabel* m_Label1;
};

}  // namespace pelko
