/*
 * Builds a table view over one core Grid and keeps its pixel sizes in step with the Grid's twips.
 * The constructor and sync() both run fit_texts() and then apply_sizes(). fit_texts() measures
 * every non-empty cell with needed_width() and raises one factor shared by all columns.
 * apply_sizes() turns each column's and row's twips into pixels and stretches the columns by that
 * factor. sizeHint() adds up the resulting widths and heights, so the layout gives the grid
 * exactly the room its cells take.
 */
#include "gui/grid_view.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <cmath>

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
    // The delegate is parented to the view, so Qt deletes it together with the view.
    setItemDelegate(new GridCellDelegate(this));
    setFont(QFont(kGothicFont, 9));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum section size of one pixel keeps narrow designed widths and heights from being
    // raised to the header's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Cells can be selected for a copy; the delegate keeps their colours visible.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    enable_selection_copy(this);
    // The view itself never starts an edit; cells are edited through the window's edit box.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hidden while a run computes, without the other grids moving into its place.
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    // fit_texts() runs before apply_sizes(), so the very first sizes already include the widening.
    fit_texts();
    apply_sizes();
    setVisible(grid.visible());

    m_save_csv->setObjectName(QStringLiteral("save_csv"));
    // The writer reads the core Grid when the file is written, so the CSV holds the Grid's texts
    // as they are at that moment.
    connect(m_save_csv, &QAction::triggered, this, [this] {
        save_csv_as(this, objectName() + QStringLiteral(".csv"),
                    [this](std::ostream& out) { write_grid_csv(out, this->grid()); });
    });
    addAction(m_save_csv);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void GridView::sync() {
    // Texts are measured again only when the model reports a change; visibility is compared on
    // every call.
    if (m_model.sync()) {
        fit_texts();
        apply_sizes();
    }
    const bool visible = grid().visible();
    // isHidden() equal to `visible` means the view disagrees with the Grid, so setVisible is
    // called only in that case.
    if (isHidden() == visible) setVisible(visible);
}

namespace {

// Pixels for `twips`, unrounded.
double exact_pixels(int twips, double dots_per_inch) {
    // For example, a twips value equal to kTwipsPerInch at 96 dpi gives exactly 96.0 pixels.
    return twips * dots_per_inch / kTwipsPerInch;
}

}  // namespace

int GridView::needed_width(const QString& text, int row_height) const {
    const QFontMetrics metrics(font());
    // The chrome is a text margin on each side plus one pixel for the grid line when one is drawn;
    // the usable cell height leaves that line out.
    const int grid_line = showGrid() ? 1 : 0;
    const int chrome = 2 * kGridTextMargin + grid_line;
    const int cell_height = row_height - grid_line;
    const int one_line = metrics.horizontalAdvance(text);
    // A cell too low to wrap needs only the text's one-line advance.
    if (!grid_cell_wraps(cell_height, metrics.height())) return one_line + chrome;
    // A header of two lines: the narrowest width at which the wrapped text fits the cell.
    const auto fits = [&](int width) {
        // The bounding box is given an enormous height, so only the width decides where the text
        // wraps.
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
        return bounds.height() <= cell_height && bounds.width() <= width;
    };
    int low = 1;
    int high = one_line;
    // If even the full one-line width breaks the height (too many words for two lines), no
    // narrower width can fit, so the one-line width is used.
    if (!fits(high)) return high + chrome;
    // Binary search in which `high` always fits. Example with one_line 100, where 60 fits and 59
    // does not: middle 50 fails so low becomes 51; middle 75 fits so high becomes 75; and so on
    // until low equals high at 60.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (fits(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return high + chrome;
}

bool GridView::fit_texts() {
    const Grid& shown = grid();
    const double dpi_x = logicalDpiX();
    const double dpi_y = logicalDpiY();
    // The search starts from the current factor, so the factor never shrinks.
    double widening = m_widening;
    for (int c = 0; c < shown.cols(); ++c) {
        const double designed =
            exact_pixels(shown.col_width(c).value_or(kDefaultColumnTwips), dpi_x);
        // A column of no width is hidden on purpose.
        if (designed <= 0) continue;
        for (int r = 0; r < shown.rows(); ++r) {
            const std::string& text = shown.text(r, c);
            if (text.empty()) continue;
            const int row_height =
                twips_to_pixels(shown.row_height(r).value_or(kDefaultRowTwips), dpi_y);
            const int needed = needed_width(QString::fromStdString(text), row_height);
            // Example: a designed width of 60.0 px and a text that needs 75 px raise the factor to
            // 1.25.
            if (needed > designed * widening) widening = needed / designed;
        }
    }
    // False tells sync() that the sizes need no change.
    if (widening <= m_widening) return false;
    m_widening = widening;
    return true;
}

void GridView::apply_sizes() {
    const double dpi_x = logicalDpiX();
    const double dpi_y = logicalDpiY();
    for (int c = 0; c < grid().cols(); ++c) {
        const int twips = grid().col_width(c).value_or(kDefaultColumnTwips);
        // The rounded twips width is a floor, so widening never makes a column narrower than its
        // design.
        int width = twips_to_pixels(twips, dpi_x);
        if (m_widening > 1.0) {
            // Rounded up, so that the widest text still fits after rounding.
            width = std::max(width, int(std::ceil(exact_pixels(twips, dpi_x) * m_widening - 1e-9)));
        }
        // Only changed sections are set, which avoids a relayout when nothing moved.
        if (columnWidth(c) != width) setColumnWidth(c, width);
    }
    for (int r = 0; r < grid().rows(); ++r) {
        const int height = twips_to_pixels(grid().row_height(r).value_or(kDefaultRowTwips), dpi_y);
        if (rowHeight(r) != height) setRowHeight(r, height);
    }
    // Tells the layout to ask sizeHint() again now that the sections have changed.
    updateGeometry();
}

QSize GridView::sizeHint() const {
    int width = 0;
    // The headers are hidden, so the size is just the sections plus the frame on both sides.
    for (int c = 0; c < m_model.columnCount(); ++c) width += columnWidth(c);
    int height = 0;
    for (int r = 0; r < m_model.rowCount(); ++r) height += rowHeight(r);
    const int frame = 2 * frameWidth();
    return {width + frame, height + frame};
}

}  // namespace pelko
