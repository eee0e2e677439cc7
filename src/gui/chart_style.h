#pragma once
// What every chart of the backtest window shares: a light or dark theme after the desktop's
// palette, the window's fonts, and saving as a PNG or SVG file.

#include <QString>

#include "common/result.h"

class QChart;
class QChartView;
class QWidget;

namespace pelko {

// True when the application's palette has a dark window background.
bool palette_is_dark();

// The dark theme on a dark palette, else the light one, and the window's fonts on the
// legend and every axis. Series added before keep the theme's colours of the time.
void style_chart(QChart* chart);

// Writes what the view shows as a PNG file, or an SVG file when `path` ends in ".svg",
// whole or not at all. An empty string on success, otherwise what failed.
Result<void> write_chart_image(QChartView* view, const QString& path);

// Asks where to save, offering `file_name` with the PNG suffix, writes the image and warns
// when it could not be written.
void save_chart_as(QWidget* parent, QChartView* view, const QString& file_name);

}  // namespace pelko
