/*
 * Builds one nested tab for each page the catalogue places in the analysis window tab. Each is a
 * scrolled GridTab of the grids the catalogue assigns to that page, where views[n - 1] stands for
 * MSFlexGrid<n>.
 */
#include "gui/analysis_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "display/grid_catalogue.h"
#include "gui/catalogue_views.h"
#include "gui/grid_tab.h"
#include "gui/grid_view.h"
#include "gui/scrolled_page.h"

namespace pelko {

AnalysisTab::AnalysisTab(const std::array<GridView*, 22>& views, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)) {
    m_tabs->setObjectName(QStringLiteral("analysis_tabs"));
    for (std::string_view page : places_in(WindowTab::analysis)) {
        m_tabs->addTab(
            scrolled_page(new GridTab(grid_views(views, grids_in(WindowTab::analysis, page)))),
            qt_text(page));
    }
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the nested tabs fill the whole tab.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

}  // namespace pelko
