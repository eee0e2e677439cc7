#include "gui/rates_tab.h"

#include <QGridLayout>
#include <QLabel>

#include "gui/grid_view.h"

namespace pelko {

RatesTab::RatesTab(GridView* MSFlexGrid12, GridView* MSFlexGrid2, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("馬"), this), 0, 0);
    layout->addWidget(MSFlexGrid12, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("騎手"), this), 0, 1);
    layout->addWidget(MSFlexGrid2, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
}

}  // namespace pelko
