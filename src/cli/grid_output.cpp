/*
 * Prints the prediction window's model three ways. print_text prints the race card lines, then
 * each non-empty grid in catalogue order as an aligned table, optionally coloured per cell with
 * 24-bit ANSI codes. print_json emits every grid from 1 to kGridCount as parallel text, back and
 * fore arrays, beside the labels and the race. print_csv writes the labels as rows, then each grid
 * under a "# name" line. Each of the three appends the model's win probabilities when chances is
 * given.
 */
#include "cli/grid_output.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/race_output.h"
#include "cli/terminal_text.h"
#include "common/csv.h"
#include "display/grid_catalogue.h"
#include "prediction/kensyou.h"
#include "prediction/prediction_face.h"

namespace pelko {

namespace {

// For example, r=255, g=128, b=0 gives "#ff8000"; the 8-byte buffer holds '#', six digits and the
// terminator.
std::string hex(const std::optional<Colour>& c) {
    if (!c) return {};
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c->r, c->g, c->b);
    return buf;
}

// A grid whose cells all hold empty text is left out of the text output only; JSON and CSV still
// print it.
bool is_empty(const Grid& grid) {
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (!grid.text(r, c).empty()) return false;
        }
    }
    return true;
}

// Background code first, then foreground; an empty result leaves the cell without a trailing
// reset.
std::string ansi_colours(const Grid& grid, int r, int c) {
    std::string codes;
    char buf[32];
    if (const auto back = grid.back(r, c)) {
        std::snprintf(buf, sizeof buf, "\x1b[48;2;%d;%d;%dm", back->r, back->g, back->b);
        codes += buf;
    }
    if (const auto fore = grid.fore(r, c)) {
        std::snprintf(buf, sizeof buf, "\x1b[38;2;%d;%d;%dm", fore->r, fore->g, fore->b);
        codes += buf;
    }
    return codes;
}

void print_grid_text(std::ostream& out, const GridEntry& entry, const Grid& grid, bool colour) {
    out << "\n"
        << (colour ? "\x1b[1m" : "") << grid_name(entry.id) << " " << entry.caption
        << (colour ? "\x1b[0m" : "") << "\n";
    std::vector<int> widths(static_cast<std::size_t>(grid.cols()), 0);
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            auto& w = widths[static_cast<std::size_t>(c)];
            // Widths are measured after escaping, because escaping lengthens a cell with control
            // characters, and by display width rather than byte count.
            w = std::max(w, display_width(escape_controls(grid.text(r, c))));
        }
    }
    for (int r = 0; r < grid.rows(); ++r) {
        std::string line;
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) line += ' ';
            // Numbers read best right-aligned; headers and fixed cells stay left.
            const bool right = r >= grid.fixed_rows() && c >= grid.fixed_cols();
            const std::string cell = pad_to_width(escape_controls(grid.text(r, c)),
                                                  widths[static_cast<std::size_t>(c)], right);
            const std::string codes = colour ? ansi_colours(grid, r, c) : std::string();
            // The reset after each coloured cell keeps the colour off the separating blank.
            line += codes.empty() ? cell : codes + cell + "\x1b[0m";
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

}  // namespace

void print_text(std::ostream& out, const Kensyou& model, const PredictionResult& result,
                bool colour, const ModelPrediction* chances) {
    const RaceFacts& race = result.race;
    // Texts of the race card and the store: their control characters shown escaped.
    out << race.race_file << "  " << escape_controls(race.date_text) << " "
        << escape_controls(race.title) << " " << escape_controls(race.post_time) << "\n"
        << escape_controls(race.race_name) << "\n"
        << race.points << "点予想\n";
    // Catalogue order sets the order of the printed tables.
    for (const GridEntry& entry : grid_catalogue()) {
        const Grid& grid = model.grids.grid(entry.id);
        if (!is_empty(grid)) print_grid_text(out, entry, grid, colour);
    }
    // The probabilities follow the grids, leaving the output without --model unchanged.
    if (chances) print_model_prediction_text(out, *chances, result);
}

void print_json(std::ostream& out, const Kensyou& model, const PredictionResult& result,
                const ModelPrediction* chances) {
    using nlohmann::json;
    json grids = json::object();
    // Grids are numbered from 1, and all of them are emitted, empty ones included, keyed by
    // grid_name.
    for (int n = 1; n <= kGridCount; ++n) {
        const Grid& grid = model.grids.grid(n);
        json text = json::array(), back = json::array(), fore = json::array();
        for (int r = 0; r < grid.rows(); ++r) {
            json text_row = json::array(), back_row = json::array(), fore_row = json::array();
            for (int c = 0; c < grid.cols(); ++c) {
                text_row.push_back(grid.text(r, c));
                const auto b = grid.back(r, c);
                const auto f = grid.fore(r, c);
                // A cell without a colour is null rather than an empty string.
                back_row.push_back(b ? json(hex(b)) : json(nullptr));
                fore_row.push_back(f ? json(hex(f)) : json(nullptr));
            }
            text.push_back(std::move(text_row));
            back.push_back(std::move(back_row));
            fore.push_back(std::move(fore_row));
        }
        grids[grid_name(n)] = {{"text", text}, {"back", back}, {"fore", fore}};
    }
    json labels = json::object();
    for (const WindowLabel& label : window_labels(model)) labels[label.name] = label.text;
    json document = {
        {"race_file", result.race.race_file},
        {"labels", labels},
        {"grids", grids},
        {"race", race_json(result)},
    };
    if (chances) document["model"] = model_prediction_json(*chances);
    // Texts that are not valid UTF-8 never reach here: code page 932 decoding replaces them.
    out << document.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
}

// Each label becomes a "name,text" row; only the values go through csv_field.
void print_csv(std::ostream& out, const Kensyou& model, const PredictionResult& result,
               const ModelPrediction* chances) {
    out << "race_file," << csv_field(result.race.race_file) << "\n";
    for (const WindowLabel& label : window_labels(model)) {
        out << label.name << "," << csv_field(label.text) << "\n";
    }
    for (int n = 1; n <= kGridCount; ++n) {
        out << "\n# " << grid_name(n) << "\n";
        write_grid_csv(out, model.grids.grid(n));
    }
    if (chances) print_model_prediction_csv(out, *chances, result);
}

}  // namespace pelko
