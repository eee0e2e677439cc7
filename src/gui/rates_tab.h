#pragma once
// The tab "連帯率" (top-two rates): the horse records MSFlexGrid12 under "馬" and the jockey
// records MSFlexGrid2 under "騎手".

#include <QWidget>
#include <array>

namespace pelko {

class GridView;

class RatesTab : public QWidget {
    Q_OBJECT

public:
    // views[n - 1] is MSFlexGrid<n>.
    RatesTab(const std::array<GridView*, 22>& views, QWidget* parent = nullptr);
};

}  // namespace pelko
