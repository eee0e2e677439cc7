#include "cli/grid_output.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/terminal_text.h"
#include "common/csv.h"
#include "prediction/kensyou.h"

namespace pelko {

namespace {

constexpr std::array<const char*, kGridCount> kCaptions{
    "指数(計算)",        "連帯率 騎手",     "指数(入力)", "偏差値",        "主成分偏差値",
    "分析対象",          "寄与率",          "固有値",     "主成分得点",    "主成分得点 合計",
    "主成分偏差値 合計", "連帯率 馬",       "結果 着順",  "結果 馬連",     "予想",
    "結果 ワイド",       "主成分得点 最高", "結果 枠連",  "予想 標準偏差", "結果 複勝",
    "結果 単勝",         "予想 買い目",
};

// The order of the window: input tabs, analysis tabs, then prediction and results.
constexpr std::array<int, kGridCount> kWindowOrder{3,  12, 2,  1,  4,  7,  8,  9,  10, 17, 5,
                                                   11, 6,  15, 19, 22, 13, 21, 20, 18, 14, 16};

std::string hex(const std::optional<Colour>& c) {
    if (!c) return {};
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c->r, c->g, c->b);
    return buf;
}

bool is_empty(const Grid& grid) {
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (!grid.text(r, c).empty()) return false;
        }
    }
    return true;
}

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

void print_grid_text(std::ostream& out, int n, const Grid& grid, bool colour) {
    out << "\n"
        << (colour ? "\x1b[1m" : "") << "MSFlexGrid" << n << " " << kCaptions[n - 1]
        << (colour ? "\x1b[0m" : "") << "\n";
    std::vector<int> widths(static_cast<std::size_t>(grid.cols()), 0);
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            auto& w = widths[static_cast<std::size_t>(c)];
            w = std::max(w, display_width(grid.text(r, c)));
        }
    }
    for (int r = 0; r < grid.rows(); ++r) {
        std::string line;
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) line += ' ';
            // Numbers read best right-aligned; headers and fixed cells stay left.
            const bool right = r >= grid.fixed_rows() && c >= grid.fixed_cols();
            const std::string cell =
                pad_to_width(grid.text(r, c), widths[static_cast<std::size_t>(c)], right);
            const std::string codes = colour ? ansi_colours(grid, r, c) : std::string();
            line += codes.empty() ? cell : codes + cell + "\x1b[0m";
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

}  // namespace

void print_text(std::ostream& out, const std::string& race_file, const Kensyou& model,
                bool colour) {
    out << race_file << "  " << model.Label3 << " " << model.Label4 << " " << model.Label9 << "\n"
        << model.Label5 << "\n"
        << model.grids.points.Label12 << "点予想\n";
    for (int n : kWindowOrder) {
        const Grid& grid = model.grids.grid(n);
        if (!is_empty(grid)) print_grid_text(out, n, grid, colour);
    }
}

void print_json(std::ostream& out, const std::string& race_file, const Kensyou& model) {
    using nlohmann::json;
    json grids = json::object();
    for (int n = 1; n <= kGridCount; ++n) {
        const Grid& grid = model.grids.grid(n);
        json text = json::array(), back = json::array(), fore = json::array();
        for (int r = 0; r < grid.rows(); ++r) {
            json text_row = json::array(), back_row = json::array(), fore_row = json::array();
            for (int c = 0; c < grid.cols(); ++c) {
                text_row.push_back(grid.text(r, c));
                const auto b = grid.back(r, c);
                const auto f = grid.fore(r, c);
                back_row.push_back(b ? json(hex(b)) : json(nullptr));
                fore_row.push_back(f ? json(hex(f)) : json(nullptr));
            }
            text.push_back(std::move(text_row));
            back.push_back(std::move(back_row));
            fore.push_back(std::move(fore_row));
        }
        grids["MSFlexGrid" + std::to_string(n)] = {{"text", text}, {"back", back}, {"fore", fore}};
    }
    const json document = {
        {"race_file", race_file},
        {"labels",
         {{"Label3", model.Label3},
          {"Label4", model.Label4},
          {"Label5", model.Label5},
          {"Label9", model.Label9},
          {"Label12", model.grids.points.Label12}}},
        {"grids", grids},
    };
    // Texts that are not valid UTF-8 never reach here: code page 932 decoding replaces them.
    out << document.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
}

void print_csv(std::ostream& out, const std::string& race_file, const Kensyou& model) {
    out << "race_file," << csv_field(race_file) << "\n";
    for (const auto& [name, value] :
         {std::pair{"Label3", &model.Label3}, std::pair{"Label4", &model.Label4},
          std::pair{"Label5", &model.Label5}, std::pair{"Label9", &model.Label9},
          std::pair{"Label12", &model.grids.points.Label12}}) {
        out << name << "," << csv_field(*value) << "\n";
    }
    for (int n = 1; n <= kGridCount; ++n) {
        const Grid& grid = model.grids.grid(n);
        out << "\n# MSFlexGrid" << n << "\n";
        write_grid_csv(out, grid);
    }
}

}  // namespace pelko
