/*
 * Runs the model fit from a dialog. start_fit reads all races or a date range, makes a fresh
 * shared BacktestControl carrying the cancel flag and a progress callback, and runs
 * fit_stored_races through QtConcurrent; the watcher's finished signal calls fit_done, which takes
 * the result once and reports a cancel, unreadable races, no model or a failed write, or else
 * writes the current model. m_running gates the whole cycle: start_fit sets it, fit_done clears
 * it, and the destructor, reject and the progress handler check it. update_commands keeps buttons
 * and date fields in step with it.
 */
#include "gui/model_fit_dialog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "backtest/model_fitting.h"
#include "desktop/kiv_message.h"
#include "gui/race_date_edit.h"
#include "race/stored_race_dates.h"
#include "store/race_pack_folders.h"
#include "wording/japanese_text.h"

namespace pelko {

ModelFitDialog::ModelFitDialog(AppState& app, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_all(new QRadioButton(QStringLiteral("組み込んだすべてのレース"), this)),
      m_range(new QRadioButton(QStringLiteral("期間"), this)),
      m_from(race_date_edit(QStringLiteral("from_date"), this)),
      m_to(race_date_edit(QStringLiteral("to_date"), this)),
      m_start(new QPushButton(QStringLiteral("作成"), this)),
      m_cancel(new QPushButton(QStringLiteral("中止"), this)),
      m_close(new QPushButton(QStringLiteral("閉じる"), this)),
      m_progress(new QProgressBar(this)),
      m_status(new QLabel(this)) {
    setObjectName(QStringLiteral("model_fit"));
    setWindowTitle(QStringLiteral("モデル作成"));
    // A fixed dialog border, as the settings and the import's progress.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_all->setObjectName(QStringLiteral("all_races"));
    m_range->setObjectName(QStringLiteral("date_range"));
    m_start->setObjectName(QStringLiteral("start"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_close->setObjectName(QStringLiteral("close"));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setMinimumWidth(360);
    m_all->setChecked(true);
    // A 0 to 1 range at 0 with no text shows an empty bar until a fit starts.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(QString());

    // The range defaults to the first and last stored race; with no stored races the fields show
    // the whole of the year 2000.
    const auto range = stored_race_date_range(m_app.host, m_app.settings);
    m_from->setDate(range ? date_of(range->first) : QDate(2000, 1, 1));
    m_to->setDate(range ? date_of(range->last) : QDate(2000, 12, 31));

    auto* about = new QLabel(
        QStringLiteral("結果のあるレースで勝率のモデルを当てはめ，予想の「勝率」タブが使う"
                       "モデルとして保存します．"),
        this);
    about->setWordWrap(true);
    auto* dates = new QHBoxLayout;
    dates->addSpacing(20);
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("～"), this));
    dates->addWidget(m_to);
    dates->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_start, m_cancel, m_close}) buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(m_all);
    layout->addWidget(m_range);
    layout->addLayout(dates);
    layout->addSpacing(8);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The two radio buttons are exclusive, so toggles of m_range alone see every change of choice.
    connect(m_range, &QRadioButton::toggled, this, [this] { update_commands(); });
    connect(m_start, &QPushButton::clicked, this, &ModelFitDialog::start_fit);
    connect(m_cancel, &QPushButton::clicked, this, &ModelFitDialog::cancel_fit);
    connect(m_close, &QPushButton::clicked, this, &ModelFitDialog::reject);
    // Progress arriving after the fit ended is ignored; a total of 0 is treated as 1 so the range
    // never collapses, and done is clamped to it.
    connect(this, &ModelFitDialog::progress_changed, this, [this](int done, int total) {
        if (!m_running) return;
        m_progress->setRange(0, std::max(total, 1));
        m_progress->setValue(std::min(done, std::max(total, 1)));
    });
    connect(&m_watcher, &QFutureWatcher<std::optional<ModelFile>>::finished, this,
            &ModelFitDialog::fit_done);
    update_commands();
}

ModelFitDialog::~ModelFitDialog() {
    // Only a fit in hand is waited for: a future whose result was taken waits for ever.
    if (!m_running) return;
    // The shared control asks the fit to stop before the wait begins.
    m_control->cancel = true;
    m_watcher.waitForFinished();
}

