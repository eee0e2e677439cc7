#pragma once
// What Pelko remembers from one run to the next, kept with QSettings in the user's
// configuration folder (never in the settings file of the installation): the main window's
// geometry, the prediction window's year, race, points and odds threshold, and the backtest
// window's options, its 条件別 choices and its tab. Everything is written as it changes, since 終了
// ends the program at once.
//
// Only what the user does is remembered: the hooks listen to the controls' user signals, and
// a StateMemory::Pause keeps a race opened by the program itself out of the memory.

#include <QString>
#include <QVariant>
#include <optional>
#include <string>

class QMainWindow;

namespace pelko {

struct AppState;
class BacktestWindow;
class KensyouWindow;

class StateMemory {
public:
    // While one lives, nothing is remembered (a race opened for the user by the program).
    class Pause {
    public:
        Pause() { ++s_paused; }
        ~Pause() { --s_paused; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };

    static QVariant value(const QString& key);
    // Writes and syncs at once; nothing while paused.
    static void set_value(const QString& key, const QVariant& value);
    static void remove(const QString& key);
    static bool paused() { return s_paused > 0; }

private:
    static inline int s_paused = 0;
};

// Restores the main window's geometry and state, and remembers them as they change. True
// when a remembered geometry was put back.
bool remember_main_window(QMainWindow& window);

// The year the prediction window opens on: `remembered` when its race-card folder still
// exists, else the latest year holding race files, else 2000.
std::string start_year(const AppState& app, const std::string& remembered);

// Start-up of the prediction window: the year box shows start_year (with the remembered year
// when `remembered` is true), and the race list is filled as after its OK; nothing is run.
void open_start_year(KensyouWindow& window, const AppState& app, bool remembered);

// Selects the remembered race when it is still listed (it is not run) and puts back the
// remembered points and odds threshold; a race or year no longer there is forgotten.
void restore_prediction_window(KensyouWindow& window);

// From now on the user's year, race, points and odds threshold are remembered.
void remember_prediction_window(KensyouWindow& window);

// Puts back the backtest window's remembered options, 条件別's condition and kind of bet and
// the tab last shown, and remembers their changes.
void remember_backtest_window(BacktestWindow& window);

}  // namespace pelko
