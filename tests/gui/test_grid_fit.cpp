// No text of a grid is cut: the prediction window, 1400 × 1000 as a maximised main window
// leaves it, shows a race and then the widest values the data holds (odds up to 9999.9,
// three digits before the point, horse names of nine full-width characters, jockey names of
// six); each text is measured against its cell. Run once as it is and once at a scale of 1.5.

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include "common/numeric_value.h"
#include "gui/file_frame.h"
#include "gui/grid_cell_delegate.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// The character of `candidates` that the grids' font draws widest.
QChar widest_of(const QFontMetrics& metrics, const QString& candidates) {
    QChar widest = candidates.front();
    for (QChar c : candidates) {
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) widest = c;
    }
    return widest;
}

class WidestValues {
public:
    explicit WidestValues(const QFontMetrics& metrics) {
        m_digit = widest_of(metrics, QStringLiteral("0123456789"));
        QString kana;
        for (char16_t c = 0x30A1; c <= 0x30FA; ++c) kana += QChar(c);
        m_wide = widest_of(metrics, kana + QStringLiteral("ー鷹　"));
    }

    // The widest text a cell of the column headed `header` can hold, shaped as `text`.
    QString of(const QString& header, const QString& text) const {
        if (header.contains(QStringLiteral("馬名"))) return QString(9, m_wide);
        if (header.contains(QStringLiteral("騎手名"))) return QString(6, m_wide);
        if (is_number_text(text.toStdString())) {
            const bool odds = header.contains(QStringLiteral("オッズ")) &&
                              !header.contains(QStringLiteral("偏差"));
            // Horse numbers, brackets, popularity and places have two digits at most.
            const bool small = header.contains(QStringLiteral("番")) ||
                               header.contains(QStringLiteral("人気")) ||
                               header.contains(QStringLiteral("順位"));
            return number(text.trimmed(), odds ? 4 : small ? 2 : 3);
        }
        // Pairs, payouts, marks: every run of digits at least two digits long.
        static const QRegularExpression digits(QStringLiteral("[0-9]+"));
        QString out;
        qsizetype at = 0;
        for (const auto& match : digits.globalMatch(text)) {
            out += text.mid(at, match.capturedStart() - at);
            out += QString(std::max<qsizetype>(2, match.capturedLength()), m_digit);
            at = match.capturedEnd();
        }
        return out + text.mid(at);
    }

private:
    QString number(const QString& text, int integer_digits) const {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
        QString out = negative ? QStringLiteral("-") : QString();
        out += QString(integer_digits, m_digit);
        if (point >= 0) out += QLatin1Char('.') + QString(decimals, m_digit);
        return out;
    }

    QChar m_digit;
    QChar m_wide;
};

// Where a text of `view` does not fit its cell as the delegate draws it; empty when all do.
QStringList cut_texts(const GridView& view) {
    QStringList cut;
    const QFontMetrics metrics(view.font());
    const Grid& grid = view.grid();
    // The grid keeps its whole size: a squeezed grid scrolls its own cells out of sight.
    if (view.width() < view.sizeHint().width() || view.height() < view.sizeHint().height()) {
        cut << view.objectName() + QStringLiteral(" squeezed");
    }
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const QString text = QString::fromStdString(grid.text(r, c));
            if (text.isEmpty() || grid.col_width(c).value_or(1) == 0) continue;
            // The cell without its grid line, the text without its margins.
            const int width = view.columnWidth(c) - 1 - 2 * kGridTextMargin;
            const int height = view.rowHeight(r) - 1;
            bool fits = false;
            if (grid_cell_wraps(height, metrics.height())) {
                const QRect bounds =
                    metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
                fits = bounds.width() <= width && bounds.height() <= height;
            } else {
                fits = metrics.horizontalAdvance(text) <= width && metrics.height() <= height + 1;
            }
            if (!fits) {
                cut << QStringLiteral("%1 (%2, %3) \"%4\"")
                           .arg(view.objectName())
                           .arg(r)
                           .arg(c)
                           .arg(text);
            }
        }
    }
    return cut;
}

// The cut texts of every grid, each grid's tabs brought forward so that it is laid out.
QStringList cut_texts_of_all_tabs(KensyouWindow& window) {
    QStringList cut;
    for (int n = 1; n <= kGridCount; ++n) {
        GridView* view = window.grid_view(n);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(view)) tabs->setCurrentIndex(i);
            }
        }
        QCoreApplication::processEvents();
        if (!view->isVisible()) {
            cut << view->objectName() + QStringLiteral(" not shown");
            continue;
        }
        cut << cut_texts(*view);
    }
    return cut;
}

}  // namespace

class GridFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::prepare_test_application();
        m_installation.import_samples({"20000122.lzh"});
    }

    void no_text_is_cut_in_a_race_nor_with_the_widest_values() {
        AppState app = m_installation.app_state();
        app.reload_settings();
        KensyouWindow window(app);
        window.load();
        // What a maximised main window on 1400 × 1000 pixels leaves below its menu and toolbar.
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        window.resize(qRound(1400 / scale), qRound(900 / scale));
        window.show();
        window.year_frame()->Command1()->click();
        // The race whose odds of 1820.2 lost their first digit.
        QListWidget* races = window.file_frame()->List1();
        const auto found = races->findItems(QStringLiteral("22日中山11Ｒ"), Qt::MatchContains);
        QCOMPARE(found.size(), 1);
        const int row = races->row(found.front());
        const std::string race = window.model().File1.items.at(std::size_t(row));
        QVERIFY2(window.open_race(race), race.c_str());
        QCoreApplication::processEvents();
        bool odds_seen = false;
        const Grid& input = window.model().grids.MSFlexGrid3;
        for (int r = 0; r < input.rows(); ++r) {
            for (int c = 0; c < input.cols(); ++c) odds_seen |= input.text(r, c) == "1820.2";
        }
        QVERIFY(odds_seen);
        QStringList cut = cut_texts_of_all_tabs(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        const WidestValues widest(QFontMetrics(window.grid_view(1)->font()));
        for (int n = 1; n <= kGridCount; ++n) {
            Grid& grid = window.model().grids.grid(n);
            for (int r = grid.fixed_rows(); r < grid.rows(); ++r) {
                for (int c = 0; c < grid.cols(); ++c) {
                    const QString text = QString::fromStdString(grid.text(r, c));
                    if (text.isEmpty()) continue;
                    QString header;
                    for (int h = 0; h < grid.fixed_rows(); ++h) {
                        header += QString::fromStdString(grid.text(h, c));
                    }
                    grid.set_text(r, c, widest.of(header, text).toStdString());
                }
            }
        }
        window.refresh();
        QCoreApplication::processEvents();
        cut = cut_texts_of_all_tabs(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

private:
    test::Installation m_installation;
};

PELKO_WINDOW_TEST(GridFitTest)
#include "test_grid_fit.moc"
