#pragma once
// The frame "年度選択" (year selection) of the prediction window: the year box Text8 with its
// up-down control UpDown1 (1999 to 2010) and the year OK button Command1.

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace pelko {

class UpDown;

class YearFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit YearFrame(QWidget* parent = nullptr);

    QLineEdit* Text8() const { return m_Text8; }
    UpDown* UpDown1() const { return m_UpDown1; }
    QPushButton* Command1() const { return m_Command1; }

private:
    QLineEdit* m_Text8;
    UpDown* m_UpDown1;
    QPushButton* m_Command1;
};

}  // namespace pelko
