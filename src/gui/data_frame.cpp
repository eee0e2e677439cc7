/*
 * Builds the prediction window's data frame: four selectable header labels above a tab widget,
 * then a final 勝率 tab. The tab pages follow the order of kWindowTabs, and each shows the grids the
 * catalogue lists for it. The index input, analysis and result tabs are created before the loop so
 * the frame keeps pointers to them. The other grid pages are held only by the tab widget.
 */
#include "gui/data_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "display/grid_catalogue.h"
#include "gui/analysis_tab.h"
#include "gui/catalogue_views.h"
#include "gui/grid_tab.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/prediction_result_tab.h"
#include "gui/rates_tab.h"
#include "gui/scrolled_page.h"
#include "gui/win_chance_tab.h"

namespace pelko {

namespace {

// The object name makes each label findable with findChild; the text can be selected with the
// mouse but not edited.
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
    m_SSTab2->setObjectName(QStringLiteral("SSTab2"));
    // The index tab takes the first grid listed for it, so the catalogue must list at least one
    // grid for that tab.
    m_index_input =
        new IndexInputTab(MSFlexGrid3, grid_views(views, grids_in(WindowTab::index_input))[0]);
    m_analysis = new AnalysisTab(views);
    m_prediction_result = new PredictionResultTab(views);
    for (const WindowTabEntry& tab : kWindowTabs) {
        QWidget* page = nullptr;
        switch (tab.tab) {
            case WindowTab::index_input:
                page = m_index_input;
                break;
            case WindowTab::rates:
                page = new RatesTab(views);
                break;
            case WindowTab::computed_indexes:
            case WindowTab::deviations:
                // Both tabs show their listed grids through a plain GridTab; ids 4 and 5, for
                // example, become views[3] and views[4].
                page = new GridTab(grid_views(views, grids_in(tab.tab)));
                break;
            case WindowTab::analysis:
                page = m_analysis;
                break;
            case WindowTab::results:
                page = m_prediction_result;
                break;
        }
        // The analysis tab holds tabs of its own, whose pages scroll.
        m_SSTab2->addTab(tab.tab == WindowTab::analysis ? page : scrolled_page(page),
                         qt_text(tab.caption));
    }
    // 勝率 is not in the catalogue, so it is added after the catalogue's tabs and is not wrapped by
    // scrolled_page.
    m_win_chance = new WinChanceTab;
    m_SSTab2->addTab(m_win_chance, QStringLiteral("勝率"));

    auto* header = new QHBoxLayout;
    header->setSpacing(18);
    for (QLabel* label : {m_Label3, m_Label4, m_Label5, m_Label9}) header->addWidget(label);
    header->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_SSTab2, 1);
}

}  // namespace pelko
