#pragma once
// The frame "データ" (data) of the prediction window: the race header labels Label3, Label4,
// Label5 and Label9 on top, and the tab control SSTab2 with every grid below and, last, the
// model's win probabilities.

#include <QGroupBox>
#include <array>

class QLabel;
class QTabWidget;

namespace pelko {

class AnalysisTab;
class Grid;
class GridView;
class IndexInputTab;
class PredictionResultTab;
class WinChanceTab;

class DataFrame : public QGroupBox {
    Q_OBJECT

public:
    // views[n - 1] is MSFlexGrid<n>; `MSFlexGrid3` is the core grid the index tab edits.
    DataFrame(const std::array<GridView*, 22>& views, Grid& MSFlexGrid3, QWidget* parent = nullptr);

    QLabel* Label3() const { return m_Label3; }
    QLabel* Label4() const { return m_Label4; }
    QLabel* Label5() const { return m_Label5; }
    QLabel* Label9() const { return m_Label9; }
    QTabWidget* SSTab2() const { return m_SSTab2; }
    IndexInputTab* index_input() const { return m_index_input; }
    AnalysisTab* analysis() const { return m_analysis; }
    PredictionResultTab* prediction_result() const { return m_prediction_result; }
    // "勝率": the model's chances beside the grids, after the catalogue's tabs.
    WinChanceTab* win_chance() const { return m_win_chance; }

private:
    QLabel* m_Label3;
    QLabel* m_Label4;
    QLabel* m_Label5;
    QLabel* m_Label9;
    QTabWidget* m_SSTab2;
    IndexInputTab* m_index_input;
    AnalysisTab* m_analysis;
    PredictionResultTab* m_prediction_result;
    WinChanceTab* m_win_chance;
};

}  // namespace pelko
