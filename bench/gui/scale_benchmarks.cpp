#include "scale_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "common/host/folders.h"
#include "gui/backtest_window.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/year_frame.h"
#include "page_cache.h"
#include "peak_memory.h"
#include "race_files.h"
#include "window_shown.h"

namespace pelko::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kWindir = "C:\\WINDOWS";

fs::path g_prefix;

// Processor time of the whole process, every thread, the kernel's share included.
double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The load average of the last minute: what the other work on the machine was doing.
double load_average() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Load average at the start and end of a benchmark, the mean of both.
class LoadCounter {
public:
    LoadCounter() : m_start(load_average()) {}
    void report(benchmark::State& state) const {
        state.counters["load"] = (m_start + load_average()) / 2;
    }

private:
    double m_start;
};

// The main window on the store, its prediction window opened as the menu command opens it,
// shown maximised; no start-up import question (the store's archives are left waiting).
struct ScaleProgram {
    AppState app{Host(g_prefix, kWindir), {}, "2000"};
    MainFm window{app};
    KensyouWindow* kensyou = nullptr;

    ScaleProgram() {
        app.reload_settings();
        window.open_prediction_window();
        window.show_maximised();
        wait_until_shown(window);
        kensyou = window.kensyou();
    }

    // The year box set as typing does, then its OK; the race list painted.
    int switch_year(const QString& year) {
        kensyou->set_year_text(year);
        kensyou->year_frame()->Command1()->click();
        QListWidget* list = kensyou->file_frame()->List1();
        list->repaint();
        QCoreApplication::processEvents();
        return list->count();
    }

    void click_race_ok_and_paint_every_grid() {
        kensyou->file_frame()->Command5()->click();
        for (int n = 1; n <= kGridCount; ++n) {
            benchmark::DoNotOptimize(kensyou->grid_view(n)->grab());
        }
    }
};

// Year after year: each switch lists a year other than the one shown.
void BM_ScaleYearSwitch(benchmark::State& state) {
    ScaleProgram program;
    const LoadCounter load;
    const QStringList years{QStringLiteral("2001"), QStringLiteral("2002")};
    int races = 0;
    std::size_t turn = 0;
    const double cpu0 = process_cpu_seconds();
    for (auto _ : state) {
        races = program.switch_year(years[qsizetype(turn++ % 2)]);
        if (races == 0) {
            state.SkipWithError("the year lists no race");
            break;
        }
    }
    state.counters["races"] = races;
    state.counters["process_cpu_ms"] = benchmark::Counter((process_cpu_seconds() - cpu0) * 1e3,
                                                          benchmark::Counter::kAvgIterations);
    load.report(state);
}

// Race 11 of the first day of 2001; with the argument 1 the race's store files (card,
// result, per runner its result, entry, jockey and horse) are dropped from the page cache
// before each click, after a sync: inodes and folders stay cached.
void BM_ScaleRaceOkEveryGridPainted(benchmark::State& state) {
    ScaleProgram program;
    const bool cold = state.range(0) != 0;
    program.switch_year(QStringLiteral("2001"));
    program.kensyou->file_frame()->List1()->setCurrentRow(10);
    program.click_race_ok_and_paint_every_grid();
    const Kensyou& model = program.kensyou->model();
    std::vector<std::string> files;
    for (const fs::path& file : race_store_files(model.working_set(), model.Label1,
                                                 program.app.settings, program.app.host)) {
        files.push_back(file.native());
    }
    const LoadCounter load;
    double cpu = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_cached_pages(files);
            state.ResumeTiming();
        }
        const double cpu0 = process_cpu_seconds();
        program.click_race_ok_and_paint_every_grid();
        cpu += process_cpu_seconds() - cpu0;
    }
    state.counters["store_files"] = double(files.size());
    state.counters["process_cpu_ms"] =
        benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    load.report(state);
}

