#pragma once
// The tab "指数(入力)" (index input): the editable index grid MSFlexGrid3 with its edit box,
// the re-analysis box Check1 and button Command2, the odds filter (Text11, Command7) and,
// beside it, the button that reads odds typed for a coming race from a file.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pelko {

class Grid;
class GridCellEditor;
class GridView;

class IndexInputTab : public QWidget {
    Q_OBJECT

public:
    // `grid` is the core MSFlexGrid3 that `MSFlexGrid3` shows.
    IndexInputTab(Grid& grid, GridView* MSFlexGrid3, QWidget* parent = nullptr);

    GridCellEditor* editor() const { return m_editor; }
    QCheckBox* Check1() const { return m_Check1; }
    QPushButton* Command2() const { return m_Command2; }
    QLineEdit* Text11() const { return m_Text11; }
    QPushButton* Command7() const { return m_Command7; }
    QPushButton* odds_file_button() const { return m_odds_file; }

private:
    GridCellEditor* m_editor;
    QCheckBox* m_Check1;
    QPushButton* m_Command2;
    QLineEdit* m_Text11;
    QPushButton* m_Command7;
    QPushButton* m_odds_file;
};

}  // namespace pelko
