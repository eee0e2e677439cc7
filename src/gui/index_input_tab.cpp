/*
 * Lays out the index input tab. A caption sits over the grid in the left column, and beside the
 * grid a column holds the re-analysis box and button, the odds filter row and the odds-file
 * button. The tab only builds and exposes these widgets; the owning window connects their signals
 * and keeps their state in its model.
 */
#include "gui/index_input_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/grid_cell_editor.h"
#include "gui/grid_view.h"

namespace pelko {

IndexInputTab::IndexInputTab(Grid& grid, GridView* MSFlexGrid3, QWidget* parent)
    : QWidget(parent),
      m_editor(nullptr),
      m_Check1(new QCheckBox(QStringLiteral("ﾃﾞﾌｫﾙﾄでﾃﾞｰﾀ再分析をする"), this)),
      m_Command2(new QPushButton(QStringLiteral("ﾃﾞｰﾀ再分析"), this)),
      m_Text11(new QLineEdit(QStringLiteral("20"), this)),
      m_Command7(new QPushButton(QStringLiteral("馬除外"), this)),
      m_odds_file(new QPushButton(QStringLiteral("オッズ読込..."), this)) {
    m_Check1->setObjectName(QStringLiteral("Check1"));
    m_Command2->setObjectName(QStringLiteral("Command2"));
    m_Text11->setObjectName(QStringLiteral("Text11"));
    // Text11 starts at 20, the odds threshold, and is kept narrow enough for a few digits.
    m_Text11->setFixedWidth(48);
    m_Command7->setObjectName(QStringLiteral("Command7"));
    m_odds_file->setObjectName(QStringLiteral("odds_file"));
    m_odds_file->setToolTip(
        QStringLiteral("馬番・オッズ（・調教）のCSVファイルを読み込んで，ﾃﾞｰﾀ再分析をします"));

    auto* odds = new QHBoxLayout;
    odds->addWidget(new QLabel(QStringLiteral("オッズ"), this));
    odds->addWidget(m_Text11);
    odds->addWidget(new QLabel(QStringLiteral("倍以下の時"), this));
    odds->addWidget(m_Command7);
    odds->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(m_Check1);
    side->addWidget(m_Command2, 0, Qt::AlignLeft);
    side->addSpacing(16);
    side->addLayout(odds);
    // Under the filter, so that the column beside the grid keeps its width.
    side->addWidget(m_odds_file, 0, Qt::AlignLeft);
    side->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("クリックにて入力可"), this), 0, 0);
    // The grid is aligned to its cell's top left, so it keeps its own size instead of being
    // stretched.
    layout->addWidget(MSFlexGrid3, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(side, 1, 1);
    // Column 2 and row 2 stay empty and take up all the spare space, which keeps the grid and its
    // controls packed at the top left.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    // The edit box is created last, so it lies above the grid.
    m_editor = new GridCellEditor(grid, MSFlexGrid3, this);
}

}  // namespace pelko