void ModelFitDialog::start_fit() {
    if (m_running) return;
    ModelFitOptions options;
    if (m_range->isChecked()) {
        // A range of a single day passes; only a start after the end is refused.
        if (m_from->date() > m_to->date()) {
            warn_kiv(this, QStringLiteral("期間の始めが終わりより後になっています．"));
            return;
        }
        options.from_date = race_date_number(m_from->date());
        options.to_date = race_date_number(m_to->date());
    }
    options.record_cache = default_record_cache_root();
    // A new control for each fit, so a cancel flag from an earlier fit cannot carry into this one;
    // the worker holds its own shared_ptr copy.
    m_control = std::make_shared<BacktestControl>();
    // Called on the fit's threads; the dialog hears it queued.
    m_control->progress = [this](int done, int total) { emit progress_changed(done, total); };
    m_running = true;
    m_progress->setFormat(QStringLiteral("%v / %m レース"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status->setText(QStringLiteral("レースを読み込んでモデルを当てはめています..."));
    update_commands();
    // The worker gets copies of host, options and control; races it could not read are collected
    // into the outcome beside the model.
    m_watcher.setFuture(QtConcurrent::run([host = m_app.host, options, control = m_control] {
        FitOutcome outcome;
        outcome.model = fit_stored_races(host, options, control.get(), &outcome.unreadable);
        return outcome;
    }));
}

void ModelFitDialog::cancel_fit() {
    if (m_running && m_control) m_control->cancel = true;
}

void ModelFitDialog::fit_done() {
    // Closing waits for the fit and takes its end at once; the watcher's signal comes after.
    if (!m_running) return;
    // takeResult can be done only once, which is why the m_running guard above must come first.
    const FitOutcome outcome = m_watcher.future().takeResult();
    const std::optional<ModelFile>& model = outcome.model;
    // Read before m_running is cleared; a cancelled fit is reported as cancelled even if a model
    // came back.
    const bool cancelled = m_control && m_control->cancel;
    m_running = false;
    update_commands();
    if (cancelled) {
        m_status->setText(QStringLiteral("中止しました．モデルは変わっていません．"));
        emit fit_finished(false);
        return;
    }
    if (!outcome.unreadable.empty()) {
        // A model of fewer races than the store holds is not made.
        m_status->setText(QString());
        // E.g. three unreadable races show the first one's message and "ほか 2 件".
        const std::size_t more = outcome.unreadable.size() - 1;
        warn_kiv(this,
                 QStringLiteral("モデルを作成できませんでした．読めないレースがあります．\n") +
                     QString::fromStdString(japanese_text(outcome.unreadable.front())) +
                     (more == 0 ? QString() : QStringLiteral("\nほか %1 件").arg(more)));
        emit fit_finished(false);
        return;
    }
    if (!model) {
        m_status->setText(QString());
        warn_kiv(this, QStringLiteral("モデルを作成できませんでした．\n"
                                      "期間の中に結果のあるレースがありません．"));
        emit fit_finished(false);
        return;
    }
    // The model is written only after cancel, unreadable races and an empty result have all been
    // ruled out.
    if (const Result<void> written = write_current_model(m_app.host, *model); !written) {
        m_status->setText(QString());
        warn_kiv(this, QStringLiteral("モデルを保存できませんでした．\n") +
                           QString::fromStdString(japanese_text(written.error())));
        emit fit_finished(false);
        return;
    }
    m_status->setText(
        QStringLiteral("モデルを作成しました（%1～%2 の %3 レース）．")
            .arg(race_date_text(model->trained_from), race_date_text(model->trained_to))
            .arg(model->combined.races));
    emit fit_finished(true);
}

void ModelFitDialog::reject() {
    // Closing stops the fit; nothing is written then.
    if (m_running) {
        cancel_fit();
        m_watcher.waitForFinished();
        // Called directly so the outcome is taken now; m_running is then false, so the watcher's
        // later finished signal returns at once.
        fit_done();
    }
    QDialog::reject();
}

// The dates are editable only when idle and the range is chosen; Cancel is enabled only while a
// fit runs.
void ModelFitDialog::update_commands() {
    m_start->setEnabled(!m_running);
    m_cancel->setEnabled(m_running);
    for (QWidget* control : std::initializer_list<QWidget*>{m_all, m_range})
        control->setEnabled(!m_running);
    m_from->setEnabled(!m_running && m_range->isChecked());
    m_to->setEnabled(!m_running && m_range->isChecked());
}

}  // namespace pelko
