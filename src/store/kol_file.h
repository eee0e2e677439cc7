#pragma once
// The six KOL files of an archive: name and record length, in the order they are
// converted.

#include <array>
#include <cstddef>
#include <string_view>

#include "store/kol_den1.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei1.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"

namespace pelko {

struct KolFile {
    std::string_view name;
    std::size_t record_length;
};

inline constexpr KolFile kKolDen1File{"kol_den1.kd2", KolDen1::kLength};  // race cards
inline constexpr KolFile kKolUmaFile{"kol_uma.kd2", KolUma::kLength};     // horses
inline constexpr KolFile kKolDen2File{"kol_den2.kd2", KolDen2::kLength};  // runner entries
inline constexpr KolFile kKolSei1File{"kol_sei1.kd2", KolSei1::kLength};  // race results
inline constexpr KolFile kKolSei2File{"kol_sei2.kd2", KolSei2::kLength};  // runner results
inline constexpr KolFile kKolKisFile{"kol_kis.kd2", KolKis::kLength};     // jockeys

// Horses go with the race cards, whose first record dates them.
inline constexpr std::array<KolFile, 6> kKolFiles{kKolDen1File, kKolUmaFile,  kKolDen2File,
                                                  kKolSei1File, kKolSei2File, kKolKisFile};

}  // namespace pelko
