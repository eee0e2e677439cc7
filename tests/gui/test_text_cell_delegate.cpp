// The text tables paint their cells without the style's item painting: a table must look
// to the pixel as the style paints it, with marked, number, text and empty cells, in a
// column sized to its contents and in one too narrow for its text, selected rows included.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

#include "gui/text_cell_delegate.h"
#include "gui/text_table_model.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Three rows give the delegate each kind of cell: a marked number, a short and a long text, and
// two empty texts. The long name is what a narrowed column cuts.
TableContent sample_content() {
    TableContent content;
    content.headers = {QStringLiteral("馬番"), QStringLiteral("馬名"), QStringLiteral("期待値")};
    TableCell marked = number_cell(QStringLiteral("1.35"), 1.35);
    marked.marked = true;
    content.rows.push_back(
        {number_cell(QStringLiteral("1"), 1), text_cell(QStringLiteral("サンプルホース")), marked});
    content.rows.push_back({number_cell(QStringLiteral("12"), 12),
                            text_cell(QStringLiteral("A rather long English name")),
                            number_cell(QStringLiteral("0.87"), 0.87)});
    content.rows.push_back(
        {number_cell(QStringLiteral("7"), 7), text_cell(QString()), text_cell(QString())});
    return content;
}

}  // namespace

class TextCellDelegateTest : public QObject {
    Q_OBJECT

private slots:
    // `narrow` shrinks the name column; `selected_row` is the row to select, with -1 for none.
    void paintsAsTheStyleDoes_data() {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("selected_row");
        QTest::newRow("sized to contents") << false << -1;
        QTest::newRow("a column too narrow") << true << -1;
        QTest::newRow("a row selected") << false << 1;
    }

    // Paints the same model twice, first with the delegate show_sortable installs and then with a
    // QStyledItemDelegate in its place. The two grabs must match pixel for pixel.
    void paintsAsTheStyleDoes() {
        QFETCH(bool, narrow);
        QFETCH(int, selected_row);
        TextTableModel model;
        model.set_content(sample_content());
        QImage painted[2];
        for (int styled = 0; styled < 2; ++styled) {
            QTableView view;
            show_sortable(&view, &model);
            // Checked before the swap, so the first pass really paints with TextCellDelegate.
            QVERIFY(qobject_cast<TextCellDelegate*>(view.itemDelegate()) != nullptr);
            if (styled == 1) view.setItemDelegate(new QStyledItemDelegate(&view));
            if (narrow) {
                view.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
                // Interactive lets resizeSection hold 60 px, whatever mode show_sortable set. At
                // that width the long English name cannot fit, so cut text is compared too.
                view.horizontalHeader()->resizeSection(1, 60);
            }
            // The same size in both passes, so the grabs can be compared.
            view.resize(420, 160);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            if (selected_row >= 0) view.selectRow(selected_row);
            // Without focus, neither grab depends on where keyboard focus falls.
            view.clearFocus();
            painted[styled] = view.grab().toImage();
        }
        // Sizes come first so that a mismatch reports the two sizes rather than only "differ".
        QCOMPARE(painted[0].size(), painted[1].size());
        QVERIFY2(painted[0] == painted[1], "the cells differ from the style's painting");
    }
};

PELKO_WINDOW_TEST(TextCellDelegateTest)
#include "test_text_cell_delegate.moc"
