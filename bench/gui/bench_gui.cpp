// Speed of the desktop program, headless, on the sample season: start-up to the main window
// shown (a fresh process, as the user starts it, and again inside one process), the race OK
// button to the grids shown, the re-analysis and the tab 勝率 filled after the grids. A bare
// Qt window started the same way is the floor the start-up is compared with. Peak memory is
// reported with each.
//
// Given a store of many years (--store=PREFIX, or PELKO_BENCH_STORE, before Google
// Benchmark's flags), also the benchmarks of scale_benchmarks.h on it; without one they are
// left out.
//
//     QT_QPA_PLATFORM=offscreen bench_gui
//     bench_gui --store=PREFIX --benchmark_filter=Scale

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/model_fitting.h"
#include "common/host/folders.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "gui/application_setup.h"
#include "gui/current_model.h"
#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/text_table_model.h"
#include "gui/win_chance_tab.h"
#include "gui/year_frame.h"
#include "import/import_paths.h"
#include "import/import_run.h"
#include "peak_memory.h"
#include "scale_benchmarks.h"
#include "support/temp_dir.h"
#include "window_shown.h"

namespace pelko {
namespace {

using bench::wait_until_shown;

constexpr const char* kWindir = "C:\\WINDOWS";

double peak_memory_mb() { return bench::peak_resident_mb(); }

// An installation with the whole sample season imported and no archive left waiting.
struct SampleInstallation {
    test::TempDir dir;
    Host host{dir.path(), kWindir};

