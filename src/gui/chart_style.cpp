/*
 * Gives the backtest charts a theme and fonts that follow the desktop, and saves a chart view as
 * an image file. write_chart_image builds the whole image in memory, as PNG from a grab of the
 * view or as SVG by rendering the view through a painter, then passes the bytes to one file write.
 * save_chart_as puts the save dialog in front of that and turns a failure into a warning.
 */
#include "gui/chart_style.h"

#include <QAbstractAxis>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLegend>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>
#include <filesystem>

#include "common/host/record_file.h"
#include "desktop/kiv_message.h"
#include "gui/application_setup.h"
#include "gui/save_file_dialog.h"
#include "wording/japanese_text.h"

namespace pelko {

bool palette_is_dark() {
    // QColor lightness runs from 0 to 255, so a window colour below the midpoint 128 counts as
    // dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void style_chart(QChart* chart) {
    chart->setTheme(palette_is_dark() ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setFont(QFont(kGothicFont, 9));
    chart->legend()->setFont(QFont(kGothicFont, 9));
    // Only the axes already attached get these fonts; an axis added after this call keeps the
    // theme's.
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setTitleFont(QFont(kGothicFont, 9));
        axis->setLabelsFont(QFont(kGothicFont, 8));
    }
}

Result<void> write_chart_image(QChartView* view, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The suffix alone picks the format, in any letter case: "a.SVG" gives SVG, and every other
    // name gives PNG bytes.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view->size());
        svg.setViewBox(view->rect());
        svg.setTitle(view->chart()->title());
        // The painter ends at the closing brace, which finishes the SVG document in the buffer
        // before the bytes are written.
        QPainter painter(&svg);
        view->render(&painter);
    } else if (!view->grab().save(&buffer, "PNG")) {
        return Error(ErrorCode::cannot_render_image);
    }
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    return write_file_atomically(file,
                                 std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void save_chart_as(QWidget* parent, QChartView* view, const QString& file_name) {
    const QString path =
        ask_save_path(parent, {QStringLiteral("グラフを画像で保存"), file_name,
                               QStringLiteral("PNGファイル (*.png);;SVGファイル (*.svg)"),
                               QStringLiteral("png"), QStringLiteral("chart_file_dialog")});
    if (path.isEmpty()) return;
    const Result<void> written = write_chart_image(view, path);
    // An empty path means the dialog was closed without a choice, so nothing is written and no
    // message shows.
    if (written) return;
    warn_kiv(parent, QStringLiteral("画像ファイルに書き込めませんでした．\n%1\n%2")
                         .arg(QDir::toNativeSeparators(path),
                              QString::fromStdString(japanese_text(written.error()))));
}

}  // namespace pelko
