/*
 * Places grids in one row at the top left.
 */
#include "gui/grid_tab.h"

#include <QGridLayout>

#include "gui/grid_view.h"

namespace pelko {

GridTab::GridTab(const std::vector<GridView*>& grids, QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    int col = 0;
    for (GridView* grid : grids) layout->addWidget(grid, 0, col++, Qt::AlignLeft | Qt::AlignTop);
    // The spare column and row take all extra space, so each grid keeps its own size.
    layout->setColumnStretch(col, 1);
    layout->setRowStretch(1, 1);
}

}  // namespace pelko
