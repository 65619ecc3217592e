/*
 * Decides from names alone whether two files belong together: equal stems and a listed pair of
 * extensions.
 */
#include "platform/vbide/CompanionFiles.h"

#include <filesystem>
#include <string>
#include <utility>

#include "platform/vbide/AnsiText.h"

namespace vbide {

bool CompanionFiles::ArePair(std::string_view a, std::string_view b) {
    static constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {".frx", ".frm"}, {".ctx", ".ctl"}, {".pgx", ".pag"}, {".dsx", ".dsr"}, {".dox", ".dob"}};
    const std::filesystem::path pa(a), pb(b);
    // The stem has no folder and is compared with its letter case: `Main.FRX` pairs with
    // `Main.frm` but not with `main.frm`.
    if (pa.stem() != pb.stem()) return false;
    const std::string ea = ToLowerAnsi(pa.extension().string()), eb = ToLowerAnsi(pb.extension().string());
    for (const auto& [companion, own] : kPairs)
        if ((ea == companion && eb == own) || (ea == own && eb == companion)) return true;
    return false;
}

}  // namespace vbide
