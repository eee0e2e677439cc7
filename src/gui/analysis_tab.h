#pragma once
// The tab "多変量解析" (multivariate analysis) and its nested tabs: "寄与率" (contribution
// ratios), "固有値" (eigenvalues), "主成分得点" (component scores), "主成分偏差値" (component
// deviation values) and "分析対象" (the analysis target).

#include <QWidget>
#include <array>

class QTabWidget;

namespace pelko {

class GridView;

class AnalysisTab : public QWidget {
    Q_OBJECT

public:
    // views[n - 1] is MSFlexGrid<n>.
    AnalysisTab(const std::array<GridView*, 22>& views, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
};

}  // namespace pelko