// `pelko-cli backtest` with the window's options, its output thrown away; wall and
// processor seconds (user and system of the child).
std::pair<double, double> time_cli_backtest(const BacktestOptions& options) {
    std::vector<std::string> args{PELKO_CLI_PATH,
                                  "--prefix",
                                  g_prefix.native(),
                                  "backtest",
                                  "--from",
                                  std::to_string(*options.from_date),
                                  "--to",
                                  std::to_string(*options.to_date),
                                  "--points",
                                  std::to_string(options.points),
                                  "--sweep",
                                  "--impact"};
    for (const char* key : {"year", "venue", "month", "field", "pick-popularity"}) {
        args.insert(args.end(), {"--by", key});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {-1, -1};
    }
    const double wall = seconds_since(start);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
    return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// The window's run button to its report shown, charts and table painted; wall and
// processor seconds (the whole process).
std::pair<double, double> time_window_backtest(BacktestWindow& window) {
    const double cpu0 = process_cpu_seconds();
    const auto start = Clock::now();
    window.run_button()->click();
    while (window.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.repaint();
    QCoreApplication::processEvents();
    // What the program's event loop does once the report is shown: the old report's chart
    // items, let go with deleteLater(), are deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {seconds_since(start), process_cpu_seconds() - cpu0};
}

// The backtest window against pelko-cli in the same iteration, the order alternating, page
// cache warm. Argument: 0 the whole store, 1 the year 2001 alone.
void BM_ScaleBacktestWindowOverCli(benchmark::State& state) {
    ScaleProgram program;
    // Opening the window finds the stored races' range, which walks the store's folders.
    const auto opening = Clock::now();
    program.window.open_backtest_window();
    BacktestWindow* window = program.window.backtest();
    window->repaint();
    const double open_seconds = seconds_since(opening);
    wait_until_shown(program.window);
    if (state.range(0) == 1) {
        window->from_date()->setDate(QDate(2001, 1, 1));
        window->to_date()->setDate(QDate(2001, 12, 31));
    }
    const QDate from = window->from_date()->date();
    const QDate to = window->to_date()->date();
    BacktestOptions options;
    options.from_date = from.year() * 10000 + from.month() * 100 + from.day();
    options.to_date = to.year() * 10000 + to.month() * 100 + to.day();
    options.points = window->points()->value();

    // Once each, so that both start on a warm cache.
    time_cli_backtest(options);
    time_window_backtest(*window);

    const LoadCounter load;
    double cli = 0, cli_cpu = 0, gui = 0, gui_cpu = 0;
    int turn = 0;
    for (auto _ : state) {
        std::pair<double, double> c, g;
        if (turn++ % 2 == 0) {
            c = time_cli_backtest(options);
            g = time_window_backtest(*window);
        } else {
            g = time_window_backtest(*window);
            c = time_cli_backtest(options);
        }
        if (c.first < 0) {
            state.SkipWithError("pelko-cli backtest failed");
            break;
        }
        cli += c.first;
        cli_cpu += c.second;
        gui += g.first;
        gui_cpu += g.second;
        state.SetIterationTime(g.first);
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const auto& report = window->view_model().report();
    state.counters["races"] = report ? double(report->races) : 0;
    state.counters["open_ms"] = open_seconds * 1e3;
    state.counters["cli_s"] = cli / runs;
    state.counters["cli_cpu_s"] = cli_cpu / runs;
    state.counters["window_s"] = gui / runs;
    state.counters["window_cpu_s"] = gui_cpu / runs;
    state.counters["window_over_cli"] = cli > 0 ? gui / cli : 0;
    state.counters["window_over_cli_cpu"] = cli_cpu > 0 ? gui_cpu / cli_cpu : 0;
    // Of this process (VmHWM), which the window's runs and reports grew (pelko-cli runs
    // apart); and what it holds after them, the last report shown.
    state.counters["peak_MB"] = peak_resident_mb();
    state.counters["resident_MB"] = status_mb("VmRSS");
    load.report(state);
}

}  // namespace

std::string register_scale_benchmarks(const fs::path& prefix) {
    const Host host(prefix, kWindir);
    if (!fs::is_regular_file(host.settings_file())) {
        return "no installation at " + prefix.string() + ": no " + host.settings_file().string();
    }
    g_prefix = prefix;
    benchmark::RegisterBenchmark("BM_ScaleYearSwitch", BM_ScaleYearSwitch)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScaleRaceOkEveryGridPainted", BM_ScaleRaceOkEveryGridPainted)
        ->ArgName("cold")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScaleBacktestWindowOverCli", BM_ScaleBacktestWindowOverCli)
        ->ArgName("one_year")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(2);
    return {};
}

}  // namespace pelko::bench
