/*
 * Fills the win-probability tab. show_chances writes the model line, shows the in-sample warning
 * when the race date lies in the model's training span, and builds the table with chance_table.
 * Every other show_ call goes through show_message, which puts its text in the model line, hides
 * the warning and empties the table. The table uses show_sortable, so each column sorts by its
 * cells' sort values.
 */
#include "gui/win_chance_tab.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/padded_text.h"
#include "gui/race_date_edit.h"
#include "gui/selection_copy.h"
#include "gui/text_table_model.h"
#include "wording/japanese_text.h"

namespace pelko {

namespace {

TableCell figure(const std::optional<double>& value, int decimals) {
    // A missing figure becomes an empty text cell: it shows nothing and is not aligned as a
    // number.
    if (!value) return text_cell(QString());
    return number_cell(QString::number(*value, 'f', decimals), *value);
}

TableContent chance_table(const WinChances& chances, const PredictionResult& result) {
    TableContent content;
    content.headers = {QStringLiteral("馬番"),    QStringLiteral("馬名"),
                       QStringLiteral("勝率(%)"), QStringLiteral("適正オッズ"),
                       QStringLiteral("オッズ"),  QStringLiteral("期待値")};
    for (std::size_t i = 0; i < chances.runners.size(); ++i) {
        const RunnerChance& chance = chances.runners[i];
        // Names are paired with chances by position, and a chance beyond the result's runners gets
        // an empty name.
        const std::string name =
            i < result.runners.size()
                ? std::string(without_trailing_blanks(result.runners[i].name.text))
                : std::string();
        const std::optional<double> percent =
            chance.probability ? std::optional(*chance.probability * 100) : std::nullopt;
        TableCell value = figure(chance.value, 2);
        // A bet whose chance times its odds pays back at least the stake on average.
        value.marked = chance.value && *chance.value >= 1.0;
        // The horse number sorts numerically, so 10 follows 9 rather than 1.
        content.rows.push_back({number_cell(QString::number(chance.horse_no), chance.horse_no),
                                text_cell(QString::fromStdString(name)), figure(percent, 1),
                                figure(chance.fair_odds, 1), figure(chance.odds, 1), value});
    }
    return content;
}

}  // namespace

bool in_training_range(const ModelFile& model, int race_date) {
    // Both ends are inclusive, and YYYYMMDD integers compare in date order: with trained_to
    // 20231231, a race on 20231231 counts as inside.
    return race_date >= model.trained_from && race_date <= model.trained_to;
}

WinChanceTab::WinChanceTab(QWidget* parent)
    : QWidget(parent),
      m_model_line(new QLabel(this)),
      m_warning(new QLabel(this)),
      m_table(new QTableView(this)),
      m_rows(new TextTableModel(this)) {
    setObjectName(QStringLiteral("win_chance_tab"));
    m_model_line->setObjectName(QStringLiteral("win_chance_model"));
    m_model_line->setWordWrap(true);
    m_model_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_warning->setObjectName(QStringLiteral("win_chance_warning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_warning->hide();
    m_table->setObjectName(QStringLiteral("win_chance_table"));
    show_sortable(m_table, m_rows);
    enable_selection_copy(m_table);
    m_table->verticalHeader()->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_model_line);
    layout->addWidget(m_warning);
    layout->addWidget(m_table, 1);
    // The tab opens with the no-race message, the warning hidden and the table empty.
    show_no_race();
}

void WinChanceTab::show_message(const QString& text) {
    m_model_line->setText(text);
    m_warning->hide();
    m_rows->set_content({});
}

void WinChanceTab::show_no_race() {
    show_message(QStringLiteral("予想を実行すると，各馬の勝率をモデルで計算して表示します．"));
}

void WinChanceTab::show_no_model() {
    show_message(
        QStringLiteral("モデルがありません．メニューの データ → モデル作成... で，組み込んだ"
                       "レースからモデルを作成してください．"));
}

void WinChanceTab::show_reading_rides() {
    show_message(QStringLiteral("騎手の過去の成績を読み込んでいます..."));
}

void WinChanceTab::show_unreadable_model(const Error& error) {
    show_message(QStringLiteral("モデルファイルを読み込めません．\n") +
                 QString::fromStdString(japanese_text(error)) +
                 QStringLiteral("\nデータ → モデル作成... で作り直してください．"));
}

void WinChanceTab::show_unreadable_rides(const std::vector<Error>& errors) {
    // Expects at least one error, since the first is shown: with three errors, the first is quoted
    // and the remaining 2 are counted.
    const std::size_t more = errors.size() - 1;
    show_message(
        QStringLiteral("騎手の過去の成績を読めないレースがあるため，勝率を出しません．\n") +
        QString::fromStdString(japanese_text(errors.front())) +
        (more == 0 ? QString() : QStringLiteral("\nほか %1 件").arg(more)) +
        QStringLiteral("\n次の取り込みの後に読み直します．"));
}

void WinChanceTab::show_chances(const WinChances& chances, const PredictionResult& result,
                                const ModelFile& model) {
    const std::string_view name = model_name(chances.model);
    QString line = QStringLiteral("モデル: %1（%2～%3 の %4 レースで作成）")
                       .arg(QString::fromUtf8(name.data(), qsizetype(name.size())),
                            race_date_text(model.trained_from), race_date_text(model.trained_to))
                       .arg(chances.model == ModelKind::combined ? model.combined.races
                                                                 : model.fundamental.races);
    if (chances.model == ModelKind::fundamental) {
        line += QStringLiteral(
            "\nオッズのない馬がいるため，オッズを使わないモデルで計算しました．"
            "適正オッズと期待値は出しません．");
    }
    m_model_line->setText(line);
    // Only the date span is compared, so any race dated within it gets the warning.
    const bool inside = in_training_range(model, result.race.date);
    m_warning->setText(inside ? QStringLiteral("このレースはモデル作成に使った期間の中にあります．"
                                               "勝率は当てはめに使ったデータでの値（標本内）で，"
                                               "実際より良く見えます．")
                              : QString());
    m_warning->setVisible(inside);
    m_rows->set_content(chance_table(chances, result));
}

}  // namespace pelko