    SampleInstallation() {
        install_folders(host, default_folder_texts());
        const auto archives = host.to_host(load_settings(host).archive_folder());
        for (const auto& entry : std::filesystem::directory_iterator(PELKO_SAMPLES)) {
            if (entry.path().extension() == ".lzh") {
                std::filesystem::copy_file(entry.path(), archives / entry.path().filename());
            }
        }
        ImportProgress quiet;
        run_import(host, ImportPaths::from_settings(load_settings(host)), quiet);
        (void)delete_matching(archives, "*.*");
    }
};

SampleInstallation& installation() {
    static SampleInstallation instance;
    return instance;
}

// Starts this program again in `mode` and times it from the start to the line "shown".
void time_fresh_process(benchmark::State& state, const QString& mode) {
    double child_peak_mb = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto start = std::chrono::steady_clock::now();
        child.start(QCoreApplication::applicationFilePath(),
                    {mode, QString::fromStdString(installation().host.prefix().string())});
        while (!child.canReadLine() && child.waitForReadyRead(10000)) {
        }
        const auto shown = std::chrono::steady_clock::now();
        if (child.readLine().trimmed() != "shown") state.SkipWithError("the child did not start");
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        child.waitForFinished(10000);
        const QList<QByteArray> rest = child.readAll().trimmed().split(' ');
        if (rest.size() == 2 && rest[0] == "peak_MB") child_peak_mb = rest[1].toDouble();
    }
    state.counters["peak_MB"] = child_peak_mb;
}

void BM_ProcessStartBareWindow(benchmark::State& state) {
    time_fresh_process(state, QStringLiteral("--child-bare"));
}

void BM_ProcessStartPelko(benchmark::State& state) {
    time_fresh_process(state, QStringLiteral("--child-pelko"));
}

void BM_StartUpInProcess(benchmark::State& state) {
    for (auto _ : state) {
        AppState app{installation().host, {}, "2000"};
        auto window = std::make_unique<MainFm>(app);
        window->start_up();
        window->show_maximised();
        wait_until_shown(*window);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak_memory_mb();
}

// The main window on the year 2000 with race `index` selected.
struct OpenRace {
    AppState app{installation().host, {}, "2000"};
    MainFm window{app};
    KensyouWindow* kensyou = nullptr;

    explicit OpenRace(int index) {
        window.start_up();
        window.show_maximised();
        wait_until_shown(window);
        kensyou = window.kensyou();
        kensyou->year_frame()->Command1()->click();
        kensyou->file_frame()->List1()->setCurrentRow(index);
    }
};

void BM_RaceOk(benchmark::State& state) {
    OpenRace race(int(state.range(0)));
    // The tab the user reads the prediction on.
    race.kensyou->data_frame()->SSTab2()->setCurrentIndex(5);
    for (auto _ : state) {
        race.kensyou->file_frame()->Command5()->click();
        race.kensyou->repaint();
    }
    state.counters["peak_MB"] = peak_memory_mb();
}

void BM_RaceOkEveryGridPainted(benchmark::State& state) {
    OpenRace race(int(state.range(0)));
    for (auto _ : state) {
        race.kensyou->file_frame()->Command5()->click();
        for (int n = 1; n <= kGridCount; ++n) {
            benchmark::DoNotOptimize(race.kensyou->grid_view(n)->grab());
        }
    }
    state.counters["peak_MB"] = peak_memory_mb();
}

void BM_Reanalyse(benchmark::State& state) {
    OpenRace race(int(state.range(0)));
    race.kensyou->file_frame()->Command5()->click();
    race.kensyou->data_frame()->SSTab2()->setCurrentIndex(5);
    for (auto _ : state) {
        race.kensyou->data_frame()->index_input()->Command2()->click();
        race.kensyou->repaint();
    }
    state.counters["peak_MB"] = peak_memory_mb();
}

// The tab 勝率 filled from the grids shown (read, chances, table) and painted, under a model
// fitted on the whole season; the jockeys' rides are read once before (rides_read_ms).
void BM_WinChanceTab(benchmark::State& state) {
    const Host& host = installation().host;
    const std::optional<ModelFile> model = fit_stored_races(host, {});
    if (!model || !write_current_model(host, *model)) {
        state.SkipWithError("no model could be fitted and written");
        return;
    }
    {
        OpenRace race(int(state.range(0)));
        CurrentModel fresh(host);
        QElapsedTimer rides;
        rides.start();
        benchmark::DoNotOptimize(fresh.jockey_history(race.app.settings));
        fresh.wait_for_rides();
        state.counters["rides_read_ms"] = double(rides.nsecsElapsed()) / 1e6;
        race.kensyou->file_frame()->Command5()->click();
        race.kensyou->current_model().wait_for_rides();
        WinChanceTab* tab = race.kensyou->data_frame()->win_chance();
        race.kensyou->data_frame()->SSTab2()->setCurrentWidget(tab);
        for (auto _ : state) {
            race.kensyou->update_win_chances();
            tab->repaint();
        }
        if (tab->rows().rowCount() == 0) state.SkipWithError("the tab showed no runner");
    }
    // The other benchmarks run without a model, as before.
    std::filesystem::remove(current_model_file(host));
}

BENCHMARK(BM_ProcessStartBareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ProcessStartPelko)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpInProcess)->Unit(benchmark::kMillisecond);
// Race 11 of the first day: 16 runners with a result.
BENCHMARK(BM_RaceOk)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceOkEveryGridPainted)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reanalyse)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinChanceTab)->Arg(10)->Unit(benchmark::kMillisecond);

// What the timed child processes run: start, show the window, say so, end.
int run_child(int argc, char** argv) {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppState> state;
    if (QByteArray(argv[1]) == "--child-pelko") {
        prepare_application(app);
        state = std::make_unique<AppState>(AppState{Host(argv[2], kWindir), {}, "2000"});
        auto main_fm = std::make_unique<MainFm>(*state);
        main_fm->start_up();
        main_fm->show_maximised();
        window = std::move(main_fm);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
    }
    wait_until_shown(*window);
    std::printf("shown\n");
    std::fflush(stdout);
    std::printf("peak_MB %.1f\n", peak_memory_mb());
    return 0;
}

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QByteArray(argv[1]).startsWith("--child-"))
        return pelko::run_child(argc, argv);
    std::string store = qEnvironmentVariable("PELKO_BENCH_STORE").toStdString();
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--store=")) {
            store = argv[i] + 8;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = int(args.size());
    QApplication app(count, args.data());
    pelko::prepare_application(app);
    pelko::installation();
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (store.empty()) {
        std::fprintf(
            stderr, "no --store=PREFIX nor PELKO_BENCH_STORE: the Scale benchmarks are left out\n");
    } else if (const std::string error = pelko::bench::register_scale_benchmarks(store);
               !error.empty()) {
        std::fprintf(stderr, "bench_gui: %s\n", error.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory of this process: %.1f MB\n", pelko::peak_memory_mb());
    return 0;
}
