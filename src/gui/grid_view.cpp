#include "gui/grid_view.h"

#include <QAction>
#include <QHeaderView>

#include "common/csv.h"
#include "gui/application_setup.h"
#include "gui/csv_file_export.h"
#include "gui/grid_cell_delegate.h"
#include "gui/selection_copy.h"
#include "gui/twips.h"

namespace pelko {

GridView::GridView(const Grid& grid, const QString& name, QWidget* parent)
    : QTableView(parent),
      m_model(grid),
      m_save_csv(new QAction(QStringLiteral("CSVファイルに保存(&S)..."), this)) {
    setObjectName(name);
    setModel(&m_model);
    setItemDelegate(new GridCellDelegate(this));
    setFont(QFont(kGothicFont, 9));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Cells can be selected for a copy; the delegate keeps their colours visible.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    enable_selection_copy(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hidden while a run computes, without the other grids moving into its place.
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    apply_sizes();
    setVisible(grid.visible());

    m_save_csv->setObjectName(QStringLiteral("save_csv"));
    connect(m_save_csv, &QAction::triggered, this, [this] {
        save_csv_as(this, objectName() + QStringLiteral(".csv"),
                    [this](std::ostream& out) { write_grid_csv(out, this->grid()); });
    });
    addAction(m_save_csv);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void GridView::sync() {
    if (m_model.sync()) apply_sizes();
    const bool visible = grid().visible();
    if (isHidden() == visible) setVisible(visible);
}

void GridView::apply_sizes() {
    const double dpi_x = logicalDpiX();
    const double dpi_y = logicalDpiY();
    for (int c = 0; c < grid().cols(); ++c) {
        const int width = twips_to_pixels(grid().col_width(c).value_or(kDefaultColumnTwips), dpi_x);
        if (columnWidth(c) != width) setColumnWidth(c, width);
    }
    for (int r = 0; r < grid().rows(); ++r) {
        const int height = twips_to_pixels(grid().row_height(r).value_or(kDefaultRowTwips), dpi_y);
        if (rowHeight(r) != height) setRowHeight(r, height);
    }
    updateGeometry();
}

QSize GridView::sizeHint() const {
    int width = 0;
    for (int c = 0; c < m_model.columnCount(); ++c) width += columnWidth(c);
    int height = 0;
    for (int r = 0; r < m_model.rowCount(); ++r) height += rowHeight(r);
    const int frame = 2 * frameWidth();
    return {width + frame, height + frame};
}

}  // namespace pelko
