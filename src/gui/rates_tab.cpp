/*
 * Lays out the rates tab: each place's label goes in row 0 above its first grid, its grids fill
 * row 1 left to right, and a stretch column and row after them keep everything at the top left.
 */
#include "gui/rates_tab.h"

#include <QGridLayout>
#include <QLabel>

#include "display/grid_catalogue.h"
#include "gui/catalogue_views.h"
#include "gui/grid_view.h"

namespace pelko {

RatesTab::RatesTab(const std::array<GridView*, 22>& views, QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    int col = 0;
    // Each grid under its label: 馬 (horses), then 騎手 (jockeys).
    for (std::string_view label : places_in(WindowTab::rates)) {
        layout->addWidget(new QLabel(qt_text(label), this), 0, col);
        for (GridView* grid : grid_views(views, grids_in(WindowTab::rates, label))) {
            // col advances per grid, so a place with two grids takes two columns and its label
            // sits over the first.
            layout->addWidget(grid, 1, col++, Qt::AlignLeft | Qt::AlignTop);
        }
    }
    layout->setColumnStretch(col, 1);
    layout->setRowStretch(2, 1);
}

}  // namespace pelko
