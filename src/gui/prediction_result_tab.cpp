/*
 * Builds the 予想/結果 tab from the grid views the catalogue assigns to its two places. The first
 * place becomes a group box holding the prediction grids and the points controls Label12, UpDown2
 * and Label13; the second a box with the finishing order and its payout grids stacked beside it.
 * The points controls are created hidden but keep their space, so showing them later does not move
 * the grids.
 */
#include "gui/prediction_result_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "display/grid_catalogue.h"
#include "gui/catalogue_views.h"
#include "gui/grid_view.h"
#include "gui/up_down.h"
#include "race/race_working_set.h"

namespace pelko {

namespace {

// A hidden widget with this policy still takes its space in the layout.
QSizePolicy kept_when_hidden(QSizePolicy policy) {
    policy.setRetainSizeWhenHidden(true);
    return policy;
}

}  // namespace

PredictionResultTab::PredictionResultTab(const std::array<GridView*, 22>& views, QWidget* parent)
    : QWidget(parent),
      m_Label12(new QLabel(QStringLiteral("18"))),
      // Up to the start value 18, so that a click down can be undone.
      m_UpDown2(new UpDown(QStringLiteral("UpDown2"), 1, kMaxRunners)),
      m_Label13(new QLabel(QStringLiteral("点予想"))) {
    // Two places are assumed for this tab, the first with at least three grids and the second with
    // at least one; indexing below is unchecked.
    const std::vector<std::string_view> frames = places_in(WindowTab::results);
    // The prediction frame's grids in the catalogue's order: the prediction, the spread
    // above it, the bet list beside it.
    const std::vector<GridView*> predicted =
        grid_views(views, grids_in(WindowTab::results, frames[0]));
    // The result frame's: the finishing order, then the payouts stacked beside it.
    const std::vector<GridView*> results =
        grid_views(views, grids_in(WindowTab::results, frames[1]));
    const Qt::Alignment top_left = Qt::AlignLeft | Qt::AlignTop;

    m_Label12->setObjectName(QStringLiteral("Label12"));
    m_Label12->setAlignment(Qt::AlignCenter);
    m_Label12->setFrameShape(QFrame::Box);
    m_Label12->setFixedSize(32, 22);
    m_Label13->setObjectName(QStringLiteral("Label13"));
    // The three points controls start hidden.
    for (QWidget* control : {static_cast<QWidget*>(m_Label12), static_cast<QWidget*>(m_UpDown2),
                             static_cast<QWidget*>(m_Label13)}) {
        control->setSizePolicy(kept_when_hidden(control->sizePolicy()));
        control->hide();
    }

    auto* points = new QHBoxLayout;
    points->setSpacing(2);
    points->addWidget(m_Label12);
    points->addWidget(m_UpDown2);
    points->addWidget(m_Label13);
    points->addStretch();

    auto* prediction = new QGroupBox(qt_text(frames[0]), this);
    auto* prediction_layout = new QGridLayout(prediction);
    // Row 0 holds the spread and, bottom-aligned beside it, the points controls; row 1 the
    // prediction and the bet list; the stretched row 2 keeps both rows at the top.
    prediction_layout->addWidget(predicted[1], 0, 0, top_left);
    prediction_layout->addLayout(points, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    prediction_layout->addWidget(predicted[0], 1, 0, top_left);
    prediction_layout->addWidget(predicted[2], 1, 1, top_left);
    prediction_layout->setRowStretch(2, 1);

    auto* payouts = new QVBoxLayout;
    // Every grid after the first is a payout grid, stacked in one column.
    for (std::size_t i = 1; i < results.size(); ++i) payouts->addWidget(results[i], 0, top_left);
    payouts->addStretch();

    auto* result = new QGroupBox(qt_text(frames[1]), this);
    auto* result_layout = new QHBoxLayout(result);
    result_layout->addWidget(results[0], 0, top_left);
    result_layout->addLayout(payouts);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(prediction, 0, Qt::AlignTop);
    layout->addWidget(result, 0, Qt::AlignTop);
    // The trailing stretch keeps both frames at the left when the tab is wider.
    layout->addStretch();
}

}  // namespace pelko
