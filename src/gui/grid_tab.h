#pragma once
// A tab page that holds grids side by side, top left, and nothing else.

#include <QWidget>
#include <vector>

namespace pelko {

class GridView;

class GridTab : public QWidget {
    Q_OBJECT

public:
    GridTab(const std::vector<GridView*>& grids, QWidget* parent = nullptr);
};

}  // namespace pelko
