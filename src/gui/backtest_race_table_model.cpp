/*
 * Serves the backtest's races as a read-only table model over a pointer to the report's outcomes,
 * computing each cell on request instead of storing text. cell_of builds a cell's display text,
 * sort value and alignment from one outcome. data returns one of these three by role, and
 * headerData names the fixed columns followed by three tally columns per non-baseline bet kind.
 * set_races resets the model around the pointer swap, so attached views and proxies refetch
 * everything.
 */
#include "gui/backtest_race_table_model.h"

#include <QStringList>

#include "gui/backtest_view_model.h"
#include "gui/text_table_model.h"

namespace pelko {
namespace {

// The fixed columns take indices 0 to 7, and `tallies`, 8, is where the per-kind tally columns
// begin.
enum Column { date, venue, race_number, race_name, field, pick_horse, popularity, odds, tallies };
constexpr int kTallyFields = 3;  // bets, hits, returned
constexpr int kColumnCount = tallies + kBetKindCount * kTallyFields;

// What a cell shows and sorts by; `number` aligns it right and sorts it as a number.
struct Cell {
    QString text;
    QVariant sort;
    // Cells count as numbers unless they set this to false; only the race name does.
    bool number = true;
};

const QString kNoFigure = QStringLiteral("-");

Cell race_count_cell(long long value) { return {grouped_text(value), double(value)}; }

// The method's kinds in the order of the columns: kind_choices() without the baselines.
const std::vector<const KindChoice*>& method_kinds() {
    static const std::vector<const KindChoice*> kinds = [] {
        std::vector<const KindChoice*> list;
        for (const KindChoice& kind : kind_choices()) {
            if (!kind.baseline) list.push_back(&kind);
        }
        return list;
    }();
    return kinds;
}

Cell cell_of(const RaceOutcome& race, int row, int column) {
    // A horse number of 0 means no pick, and such rows show dashes in the pick, popularity and
    // odds columns.
    const bool pick = race.pick.horse != 0;
    switch (column) {
        case date: {
            // race_date is read as YYYYMMDD, so 20000105 gives 2000/01/05. The sort value is the
            // row, so sorting this column restores the report's order of outcomes.
            const int day = race.race_date;
            return {QStringLiteral("%1/%2/%3")
                        .arg(day / 10000)
                        .arg(day / 100 % 100, 2, 10, QLatin1Char('0'))
                        .arg(day % 100, 2, 10, QLatin1Char('0')),
                    double(row)};
        }
        case venue:
            return {QString::fromStdString(race.venue),
                    QString::fromStdString(race.venue_code).toDouble()};
        case race_number:
            return race_count_cell(race.race_number);
        case race_name: {
            const QString name = QString::fromStdString(race.race_name);
            return {name, name, false};
        }
        case field:
            return race_count_cell(race.field_size);
        case pick_horse:
            // Rows without a pick sort as -1, ahead of every horse number.
            return pick ? race_count_cell(race.pick.horse) : Cell{kNoFigure, -1.0};
        case popularity:
            return pick && race.pick.popularity > 0 ? race_count_cell(race.pick.popularity)
                                                    : Cell{kNoFigure, 99.0};
        case odds: {
            if (!pick) return {kNoFigure, -1.0};
            const QString text = QString::fromStdString(race.pick.odds);
            // Odds show the report's text and sort by its numeric value.
            return {text, text.toDouble()};
        }
        default:
            break;
    }
    // Column 8 + 3k + f reads field f (bets, hits, returned) of the k-th method kind; for example,
    // column 12 gives tally 4, which is kind 1, hits.
    const int tally = column - tallies;
    const BetTally& t = tally_of(race, *method_kinds()[std::size_t(tally / kTallyFields)]);
    switch (tally % kTallyFields) {
        case 0:
            return race_count_cell(t.bets);
        case 1:
            return race_count_cell(t.hits);
        default:
            return race_count_cell(t.returned);
    }
}

QStringList headers() {
    QStringList list{QStringLiteral("日付"),     QStringLiteral("競馬場"), QStringLiteral("Ｒ"),
                     QStringLiteral("レース名"), QStringLiteral("頭数"),   QStringLiteral("予想馬"),
                     QStringLiteral("人気"),     QStringLiteral("オッズ")};
    for (const KindChoice* kind : method_kinds()) {
        const QString caption = QString::fromUtf8(kind->caption);
        list << caption + QStringLiteral(" 購入") << caption + QStringLiteral(" 的中")
             << caption + QStringLiteral(" 払戻");
    }
    return list;
}

}  // namespace

int BacktestRaceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_races ? 0 : int(m_races->size());
}

int BacktestRaceTableModel::columnCount(const QModelIndex& parent) const {
    // No columns without a report; a report of no races keeps its headers.
    return parent.isValid() || !m_races ? 0 : kColumnCount;
}

QVariant BacktestRaceTableModel::data(const QModelIndex& index, int role) const {
    // Each call recomputes the whole cell, so roles the model does not serve return before that
    // work.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != TextTableModel::kSortRole &&
        role != Qt::TextAlignmentRole) {
        return {};
    }
    const Cell cell = cell_of((*m_races)[std::size_t(index.row())], index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case TextTableModel::kSortRole:
            return cell.sort;
        default:
            return cell.number ? int(Qt::AlignRight | Qt::AlignVCenter)
                               : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QVariant BacktestRaceTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    // The header list is built once on first use, with method_kinds setting the order of the tally
    // captions.
    static const QStringList titles = headers();
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= titles.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return titles[section];
}

void BacktestRaceTableModel::set_races(const std::vector<RaceOutcome>* races) {
    beginResetModel();
    m_races = races;
    endResetModel();
}

}  // namespace pelko
