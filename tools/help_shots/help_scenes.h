#pragma once
// The windows the user guide shows, built from the sample season in a temporary
// installation: each picture's name, the widget it is taken from, and a text of what it
// shows (window title, menus, tab captions, table headers). pelko-help-shots saves the
// pictures and the texts; a test builds the same windows and compares the texts, so that a
// change of a window says which picture to make again.

#include <QRect>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace pelko {

struct HelpScenesState;

class HelpScenes {
public:
    // Imports the samples of `samples` into a fresh installation (make() fails when they
    // cannot be listed); the windows are
    // `width` × `height` pixels, as on a screen of that size. With `model_days`, the
    // backtest's モデル tab is shown on a season of that many generated race days (the
    // samples are too few races to fit on), else on the samples.
    HelpScenes(const std::filesystem::path& samples, int width, int height, int model_days = 0);
    ~HelpScenes();

    // Calls `take` for each picture in the guide's order with its file name ("main_race.png"),
    // the widget and the part of it to take (an empty rectangle: the whole widget).
    using Take = std::function<bool(const QString& name, QWidget* widget, const QRect& part)>;
    bool make(const Take& take);

private:
    std::unique_ptr<HelpScenesState> m_state;
};

// What `widget` shows, in lines: its title, its menus with their items, the captions of its
// tabs (the current one marked), the headers of its tables and grids.
QString describe_widget(const QWidget& widget);

}  // namespace pelko
