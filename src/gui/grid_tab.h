#pragma once
// A tab page that holds grids side by side, top left, and nothing else.

#include <QWidget>
#include <initializer_list>

namespace pelko {

class GridView;

class GridTab : public QWidget {
    Q_OBJECT

public:
    GridTab(std::initializer_list<GridView*> grids, QWidget* parent = nullptr);
};

}  // namespace pelko
