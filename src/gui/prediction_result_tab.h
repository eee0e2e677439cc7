#pragma once
// The tab "予想/結果" (prediction/result): frame "予想" with the prediction grids and the
// points controls Label12, UpDown2 and Label13 ("点予想"), and frame "結果" with the finishing
// order and the payout grids.

#include <QWidget>
#include <array>

class QLabel;

namespace pelko {

class GridView;
class UpDown;

class PredictionResultTab : public QWidget {
    Q_OBJECT

public:
    // views[n - 1] is MSFlexGrid<n>.
    PredictionResultTab(const std::array<GridView*, 22>& views, QWidget* parent = nullptr);

    QLabel* Label12() const { return m_Label12; }
    UpDown* UpDown2() const { return m_UpDown2; }
    QLabel* Label13() const { return m_Label13; }

private:
    QLabel* m_Label12;
    UpDown* m_UpDown2;
    QLabel* m_Label13;
};

}  // namespace pelko
