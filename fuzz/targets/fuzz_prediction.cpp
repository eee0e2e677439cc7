// Arbitrary bytes cut into the store files of one race (race card, race result, and per
// runner its entry, result, horse and jockey files) in an installation laid out as setup
// lays it out, then the prediction run, a cell edit, the odds filter and re-analyses on it.
// Reading the store never changes it, and every grid text stays UTF-8 (the exports need it).
// Before any edit every deviation value lies within the bounds 18 runners allow and every
// rank within the runner rows; a re-analysis repeated gives the same grids.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "common/numeric_value.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"
#include "display/kensyou_grids.h"
#include "prediction/cell_edit.h"
#include "prediction/kensyou.h"
#include "store/kol_file.h"
#include "store/store_name.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace pelko;

namespace {

struct Installation {
    fuzz::ScratchDir prefix{"prediction"};
    Host host{prefix.path(), "C:\\WINDOWS"};
    SettingsRecord settings;
    Installation() {
        fuzz::check(install_folders(host, default_folder_texts()).ok(), "setup failed");
        settings = load_settings(host);
    }
    std::string folder(Folder f) const { return settings.folder(f); }
};

// The input taken file by file; a file cut short by the input's end is written as it is.
class Cutter {
public:
    explicit Cutter(std::string_view bytes) : m_bytes(bytes) {}
    bool done() const { return m_bytes.empty(); }
    std::string_view next(std::size_t length) {
        const std::string_view taken = m_bytes.substr(0, length);
        m_bytes.remove_prefix(taken.size());
        return taken;
    }
    std::string_view rest() const { return m_bytes; }

private:
    std::string_view m_bytes;
};

// A record cut short, read as the loaders read it: padded with blanks.
template <typename Record>
Record padded(std::string_view bytes) {
    std::string whole(bytes);
    whole.resize(Record::kLength, ' ');
    return *Record::from_bytes(whole);
}

void put(const Installation& at, Folder folder, const StoreName& name, std::string_view bytes) {
    const fs::path file = at.host.to_host(at.folder(folder) + name.file);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file and folder below `root` with its bytes (a folder's are empty).
std::map<std::string, std::string> contents(const fs::path& root) {
    std::map<std::string, std::string> all;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string bytes;
        if (it->is_regular_file(ec)) {
            std::ifstream in(it->path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        all[it->path().lexically_relative(root).string()] = std::move(bytes);
    }
    return all;
}

// Everything the grids show: texts, colours and visibility.
std::string snapshot(const KensyouGrids& grids) {
    std::string all;
    for (int n = 1; n <= kGridCount; ++n) {
        const Grid& g = grids.grid(n);
        all += g.visible() ? "+" : "-";
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c) {
                all += g.text(r, c) + "|";
                if (auto b = g.back(r, c)) all += std::to_string(b->colour_number());
                if (auto f = g.fore(r, c)) all += ":" + std::to_string(f->colour_number());
                all += ";";
            }
        }
        all += "\n";
    }
    return all;
}

// A deviation value as the analysis leaves it: within the bounds 18 values allow, "*" for
// an excluded runner, or empty.
void check_deviation(const std::string& text) {
    if (text.empty() || text == "*") return;
    fuzz::check(is_number_text(text), "a deviation value is no number");
    const double v = numeric_value(text);
    fuzz::check(v >= 8.8 && v <= 91.2, "a deviation value out of bounds");
}

// What holds after a run on the store alone, before any cell is edited.
void check_analysis(const Kensyou& model) {
    const KensyouGrids& g = model.grids;
    for (int r = 1; r <= kMaxRunners; ++r) {
        for (int c = 3; c <= 11; ++c) check_deviation(g.MSFlexGrid4.text(r, c));
        for (int c = 1; c < g.MSFlexGrid5.cols(); ++c) check_deviation(g.MSFlexGrid5.text(r, c));
        check_deviation(g.MSFlexGrid11.text(r, 1));
        check_deviation(g.MSFlexGrid15.text(r, 4));
        check_deviation(g.MSFlexGrid15.text(r, 6));
    }
    const AnalysisTables& tables = model.analysis_tables();
    const int runners = tables.runner_rows;
    auto in_range = [&](int rank) { return rank >= 0 && rank <= runners; };
    for (int r = 0; r <= kMaxRunners; ++r) {
        fuzz::check(in_range(tables.pc_total_rank[r]), "a total's rank out of range");
    }
    // The ranks of this run's rows and components; beyond them the tables keep scratch.
    for (int r = 1; r <= runners; ++r) {
        fuzz::check(in_range(model.working_set().rank_work[r]), "a best score's rank out of range");
        for (int c = 1; c <= tables.pc_count; ++c) {
            fuzz::check(in_range(tables.pc_rank[r][c]), "a component score's rank out of range");
        }
    }
}

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80           ? 1
                        : (b >> 5) == 0x6  ? 2
                        : (b >> 4) == 0xE  ? 3
                        : (b >> 3) == 0x1E ? 4
                                           : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

void check_grids(const Kensyou& model) {
    for (int n = 1; n <= kGridCount; ++n) {
        const Grid& grid = model.grids.grid(n);
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                fuzz::check(valid_utf8(grid.text(r, c)), "a grid text is not UTF-8");
            }
        }
    }
    for (const std::string* label : {&model.Label3, &model.Label4, &model.Label5, &model.Label9})
        fuzz::check(valid_utf8(*label), "a race header label is not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Installation at;
    for (Folder f : {Folder::den1_folder, Folder::den2_folder, Folder::sei1_folder,
                     Folder::sei2_folder, Folder::uma_folder, Folder::kis_folder}) {
        fuzz::ScratchDir::empty(at.host.to_host(at.folder(f)));
    }

    Cutter input(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view card_bytes = input.next(KolDen1::kLength);
    const KolDen1 card = padded<KolDen1>(card_bytes);
    StoreName race = store_name(card);
    if (!race.ok()) race = race_file_name("2000", "20000105", "05", "11");
    put(at, Folder::den1_folder, race, card_bytes);
    if (!input.done()) {
        const StoreName result = store_name(card);
        const std::string_view bytes = input.next(KolSei1::kLength);
        if (result.ok()) put(at, Folder::sei1_folder, result, bytes);
    }
    for (int k = 1; k <= KolDen1::kReadSlots && !input.done(); ++k) {
        const StoreName runner =
            runner_file_name(card.year(), card.race_date(), card.slot(k).horse_id);
        const std::string_view entry = input.next(KolDen2::kLength);
        const std::string_view result = input.next(KolSei2::kLength);
        const std::string_view horse = input.next(KolUma::kLength);
        const std::string_view jockey = input.next(KolKis::kLength);
        if (runner.ok()) {
            put(at, Folder::den2_folder, runner, entry);
            put(at, Folder::sei2_folder, runner, result);
            put(at, Folder::uma_folder, runner, horse);
        }
        const StoreName jockey_name = jockey_file_name(padded<KolDen2>(entry).jockey_code());
        if (jockey_name.ok() && !jockey.empty()) put(at, Folder::kis_folder, jockey_name, jockey);
    }
    const std::string_view edit = input.rest().substr(0, 16);
    const auto stored = contents(at.prefix.path());
    const std::string settings_before = std::string(load_settings(at.host).bytes());

    // As pelko-cli predict runs a race: its year, its file of the year's race cards.
    AppState app{at.host, {}, "2000"};
    Kensyou model(app);
    model.load();
    const std::string file = decode_cp932(race.file.substr(race.folders.front().size()));
    model.year_text_changed(
        decode_cp932(race.folders.front().substr(0, race.folders.front().size() - 1)));
    model.confirm_year();
    const auto& files = model.File1.items;
    const auto found = std::find(files.begin(), files.end(), file);
    if (found != files.end()) model.select_race(static_cast<int>(found - files.begin()));
    model.Check1 = size % 2 == 1;
    model.predict();
    check_grids(model);
    check_analysis(model);

    // The user's edit of an index cell, the odds filter and the re-analyses after it; a
    // second re-analysis of the same grids gives the same grids.
    Grid& index_grid = model.grids.MSFlexGrid3;
    if (index_grid.rows() > 1 && index_grid.cols() > 3 && !edit.empty()) {
        commit_cell_edit(index_grid, 1, 3, decode_cp932(edit));
    }
    model.reanalyse();
    check_grids(model);
    const std::string first = snapshot(model.grids);
    model.reanalyse();
    fuzz::check(snapshot(model.grids) == first, "a second re-analysis changed the grids");
    model.Text11 = decode_cp932(edit);
    // A threshold that is no number is refused and marks nothing, as in the window.
    (void)model.exclude_horses();
    model.reanalyse();
    check_grids(model);

    fuzz::check(contents(at.prefix.path()) == stored, "the prediction changed the store");
    fuzz::check(std::string(load_settings(at.host).bytes()) == settings_before,
                "the prediction changed the settings");
    return 0;
}
