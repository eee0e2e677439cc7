#include "gui/analysis_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/grid_tab.h"
#include "gui/grid_view.h"

namespace pelko {

AnalysisTab::AnalysisTab(const std::array<GridView*, 22>& views, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)) {
    const auto grid = [&views](int n) { return views[static_cast<std::size_t>(n - 1)]; };
    m_tabs->setObjectName(QStringLiteral("analysis_tabs"));
    m_tabs->addTab(new GridTab({grid(7)}), QStringLiteral("寄与率"));
    m_tabs->addTab(new GridTab({grid(8)}), QStringLiteral("固有値"));
    m_tabs->addTab(new GridTab({grid(9), grid(10), grid(17)}), QStringLiteral("主成分得点"));
    m_tabs->addTab(new GridTab({grid(5), grid(11)}), QStringLiteral("主成分偏差値"));
    m_tabs->addTab(new GridTab({grid(6)}), QStringLiteral("分析対象"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

}  // namespace pelko
