#include "gui/data_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/analysis_tab.h"
#include "gui/grid_tab.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/prediction_result_tab.h"
#include "gui/rates_tab.h"

namespace pelko {

namespace {

QLabel* header_label(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(11);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

DataFrame::DataFrame(const std::array<GridView*, 22>& views, Grid& MSFlexGrid3, QWidget* parent)
    : QGroupBox(QStringLiteral("データ"), parent),
      m_Label3(header_label("Label3", this)),
      m_Label4(header_label("Label4", this)),
      m_Label5(header_label("Label5", this)),
      m_Label9(header_label("Label9", this)),
      m_SSTab2(new QTabWidget(this)) {
    const auto grid = [&views](int n) { return views[static_cast<std::size_t>(n - 1)]; };
    m_SSTab2->setObjectName(QStringLiteral("SSTab2"));
    m_index_input = new IndexInputTab(MSFlexGrid3, grid(3));
    m_analysis = new AnalysisTab(views);
    m_prediction_result = new PredictionResultTab(views);
    m_SSTab2->addTab(m_index_input, QStringLiteral("指数(入力)"));
    m_SSTab2->addTab(new RatesTab(grid(12), grid(2)), QStringLiteral("連帯率"));
    m_SSTab2->addTab(new GridTab({grid(1)}), QStringLiteral("指数(計算)"));
    m_SSTab2->addTab(new GridTab({grid(4)}), QStringLiteral("偏差値"));
    m_SSTab2->addTab(m_analysis, QStringLiteral("多変量解析"));
    m_SSTab2->addTab(m_prediction_result, QStringLiteral("予想/結果"));

    auto* header = new QHBoxLayout;
    header->setSpacing(18);
    for (QLabel* label : {m_Label3, m_Label4, m_Label5, m_Label9}) header->addWidget(label);
    header->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_SSTab2, 1);
}

}  // namespace pelko
