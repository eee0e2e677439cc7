#pragma once
// The tab "連帯率" (top-two rates): the horse records MSFlexGrid12 under "馬" and the jockey
// records MSFlexGrid2 under "騎手".

#include <QWidget>

namespace pelko {

class GridView;

class RatesTab : public QWidget {
    Q_OBJECT

public:
    RatesTab(GridView* MSFlexGrid12, GridView* MSFlexGrid2, QWidget* parent = nullptr);
};

}  // namespace pelko
